#include "LumivexApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AboutMain.h"
#include "DataFolders.h"
#include "DFilterMain.h"
#include "EngineExportDlg01.h"
#include "EngineImportDlg01.h"
#include "GistogramMain.h"
#include "Language.h"
#include "MainLumivex.h"
#include "MbFileTools01.h"
#include "MbMain.h"
#include "Reporter.h"
#include "WidgetServices.h"

namespace lumivex {

const char* const kMsgStarterBaseCopy =
    QT_TRANSLATE_NOOP("StartUp", "PrepareDataFolders : Не могу скопировать стартовую базу фильтров : \r\n");

QString PrepareDataFolders(const QString& programDir, IReporter* rep) {
    const QString dataDir = DataDir(programDir);
    if (dataDir.isEmpty()) return dataDir;
    // A folder that cannot be made is reported by the window that needs it.
    QDir().mkpath(dataDir);
    const QString filters = BaseDirOf(dataDir);
    // The base of the language the program starts in, under its own name.
    const QString starter = StarterBaseSource(programDir, CurrentLanguage());
    // Only the first start: a starter base the user deleted later stays deleted, and a
    // language chosen later brings no second one.
    if (starter.isEmpty() || QFileInfo::exists(QDir(filters).filePath(QString::fromUtf8(kDefaultBaseFile))))
        return dataDir;
    const QString target = QDir(filters).filePath(QFileInfo(starter).fileName());
    if (QFileInfo::exists(target) || !ForceBaseDir(filters, rep)) return dataDir;
    QFile copy(starter);
    if (!copy.copy(target)) {
        Warn(rep, QCoreApplication::translate("StartUp", kMsgStarterBaseCopy) + QDir::toNativeSeparators(target));
        return dataDir;
    }
    // The shared copy is read-only; the user's is the user's to change.
    QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
    return dataDir;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/lumivex/icons/lumivex-%1.png").arg(size), QSize(size, size));
    return icon;
}

TLumivexWindows::TLumivexWindows(IReporter* reporter, IFileDialogs* dialogs) {
    // Every window and box of the program, the title bar and the task switcher show it.
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(ProgramIcon());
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
    Workspace.DataDir = PrepareDataFolders(QCoreApplication::applicationDirPath(), reporter);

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

void TLumivexWindows::OpenStartFile(const QString& file) {
    FormLumivex->OpenStartFile(file);
}

}  // namespace lumivex
