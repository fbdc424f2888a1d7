// JPEG through libjpeg-turbo, with errors turned into exceptions instead of exit().
#include <QCoreApplication>
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
#include <jerror.h>
#include <algorithm>
#include <new>
#include <vector>

#include "ImageFormats.h"

namespace lumivex {

namespace {

struct ErrorMgr {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int code = 0;  // the library's message code, for the text in the user's language
    bool fatalWarning = false;
};

void OnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorMgr*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    err->code = cinfo->err->msg_code;
    longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<ErrorMgr*>(cinfo->err);
    if (level >= 0) return;  // trace messages
    // A warning means damaged data: the codec would fill the rest with grey and go on.
    // Stray bytes between markers leave the picture whole, so they are tolerated.
    if (cinfo->err->msg_code == JWRN_EXTRANEOUS_DATA) return;
    if (!err->fatalWarning) {
        (*cinfo->err->format_message)(cinfo, err->message);
        err->code = cinfo->err->msg_code;
        err->fatalWarning = true;
    }
}

// The library's common messages in the student's language; the library's own text
// stays in parentheses for the teacher.
const char* JpegMessageText(int code) {
    switch (code) {
    case JWRN_JPEG_EOF:
    case JERR_INPUT_EOF:
    case JERR_INPUT_EMPTY:
        return QT_TRANSLATE_NOOP("JpegFormat", "файл обрезан, данные изображения кончаются раньше времени");
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JERR_BAD_HUFF_TABLE:
    case JERR_HUFF_MISSING_CODE:
    case JERR_SOF_NO_SOS:
    case JERR_SOS_NO_SOF:
    case JERR_SOF_DUPLICATE:
    case JERR_EOI_EXPECTED:
    case JERR_BAD_COMPONENT_ID:
    case JERR_BAD_LENGTH:
    case JERR_NO_HUFF_TABLE:
    case JERR_NO_QUANT_TABLE:
    case JERR_BAD_MCU_SIZE:
    case JERR_BAD_SAMPLING:
    case JERR_EMPTY_IMAGE:
    case JERR_COMPONENT_COUNT:
        return QT_TRANSLATE_NOOP("JpegFormat", "данные изображения повреждены");
    case JERR_BAD_PRECISION:
        return QT_TRANSLATE_NOOP("JpegFormat",
                                 "неподдерживаемая точность данных, читаются только JPEG с 8 битами на канал");
    case JERR_NO_SOI:
    case JERR_NO_IMAGE:
        return QT_TRANSLATE_NOOP("JpegFormat", "файл не является изображением JPEG");
    case JERR_OUT_OF_MEMORY:
        return QT_TRANSLATE_NOOP("JpegFormat", "недостаточно памяти");
    case JERR_IMAGE_TOO_BIG:
        return QT_TRANSLATE_NOOP("JpegFormat", "изображение слишком велико");
    default:
        return QT_TRANSLATE_NOOP("JpegFormat", "ошибка библиотеки JPEG");
    }
}

QString JpegFailure(const char* what, const ErrorMgr& err) {
    return QStringLiteral("%1: %2 (%3)")
        .arg(QCoreApplication::translate("JpegFormat", what),
             QCoreApplication::translate("JpegFormat", JpegMessageText(err.code)), QString::fromLocal8Bit(err.message));
}

struct Monitor {
    jpeg_progress_mgr pub;
    IProgress* sink = nullptr;
    int last = 0;  // StartProgress has shown 0 already
    bool tooManyScans = false;
};

void OnProgress(j_common_ptr cinfo) {
    auto* m = reinterpret_cast<Monitor*>(cinfo->progress);
    // Each scan of a progressive file may go over the whole picture again: a small
    // file of many tiny scans would keep the reader busy for minutes.
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
        m->tooManyScans = true;
        longjmp(reinterpret_cast<ErrorMgr*>(cinfo->err)->jump, 1);
    }
    if (!m->sink) return;
    const auto& p = m->pub;
    if (p.pass_limit <= 0 || p.total_passes <= 0) return;
    const double done = (p.completed_passes + double(p.pass_counter) / double(p.pass_limit)) / p.total_passes;
    const int percent = std::clamp(int(done * 100.0), 0, 100);
    if (percent != m->last) {
        m->last = percent;
        m->sink->SetPosition(percent);
    }
}

// A run reports percentages: the bar is set to 0..100 first and back to rest at the end.
void StartProgress(IProgress* progress) {
    progress->SetMin(0);
    progress->SetMax(100);
    progress->SetPosition(0);
}

}  // namespace

bool LooksLikeJpeg(const QByteArray& bytes) {
    return bytes.size() >= 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF;
}

namespace {

// Where the decoder puts the picture. Line(y) is where row Y's blue, green, red bytes
// go; Commit(y) is called once they are there.
struct TSinkLines {
    IPictureLines& Sink;
    bool Start(int width, int height) { return Sink.Start(width, height); }
    uchar* Line(int y) { return Sink.Line(y); }
    void Commit(int) {}
};

// Rows are decoded into one reused line and copied once into the table, so the
// table's rows are never cleared first.
struct TTableLines {
    TImgTabBGR Table;
    std::vector<uchar> Scratch;
    bool Start(int width, int height) {
        Table.resize(size_t(height));
        Scratch.resize(size_t(width) * 3);
        return true;
    }
    uchar* Line(int) { return Scratch.data(); }
    void Commit(int y) { Table[size_t(y)].assign(Scratch.begin(), Scratch.end()); }
};

template <class Lines>
void Decompress(const QByteArray& bytes, IProgress* progress, Lines& lines) {
    if (!LooksLikeJpeg(bytes))
        throw TFileError(QCoreApplication::translate("JpegFormat", "Файл не является изображением JPEG."));
    jpeg_decompress_struct cinfo{};
    ErrorMgr err{};
    Monitor mon{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    // Everything the jump must leave intact is declared before setjmp.
    std::vector<JSAMPLE> cmykRow;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        if (progress) progress->SetPosition(0);
        if (mon.tooManyScans)
            throw TFileError(
                QCoreApplication::translate("JpegFormat", "В файле JPEG больше %1 сканов, такой файл прочитать нельзя.")
                    .arg(kMaxJpegScans));
        throw TFileError(JpegFailure(QT_TRANSLATE_NOOP("JpegFormat", "Ошибка чтения JPEG"), err));
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()), (unsigned long)bytes.size());
    mon.pub.progress_monitor = OnProgress;
    mon.sink = progress;
    cinfo.progress = &mon.pub;
    if (progress) StartProgress(progress);
    jpeg_read_header(&cinfo, TRUE);
    const qint64 pixels = qint64(cinfo.image_width) * cinfo.image_height;
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || pixels > kMaxImagePixels) {
        const QString msg = PictureTooBig(cinfo.image_width, cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        if (progress) progress->SetPosition(0);
        throw TFileError(msg);
    }
    if (cinfo.image_width > JDIMENSION(kMaxBitmapWidth)) {
        const int width = int(cinfo.image_width);
        jpeg_destroy_decompress(&cinfo);
        if (progress) progress->SetPosition(0);
        CheckBitmapWidth(width);
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    jpeg_start_decompress(&cinfo);
    try {
        if (!lines.Start(int(cinfo.output_width), int(cinfo.output_height))) {
            jpeg_destroy_decompress(&cinfo);
            if (progress) progress->SetPosition(0);
            throw TFileError(QCoreApplication::translate("JpegFormat", "Недостаточно памяти для изображения."));
        }
        if (cmyk) cmykRow.resize(size_t(cinfo.output_width) * 4);
        // Adobe applications write CMYK inverted, and they mark their files.
        const bool inverted = cinfo.saw_Adobe_marker;
        while (cinfo.output_scanline < cinfo.output_height) {
            const int y = int(cinfo.output_scanline);
            if (!cmyk) {
                JSAMPROW row = lines.Line(y);
                jpeg_read_scanlines(&cinfo, &row, 1);
            } else {
                JSAMPROW row = cmykRow.data();
                jpeg_read_scanlines(&cinfo, &row, 1);
                uchar* d = lines.Line(y);
                for (JDIMENSION x = 0; x < cinfo.output_width; ++x) {
                    int c = row[4 * x], m = row[4 * x + 1], ye = row[4 * x + 2], k = row[4 * x + 3];
                    if (!inverted) c = 255 - c, m = 255 - m, ye = 255 - ye, k = 255 - k;
                    d[3 * x + 0] = uchar(ye * k / 255);
                    d[3 * x + 1] = uchar(m * k / 255);
                    d[3 * x + 2] = uchar(c * k / 255);
                }
            }
            lines.Commit(y);
            if (err.fatalWarning) break;
        }
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&cinfo);
        if (progress) progress->SetPosition(0);
        throw;
    }
    if (!err.fatalWarning) jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (progress) progress->SetPosition(0);
    if (err.fatalWarning) throw TFileError(JpegFailure(QT_TRANSLATE_NOOP("JpegFormat", "Файл JPEG повреждён"), err));
}

// Encoded bytes go to a device through a 64 KB buffer.
struct TDeviceDest {
    jpeg_destination_mgr pub;
    QIODevice* Device = nullptr;
    std::vector<JOCTET> Buffer = std::vector<JOCTET>(64 * 1024);
    bool Refused = false;
};

void DestInit(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<TDeviceDest*>(cinfo->dest);
    d->pub.next_output_byte = d->Buffer.data();
    d->pub.free_in_buffer = d->Buffer.size();
}

void DestFlush(j_compress_ptr cinfo, size_t n) {
    auto* d = reinterpret_cast<TDeviceDest*>(cinfo->dest);
    if (d->Device->write(reinterpret_cast<const char*>(d->Buffer.data()), qint64(n)) != qint64(n)) {
        d->Refused = true;
        ERREXIT(cinfo, JERR_FILE_WRITE);
    }
    DestInit(cinfo);
}

boolean DestEmpty(j_compress_ptr cinfo) {
    // The codec calls this with the whole buffer full, whatever free_in_buffer says.
    DestFlush(cinfo, reinterpret_cast<TDeviceDest*>(cinfo->dest)->Buffer.size());
    return TRUE;
}

void DestTerm(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<TDeviceDest*>(cinfo->dest);
    DestFlush(cinfo, d->Buffer.size() - d->pub.free_in_buffer);
}

// Compresses Height rows of Width pixels; RowAt(y) gives row Y's blue, green, red bytes.
// False when the device refused the bytes (Dest), or throws TFileError.
template <class RowAt>
bool Compress(int width, int height, RowAt rowAt, int quality, bool progressive, IProgress* progress,
              QByteArray* memory, TDeviceDest* dest) {
    if (width <= 0 || height <= 0 || width > 65500 || height > 65500)
        throw TFileError(QCoreApplication::translate("JpegFormat", "Изображение нельзя записать в JPEG."));
    jpeg_compress_struct cinfo{};
    ErrorMgr err{};
    Monitor mon{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        free(buffer);
        if (progress) progress->SetPosition(0);
        if (dest && dest->Refused) return false;
        throw TFileError(JpegFailure(QT_TRANSLATE_NOOP("JpegFormat", "Ошибка записи JPEG"), err));
    }
    jpeg_create_compress(&cinfo);
    if (dest) {
        dest->pub.init_destination = DestInit;
        dest->pub.empty_output_buffer = DestEmpty;
        dest->pub.term_destination = DestTerm;
        cinfo.dest = &dest->pub;
    } else {
        jpeg_mem_dest(&cinfo, &buffer, &size);
    }
    if (progress) {
        mon.pub.progress_monitor = OnProgress;
        mon.sink = progress;
        cinfo.progress = &mon.pub;
        StartProgress(progress);
    }
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    // Full colour resolution (4:4:4): the default halves it both ways, which blurs
    // coloured edges even at quality 100.
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rowAt(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The codec's monitor stops short of 100%: report the end here.
    if (progress) progress->SetPosition(100);
    if (memory) *memory = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    if (progress) progress->SetPosition(0);
    return true;
}

}  // namespace

void DecodeJpegInto(const QByteArray& bytes, IPictureLines& sink, IProgress* progress) {
    TSinkLines lines{sink};
    Decompress(bytes, progress, lines);
}

TImgTabBGR DecodeJpegToTable(const QByteArray& bytes, IProgress* progress) {
    TTableLines lines;
    Decompress(bytes, progress, lines);
    return std::move(lines.Table);
}

QByteArray EncodeJpegRows(int width, int height, const TRowAt& rowAt, int quality, bool progressive,
                          IProgress* progress) {
    QByteArray out;
    Compress(width, height, rowAt, quality, progressive, progress, &out, nullptr);
    return out;
}

bool WriteJpegOfTable(const TImgTabBGR& tab, int quality, bool progressive, QIODevice& out, IProgress* progress) {
    const size_t rowBytes = tab[0].size() / 3 * 3;
    // An empty row is drawn white.
    const std::vector<uchar> white(rowBytes, 0xFF);
    TDeviceDest dest;
    dest.Device = &out;
    return Compress(int(rowBytes / 3), int(tab.size()),
                    [&](int y) { return tab[size_t(y)].empty() ? white.data() : tab[size_t(y)].data(); }, quality,
                    progressive, progress, nullptr, &dest);
}

}  // namespace lumivex
