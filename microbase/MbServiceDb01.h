#pragma once
// The record store of the filter database: a base file is a plain sequence of
// fixed-size records (a 6-byte header, then a data part), with no file header and
// no index. Records are addressed by their position; a record is never removed,
// only marked deleted (status 0) or working (status 1).
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace lumivex {

class IReporter;

constexpr int32_t kRecHeaderSize = 6;
constexpr uint8_t kRecMarker = 82;  // 'R'
constexpr uint8_t kRecDeleted = 0;
constexpr uint8_t kRecWorking = 1;

// A Russian source text of the translation context "MicroBase"; MicroBaseText shows
// one in the program's language.
extern const char* const kMsgCannotOpen;  // "Не могу открыть файл : \r\n"
QString MicroBaseText(const char* message);

// A one-record buffer: header, then a data part of a size fixed at construction.
class TRecBuf {
public:
    // Rep receives the error boxes while ShowErrors is on; it may be null.
    explicit TRecBuf(int32_t dataSize, IReporter* rep = nullptr);

    bool GetRecData(void* dst) const;
    bool PutRecData(const void* src);
    // Shown only while ShowErrors is on; a code above 0 adds the system's text for it.
    void ReportError(const QString& text, int32_t code) const;

    const uint8_t* RecBuf() const { return buf_.data(); }
    const uint8_t* RecData() const { return BufReady ? buf_.data() + kRecHeaderSize : nullptr; }

    bool ShowErrors = false;
    bool BufReady = false;
    int32_t RecSize = 0;
    int32_t DataSize = 0;

protected:
    std::vector<uint8_t> buf_;
    IReporter* rep_;
};

// The buffer bound to one open base file. Input/output failures of an open base
// (a read, write or seek the device refuses, a short write, a failed close) are
// thrown as TFileError: they end the user's command, and no other record changes.
class TMicroBase : public TRecBuf {
public:
    explicit TMicroBase(int32_t dataSize, IReporter* rep = nullptr);
    ~TMicroBase();
    TMicroBase(const TMicroBase&) = delete;
    TMicroBase& operator=(const TMicroBase&) = delete;

    void SetRecHeader(uint8_t status, int32_t index);
    uint8_t RecStatus() const;
    int32_t RecIndex() const;

    // Opens an existing file for reading and writing; nothing is created or truncated.
    bool OpenBase(const QString& fileName);
    // The same over any random-access device (opened here if it is not open yet);
    // Name stands for it in messages.
    bool OpenBaseDevice(std::unique_ptr<QIODevice> device, const QString& name);
    void CloseBase();
    // The number of records afterwards.
    int32_t AddRec();
    // The data part of record N, or null; a failed read leaves the buffer as it was.
    const uint8_t* ReadRec(int32_t n);
    bool WriteRec(uint8_t status, int32_t n);

    // Whole records in the file; bytes after the last whole record are not one.
    int32_t RecCount() const;
    bool BaseOpen() const { return bool(file_); }
    const QString& BaseName() const { return name_; }

private:
    bool SeekRec(int32_t n);
    [[noreturn]] void Fail(const char* what) const;

    std::unique_ptr<QIODevice> file_;
    QString name_;
};

}  // namespace lumivex
