#pragma once
// Writes small TIFF files of any layout with libtiff's writer, for the reader's tests:
// samples come from a function of (x, y, sample), so a test knows every value stored.
#include <tiffio.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

namespace lumivex::test {

struct TTiffLayout {
    uint16_t Photometric = PHOTOMETRIC_MINISBLACK;
    uint16_t Bits = 8;
    uint16_t Samples = 1;  // every sample of a pixel, extra ones included
    uint16_t Extra = 0;    // the kind of the one extra sample, when there is one
    uint16_t Compression = COMPRESSION_NONE;
    uint16_t Predictor = 0;
    bool Separate = false;
    bool Tiled = false;
    bool BigEndian = false;
    uint16_t SampleFormat = SAMPLEFORMAT_UINT;
    uint32_t Width = 19, Height = 11;
};

using TSampleOf = std::function<uint32_t(uint32_t x, uint32_t y, int sample)>;

// A row of N samples packed at Bits bits, the high bit first (16 and 32 bits in the
// machine's order, as libtiff expects them).
inline std::vector<uint8_t> PackSamples(const std::vector<uint32_t>& samples, int bits) {
    std::vector<uint8_t> out((samples.size() * size_t(bits) + 7) / 8);
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint32_t v = samples[i];
        if (bits == 16) {
            const uint16_t s = uint16_t(v);
            std::memcpy(out.data() + 2 * i, &s, 2);
        } else if (bits == 32) {
            std::memcpy(out.data() + 4 * i, &v, 4);
        } else if (bits == 8) {
            out[i] = uint8_t(v);
        } else {
            const size_t bit = i * size_t(bits);
            out[bit / 8] |= uint8_t(v << (8 - bits - int(bit % 8)));
        }
    }
    return out;
}

// Palette: three tables of 2^Bits 16-bit entries.
struct TTiffPalette {
    std::vector<uint16_t> R, G, B;
};

inline QByteArray WriteTestTiff(const TTiffLayout& l, const TSampleOf& sample, const TTiffPalette* palette = nullptr,
                                const std::function<void(TIFF*)>& more = {}) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.tif"));
    TIFF* t = TIFFOpen(path.toLocal8Bit().constData(), l.BigEndian ? "wb" : "wl");
    if (!t) throw std::runtime_error("TIFFOpen");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, l.Width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, l.Height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, l.Bits);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, l.Samples);
    TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, l.SampleFormat);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, l.Photometric);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, l.Separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, l.Compression);
    if (l.Predictor) TIFFSetField(t, TIFFTAG_PREDICTOR, l.Predictor);
    if (l.Extra) {
        const uint16_t extra[] = {l.Extra};
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    if (palette) TIFFSetField(t, TIFFTAG_COLORMAP, palette->R.data(), palette->G.data(), palette->B.data());
    if (l.Compression == COMPRESSION_JPEG) {
        TIFFSetField(t, TIFFTAG_JPEGQUALITY, 100);
        if (l.Photometric == PHOTOMETRIC_YCBCR) TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    if (more) more(t);
    const int planes = l.Separate ? l.Samples : 1;
    const int perPixel = l.Separate ? 1 : l.Samples;
    // Samples of the block [x0, x0 + w) x row y of plane p; outside the picture the
    // edge repeats, as an encoder pads (so JPEG's subsampling sees no false edge).
    const auto row = [&](uint32_t x0, uint32_t w, uint32_t y, int p) {
        std::vector<uint32_t> s;
        for (uint32_t x = x0; x < x0 + w; ++x)
            for (int c = 0; c < perPixel; ++c)
                s.push_back(sample(std::min(x, l.Width - 1), std::min(y, l.Height - 1), l.Separate ? p : c));
        return PackSamples(s, l.Bits);
    };
    if (l.Tiled) {
        const uint32_t tw = 16, th = 16;
        TIFFSetField(t, TIFFTAG_TILEWIDTH, tw);
        TIFFSetField(t, TIFFTAG_TILELENGTH, th);
        for (int p = 0; p < planes; ++p)
            for (uint32_t y0 = 0; y0 < l.Height; y0 += th)
                for (uint32_t x0 = 0; x0 < l.Width; x0 += tw) {
                    std::vector<uint8_t> tile;
                    for (uint32_t y = y0; y < y0 + th; ++y) {
                        const std::vector<uint8_t> r = row(x0, tw, y, p);
                        tile.insert(tile.end(), r.begin(), r.end());
                    }
                    TIFFWriteEncodedTile(t, TIFFComputeTile(t, x0, y0, 0, uint16_t(p)), tile.data(),
                                         tmsize_t(tile.size()));
                }
    } else {
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, l.Compression == COMPRESSION_JPEG ? 16 : 4);
        for (int p = 0; p < planes; ++p)
            for (uint32_t y = 0; y < l.Height; ++y) {
                std::vector<uint8_t> r = row(0, l.Width, y, p);
                if (TIFFWriteScanline(t, r.data(), y, uint16_t(p)) < 0) throw std::runtime_error("TIFFWriteScanline");
            }
    }
    TIFFClose(t);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("read back");
    return f.readAll();
}

// Sets tag Tag of the first directory of a little-endian classic TIFF to one LONG.
inline bool PatchTiffTag(QByteArray& bytes, uint16_t tag, uint32_t value) {
    auto* p = reinterpret_cast<uchar*>(bytes.data());
    const uint32_t ifd = qFromLittleEndian<uint32_t>(p + 4);
    const uint16_t n = qFromLittleEndian<uint16_t>(p + ifd);
    for (uint16_t i = 0; i < n; ++i) {
        uchar* e = p + ifd + 2 + 12 * i;
        if (qFromLittleEndian<uint16_t>(e) != tag) continue;
        qToLittleEndian<uint16_t>(4, e + 2);
        qToLittleEndian<uint32_t>(1, e + 4);
        qToLittleEndian<uint32_t>(value, e + 8);
        return true;
    }
    return false;
}

}  // namespace lumivex::test
