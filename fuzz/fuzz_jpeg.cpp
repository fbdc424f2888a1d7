// JPEG reader, with a progress sink attached as the program attaches its bar.
#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include "FuzzSupport.h"
#include "ImageBitmaps.h"
#include "ImageFormats.h"

using namespace lumivex;

namespace {

// The libjpeg error manager comes first, so the pointer libjpeg keeps in cinfo->err can be cast
// back to this struct to reach the jump buffer.
struct THeaderError {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// Replaces libjpeg's default error exit, which ends the process, with a jump back into
// PixelsInHeader.
void OnHeaderError(j_common_ptr cinfo) { longjmp(reinterpret_cast<THeaderError*>(cinfo->err)->jump, 1); }
// Warnings and trace messages are dropped so they do not fill the fuzzer's output.
void Quiet(j_common_ptr, int) {}

// The picture's size as its frame header gives it; 0 when there is none.
qint64 PixelsInHeader(const uint8_t* data, size_t size) {
    jpeg_decompress_struct cinfo{};
    THeaderError err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnHeaderError;
    err.pub.emit_message = Quiet;
    qint64 pixels = 0;
    // After a header error the jump lands here with 1, so pixels stays 0. The decompress struct is
    // still destroyed below.
    if (setjmp(err.jump) == 0) {
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
        jpeg_read_header(&cinfo, TRUE);
        pixels = qint64(cinfo.image_width) * cinfo.image_height;
    }
    jpeg_destroy_decompress(&cinfo);
    return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A header libjpeg cannot read counts as 0 pixels and still goes to DecodeJpeg, which then
    // gets the chance to refuse it itself.
    if (PixelsInHeader(data, size) > fuzz::kMaxDecodedPixels) return 0;
    fuzz::TCheckingProgress bar;
    try {
        const QImage img = DecodeJpeg(fuzz::Bytes(data, size), &bar);
        if (img.isNull() || img.format() != QImage::Format_BGR888) fuzz::Finding();
    } catch (const TFileError&) {
    }
    return 0;
}
