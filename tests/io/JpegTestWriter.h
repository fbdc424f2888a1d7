#pragma once
// Writes JPEG files of a chosen layout straight through the codec, for fixtures the
// program's own writer never makes (CMYK, custom scan scripts).
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>
#include <vector>

namespace lumivex::test {

// Fill gets each row to write (width x components samples) with its number;
// Setup may change the defaults before compression starts.
inline QByteArray WriteTestJpeg(int width, int height, int components, J_COLOR_SPACE space,
                                const std::function<void(int y, JSAMPLE* row)>& fill,
                                const std::function<void(jpeg_compress_struct&)>& setup = {}) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buf, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    if (setup) setup(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(components));
    while (cinfo.next_scanline < cinfo.image_height) {
        fill(int(cinfo.next_scanline), row.data());
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char*>(buf), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    free(buf);
    return out;
}

}  // namespace lumivex::test
