#pragma once
// Byte fixtures shared by the BMP reader tests.
#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace lumivex::test {

// A 24-bit BMP of the same picture stored top-down: the height's sign flipped and
// the rows reversed.
inline QByteArray TopDown(const QByteArray& bottomUp) {
    QByteArray out = bottomUp;
    const int h = qFromLittleEndian<int32_t>(out.constData() + 22);
    const qsizetype rowBytes = (out.size() - 54) / h;
    qToLittleEndian<int32_t>(-h, out.data() + 22);
    for (int r = 0; r < h; ++r)
        std::memcpy(out.data() + 54 + rowBytes * r, bottomUp.constData() + 54 + rowBytes * (h - 1 - r), size_t(rowBytes));
    return out;
}

}  // namespace lumivex::test
