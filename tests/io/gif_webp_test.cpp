// GIF and WebP reading: files made with giflib's and libwebp's own encoders, checked
// pixel by pixel (the first frame over the screen's background, clipped; a transparent
// index keeps its colour; WebP alpha dropped, the stored colour kept), and damaged files.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <cstring>

#include "PictureFormats.h"

using namespace lumivex;

namespace {

// ---- GIF ------------------------------------------------------------------------

struct TGifFrame {
    // Position of the frame on the screen; the frame may reach past the screen's edges.
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<uint8_t> Indices;  // Width * Height, row by row
    // Empty means the frame takes the global map: MapOf writes no local table and ExpectedAt looks
    // up GlobalMap.
    std::vector<GifColorType> LocalMap;
    // -1 writes no graphics control extension; any other value is written as the transparent index
    // of one, just before the frame.
    int Transparent = -1;
    bool Interlace = false;
};

// Background indexes GlobalMap; with no global map the expected background is black.
struct TGifFile {
    int Width = 0, Height = 0, Background = 0;
    std::vector<GifColorType> GlobalMap;  // none when empty
    std::vector<TGifFrame> Frames;
};

// giflib's output callback: UserData is the QByteArray given to EGifOpen, and returning n reports
// every byte as written.
int AppendOutput(GifFileType* gif, const GifByteType* data, int n) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), n);
    return n;
}

// A null map makes giflib write no colour table for the screen or the frame.
ColorMapObject* MapOf(const std::vector<GifColorType>& colours) {
    if (colours.empty()) return nullptr;
    return GifMakeMapObject(int(colours.size()), colours.data());
}

QByteArray WriteGif(const TGifFile& f) {
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendOutput, &error);
    EXPECT_NE(gif, nullptr);
    // Writes the GIF89 signature, the version that defines the graphics control extension used for
    // transparency.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = MapOf(f.GlobalMap);
    EGifPutScreenDesc(gif, f.Width, f.Height, 8, f.Background, global);
    for (const TGifFrame& fr : f.Frames) {
        if (fr.Transparent >= 0) {
            // Fields in order: disposal, user input, delay, transparent index; EGifGCBToExtension
            // packs them into the extension's 4 bytes.
            GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, fr.Transparent};
            GifByteType ext[4];
            EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        }
        ColorMapObject* local = MapOf(fr.LocalMap);
        EGifPutImageDesc(gif, fr.Left, fr.Top, fr.Width, fr.Height, fr.Interlace, local);
        std::vector<int> order;
        // EGifPutLine takes rows in file order, so interlaced rows go in GIF's four passes: every
        // 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1. For 11 rows: 0, 8, 4,
        // 2, 6, 10, 1, 3, 5, 7, 9.
        if (fr.Interlace) {
            for (int y = 0; y < fr.Height; y += 8) order.push_back(y);
            for (int y = 4; y < fr.Height; y += 8) order.push_back(y);
            for (int y = 2; y < fr.Height; y += 4) order.push_back(y);
            for (int y = 1; y < fr.Height; y += 2) order.push_back(y);
        } else {
            for (int y = 0; y < fr.Height; ++y) order.push_back(y);
        }
        for (const int y : order) {
            std::vector<GifPixelType> line(fr.Indices.begin() + y * fr.Width, fr.Indices.begin() + (y + 1) * fr.Width);
            EGifPutLine(gif, line.data(), fr.Width);
        }
        GifFreeMapObject(local);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    return out;
}

// Four colours, enough for every index Ramp makes.
const std::vector<GifColorType> kFour{{10, 20, 30}, {200, 100, 50}, {0, 255, 0}, {90, 80, 70}};

// Index (x + 2y) mod 4, so rows differ: row 1 of width 5 is 2, 3, 0, 1, 2, and a misplaced or
// mis-interlaced row shows.
std::vector<uint8_t> Ramp(int w, int h) {
    std::vector<uint8_t> v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v.push_back(uint8_t((x + 2 * y) % 4));
    return v;
}

// The colour the reader must show at screen pixel (x, y), from the description alone.
GifColorType ExpectedAt(const TGifFile& f, int x, int y) {
    // Only the first frame counts; screen pixels outside it show the background, and a transparent
    // index is not special, so its own colour is expected. Frame parts beyond the screen are never
    // asked for, as callers loop over the screen only.
    GifColorType bg{0, 0, 0};
    if (!f.GlobalMap.empty()) bg = f.GlobalMap[size_t(f.Background)];
    const TGifFrame& fr = f.Frames[0];
    const int fx = x - fr.Left, fy = y - fr.Top;
    if (fx < 0 || fy < 0 || fx >= fr.Width || fy >= fr.Height) return bg;
    const auto& map = fr.LocalMap.empty() ? f.GlobalMap : fr.LocalMap;
    return map[fr.Indices[size_t(fy * fr.Width + fx)]];
}

struct TGifCase {
    const char* Name;
    TGifFile File;
    // The pixel format the reader must report; every case here expects pf4bit, the eight-colour
    // local map included.
    uint8_t Format;
};

std::vector<TGifCase> GifCases() {
    // whole covers the 5x3 screen; laced below is 3x11 so all four interlace passes have rows, and
    // second's uniform index 2 must never show.
    const TGifFrame whole{0, 0, 5, 3, Ramp(5, 3)};
    TGifFrame inner{2, 1, 2, 2, {3, 0, 1, 2}};
    TGifFrame past{3, 1, 4, 3, Ramp(4, 3)};  // reaches 2 columns and 1 row beyond the screen
    TGifFrame local = whole;
    local.LocalMap = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {250, 251, 252}, {0, 0, 0}, {9, 9, 9}, {8, 8, 8}, {7, 7, 7}};
    TGifFrame see = whole;
    see.Transparent = 1;
    TGifFrame laced{0, 0, 3, 11, Ramp(3, 11)};
    laced.Interlace = true;
    TGifFrame second = whole;
    second.Indices.assign(15, 2);
    return {
        {"whole screen", {5, 3, 0, kFour, {whole}}, pf4bit},
        {"inner frame over the background", {5, 3, 3, kFour, {inner}}, pf4bit},
        {"frame clipped to the screen", {5, 3, 1, kFour, {past}}, pf4bit},
        {"no global map: black background", {6, 4, 0, {}, {[&] {
                                                  // Shifted one column right, so on the 6x4 screen
                                                  // column 0 and row 3 show the black background.
                                                  TGifFrame f = local;
                                                  f.Left = 1;
                                                  return f;
                                              }()}},
         pf4bit},  // a local map of 8 colours
        {"transparent index keeps its colour", {5, 3, 3, kFour, {see}}, pf4bit},
        {"interlaced", {3, 11, 0, kFour, {laced}}, pf4bit},
        {"first frame only", {5, 3, 0, kFour, {whole, second}}, pf4bit},
    };
}

TEST(Gif, FirstFrameOverTheBackground) {
    for (const TGifCase& c : GifCases()) {
        SCOPED_TRACE(c.Name);
        const QByteArray bytes = WriteGif(c.File);
        ASSERT_TRUE(LooksLikeGif(bytes));
        // Sizes come from the screen, not the frame: the 2x2 "inner frame" still gives 5x3.
        const TPictureInfo header = ReadGifInfo(bytes);
        EXPECT_EQ(header.Width, c.File.Width);
        EXPECT_EQ(header.Height, c.File.Height);
        TPictureInfo info;
        TImgTabBGR t;
        // A refusal becomes a test failure carrying its message instead of an escaping exception.
        try {
            t = DecodeGifToTable(bytes, &info);
        } catch (const TFileError& e) {
            FAIL() << e.Message().toStdString();
        }
        EXPECT_EQ(info.PixelFormat, c.Format);
        ASSERT_EQ(TableHeight(t), c.File.Height);
        for (int y = 0; y < c.File.Height; ++y) {
            ASSERT_EQ(TableWidth(t), c.File.Width);
            for (int x = 0; x < c.File.Width; ++x) {
                const GifColorType want = ExpectedAt(c.File, x, y);
                // Each table row holds blue, green, red per pixel, the reverse of GifColorType's
                // order.
                const uint8_t* p = &t[size_t(y)][size_t(3 * x)];
                EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{want.Blue, want.Green, want.Red}))
                    << "at " << x << "," << y;
            }
        }
    }
}

// The refusal message, or "<accepted>" when the decoder throws nothing.
QString GifRefusal(const QByteArray& bytes) {
    try {
        DecodeGifToTable(bytes);
    } catch (const TFileError& e) {
        return e.Message();
    }
    return QStringLiteral("<accepted>");
}

TEST(Gif, DamagedFilesAreRefusedWithAMessage) {
    const QByteArray good = WriteGif({16, 16, 0, kFour, {{0, 0, 16, 16, Ramp(16, 16)}}});
    ASSERT_EQ(GifRefusal(good), QStringLiteral("<accepted>"));
    const QString damaged = QString::fromUtf8("Файл GIF повреждён или не является изображением GIF.");
    QByteArray huge = good, zero = good;
    // Bytes 6 to 9, after the 6-byte signature, are the screen width and height as little-endian
    // 16-bit values, so four 0xFF bytes give 65535 x 65535 and two zeros give width 0.
    huge[6] = huge[7] = huge[8] = huge[9] = char(0xFF);  // 65535 x 65535
    zero[6] = zero[7] = 0;
    // 13 + 12 keeps the signature, the 7-byte screen descriptor and the four-entry global table of
    // 12 bytes; the ";" trailer after it makes a complete file with no frame.
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Starts;
    } cases[] = {
        {"signature only", good.left(6), damaged},
        {"cut in the pixels", good.left(good.size() - 12), damaged},
        {"cut after the screen", good.left(13 + 12), damaged},
        {"no frame", good.left(13 + 12) + ";", QString::fromUtf8("В файле GIF нет ни одного кадра.")},
        {"zero width", zero, damaged},
        {"65535 x 65535", huge, QString::fromUtf8("Изображение слишком велико: 65535 x 65535 пикселей.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString why = GifRefusal(c.Bytes);
        EXPECT_TRUE(why.startsWith(c.Starts)) << why.toStdString();
    }
}

// ---- WebP -----------------------------------------------------------------------

QByteArray Encoded(uint8_t* data, size_t size) {
    QByteArray out(reinterpret_cast<const char*>(data), qsizetype(size));
    WebPFree(data);
    return out;
}

// Samples interleaved in B, G, R (, A) order. The fourth is (x * 85) & 255: 0, 85, 170, 255, 84,
// 169, 254 for x = 0..6, so the 7-wide picture has a fully transparent column at x = 0 whose
// colour must survive.
std::vector<uint8_t> Pattern(int w, int h, int channels) {
    std::vector<uint8_t> v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) v.push_back(uint8_t(c == 3 ? (x * 85) & 255 : x * 23 + y * 41 + c * 70));
    return v;
}

TEST(Webp, LosslessReadsExactlyWithAlphaDropped) {
    const int w = 7, h = 5;
    for (const int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        const std::vector<uint8_t> bgr = Pattern(w, h, channels);
        uint8_t* data = nullptr;
        // Lossless keeps the colour of see-through pixels only when told to.
        WebPConfig config;
        ASSERT_TRUE(WebPConfigInit(&config));
        config.lossless = 1;
        config.exact = 1;
        WebPPicture pic;
        ASSERT_TRUE(WebPPictureInit(&pic));
        // Lossless coding works on the ARGB form of the picture.
        pic.use_argb = 1;
        pic.width = w;
        pic.height = h;
        ASSERT_TRUE(channels == 4 ? WebPPictureImportBGRA(&pic, bgr.data(), w * 4)
                                  : WebPPictureImportBGR(&pic, bgr.data(), w * 3));
        WebPMemoryWriter writer;
        WebPMemoryWriterInit(&writer);
        // The memory writer gathers the output; its buffer then passes to Encoded, which frees it.
        pic.writer = WebPMemoryWrite;
        pic.custom_ptr = &writer;
        ASSERT_TRUE(WebPEncode(&config, &pic));
        WebPPictureFree(&pic);
        data = writer.mem;
        const QByteArray file = Encoded(data, writer.size);
        ASSERT_TRUE(LooksLikeWebp(file));
        TPictureInfo info;
        const TImgTabBGR t = DecodeWebpToTable(file, &info);
        // The format reports the alpha channel even though the table keeps three bytes a pixel.
        EXPECT_EQ(info.PixelFormat, channels == 4 ? pf32bit : pf24bit);
        EXPECT_EQ(ReadWebpInfo(file).Width, w);
        ASSERT_EQ(TableHeight(t), h);
        // Only the first three channels are compared: alpha is dropped, colour must match exactly.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(t[size_t(y)][size_t(3 * x + c)], bgr[size_t((y * w + x) * channels + c)])
                        << x << "," << y << " channel " << c;
    }
}

TEST(Webp, LossyReadsNearTheOriginal) {
    const int w = 32, h = 16;
    std::vector<uint8_t> bgr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bgr.insert(bgr.end(), {uint8_t(40 + x * 4), uint8_t(60 + y * 5), uint8_t(120)});
    uint8_t* data = nullptr;
    // Quality 95 on a smooth gradient; a returned size of 0 means failure, which the next
    // assertion catches. Each byte may then differ by at most 10.
    const size_t size = WebPEncodeBGR(bgr.data(), w, h, w * 3, 95, &data);
    ASSERT_GT(size, 0u);
    const TImgTabBGR t = DecodeWebpToTable(Encoded(data, size));
    ASSERT_EQ(TableWidth(t), w);
    ASSERT_EQ(TableHeight(t), h);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w * 3; ++i) EXPECT_NEAR(t[size_t(y)][size_t(i)], bgr[size_t(y * w * 3 + i)], 10);
}

TEST(Webp, DamagedFilesAreRefusedWithAMessage) {
    std::vector<uint8_t> bgr = Pattern(16, 16, 3);
    uint8_t* data = nullptr;
    // Stride 48 is 16 pixels of 3 bytes; a failed encode returns size 0, which the size check
    // below catches.
    const QByteArray good = Encoded(data, WebPEncodeLosslessBGR(bgr.data(), 16, 16, 48, &data));
    ASSERT_GT(good.size(), 30);
    QByteArray garbled = good;
    // XOR from byte 25 on keeps the RIFF header and the start of the image chunk, so the file
    // still starts as WebP and only the later coded data is damaged.
    for (qsizetype i = 25; i < garbled.size(); ++i) garbled[i] = char(garbled[i] ^ 0x5A);
    const QString damaged = QString::fromUtf8("Файл WebP повреждён или не является изображением WebP.");
    for (const auto& [name, bytes] : std::vector<std::pair<const char*, QByteArray>>{
             {"riff header only", good.left(12)},
             {"cut in the pixels", good.left(good.size() / 2)},
             {"pixels garbled", garbled},
         }) {
        SCOPED_TRACE(name);
        try {
            DecodeWebpToTable(bytes);
            ADD_FAILURE() << "accepted";
        } catch (const TFileError& e) {
            EXPECT_TRUE(e.Message().startsWith(damaged)) << e.Message().toStdString();
        }
    }
}

}  // namespace
