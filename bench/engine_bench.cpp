// The engine's whole-image operations on a 4000 x 3000 picture: file formats, table
// conversions, mirror, quarter and any-angle turns, crop; in megapixels per second.
// The filter has its own file (filters_bench).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryFile>

#include "BenchPicture.h"
#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "EngineImgService02.h"
#include "ImageBitmaps.h"
#include "ImageFormats.h"

namespace {

using namespace lumivex;

using bench::kHeight;
using bench::kWidth;

// Returns the shared table built once by TablePicture, so the first caller pays for building it
// and every later call is only a reference.
const TImgTabBGR& Picture() { return bench::TablePicture(); }

// The picture as a QImage, converted once from the table on first use and kept for the life of the
// process; every file-format benchmark encodes or decodes this one bitmap.
const QImage& Bitmap() {
    static const QImage bitmap = [] {
        QImage b;
        ImgTabToBitMap(b, Picture(), nullptr, nullptr);
        return b;
    }();
    return bitmap;
}

// Reports iterations × pixels / 1e6 as a rate, so the library divides it by elapsed time; with the
// default 4000 × 3000 = 12,000,000 pixels, 10 iterations in 1 s show as 120 MPix/s.
void CountPixels(benchmark::State& state, double pixels = double(kWidth) * kHeight) {
    state.counters["MPix/s"] =
        benchmark::Counter(double(state.iterations()) * pixels / 1e6, benchmark::Counter::kIsRate);
}

// Every benchmark here takes the thread count as its argument number Index.
template <typename F>
void Run(benchmark::State& state, F op, int index = 0) {
    // Building the bitmap also builds the table, so both one-time costs land before the clock
    // starts.
    Bitmap();  // made once, before any timing
    // The engine's thread count is set before the loop and restored when Run returns.
    const bench::TThreadsArg threads(state, index);
    for (auto _ : state) {
        op();
        // The operations' results are otherwise unused, so this keeps their stores to memory from
        // being dropped.
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

void BM_BmpDecode(benchmark::State& s) {
    // Encoded once outside the loop, so only the decoding is timed.
    const QByteArray bytes = EncodeBmp(Bitmap());
    Run(s, [&] { benchmark::DoNotOptimize(DecodeBmp(bytes)); });
}
void BM_BmpEncode(benchmark::State& s) {
    Run(s, [&] { benchmark::DoNotOptimize(EncodeBmp(Bitmap())); });
}
void BM_JpegDecode(benchmark::State& s) {
    // Encoded once with the same arguments BM_JpegEncode times, so only the decoding is measured.
    const QByteArray bytes = EncodeJpeg(Bitmap(), 100, false);
    Run(s, [&] { benchmark::DoNotOptimize(DecodeJpeg(bytes)); });
}
void BM_JpegEncode(benchmark::State& s) {
    Run(s, [&] { benchmark::DoNotOptimize(EncodeJpeg(Bitmap(), 100, false)); });
}

// The forms lumivex-cli uses: rows straight into the table, and from it to the file.
class TNullDevice final : public QIODevice {
protected:
    // Reading always reports failure; the device is only ever written to.
    qint64 readData(char*, qint64) override { return -1; }
    // Claims every byte as written and discards it, so the write benchmarks time the encoding and
    // not any storage.
    qint64 writeData(const char*, qint64 len) override { return len; }
};

void BM_BmpDecodeToTable(benchmark::State& s) {
    const QByteArray bytes = EncodeBmp(Bitmap());
    Run(s, [&] { benchmark::DoNotOptimize(DecodeBmpToTable(bytes)); });
}
// The form lumivex-cli reads a BMP file in: chunks from the file straight into the rows.
void BM_BmpReadToTable(benchmark::State& s) {
    // Static and written only while not yet open, so the file is created once and shared by every
    // run of this benchmark.
    static QTemporaryFile file;
    if (!file.isOpen()) {
        file.open();
        file.write(EncodeBmp(Bitmap()));
        file.flush();
    }
    Run(s, [&] {
        // A fresh QFile each iteration, so each read starts at the file's beginning and includes
        // opening it.
        QFile in(file.fileName());
        in.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(ReadBmpToTable(in));
    });
}
// A 256-colour file: every row goes through the palette.
void BM_BmpReadToTablePalette(benchmark::State& s) {
    // Made once: the bitmap reduced to 8-bit indexed colour and saved through Qt's own BMP writer.
    static const QByteArray bytes = [] {
        QByteArray b;
        QBuffer out(&b);
        out.open(QIODevice::WriteOnly);
        Bitmap().convertToFormat(QImage::Format_Indexed8).save(&out, "BMP");
        return b;
    }();
    // The thread count is this benchmark's second argument, hence index 1 below.
    Run(s, [&] {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        // The first argument is the chunk size in KiB; shifting by 10 gives bytes, so 256 becomes
        // 262,144.
        benchmark::DoNotOptimize(ReadBmpToTable(in, s.range(0) << 10));
    }, 1);
}
void BM_BmpWriteOfTable(benchmark::State& s) {
    // Opened once outside the loop; every iteration writes the whole file into it and nothing is
    // kept.
    TNullDevice out;
    out.open(QIODevice::WriteOnly);
    Run(s, [&] { WriteBmpOfTable(Picture(), out); });
}
void BM_JpegDecodeToTable(benchmark::State& s) {
    const QByteArray bytes = EncodeJpeg(Bitmap(), 100, false);
    Run(s, [&] { benchmark::DoNotOptimize(DecodeJpegToTable(bytes)); });
}
void BM_JpegWriteOfTable(benchmark::State& s) {
    TNullDevice out;
    out.open(QIODevice::WriteOnly);
    Run(s, [&] { WriteJpegOfTable(Picture(), 100, false, out); });
}

void BM_BitMapToImgTab(benchmark::State& s) {
    TImgTabBGR tab;
    // The target table is reused across iterations.
    Run(s, [&] { BitMapToImgTab(Bitmap(), tab, nullptr, nullptr); });
}
void BM_ImgTabToBitMap(benchmark::State& s) {
    QImage b;
    Run(s, [&] { ImgTabToBitMap(b, Picture(), nullptr, nullptr); });
}
void BM_TabBRGtoTabColor(benchmark::State& s) {
    TImgTabColor colors;
    Run(s, [&] { TabBRGtoTabColor(Picture(), colors, nullptr); });
}
void BM_TabColorToTabBRG(benchmark::State& s) {
    TImgTabColor colors;
    // The colour table is built once outside the timing, so only the conversion back is measured.
    TabBRGtoTabColor(Picture(), colors, nullptr);
    TImgTabBGR tab;
    Run(s, [&] { TabColorToTabBRG(colors, tab, nullptr); });
}

void BM_MirrorH(benchmark::State& s) {
    TImgTabBGR dst;
    Run(s, [&] { MirrorToTrgArr(Picture(), 'H', dst, nullptr, nullptr); });
}
// As lumivex-cli mirrors: the table itself, no second picture.
void BM_MirrorHInPlace(benchmark::State& s) {
    // A private copy, because source and target are the same table here and the shared picture
    // must not change.
    TImgTabBGR tab = Picture();
    Run(s, [&] { MirrorToTrgArr(tab, 'H', tab, nullptr, nullptr); });
}
void BM_MirrorV(benchmark::State& s) {
    TImgTabBGR dst;
    Run(s, [&] { MirrorToTrgArr(Picture(), 'V', dst, nullptr, nullptr); });
}
void BM_Rotate90Plus(benchmark::State& s) {
    TImgTabBGR dst;
    Run(s, [&] { Rotate90PlusMinus(Picture(), '+', dst, nullptr, nullptr); });
}
// The centre of the command in the table of marks; 30 degrees puts whole lines on ties.
void BM_RotateAngle(benchmark::State& s) {
    // The argument is in tenths of a degree: 300 gives 30.0, -450 gives -45.0 and 1 gives 0.1.
    const long double angle = s.range(0) / 10.0L;
    TImgTabBGR dst;
    Run(s, [&] { RotateForTabBGR(Picture(), 1500, 2000, angle, 0x604020, dst, nullptr, nullptr); }, 1);
}
// The central quarter of the picture.
void BM_Crop(benchmark::State& s) {
    // Crop does not use Run, so that its rate counts only the pixels it copies.
    const bench::TThreadsArg threads(s, 0);
    // Builds the shared table before the clock starts.
    Picture();
    TImgTabBGR dst;
    // Corners {1000, 750, 2999, 2249}, taken as inclusive, give 2000 × 1500 pixels, matching the
    // count below.
    const TRect rect{kWidth / 4, kHeight / 4, 3 * kWidth / 4 - 1, 3 * kHeight / 4 - 1};
    for (auto _ : s) {
        SelectedToImgTab(Picture(), rect, dst, nullptr);
        benchmark::ClobberMemory();
    }
    // 2000 × 1500 = 3,000,000 pixels per iteration, not the whole picture's 12,000,000.
    CountPixels(s, double(kWidth / 2) * (kHeight / 2));
}

// Threads gives each benchmark one run per thread count, timed by wall clock.
BENCHMARK(BM_BmpDecode)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpEncode)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecode)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegEncode)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpDecodeToTable)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpReadToTable)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
// The product of chunk sizes and thread counts: on a machine with several processors, four runs
// (256 and 4096 KiB, each at one thread and at all).
BENCHMARK(BM_BmpReadToTablePalette)
    ->ArgsProduct({{256, 4096}, bench::ThreadCounts()})
    ->ArgNames({"chunk_kb", "threads"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpWriteOfTable)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecodeToTable)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegWriteOfTable)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitMapToImgTab)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImgTabToBitMap)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabBRGtoTabColor)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabColorToTabBRG)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorH)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorHInPlace)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorV)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate90Plus)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
// Each of the three angles runs at every thread count from ThreadCounts.
BENCHMARK(BM_RotateAngle)
    ->ArgsProduct({{300, -450, 1}, bench::ThreadCounts()})
    ->ArgNames({"angle", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crop)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);

}  // namespace
