// base: the filter base files, through the program's record store, base-file tools
// and record-editor rules.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <limits>

#include "CliCommon.h"
#include "KernelMatrix.h"
#include "MbFileTools01.h"
#include "MbFilterRec01.h"
#include "MbFilterStore01.h"
#include "MbServiceDb01.h"

namespace lumivex::cli {
namespace {

// The UTF-8 bytes are written raw with fwrite, followed by a newline.
void Print(const QString& line) {
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
}

int32_t Int32Arg(const QString& text, const char* what) {
    long long v = 0;
    // Text that is not a number and numbers outside int32 are both usage errors (exit 2), not
    // failures.
    if (!ParseCliInt(text, v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw TCliUsage{QStringLiteral("%1 must be a 32-bit decimal integer: '%2'").arg(QLatin1String(what), text)};
    return int32_t(v);
}

int TypeArg(const QString& text, const char* what) {
    const int32_t v = Int32Arg(text, what);
    // Accepts 0 up to kFilterTypeCount - 1; the message lists 0..3.
    if (v < 0 || v >= kFilterTypeCount)
        throw TCliUsage{QStringLiteral("%1 must be 0, 1, 2 or 3: '%2'").arg(QLatin1String(what), text)};
    return v;
}

QString TextArg(const QString& text) {
    // The text is cut by CutFilterText first. It is the cut text that must fit Windows-1251 and
    // that is returned. Characters that do not fit are listed, separated by spaces, in the
    // failure.
    const QString cut = CutFilterText(text);
    const QStringList lacking = CharsOutside1251(cut);
    if (!lacking.isEmpty())
        throw TCliFailure{
            QCoreApplication::translate("CliBase", "Текст не может быть записан в кодировке Windows-1251: ") + cut +
            QCoreApplication::translate("CliBase", " (нет символов: ") + lacking.join(QLatin1Char(' ')) +
            QLatin1Char(')')};
    return cut;
}

// The base FILE opened as the window opens it: it must exist, nothing is created.
struct TOpenBase {
    // Rep is declared before Store, so it is constructed first and the &Rep handed to Store refers
    // to a live object.
    TCliReporter Rep;
    TMicroBase Store{kFilterRecSize, &Rep};
    explicit TOpenBase(const QString& file) {
        // If the store reported a reason into Rep when the open failed, that reason becomes the
        // failure. Otherwise a generic cannot-open message with the file name is used.
        Store.ShowErrors = true;
        if (!Store.OpenBase(file))
            throw TCliFailure{Rep.Messages.isEmpty() ? QCoreApplication::translate("MicroBase", kMsgCannotOpen) + file
                                                     : Rep.Messages.first()};
    }
    // N must name an existing record.
    void CheckRecord(int32_t n) {
        // Valid numbers run from 0 to RecCount() - 1; for a base of 12 records, N = 12 fails.
        if (n < 0 || n >= Store.RecCount())
            throw TCliFailure{QCoreApplication::translate("CliBase", "В базе нет записи с номером %1 (записей: %2)")
                                  .arg(n)
                                  .arg(Store.RecCount())};
    }
    TFilterRec Read(int32_t n) {
        CheckRecord(n);
        // CheckRecord runs first, so an out-of-range N gets its own message instead of the generic
        // read failure.
        std::optional<TFilterRec> rec = ReadFilterRec(Store, n);
        if (!rec) throw TCliFailure{QCoreApplication::translate("CliBase", "Не могу прочитать запись %1").arg(n)};
        return std::move(*rec);
    }
    void Write(int32_t n, uint8_t status, const TFilterRec& rec) {
        if (!WriteFilterRec(Store, n, status, rec))
            throw TCliFailure{QCoreApplication::translate("CliBase", "Не могу записать запись %1").arg(n)};
        // The base is closed only after a successful write; a failed write throws with it still
        // open.
        Store.CloseBase();
    }
};

// FIELDS = NAME TYPE SCALE KERNEL [COMMENT1 [COMMENT2]], from args[at] on: the usage
// checks first, then what can fail.
TFilterRec FieldsArg(const QStringList& args, int at) {
    // n counts the words from at on. NAME TYPE SCALE KERNEL are required and up to two comments
    // may follow, so n is 4 to 6. For "add FILE a 0 1 H1", args is FILE a 0 1 H1 and at = 1, so n
    // = 4.
    const int n = int(args.size()) - at;
    if (n < 4 || n > 6) throw TCliUsage{QStringLiteral("wrong number of arguments")};
    TFilterRec rec;
    // TYPE and SCALE are parsed before the kernel is read, so their usage errors come before any
    // file-based failure.
    rec.FilterType = TypeArg(args[at + 1], "TYPE");
    // The literal word "recompute" in place of SCALE makes the scale derived from the kernel.
    const bool recompute = args[at + 2] == QLatin1String("recompute");
    if (!recompute) rec.Scale = Int32Arg(args[at + 2], "SCALE");
    rec.Kernel = KernelFromArg(args[at + 3]);
    if (recompute) {
        // An empty result means the coefficient sum does not fit in 32 bits, as the message says.
        const std::optional<int32_t> scale = RecomputedScale(rec.Kernel);
        if (!scale)
            throw TCliFailure{QCoreApplication::translate(
                "CliBase", "Сумма коэффициентов фильтра не помещается в 32-разрядное целое.")};
        rec.Scale = *scale;
    } else if (rec.Scale < 1) {
        throw TCliFailure{QCoreApplication::translate("CliBase", "Масштаб фильтра становится меньше единицы.")};
    }
    // Text fields are checked last, after the kernel and scale.
    rec.FilterName = TextArg(args[at]);
    if (n > 4) rec.Comment[0] = TextArg(args[at + 4]);
    if (n > 5) rec.Comment[1] = TextArg(args[at + 5]);
    return rec;
}

int Create(const QStringList& args) {
    ExpectArgs(args, 1);
    const QString file = FixBaseExt(args[0]);
    // A symbolic link also blocks creation, including a dangling one, for which exists() reports
    // false.
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        throw TCliFailure{QCoreApplication::translate("CliBase", "База с именем : ") + file +
                          QCoreApplication::translate("CliBase", " уже существует!")};
    TCliReporter rep;
    // A message the creation reported takes priority through Check(); without one, a generic
    // cannot-create message is thrown.
    if (!CreateEmptyBase(file, &rep)) {
        rep.Check();
        throw TCliFailure{QCoreApplication::translate("BaseFiles", kMsgCannotCreateBase) + file};
    }
    // The printed name is the one after FixBaseExt, which may differ from the argument as typed.
    Print(file);
    return 0;
}

int List(const QStringList& args) {
    if (args.size() < 1 || args.size() > 3) throw TCliUsage{QStringLiteral("wrong number of arguments")};
    // Without a status word every status is listed. TYPE may only come after a status word.
    int status = kAnyStatus;
    if (args.size() > 1) {
        if (args[1] == QLatin1String("working")) status = kRecWorking;
        else if (args[1] == QLatin1String("deleted")) status = kRecDeleted;
        else if (args[1] != QLatin1String("all")) throw TCliUsage{QStringLiteral("unknown word: '%1'").arg(args[1])};
    }
    const int type = args.size() > 2 ? TypeArg(args[2], "TYPE") : 0;
    TOpenBase base(args[0]);
    // Each line holds position, status, type, scale and name, separated by tabs, with the name
    // last.
    for (const TListedRec& e : ListFilterRecs(base.Store, status, type))
        Print(QStringLiteral("%1\t%2\t%3\t%4\t").arg(e.Position).arg(e.Status).arg(e.Rec.FilterType).arg(e.Rec.Scale) +
              e.Rec.FilterName);
    return 0;
}

int Show(const QStringList& args) {
    ExpectArgs(args, 2);
    const int32_t n = Int32Arg(args[1], "N");
    TOpenBase base(args[0]);
    const TFilterRec rec = base.Read(n);
    // These come from the store after Read(n), so they describe the record just read.
    Print(QStringLiteral("MARKER\t%1").arg(base.Store.RecBuf()[0]));
    Print(QStringLiteral("STATUS\t%1").arg(base.Store.RecStatus()));
    Print(QStringLiteral("INDEX\t%1").arg(base.Store.RecIndex()));
    Print(QStringLiteral("NAME\t") + rec.FilterName);
    // One KERNEL line per kernel row, row 0 first, with values separated by tabs.
    for (const auto& row : rec.Kernel) {
        QString line = QStringLiteral("KERNEL");
        for (int32_t v : row) line += QLatin1Char('\t') + QString::number(v);
        Print(line);
    }
    Print(QStringLiteral("SCALE\t%1").arg(rec.Scale));
    Print(QStringLiteral("TYPE\t%1").arg(rec.FilterType));
    Print(QStringLiteral("COMMENT1\t") + rec.Comment[0]);
    Print(QStringLiteral("COMMENT2\t") + rec.Comment[1]);
    return 0;
}

int Append(TOpenBase& base, const TFilterRec& rec) {
    // Success is judged by the record count. With 12 records before, AppendFilterRec must return
    // 13, and 13 is printed.
    const int32_t before = base.Store.RecCount();
    const int32_t after = AppendFilterRec(base.Store, rec);
    if (after != before + 1)
        throw TCliFailure{QCoreApplication::translate("CliBase", "Не могу добавить запись в базу")};
    base.Store.CloseBase();
    Print(QString::number(after));
    return 0;
}

int Add(const QStringList& args) {
    if (args.size() < 1) throw TCliUsage{QStringLiteral("wrong number of arguments")};
    // FIELDS are checked before the base is opened, so a bad command line fails without touching
    // the file.
    const TFilterRec rec = FieldsArg(args, 1);
    TOpenBase base(args[0]);
    return Append(base, rec);
}

int AddTemplate(const QStringList& args) {
    ExpectArgs(args, 2);
    TFilterRec rec;
    // The template's type word is checked like TYPE and reported as REQUEST.
    MakeEmptyRec(rec, TypeArg(args[1], "REQUEST"));
    TOpenBase base(args[0]);
    return Append(base, rec);
}

int Update(const QStringList& args) {
    if (args.size() < 2) throw TCliUsage{QStringLiteral("wrong number of arguments")};
    const int32_t n = Int32Arg(args[1], "N");
    // FIELDS start at index 2, after FILE and N.
    const TFilterRec rec = FieldsArg(args, 2);
    TOpenBase base(args[0]);
    base.CheckRecord(n);
    // An update always writes the working status, so updating a deleted record also restores it.
    base.Write(n, kRecWorking, rec);
    return 0;
}

// The record's data part goes back as read; only its header changes.
int SetStatus(const QStringList& args, uint8_t status) {
    ExpectArgs(args, 2);
    const int32_t n = Int32Arg(args[1], "N");
    TOpenBase base(args[0]);
    base.CheckRecord(n);
    // The raw record is read into the store and written back with only the new status, never
    // decoded into a TFilterRec.
    if (!base.Store.ReadRec(n) || !base.Store.WriteRec(status, n))
        throw TCliFailure{QCoreApplication::translate("CliBase", "Не могу записать запись %1").arg(n)};
    base.Store.CloseBase();
    return 0;
}

int SaveAs(const QStringList& args) {
    ExpectArgs(args, 2);
    TOpenBase base(args[0]);
    const QString file = FixBaseExt(args[1]);
    // Writing the copy onto the base it is read from is refused.
    if (SameFile(file, args[0])) throw TCliFailure{QCoreApplication::translate("BaseFiles", kMsgSaveIntoCurrent)};
    WriteWorkingCopy(base.Store, file);
    Print(file);
    return 0;
}

int Base(const QStringList& args) {
    if (args.isEmpty()) throw TCliUsage{QStringLiteral("wrong number of arguments")};
    const QString word = args.first();
    const QStringList rest = args.mid(1);
    // The first word picks the action, and the remaining words go to it.
    if (word == QLatin1String("create")) return Create(rest);
    if (word == QLatin1String("list")) return List(rest);
    if (word == QLatin1String("show")) return Show(rest);
    if (word == QLatin1String("add")) return Add(rest);
    if (word == QLatin1String("add-template")) return AddTemplate(rest);
    if (word == QLatin1String("update")) return Update(rest);
    if (word == QLatin1String("delete")) return SetStatus(rest, kRecDeleted);
    if (word == QLatin1String("restore")) return SetStatus(rest, kRecWorking);
    if (word == QLatin1String("save-as")) return SaveAs(rest);
    throw TCliUsage{QStringLiteral("unknown word: '%1'").arg(word)};
}

const TCliRegistrar base{
    {"base",
     "base create FILE | list FILE [all|working|deleted [TYPE]] | show FILE N | add FILE FIELDS |\n"
     "              add-template FILE REQUEST | update FILE N FIELDS | delete FILE N | restore FILE N |\n"
     "              save-as FILE OUT      (FIELDS = NAME TYPE SCALE|recompute KERNEL [COMMENT1 [COMMENT2]])",
     &Base}};

}  // namespace
}  // namespace lumivex::cli
