#pragma once
// Start-up: the application object and the windows, created once in their order.
#include <QApplication>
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

class TLumivexWindows {
public:
    // Services default to the real message boxes and file dialogs; tests pass scripted ones.
    explicit TLumivexWindows(IReporter* reporter = nullptr, IFileDialogs* dialogs = nullptr);
    ~TLumivexWindows();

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
