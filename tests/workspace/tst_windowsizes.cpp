// Every window of the program (but the histogram and spectrum windows, which have
// their own) on a small screen: its least size fits 1280 x 760 (a 1280 x 800 screen
// less a panel), and shown, it lies within the screen's free area. CTest runs this
// once on a 1280 x 800 screen and once on a 1920 x 1080 screen scaled by 2, where
// only 960 x 540 device-independent pixels remain; in Russian and in English.
#include <QApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "AboutMain.h"
#include "ChannelsMain.h"
#include "DFilterMain.h"
#include "EngineExportDlg01.h"
#include "EngineImportDlg01.h"
#include "FormCompare.h"
#include "ImageSizeMain.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "MbMain.h"
#include "RestorationMain.h"
#include "Recorders.h"
#include "Screenshot.h"
#include "ScriptedDialogs.h"
#include "Translation.h"
#include "WidgetServices.h"

using namespace lumivex;
using lumivex::test::TScopedLanguage;

namespace {

// The least room a window may ask for on any screen the program supports.
const QSize kLeastRoom(1280, 760);

QString SizeText(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }
QString RectText(QRect r) { return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()); }

// The size below which the window cannot be shrunk without squeezing its contents:
// what its layout asks for, whatever least size the window was given.
QSize LeastSize(const QWidget* w) {
    const QSize layout = w->layout() ? w->layout()->totalMinimumSize() : w->minimumSizeHint();
    return layout.expandedTo(w->minimumSize());
}

using TPick = std::function<QWidget*(TLumivexWindows&, std::unique_ptr<QWidget>&)>;

}  // namespace

Q_DECLARE_METATYPE(TPick)

class TestWindowSizes : public QObject {
    Q_OBJECT

    test::TRecordingReporter rep_;
    test::TScriptedDialogs dlg_;

private slots:
    void initTestCase() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        qInfo("screen %s, device pixel ratio %g", qPrintable(RectText(screen->availableGeometry())),
              screen->devicePixelRatio());
    }

    void windowFitsTheScreen_data() {
        QTest::addColumn<TPick>("pick");
        QTest::addColumn<QString>("language");
        const std::pair<const char*, TPick> windows[] = {
            {"main window", [](TLumivexWindows& a, auto&) -> QWidget* { return a.FormLumivex; }},
            {"filter window", [](TLumivexWindows& a, auto&) -> QWidget* { return a.FormDFilter; }},
            {"database window", [](TLumivexWindows& a, auto&) -> QWidget* { return a.FormMicroBase; }},
            {"comparison window",
             [](TLumivexWindows& a, std::unique_ptr<QWidget>& own) -> QWidget* {
                 own = std::make_unique<TFormCompare>(a.Workspace, a.FormLumivex);
                 return own.get();
             }},
            {"restoration window",
             [](TLumivexWindows& a, std::unique_ptr<QWidget>& own) -> QWidget* {
                 own = std::make_unique<TFormRestoration>(a.Workspace, a.FormLumivex);
                 return own.get();
             }},
            {"channels window",
             [](TLumivexWindows& a, std::unique_ptr<QWidget>& own) -> QWidget* {
                 own = std::make_unique<TFormChannels>(a.Workspace, a.FormLumivex);
                 return own.get();
             }},
            {"image size dialog",
             [](TLumivexWindows& a, std::unique_ptr<QWidget>& own) -> QWidget* {
                 own = std::make_unique<TFormImageSize>(a.Workspace, a.FormLumivex);
                 return own.get();
             }},
            {"text import", [](TLumivexWindows& a, auto&) -> QWidget* { return a.ImportTxtDialog; }},
            {"text export", [](TLumivexWindows& a, auto&) -> QWidget* { return a.ExportTxtDialog; }},
            {"About box", [](TLumivexWindows& a, auto&) -> QWidget* { return a.FormAbout; }},
        };
        for (const auto& [name, pick] : windows)
            for (const char* language : {"ru", "en"})
                QTest::addRow("%s, %s", name, language) << pick << QString::fromLatin1(language);
    }
    void windowFitsTheScreen() {
        QFETCH(TPick, pick);
        QFETCH(QString, language);
        std::optional<TScopedLanguage> translated;
        if (language != QLatin1String("ru")) translated.emplace(language);
        TLumivexWindows app(&rep_, &dlg_);
        std::unique_ptr<QWidget> own;
        QWidget* w = pick(app, own);
        QVERIFY(w);
        const QScreen* screen = w->screen();
        const QRect room = screen->availableGeometry();

        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        const QSize least = LeastSize(w);
        QVERIFY2(least.width() <= kLeastRoom.width() && least.height() <= kLeastRoom.height(),
                 qPrintable(QStringLiteral("least size %1 exceeds %2").arg(SizeText(least), SizeText(kLeastRoom))));
        // The frame as well: title bar and borders, where the platform draws them.
        const QRect frame = w->frameGeometry();
        QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
                 qPrintable(QStringLiteral("least size %1 on %2").arg(SizeText(least), RectText(room))));
        QVERIFY2(room.contains(frame), qPrintable(QStringLiteral("%1 on %2").arg(RectText(frame), RectText(room))));
        // The caption is not cut for want of width (icon and buttons need about 160 pixels).
        if (w->minimumWidth() == w->maximumWidth()) {
            const int caption =
                QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(w->windowTitle());
            QVERIFY2(w->width() >= caption + 120,
                     qPrintable(QStringLiteral("%1 wide, \"%2\" %3").arg(w->width()).arg(w->windowTitle()).arg(caption)));
        }
        w->close();
    }

    // Message boxes carry the program's name as it is written.
    void messageBoxesAreTitledWithTheProgramsName() {
        TMessageBoxReporter reporter;
        QString title;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            box->accept();
        });
        reporter.Warning(QStringLiteral("text"));
        QCOMPARE(title, QStringLiteral("Lumivex"));
    }

    // The windows show the program's own icon at the sizes title bars ask for.
    void windowsCarryTheProgramsIcon() {
        TLumivexWindows app(&rep_, &dlg_);
        for (QWidget* w : std::initializer_list<QWidget*>{app.FormLumivex, app.FormDFilter, app.FormAbout}) {
            const QIcon icon = w->windowIcon();
            QVERIFY2(!icon.isNull(), qPrintable(w->objectName()));
            for (int side : {16, 32, 48}) {
                const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
                QCOMPARE(image.size(), QSize(side, side));
                // A drawing, not a blank square.
                QVERIFY(image.pixelColor(side / 2, side / 2).alpha() > 0);
            }
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestWindowSizes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowsizes.moc"
