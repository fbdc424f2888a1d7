// Every command that puts a result into an image slot, driven through the real widgets:
// afterwards the title names what the slot holds, the save dialog offers the slot's own
// name (not that of a picture saved before), and for the finish image quitting asks
// about the unsaved result. One table over the tools, so a new tool joins by a row.
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "ChannelsMain.h"
#include "FormCompare.h"
#include "ImageFile.h"
#include "ImageSizeMain.h"
#include "MainWindowTest.h"
#include "MorphologyMain.h"
#include "RestorationMain.h"
#include "SpectrumMain.h"
#include "TestTables.h"

using namespace lumivex;
using namespace lumivex::test;

namespace {

// Act runs inside the event loop of the next modal window, once it is open: the window
// may process events while it prepares, before it is modal.
void InModal(QObject* context, const std::function<void(QWidget*)>& act) {
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start(5);
}

void ClickIn(QWidget* window, const char* name) {
    QVERIFY2(window, name);
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

class TestResults : public TMainWindowTest {
    Q_OBJECT

    QTemporaryDir tmp_;
    QString mainFile_, finishFile_;

    void Trigger(const char* name) {
        QAction* action = Action(name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
        QVERIFY(LoadEnded(W()));
    }
    void Load(const char* command, const QString& path) {
        dlg_.Queue(path, TLoadSaveImage::kFilterAllImages);
        Trigger(command);
    }
    static QString Caption(int slot) {
        return QString::fromUtf8(slot == kSlotMain ? kCaptionMainFile : kCaptionFinishFile);
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp_.isValid());
        mainFile_ = tmp_.filePath(QStringLiteral("photo.bmp"));
        finishFile_ = tmp_.filePath(QStringLiteral("finish.bmp"));
        WriteImageFile(Ramp(48, 36), mainFile_, TImageKind::Bmp);
        TImgTabBGR other = Ramp(48, 36);
        for (auto& row : other)
            for (auto& byte : row) byte = uint8_t(255 - byte);
        WriteImageFile(other, finishFile_, TImageKind::Bmp);
    }
    void init() {
        dlg_.Requests.clear();
        dlg_.Questions.clear();
        OpenWindows();
    }
    void cleanup() {
        // Unscripted questions answer "stay"; closing for good goes around them.
        if (app_) Ws().Finish.SetFile(finishFile_, kOriginBmp, pf24bit);
        app_.reset();
    }

    void resultNamesItsSlot_data() {
        QTest::addColumn<int>("tool");
        const char* names[] = {"filter",          "curve",       "equalisation", "comparison map", "frequency filter",
                               "kernel filter",   "mirror",      "turn",         "angle turn",     "crop",
                               "paste",           "text import", "noise",        "restoration filter",
                               "morphology",      "threshold",   "edges",        "canny",
                               "channel",         "resize"};
        for (int i = 0; i < int(std::size(names)); ++i) QTest::newRow(names[i]) << i;
    }
    void resultNamesItsSlot() {
        QFETCH(int, tool);
        Load("MMLoadToSrc", mainFile_);
        Load("MMLoadToDest", finishFile_);
        QCOMPARE(Ws().SrcImgTab.size(), size_t(36));
        QCOMPARE(Ws().TrgImgTab.size(), size_t(36));
        // A picture saved before under another name: the dialog must not offer it again.
        const QString other = tmp_.filePath(QStringLiteral("saved-before.bmp"));
        QFile::remove(other);
        dlg_.Queue(other, TLoadSaveImage::kFilterBmp);
        Trigger("MMSaveFromSrc");
        QVERIFY(QFile::exists(other));
        Ws().Main.SetFile(mainFile_, kOriginBmp, pf24bit);
        QVERIFY(!Ws().Finish.Unsaved());
        const TImgTabBGR finishBefore = Ws().TrgImgTab;

        int slot = kSlotFinish;
        QString name = QString::fromLatin1(kUnnamedPicture);
        switch (tool) {
        case 0:  // the filter window, the whole image through the chosen kernel
            Drag(QPoint(3, 3), QPoint(30, 20));

            InModal(this, [](QWidget* w) {
                w->findChild<QAction*>(QStringLiteral("MMPopFilterL2"))->trigger();
                ClickIn(w, "TB1RunDest");
            });
            Trigger("MMDFilter");
            break;
        case 1:  // the histogram window's brightness curve
        case 2:  // and a statistical method's
            InModal(this, [tool](QWidget* w) {
                w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
                if (tool == 2) ClickIn(w, "SpBttEqualize");
                ClickIn(w, "TB1Run");
            });
            Trigger("MMGistogram");
            break;
        case 3:  // the comparison window's map
            InModal(this, [](QWidget* w) {
                ClickIn(w, "SpBttWithFinish");
                ClickIn(w, "SpBttDiffToFinish");
            });
            Trigger("MMCompare");
            break;
        case 4:  // the spectrum window's frequency filter and its kernel filter
        case 5: {
            if (tool == 5) {
                Ws().KernelCurr = TKernelMatrix{};
                Ws().KernelCurr[3][3] = 2;
                Ws().ScaleCurr = 1;
            }
            bool applied = false;
            InModal(this, [&, tool](QWidget* w) {
                auto* spectrum = qobject_cast<TFormSpectrum*>(w);
                QVERIFY(spectrum);
                QTRY_VERIFY_WITH_TIMEOUT(!spectrum->Busy(), 20000);
                ClickIn(spectrum, tool == 4 ? "BtnApplyFilter" : "BtnRunKernel");
                QTRY_VERIFY_WITH_TIMEOUT(Ws().TrgImgTab != finishBefore, 20000);
                QTRY_VERIFY_WITH_TIMEOUT(!spectrum->Busy(), 20000);
                applied = true;
                spectrum->close();
            });
            Trigger("MMSpectrum");
            QVERIFY(applied);
            break;
        }
        case 6:
        case 7:
        case 8: {  // the rotation panel
            Trigger("MMPRotate");
            if (tool == 8) W()->findChild<QLineEdit*>(QStringLiteral("EdiAngle"))->setText(QStringLiteral("30"));
            const char* button = tool == 6 ? "TBRMirrorLR" : tool == 7 ? "TBRRot90Plus" : "TBRRunAngle";
            ClickIn(W(), button);
            break;
        }
        case 9:
            Drag(QPoint(3, 3), QPoint(30, 20));
            Trigger("MMCropping");
            break;
        case 10: {  // into the main image, named after where it came from
            QImage picture(5, 4, QImage::Format_RGB888);
            picture.fill(QColor(10, 200, 30));
            QApplication::clipboard()->setImage(picture);
            Trigger("MMClipPasteSRC");
            slot = kSlotMain;
            name = QStringLiteral("Clipboard");
            break;
        }
        case 11: {
            // The main image written as text by the export, then read back.
            const QString text = tmp_.filePath(QStringLiteral("picture"));
            QFile::remove(text + QStringLiteral(".txt"));
            dlg_.Queue(text, 1);
            InModal(this, [](QWidget* w) { ClickIn(w, "OKBtn"); });
            Trigger("MMExportFromSrc");
            QVERIFY(QFile::exists(text + QStringLiteral(".txt")));
            dlg_.Queue(text + QStringLiteral(".txt"), 1);
            InModal(this, [](QWidget* w) { ClickIn(w, "OKBtn"); });
            Trigger("MMImportToSrc");
            slot = kSlotMain;
            break;
        }
        case 12:  // the restoration window's noise, and its filter on the main image
        case 13: {
            bool applied = false;
            InModal(this, [&, tool](QWidget* w) {
                auto* form = qobject_cast<TFormRestoration*>(w);
                QVERIFY(form);
                QTRY_VERIFY_WITH_TIMEOUT(!form->Busy(), 20000);
                ClickIn(form, tool == 12 ? "BtnAddNoise" : "BtnApplyFilter");
                QTRY_VERIFY_WITH_TIMEOUT(Ws().TrgImgTab != finishBefore, 20000);
                applied = true;
                form->close();
            });
            Trigger("MMRestoration");
            QVERIFY(applied);
            break;
        }
        case 14:  // the morphology window's four results, each from its own page
        case 15:
        case 16:
        case 17: {
            bool applied = false;
            InModal(this, [&, tool](QWidget* w) {
                auto* form = qobject_cast<TFormMorphology*>(w);
                QVERIFY(form);
                w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(tool - 14);
                QTRY_VERIFY_WITH_TIMEOUT(!form->Busy(), 20000);
                ClickIn(form, "BtnApply");
                QTRY_VERIFY_WITH_TIMEOUT(Ws().TrgImgTab != finishBefore, 20000);
                QTRY_VERIFY_WITH_TIMEOUT(!form->Busy(), 20000);
                applied = true;
                form->close();
            });
            Trigger("MMMorphology");
            QVERIFY(applied);
            break;
        }
        case 18: {  // the channels window's component
            bool applied = false;
            InModal(this, [&](QWidget* w) {
                auto* channels = qobject_cast<TFormChannels*>(w);
                QVERIFY(channels);
                QTRY_VERIFY_WITH_TIMEOUT(!channels->Busy(), 20000);
                ClickIn(channels, "BtnToFinish");
                QTRY_VERIFY_WITH_TIMEOUT(Ws().TrgImgTab != finishBefore, 20000);
                QTRY_VERIFY_WITH_TIMEOUT(!channels->Busy(), 20000);
                applied = true;
                channels->close();
            });
            Trigger("MMChannels");
            QVERIFY(applied);
            break;
        }
        case 19: {  // the image size dialog, which closes once it has applied
            InModal(this, [](QWidget* w) {
                auto* width = w->findChild<QLineEdit*>(QStringLiteral("EdWidth"));
                QVERIFY(width);
                width->selectAll();
                QTest::keyClicks(width, "24");
                ClickIn(w, "BtnApply");
            });
            Trigger("MMImageSize");
            QTRY_VERIFY_WITH_TIMEOUT(Ws().TrgImgTab != finishBefore, 20000);
            QCOMPARE(TableWidth(Ws().TrgImgTab), 24);
            break;
        }
        }
        QVERIFY2(rep_.Entries.empty(), qPrintable(rep_.Texts().join(QLatin1Char('|'))));
        const TImgTabBGR& table = slot == kSlotMain ? Ws().SrcImgTab : Ws().TrgImgTab;
        QVERIFY(!table.empty());
        if (slot == kSlotFinish) QVERIFY(table != finishBefore);
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), slot);
        QCOMPARE(W()->windowTitle(), Caption(slot) + name);

        // The save dialog offers the slot's own name.
        dlg_.Requests.clear();
        dlg_.QueueCancel();
        Trigger(slot == kSlotMain ? "MMSaveFromSrc" : "MMSaveFromDest");
        QCOMPARE(dlg_.Requests.size(), 1);
        QCOMPARE(dlg_.Requests[0].Request.FileName, name);

        // Quitting asks about an unsaved finish image, and stays when the answer is to stay.
        W()->close();
        QCOMPARE(dlg_.Questions.size(), slot == kSlotFinish ? 1 : 0);
        QCOMPARE(W()->isVisible(), slot == kSlotFinish);

        // Taking the step back gives the slot its file again, by name.
        if (slot == kSlotFinish) {
            Trigger("MMUndo");
            QVERIFY(Ws().TrgImgTab == finishBefore);
            QCOMPARE(W()->windowTitle(), Caption(kSlotFinish) + QStringLiteral("finish.bmp"));
            QVERIFY(!Ws().Finish.Unsaved());
        }
    }
};

QTEST_MAIN(TestResults)
#include "tst_results.moc"
