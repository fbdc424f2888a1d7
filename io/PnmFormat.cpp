// PBM, PGM and PPM, plain (P1..P3) and binary (P4..P6), read and written here: the
// format is a header of decimal numbers and a raster, and the library that defines
// it ends the process on a bad file instead of returning.
#include <QCoreApplication>
#include <QIODevice>
#include <vector>

#include "Brightness.h"
#include "PictureFormats.h"

namespace lumivex {

namespace {

// Both messages are translated when they are built, at the point of each throw.
QString Damaged() { return QCoreApplication::translate("PnmFormat", "Файл PBM/PGM/PPM повреждён или не является изображением PBM, PGM или PPM."); }
QString CutShort() { return QCoreApplication::translate("PnmFormat", "Файл PBM/PGM/PPM обрывается раньше конца изображения."); }

// These are the six blank bytes. The header scanner and the single blank that must end the header
// both use this set, so any other byte there, a comma for instance, is refused.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

struct THeader {
    int Kind = 0;  // 1..6, the digit after P
    int Width = 0, Height = 0;
    unsigned MaxVal = 1;
    qsizetype Raster = 0;  // where the pixels start
};

// A forward cursor holding a raw pointer into the bytes, so the array must outlive it unchanged.
// ReadPlain starts a second one at Raster, which lets blanks and comments appear between samples
// too.
class TScanner {
public:
    explicit TScanner(const QByteArray& bytes, qsizetype at)
        : p_(bytes.constData()), size_(bytes.size()), at_(at) {}

    // Blanks and comments (a '#' up to the line's end) before a token.
    void SkipBlanks() {
        while (at_ < size_) {
            if (IsSpace(p_[at_])) {
                ++at_;
            } else if (p_[at_] == '#') {
                while (at_ < size_ && p_[at_] != '\n' && p_[at_] != '\r') ++at_;
            } else {
                break;
            }
        }
    }

    // A decimal number; false at the end of the bytes or on anything else. Values
    // beyond Limit say so through Above (they are not read further).
    bool Number(uint64_t limit, uint64_t& value) {
        SkipBlanks();
        if (at_ >= size_) return false;
        // Any non-digit, a sign included, throws, so false means only that the bytes ran out.
        if (p_[at_] < '0' || p_[at_] > '9') throw TFileError(Damaged());
        value = 0;
        while (at_ < size_ && p_[at_] >= '0' && p_[at_] <= '9') {
            // Past limit the value stops growing, so it ends above the limit without overflowing:
            // with limit 255 the text 99999 stops at 999.
            if (value <= limit) value = value * 10 + uint64_t(p_[at_] - '0');
            ++at_;
        }
        return true;
    }

    // One '0' or '1' of a plain bitmap, blanks allowed between them but not needed.
    bool Bit(unsigned& bit) {
        SkipBlanks();
        if (at_ >= size_) return false;
        // One character is one sample, so digits may touch, as in 0101; any other byte, even '2',
        // throws.
        const char c = p_[at_++];
        if (c != '0' && c != '1') throw TFileError(Damaged());
        bit = unsigned(c - '0');
        return true;
    }

    qsizetype At() const { return at_; }
    void Step() { ++at_; }
    bool AtEnd() const { return at_ >= size_; }
    char Peek() const { return p_[at_]; }

private:
    const char* p_;
    qsizetype size_;
    qsizetype at_;
};

// The largest header value worth reading on: a side past the caps is refused anyway.
constexpr uint64_t kHeaderLimit = 1'000'000'000;

// Example: P5, then 640 480 255 with a newline after 255, gives Kind 5, a 640 by 480 picture with
// MaxVal 255, and Raster just past that newline.
THeader ReadHeader(const QByteArray& bytes) {
    if (!LooksLikePnm(bytes)) throw TFileError(Damaged());
    THeader h;
    h.Kind = bytes[1] - '0';
    TScanner s(bytes, 2);
    uint64_t w = 0, hgt = 0, maxVal = 1;
    if (!s.Number(kHeaderLimit, w) || !s.Number(kHeaderLimit, hgt)) throw TFileError(CutShort());
    const bool bitmap = h.Kind == 1 || h.Kind == 4;
    if (!bitmap && !s.Number(kHeaderLimit, maxVal)) throw TFileError(CutShort());
    // Bitmaps keep maxVal 1 and pass. MAXVAL 0 would make LevelsOf divide by zero, and values
    // above 65535 do not fit two-byte samples.
    if (maxVal < 1 || maxVal > 65535) throw TFileError(Damaged());
    CheckPictureSize(qint64(w), qint64(hgt), Damaged());
    // One blank ends the header of a binary raster; the pixels start right after it.
    if (s.AtEnd()) throw TFileError(CutShort());
    // For plain kinds this blank is just the first separator of the raster; for binary kinds any
    // further blank would be read as pixels.
    if (!IsSpace(s.Peek())) throw TFileError(Damaged());
    s.Step();
    h.Width = int(w);
    h.Height = int(hgt);
    h.MaxVal = unsigned(maxVal);
    h.Raster = s.At();
    return h;
}

int Channels(const THeader& h) { return h.Kind == 3 || h.Kind == 6 ? 3 : 1; }

uint8_t FormatOf(const THeader& h) {
    if (h.Kind == 1 || h.Kind == 4) return pf1bit;
    // MAXVAL below 256 means 8 bits per sample, else 16: a PPM with MAXVAL 1000 asks for 16 × 3 =
    // 48 bits.
    const int bits = h.MaxVal < 256 ? 8 : 16;
    return NearestPixelFormat(bits * Channels(h));
}

[[noreturn]] void AboveMaxVal(unsigned v, unsigned maxVal) {
    throw TFileError(QCoreApplication::translate("PnmFormat", "В файле PBM/PGM/PPM значение %1 больше наибольшего (MAXVAL) %2.").arg(v).arg(maxVal));
}

// round(v * 255 / MaxVal), halves up, of every value 0..MaxVal.
std::vector<uint8_t> LevelsOf(unsigned maxVal) {
    std::vector<uint8_t> levels(size_t(maxVal) + 1);
    // (v·510 + MaxVal) / (2·MaxVal) equals floor(v·255/MaxVal + ½) in integers: with MaxVal 2, v =
    // 1 gives 512 / 4 = 128 for the exact 127.5.
    for (unsigned v = 0; v <= maxVal; ++v) levels[v] = uint8_t((uint64_t(v) * 510 + maxVal) / (2 * uint64_t(maxVal)));
    return levels;
}

// One pixel's samples (1 or 3) into BGR.
inline void Put(uint8_t* dst, int channels, const uint8_t* levels, const unsigned* v) {
    if (channels == 1) {
        dst[0] = dst[1] = dst[2] = levels[v[0]];
    } else {
        dst[0] = levels[v[2]];
        dst[1] = levels[v[1]];
        dst[2] = levels[v[0]];
    }
}

TImgTabBGR ReadBinary(const QByteArray& bytes, const THeader& h) {
    const int channels = Channels(h);
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData()) + h.Raster;
    const size_t w = size_t(h.Width);
    // P4 packs eight pixels per byte and pads each row to a whole byte, so width 10 takes 2 bytes.
    // A 100-pixel P6 row with MAXVAL 65535 takes 100 × 3 × 2 = 600 bytes.
    const size_t rowBytes = h.Kind == 4 ? (w + 7) / 8 : w * size_t(channels) * (h.MaxVal < 256 ? 1 : 2);
    // The whole raster is checked in 64 bits before allocating; bytes after it are ignored.
    if (uint64_t(bytes.size() - h.Raster) < uint64_t(rowBytes) * uint64_t(h.Height)) throw TFileError(CutShort());
    TImgTabBGR table = AllocateTable(h.Width, h.Height);
    if (h.Kind == 4) {
        for (int y = 0; y < h.Height; ++y, p += rowBytes) {
            uint8_t* dst = table[size_t(y)].data();
            // Bits run from the top bit down: x = 9 reads bit 6 of byte 1; a set bit is black.
            for (size_t x = 0; x < w; ++x, dst += 3) dst[0] = dst[1] = dst[2] = (p[x >> 3] >> (7 - (x & 7))) & 1 ? 0 : 255;
        }
        return table;
    }
    const std::vector<uint8_t> levels = LevelsOf(h.MaxVal);
    const bool wide = h.MaxVal >= 256;
    const size_t samples = w * size_t(channels);
    for (int y = 0; y < h.Height; ++y, p += rowBytes) {
        uint8_t* dst = table[size_t(y)].data();
        // At MAXVAL 255 the levels are the identity and no byte can exceed them, so these rows are
        // only reordered from RGB to BGR.
        if (h.MaxVal == 255 && channels == 3) {
            for (size_t i = 0; i < samples; i += 3) {
                dst[i] = p[i + 2];
                dst[i + 1] = p[i + 1];
                dst[i + 2] = p[i];
            }
            continue;
        }
        unsigned v[3];
        for (size_t x = 0; x < w; ++x, dst += 3) {
            for (int c = 0; c < channels; ++c) {
                const size_t k = x * size_t(channels) + size_t(c);
                // Two-byte samples are big-endian.
                v[c] = wide ? (unsigned(p[2 * k]) << 8) | p[2 * k + 1] : p[k];
                if (v[c] > h.MaxVal) AboveMaxVal(v[c], h.MaxVal);
            }
            Put(dst, channels, levels.data(), v);
        }
    }
    return table;
}

TImgTabBGR ReadPlain(const QByteArray& bytes, const THeader& h) {
    const int channels = Channels(h);
    // Each sample takes a character at least: a file too short is refused before the
    // table is filled.
    if (uint64_t(bytes.size() - h.Raster) + 1 < uint64_t(h.Width) * uint64_t(h.Height) * uint64_t(channels))
        throw TFileError(CutShort());
    // Worked through: a 3 by 2 PPM needs 18 samples, so fewer than 17 bytes after the header are
    // refused before allocation.
    TImgTabBGR table = AllocateTable(h.Width, h.Height);
    TScanner s(bytes, h.Raster);
    const std::vector<uint8_t> levels = LevelsOf(h.MaxVal);
    unsigned v[3];
    for (int y = 0; y < h.Height; ++y) {
        uint8_t* dst = table[size_t(y)].data();
        for (int x = 0; x < h.Width; ++x, dst += 3) {
            if (h.Kind == 1) {
                unsigned bit = 0;
                if (!s.Bit(bit)) throw TFileError(CutShort());
                dst[0] = dst[1] = dst[2] = bit ? 0 : 255;
                continue;
            }
            for (int c = 0; c < channels; ++c) {
                uint64_t value = 0;
                if (!s.Number(h.MaxVal, value)) throw TFileError(CutShort());
                // The error shows the shortened number the scanner stopped at, not the file's full
                // text.
                if (value > h.MaxVal) AboveMaxVal(unsigned(std::min<uint64_t>(value, 4294967295u)), h.MaxVal);
                v[c] = unsigned(value);
            }
            Put(dst, channels, levels.data(), v);
        }
    }
    return table;
}

bool WriteRows(const TImgTabBGR& tab, QIODevice& out, const QByteArray& header, int channels) {
    // A short write returns false at once, leaving on the device whatever was already written.
    if (out.write(header) != header.size()) return false;
    const size_t w = size_t(TableWidth(tab));
    // One buffer serves every row. Each table row is read for TableWidth pixels of three bytes, so
    // no row may be shorter.
    std::vector<uint8_t> row(w * size_t(channels));
    for (const auto& src : tab) {
        const uint8_t* p = src.data();
        if (channels == 3) {
            for (size_t i = 0; i < row.size(); i += 3) {
                row[i] = p[i + 2];
                row[i + 1] = p[i + 1];
                row[i + 2] = p[i];
            }
        } else {
            for (size_t x = 0; x < w; ++x, p += 3) row[x] = uint8_t(BrightnessLevel(p[0], p[1], p[2]));
        }
        if (out.write(reinterpret_cast<const char*>(row.data()), qint64(row.size())) != qint64(row.size()))
            return false;
    }
    return true;
}

QByteArray BinaryHeader(char kind, const TImgTabBGR& tab) {
    // Always MAXVAL 255, so written files carry 8 bits per sample.
    return QStringLiteral("P%1\n%2 %3\n255\n").arg(kind).arg(TableWidth(tab)).arg(TableHeight(tab)).toLatin1();
}

}  // namespace

bool LooksLikePnm(const QByteArray& bytes) {
    return bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6' && IsSpace(bytes[2]);
}

TPictureInfo ReadPnmInfo(const QByteArray& bytes) {
    const THeader h = ReadHeader(bytes);
    return TPictureInfo{h.Width, h.Height, FormatOf(h)};
}

TImgTabBGR DecodePnmToTable(const QByteArray& bytes, TPictureInfo* info) {
    const THeader h = ReadHeader(bytes);
    // Kinds 1 to 3 are plain text rasters and 4 to 6 binary; info is set only after decoding
    // succeeds.
    TImgTabBGR table = h.Kind <= 3 ? ReadPlain(bytes, h) : ReadBinary(bytes, h);
    if (info) *info = TPictureInfo{h.Width, h.Height, FormatOf(h)};
    return table;
}

bool WritePpmOfTable(const TImgTabBGR& tab, QIODevice& out) { return WriteRows(tab, out, BinaryHeader('6', tab), 3); }

bool WritePgmOfTable(const TImgTabBGR& tab, QIODevice& out) { return WriteRows(tab, out, BinaryHeader('5', tab), 1); }

}  // namespace lumivex
