// export-txt and import-txt: the text image format.
#include "CliCommon.h"
#include "ImageFormats.h"
#include "TextImage.h"

namespace lumivex::cli {
namespace {

// The word "tab", or exactly one character.
QString SeparatorArg(const QString& text) {
    if (text == QLatin1String("tab")) return QStringLiteral("\t");
    const bool one = text.size() == 1 || (text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate());
    if (!one) throw TCliUsage{QStringLiteral("SEP must be the word tab or one character: '%1'").arg(text)};
    return text;
}

int ExportTxt(const QStringList& args) {
    ExpectArgs(args, 3);
    const QString sep = SeparatorArg(args[0]);
    const TImgTabBGR table = LoadTable(args[1]);
    ImgTabToTxtFile(table, sep, args[2], nullptr);
    return 0;
}

int ImportTxt(const QStringList& args) {
    ExpectArgs(args, 3);
    const QString sep = SeparatorArg(args[0]);
    TImgTabBGR table;
    TxtFileToImgTab(table, sep, args[1], nullptr);
    if (table.empty()) throw TCliFailure{QStringLiteral("the text file has no lines: nothing to write")};
    // The display conversion of the table is the picture written.
    SaveTable(table, args[2]);
    return 0;
}

const TCliRegistrar exportTxt{{"export-txt", "export-txt SEP IN OUT.txt", &ExportTxt}};
const TCliRegistrar importTxt{{"import-txt", "import-txt SEP IN.txt OUT", &ImportTxt}};

}  // namespace
}  // namespace lumivex::cli
