/*
 * Builds base-file bytes in code for the tests and supplies a file that fails on request.
 * RecordBytes writes a six-byte header (marker, status, 32-bit index) and then the encoded record.
 * SampleBase joins such records, one per position, with contents from SampleRec. TFailingFile
 * sends every seek, close, read and write through Due, which raises the shared Calls counter and
 * sets Failed only on the call whose number equals FailAt.
 */
#include "MbTestFiles.h"

namespace lumivex::test {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // An open failure writes nothing and reports nothing; Truncate makes a shorter write replace
    // the old contents whole.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

QByteArray RecordBytes(uint8_t status, int32_t index, const TFilterRec& rec, uint8_t marker) {
    QByteArray b(6, 0);
    b[0] = char(marker);
    b[1] = char(status);
    // The index is stored least significant byte first: 258 gives the bytes 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) b[2 + i] = char(uint32_t(index) >> (8 * i));
    const TFilterRecBytes data = EncodeFilterRec(rec);
    b.append(reinterpret_cast<const char*>(data.data()), int(data.size()));
    return b;
}

TFilterRec SampleRec(int n) {
    TFilterRec r;
    r.FilterName = QString::fromUtf8("Фильтр %1").arg(n);
    // Fills the 7x7 kernel row by row starting from n*100-20: n=1 gives 80 at [0][0] and 128 at
    // [6][6].
    for (int i = 0; i < 49; ++i) r.Kernel[size_t(i / 7)][size_t(i % 7)] = n * 100 + i - 20;
    r.Scale = n + 1;
    r.FilterType = n % 4;
    r.Comment = {QStringLiteral("c1-%1").arg(n), QString::fromUtf8("вторая %1").arg(n)};
    return r;
}

QByteArray SampleBase(int count, const std::vector<uint8_t>& statuses) {
    QByteArray all;
    for (int n = 0; n < count; ++n)
        all += RecordBytes(size_t(n) < statuses.size() ? statuses[size_t(n)] : 1, n, SampleRec(n));
    return all;
}

bool TFailingFile::Due() {
    ++Calls;
    // A FailAt of 0 or below never fails; Calls keeps rising, so at most one call fails.
    if (FailAt > 0 && Calls == FailAt) {
        Failed = true;
        return true;
    }
    return false;
}

bool TFailingFile::seek(qint64 pos) {
    if (Due()) {
        setErrorString(QStringLiteral("injected seek failure"));
        return false;
    }
    return QFile::seek(pos);
}

void TFailingFile::close() {
    // Counted before closing, so a close takes one number in the same sequence as reads, writes
    // and seeks.
    const bool fail = Due();
    QFile::close();
    // A file device reports a failed close through error(); QFile offers no way to set
    // it, but a refused resize of the closed file by name does.
    if (fail) QFile::resize(-1);
}

qint64 TFailingFile::readData(char* data, qint64 len) {
    if (Due()) {
        setErrorString(QStringLiteral("injected read failure"));
        return -1;
    }
    return QFile::readData(data, len);
}

qint64 TFailingFile::writeData(const char* data, qint64 len) {
    if (Due()) {
        // A disk that fills up in the middle of a record.
        const qint64 half = QFile::writeData(data, len / 2);
        setErrorString(QStringLiteral("injected write failure"));
        return half;
    }
    return QFile::writeData(data, len);
}

}  // namespace lumivex::test
