#pragma once
// Start-up: the application object and the windows, created once in their order.
#include <QApplication>
#include <QIcon>
#include <QString>
#include <memory>

#include "Workspace.h"

namespace lumivex {

class TFormLumivex;
class TFormAbout;
class TImportTxtDialog;
class TExportTxtDialog;
class TFormDFilter;
class TFormGistogram;
class TFormMicroBase;
class TMessageBoxReporter;
class TQtFileDialogs;

// Makes the folder of the user's files (DataDir) and, on the first start (no default
// base yet), copies the starter base of the current language into its Filters folder.
// Returns the folder.
QString PrepareDataFolders(const QString& programDir, IReporter* rep);
extern const char* const kMsgStarterBaseCopy;  // "PrepareDataFolders : Не могу скопировать ..."

// The program's icon at the sizes compiled in; the windows take it as the
// application's icon unless one was set before them.
QIcon ProgramIcon();

class TLumivexWindows {
public:
    // Services default to the real message boxes and file dialogs; tests pass scripted ones.
    explicit TLumivexWindows(IReporter* reporter = nullptr, IFileDialogs* dialogs = nullptr);
    ~TLumivexWindows();

    // Loads a file named on the command line into the main image, as a drop does:
    // the same loader, its messages and its undo step.
    void OpenStartFile(const QString& file);

    TWorkspace Workspace;
    TFormLumivex* FormLumivex = nullptr;
    TImportTxtDialog* ImportTxtDialog = nullptr;
    TExportTxtDialog* ExportTxtDialog = nullptr;
    TFormDFilter* FormDFilter = nullptr;
    TFormAbout* FormAbout = nullptr;
    TFormGistogram* FormGistogram = nullptr;
    TFormMicroBase* FormMicroBase = nullptr;

private:
    std::unique_ptr<TMessageBoxReporter> ownReporter_;
    std::unique_ptr<TQtFileDialogs> ownDialogs_;
    std::unique_ptr<TFormLumivex> main_;
};

}  // namespace lumivex
