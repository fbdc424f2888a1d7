/*
 * Moves one record at a time between a byte buffer and a base file addressed by record position.
 * TRecBuf owns the buffer, whose size is fixed at construction, and copies its data part.
 * TMicroBase binds the buffer to one open device, reads records into it, and writes it back under
 * a fresh header or appends it. Open and buffer problems give false or null, some with a report.
 * Seek, read, write and close failures of an open device are thrown as TFileError.
 */
#include "MbServiceDb01.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#include "FileError.h"
#include "MbLittleEndian.h"
#include "Reporter.h"

namespace lumivex {

const char* const kMsgCannotOpen = QT_TRANSLATE_NOOP("MicroBase", "Не могу открыть файл : \r\n");

QString MicroBaseText(const char* message) { return QCoreApplication::translate("MicroBase", message); }

namespace {

const char* const kMsgNoMemory = QT_TRANSLATE_NOOP("MicroBase", "Не могу получить память для буфера записей");
const char* const kMsgNoBuffer = QT_TRANSLATE_NOOP("MicroBase", "База недоступна (буфер записи отсутствует): \r\n");
const char* const kMsgOpenCrash = QT_TRANSLATE_NOOP("MicroBase", "Аварийная ситуация при открытии файла : \r\n");

const char* const kMsgReadFailed = QT_TRANSLATE_NOOP("MicroBase", "Ошибка чтения базы фильтров : \r\n");
const char* const kMsgWriteFailed = QT_TRANSLATE_NOOP("MicroBase", "Ошибка записи в базу фильтров : \r\n");
const char* const kMsgSeekFailed = QT_TRANSLATE_NOOP("MicroBase", "Ошибка позиционирования в базе фильтров : \r\n");
const char* const kMsgCloseFailed = QT_TRANSLATE_NOOP("MicroBase", "Ошибка закрытия базы фильтров : \r\n");

}  // namespace

// A negative size becomes 0, and the record adds the 6-byte header, so a data size of 100 gives
// RecSize 106. If the allocation fails, BufReady stays false, and the record calls check that
// flag.
TRecBuf::TRecBuf(int32_t dataSize, IReporter* rep) : rep_(rep) {
    DataSize = dataSize < 0 ? 0 : dataSize;
    RecSize = DataSize + kRecHeaderSize;
    try {
        buf_.assign(size_t(RecSize), 0);
        BufReady = true;
    } catch (const std::bad_alloc&) {
        ReportError(MicroBaseText(kMsgNoMemory), 0);
    }
}

bool TRecBuf::GetRecData(void* dst) const {
    // Exactly DataSize bytes after the header are copied, so dst must hold that many; a zero data
    // size copies nothing and answers false.
    if (!dst || DataSize == 0 || !BufReady) return false;
    std::memcpy(dst, buf_.data() + kRecHeaderSize, size_t(DataSize));
    return true;
}

bool TRecBuf::PutRecData(const void* src) {
    if (!src || DataSize == 0 || !BufReady) return false;
    std::memcpy(buf_.data() + kRecHeaderSize, src, size_t(DataSize));
    return true;
}

void TRecBuf::ReportError(const QString& text, int32_t code) const {
    if (!ShowErrors || !rep_) return;
    rep_->Error(code > 0 ? text + QStringLiteral("\r\n") + FileFailureReason(code) : text);
}

TMicroBase::TMicroBase(int32_t dataSize, IReporter* rep) : TRecBuf(dataSize, rep) {}

TMicroBase::~TMicroBase() {
    if (file_) file_->close();
}

void TMicroBase::SetRecHeader(uint8_t status, int32_t index) {
    if (!BufReady) return;
    buf_[0] = kRecMarker;
    buf_[1] = status;
    PutLE32(buf_.data() + 2, index);
}

// Without a buffer the status reads as 0, the deleted value, and RecIndex gives -1.
uint8_t TMicroBase::RecStatus() const { return BufReady ? buf_[1] : 0; }

int32_t TMicroBase::RecIndex() const { return BufReady ? GetLE32(buf_.data() + 2) : -1; }

bool TMicroBase::OpenBase(const QString& fileName) {
    // An empty name or a missing file gives false without a report, and an open base is kept while
    // the new open is refused.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return false;
    if (!BufReady) {
        ReportError(MicroBaseText(kMsgNoBuffer) + fileName, 0);
        return false;
    }
    if (BaseOpen()) return false;
    try {
        auto file = std::make_unique<QFile>(fileName);
        errno = 0;
        // Unbuffered: every transfer reaches the file at once, so a failure shows in
        // the command that caused it.
        if (!file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
            const int code = errno;
            ReportError(MicroBaseText(kMsgCannotOpen) + fileName, code > 0 ? code : 0);
            return false;
        }
        return OpenBaseDevice(std::move(file), fileName);
    } catch (const std::bad_alloc&) {
        // Memory exhaustion goes on to the caller; any other exception becomes a report and false.
        throw;
    } catch (...) {
        ReportError(MicroBaseText(kMsgOpenCrash) + fileName, 0);
        return false;
    }
}

bool TMicroBase::OpenBaseDevice(std::unique_ptr<QIODevice> device, const QString& name) {
    if (!device) return false;
    if (!BufReady) {
        ReportError(MicroBaseText(kMsgNoBuffer) + name, 0);
        return false;
    }
    if (BaseOpen()) return false;
    if (!device->isOpen() && !device->open(QIODevice::ReadWrite)) {
        ReportError(MicroBaseText(kMsgCannotOpen) + name, 0);
        return false;
    }
    // Records are reached by seeking, so a sequential device is closed and refused.
    if (!device->isReadable() || !device->isWritable() || device->isSequential()) {
        device->close();
        return false;
    }
    file_ = std::move(device);
    name_ = name;
    return true;
}

void TMicroBase::CloseBase() {
    if (!file_) return;
    // The store counts as closed whatever the close answers.
    const std::unique_ptr<QIODevice> file = std::move(file_);
    errno = 0;
    file->close();
    const int code = errno;
    // Only file devices are checked for a close error; file_ is already empty here, so even a
    // throw leaves the base closed.
    if (const auto* f = qobject_cast<const QFileDevice*>(file.get()); f && f->error() != QFileDevice::NoError)
        throw TFileError(MicroBaseText(kMsgCloseFailed) + name_ + QStringLiteral("\r\n") + FileFailureReason(*f, code));
}

int32_t TMicroBase::RecCount() const {
    if (!file_ || RecSize <= 0) return 0;
    // Bytes after the last whole record are dropped: 250 bytes with RecSize 106 give 2 records.
    const qint64 n = file_->size() / RecSize;
    return n > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(n);
}

void TMicroBase::Fail(const char* what) const {
    // First, before anything can change the system's error of the failed call.
    const int code = errno;
    throw TFileError(MicroBaseText(what) + name_ + QStringLiteral("\r\n") + FileFailureReason(*file_, code));
}

bool TMicroBase::SeekRec(int32_t n) {
    // The product is taken in 64 bits, so record 3 of size 106 starts at byte 318 and large
    // positions cannot overflow. A refused seek throws, and a position that differs answers false.
    const qint64 at = qint64(n) * RecSize;
    errno = 0;
    if (!file_->seek(at)) Fail(kMsgSeekFailed);
    return file_->pos() == at;
}

const uint8_t* TMicroBase::ReadRec(int32_t n) {
    if (!BaseOpen() || !BufReady || n < 0 || n >= RecCount()) return nullptr;
    if (!SeekRec(n)) return nullptr;
    // The read goes into a fresh vector that replaces the buffer only when all RecSize bytes
    // arrived, so a short read leaves the previous record in place.
    std::vector<uint8_t> rec(static_cast<size_t>(RecSize));
    errno = 0;
    const qint64 got = file_->read(reinterpret_cast<char*>(rec.data()), RecSize);
    if (got < 0) Fail(kMsgReadFailed);
    if (got != RecSize) return nullptr;
    buf_.swap(rec);
    return RecData();
}

bool TMicroBase::WriteRec(uint8_t status, int32_t n) {
    if (!BaseOpen() || !BufReady || n < 0 || n >= RecCount()) return false;
    if (!SeekRec(n)) return false;
    // The header always gets the position n as its index, whatever index the record held when it
    // was read.
    SetRecHeader(status, n);
    errno = 0;
    // A short write is a failure of the device, never a partial success.
    if (file_->write(reinterpret_cast<const char*>(buf_.data()), RecSize) != RecSize) Fail(kMsgWriteFailed);
    return true;
}

int32_t TMicroBase::AddRec() {
    if (!BaseOpen()) return 0;
    const int32_t n = RecCount();
    // Without a buffer, or with the count at its limit, nothing is written and the count is
    // returned unchanged.
    if (!BufReady || n == std::numeric_limits<int32_t>::max()) return n;
    // The new record goes right after the last whole one, over any leftover bytes.
    if (!SeekRec(n)) return n;
    SetRecHeader(kRecWorking, n);
    errno = 0;
    if (file_->write(reinterpret_cast<const char*>(buf_.data()), RecSize) != RecSize) Fail(kMsgWriteFailed);
    return n + 1;
}

}  // namespace lumivex
