#pragma once
// Base files made in code for the store and file-tool tests, and a file that fails
// on its k-th read, write, seek or close.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "MbFilterRec01.h"

namespace lumivex::test {

QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);

// One whole record: header (marker, status, index) and the encoded data part.
QByteArray RecordBytes(uint8_t status, int32_t index, const TFilterRec& rec, uint8_t marker = 82);
// A record with recognisable contents for position n.
TFilterRec SampleRec(int n);
// Records 0..count-1 of SampleRec, the statuses given (1 for missing entries).
QByteArray SampleBase(int count, const std::vector<uint8_t>& statuses = {});

// A real file whose read, write, seek and close calls are counted; the call numbered
// FailAt (from 1) fails: a read or seek answers failure, a write stores half of its
// bytes and answers that short count, a close closes and reports an error.
class TFailingFile final : public QFile {
public:
    explicit TFailingFile(const QString& path) : QFile(path) {}
    int FailAt = 0;  // 0: never
    int Calls = 0;
    bool Failed = false;
    bool seek(qint64 pos) override;
    void close() override;

protected:
    qint64 readData(char* data, qint64 len) override;
    qint64 writeData(const char* data, qint64 len) override;

private:
    bool Due();
};

}  // namespace lumivex::test
