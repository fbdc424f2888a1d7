#pragma once
// Writes PNG files of any colour type and depth chunk by chunk, independently of the
// toolkit's writer, so the reader is checked against bytes it did not make itself.
#include <QByteArray>
#include <QtEndian>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace lumivex::test {

inline uint32_t PngCrc(const QByteArray& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= uint8_t(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

inline void AppendBigEndian(QByteArray& out, uint32_t v) {
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

inline void AppendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    AppendBigEndian(out, uint32_t(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    out += body;
    AppendBigEndian(out, PngCrc(body));
}

// A row's sample bytes written as numbers.
inline QByteArray SampleRow(std::initializer_list<int> bytes) {
    QByteArray row;
    for (int b : bytes) row.append(char(b));
    return row;
}

struct TTestPng {
    uint32_t Width = 0;
    uint32_t Height = 0;
    int Depth = 8;
    int ColourType = 2;
    // Packed sample bytes of each row as the format lays them out, without the filter byte.
    std::vector<QByteArray> Rows;
    QByteArray Palette;  // PLTE body: r, g, b per entry
    QByteArray Transparency;  // tRNS body
};

inline QByteArray WriteTestPng(const TTestPng& p) {
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    AppendBigEndian(ihdr, p.Width);
    AppendBigEndian(ihdr, p.Height);
    ihdr.append(char(p.Depth)).append(char(p.ColourType)).append('\0').append('\0').append('\0');
    AppendChunk(out, "IHDR", ihdr);
    if (!p.Palette.isEmpty()) AppendChunk(out, "PLTE", p.Palette);
    if (!p.Transparency.isEmpty()) AppendChunk(out, "tRNS", p.Transparency);
    QByteArray raw;
    for (const QByteArray& row : p.Rows) raw += '\0' + row;  // filter type 0 on every row
    AppendChunk(out, "IDAT", qCompress(raw).mid(4));  // without the toolkit's length prefix
    AppendChunk(out, "IEND", QByteArray());
    return out;
}

}  // namespace lumivex::test
