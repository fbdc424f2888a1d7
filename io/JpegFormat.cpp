// JPEG through libjpeg-turbo, with errors turned into exceptions instead of exit().
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
#include <jerror.h>
#include <vector>

#include "ImageFormats.h"

namespace lumivex {

namespace {

struct ErrorMgr {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool fatalWarning = false;
};

void OnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorMgr*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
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
        err->fatalWarning = true;
    }
}

QString JpegFailure(const char* what, const char* detail) {
    return QString::fromUtf8("%1: %2").arg(QString::fromUtf8(what), QString::fromLocal8Bit(detail));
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

QImage DecodeJpeg(const QByteArray& bytes, IProgress* progress) {
    if (!LooksLikeJpeg(bytes)) throw TFileError(QString::fromUtf8("Файл не является изображением JPEG."));
    jpeg_decompress_struct cinfo{};
    ErrorMgr err{};
    Monitor mon{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    // Everything the jump must leave intact is declared before setjmp.
    QImage img;
    std::vector<JSAMPLE> cmykRow;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        if (progress) progress->SetPosition(0);
        if (mon.tooManyScans)
            throw TFileError(QString::fromUtf8("В файле JPEG больше %1 сканов, такой файл прочитать нельзя.").arg(kMaxJpegScans));
        throw TFileError(JpegFailure("Ошибка чтения JPEG", err.message));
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
        const QString msg = QString::fromUtf8("Изображение слишком велико: %1 x %2 пикселей.").arg(cinfo.image_width).arg(cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        if (progress) progress->SetPosition(0);
        throw TFileError(msg);
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    jpeg_start_decompress(&cinfo);
    img = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_BGR888);
    if (img.isNull()) {
        jpeg_destroy_decompress(&cinfo);
        throw TFileError(QString::fromUtf8("Недостаточно памяти для изображения."));
    }
    if (cmyk) cmykRow.resize(size_t(cinfo.output_width) * 4);
    // Adobe applications write CMYK inverted, and they mark their files.
    const bool inverted = cinfo.saw_Adobe_marker;
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = int(cinfo.output_scanline);
        if (!cmyk) {
            JSAMPROW row = img.scanLine(y);
            jpeg_read_scanlines(&cinfo, &row, 1);
        } else {
            JSAMPROW row = cmykRow.data();
            jpeg_read_scanlines(&cinfo, &row, 1);
            uchar* d = img.scanLine(y);
            for (JDIMENSION x = 0; x < cinfo.output_width; ++x) {
                int c = row[4 * x], m = row[4 * x + 1], ye = row[4 * x + 2], k = row[4 * x + 3];
                if (!inverted) c = 255 - c, m = 255 - m, ye = 255 - ye, k = 255 - k;
                d[3 * x + 0] = uchar(ye * k / 255);
                d[3 * x + 1] = uchar(m * k / 255);
                d[3 * x + 2] = uchar(c * k / 255);
            }
        }
        if (err.fatalWarning) break;
    }
    if (!err.fatalWarning) jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (progress) progress->SetPosition(0);
    if (err.fatalWarning) throw TFileError(JpegFailure("Файл JPEG повреждён", err.message));
    return img;
}

QByteArray EncodeJpeg(const QImage& source, int quality, bool progressive, IProgress* progress) {
    const QImage img = source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
    if (img.isNull() || img.width() > 65500 || img.height() > 65500)
        throw TFileError(QString::fromUtf8("Изображение нельзя записать в JPEG."));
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
        throw TFileError(JpegFailure("Ошибка записи JPEG", err.message));
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    if (progress) {
        mon.pub.progress_monitor = OnProgress;
        mon.sink = progress;
        cinfo.progress = &mon.pub;
        StartProgress(progress);
    }
    cinfo.image_width = JDIMENSION(img.width());
    cinfo.image_height = JDIMENSION(img.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(img.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The codec's monitor stops short of 100%: report the end here.
    if (progress) progress->SetPosition(100);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    if (progress) progress->SetPosition(0);
    return out;
}

}  // namespace lumivex
