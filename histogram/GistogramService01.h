#pragma once
// Transformation-function files (*.fcc): plain text, one point a line,
// X, a tab and Y in decimal, CR LF line ends. The reader works on bytes, so tests
// use byte fixtures; the file routines are thin wrappers. The dialogs and boxes go
// through the program's interfaces, so this needs no window.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "Dialogs.h"
#include "PointEditorModel.h"
#include "Reporter.h"

namespace lumivex {

extern const char* const kFunctionFileFilter;       // "Функция преобразования (*.fcc)"
extern const char* const kFunctionsFolder;          // "Functions"
extern const char* const kMsgFunctionsDirFailed;    // "НЕ могу СОЗДАТЬ ДИРЕКТОРИЮ : для файлов *.fcc : \r\n"
extern const char* const kMsgFunctionFileExists;    // "Такой файл уже существует.\r\nПЕРЕЗАПИСАТЬ?"
extern const char* const kMsgFunctionFileTooBig;    // a file far beyond any function

// The separator is always the tab.
constexpr char kFunctionSeparator = '\t';
// A function has at most a few hundred points; a file beyond this is not one, and is
// refused before it is read (the general error handler shows why).
constexpr qint64 kMaxFunctionFileBytes = 1 << 20;

// One line of the file as read.
struct TFuncFileLine {
    bool Valid = false;   // the line gave a point
    bool Faulty = false;  // the line had an unreadable field
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TFuncFileLine&, const TFuncFileLine&) = default;
};

// The reader's state: a record per line of the last file read and the two error
// counters, started afresh by every read.
class TFunctionFileReader {
public:
    // Parses the text; true when it had lines and no field errors.
    bool ReadBytes(const QByteArray& bytes, char separator = kFunctionSeparator);
    // Reads the file (TFileError when it cannot be read or is beyond the size limit,
    // with the records and counters untouched), then ReadBytes.
    bool ReadFile(const QString& path, char separator = kFunctionSeparator);

    // The valid records' points in file order, each clamped into 0..255.
    TPointArray ValidPoints() const;
    // The refusal box's text with the two counters.
    QString ErrorText() const;

    std::vector<TFuncFileLine> Lines;
    int32_t XErrors = 0;
    int32_t YErrors = 0;
};

// The file's lines as the reader splits them: a line ends at CR LF, CR or LF; text
// after the last line end is a last line.
std::vector<QByteArray> SplitFunctionLines(const QByteArray& bytes);

// One line per point, X, the separator, Y, each line followed by CR LF.
QByteArray FunctionFileBytes(const TPointArray& points, char separator = kFunctionSeparator);
// Nothing for no points (no file is created); else the file, replacing one of that
// name, whole or not at all. TFileError when it cannot be written.
void WriteFunctionFile(const QString& path, const TPointArray& points, char separator = kFunctionSeparator);

// ProgramDir + "/Functions", or "./Functions" when ProgramDir is empty.
QString FunctionsDir(const QString& programDir);
// Creates the folder when it is missing; a failure is told once with a warning.
bool EnsureFunctionsDir(const QString& programDir, IReporter* rep);

// Asks for a name (".fcc" appended unless it ends so, in any case), asks before
// replacing a file, and writes the points.
void SaveFunctionFile(IFileDialogs* dialogs, IReporter* rep, const QString& programDir, const TPointArray& points);
// Asks for a file and reads it. Cancelled: Points unchanged. Read with field errors
// (or no lines): the refusal box, Points unchanged. Else Points := the valid lines'
// points, clamped (empty when there are none).
void LoadFunctionFile(IFileDialogs* dialogs, IReporter* rep, const QString& programDir, TPointArray& points,
                      TFunctionFileReader& reader);

}  // namespace lumivex
