#include "LumivexApp.h"

#include "AboutMain.h"
#include "DFilterMain.h"
#include "EngineExportDlg01.h"
#include "EngineImportDlg01.h"
#include "GistogramMain.h"
#include "MainLumivex.h"
#include "MbMain.h"
#include "WidgetServices.h"

namespace lumivex {

TLumivexWindows::TLumivexWindows(IReporter* reporter, IFileDialogs* dialogs) {
    if (!reporter) {
        ownReporter_ = std::make_unique<TMessageBoxReporter>();
        reporter = ownReporter_.get();
    }
    if (!dialogs) {
        ownDialogs_ = std::make_unique<TQtFileDialogs>();
        dialogs = ownDialogs_.get();
    }
    Workspace.Reporter = reporter;
    Workspace.Dialogs = dialogs;

    // The main window's creation runs before any other window exists.
    main_ = std::make_unique<TFormLumivex>(Workspace);
    FormLumivex = main_.get();
    if (ownReporter_) ownReporter_->SetParent(FormLumivex);
    if (ownDialogs_) ownDialogs_->SetParent(FormLumivex);
    ImportTxtDialog = new TImportTxtDialog(Workspace, FormLumivex);
    ExportTxtDialog = new TExportTxtDialog(Workspace, FormLumivex);
    FormDFilter = new TFormDFilter(Workspace, FormLumivex);
    FormAbout = new TFormAbout(FormLumivex);
    FormGistogram = new TFormGistogram(Workspace, FormLumivex);
    FormMicroBase = new TFormMicroBase(Workspace, FormLumivex);
    FormLumivex->SetAboutBox(FormAbout);
    FormLumivex->SetFilterWindow(FormDFilter);
    FormLumivex->SetGistogramWindow(FormGistogram);
    FormDFilter->SetFilterBaseWindow([form = FormMicroBase] { form->exec(); });
    FormLumivex->SetTextDialogs(ImportTxtDialog, ExportTxtDialog);
}

TLumivexWindows::~TLumivexWindows() = default;

}  // namespace lumivex
