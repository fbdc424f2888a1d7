#include "CliCommon.h"

#include <QFileInfo>

#include "EngineImgService01.h"
#include "EngineMainData01.h"
#include "ImageFormats.h"

namespace lumivex::cli {

namespace {
std::vector<TCliCommand>& Registry() {
    static std::vector<TCliCommand> commands;
    return commands;
}

enum class TKind { Bmp, Jpeg, Unknown };
TKind KindOf(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("bmp")) return TKind::Bmp;
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return TKind::Jpeg;
    return TKind::Unknown;
}
}  // namespace

TCliRegistrar::TCliRegistrar(const TCliCommand& command) { Registry().push_back(command); }

const std::vector<TCliCommand>& Commands() { return Registry(); }

void ExpectArgs(const QStringList& args, int n) {
    if (args.size() != n) throw TCliUsage{QStringLiteral("wrong number of arguments")};
}

void TCliReporter::Check() const {
    if (!Messages.isEmpty()) throw TCliFailure{Messages.first()};
}

TImgTabBGR LoadTable(const QString& path) {
    const TKind kind = KindOf(path);
    if (kind == TKind::Unknown)
        throw TCliUsage{QString::fromUtf8("unsupported image extension: %1 (expected .bmp, .jpg or .jpeg)").arg(path)};
    const TFileBytes file(path);
    const QByteArray& bytes = file.Bytes();
    TImgTabBGR table;
    if (kind == TKind::Bmp) {
        const TBmpInfo info = ReadBmpInfo(bytes);
        if (!IsAcceptedPixelFormat(info.PixelFormat))
            throw TCliFailure{RefusedFormatStatus(info.PixelFormat, false)};
        if (!BitmapFitsTable(info.Width, info.Height)) {
            // Through the bitmap, which fails with the conversion's own message.
            TCliReporter rep;
            ImageToImgTab(DecodeBmp(bytes), table, nullptr, &rep);
            rep.Check();
            return table;
        }
        table = DecodeBmpToTable(bytes);
    } else {
        table = DecodeJpegToTable(bytes);
        if (!BitmapFitsTable(TableWidth(table), TableHeight(table)))
            throw TCliFailure{QString::fromUtf8(kMsgBitMapToImgTab)};
    }
    return table;
}

void SaveTable(const TImgTabBGR& table, const QString& path) {
    const TKind kind = KindOf(path);
    if (kind == TKind::Unknown)
        throw TCliUsage{QString::fromUtf8("unsupported output extension: %1 (expected .bmp, .jpg or .jpeg)").arg(path)};
    if (table.empty()) throw TCliFailure{QString::fromUtf8("the result is empty: nothing to write")};
    if (!TableFitsBitmap(table)) {
        // The bitmap conversion says why it cannot draw the table.
        QImage bitmap;
        TCliReporter rep;
        ImgTabToImage(table, bitmap, nullptr, &rep);
        rep.Check();
        throw TCliFailure{QString::fromUtf8("the result is empty: nothing to write")};
    }
    // The encoded rows go straight into the temporary file.
    WriteFileThrough(path, [&](QIODevice& out) {
        return kind == TKind::Bmp ? WriteBmpOfTable(table, out) : WriteJpegOfTable(table, 100, false, out);
    });
}

bool ParseCliInt(const QString& text, long long& value) {
    bool ok = false;
    const long long v = text.toLongLong(&ok, 10);
    if (ok) value = v;
    return ok;
}

bool ParseCliReal(const QString& text, long double& value) {
    if (text.trimmed().isEmpty()) return false;
    return ParseReal(text, QLatin1Char('.'), value);
}

}  // namespace lumivex::cli
