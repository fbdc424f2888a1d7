// The main window's view: the View menu, wheel scrolling, the rotation panel.
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "Bitmaps.h"
#include "DFilterMain.h"
#include "DFilterPopular.h"
#include "DFilterService01.h"
#include "EngineImgService01.h"
#include "EngineImgService02.h"
#include "ImageDesc.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"
#include "MainWindowTest.h"
#include "TestTables.h"

using namespace lumivex;
using lumivex::test::Parts;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScriptedDialogs;
using lumivex::test::Ramp;
using lumivex::test::TMainWindowTest;

// Each test gets fresh windows from OpenWindows, drives the main window's menu actions, tool
// buttons and mouse, and checks the Ws() tables either against fixed numbers or against the same
// engine routine called directly on the same input.
class TestView : public TMainWindowTest {
    Q_OBJECT

    QString Status(int i = 2) { return W()->StatusPanel(i)->text(); }
    // A missing button fails the test with its name; QVERIFY2 returns from this helper only, so
    // the caller goes on but the test is already marked failed.
    void Click(const char* name) {
        auto* b = W()->findChild<QToolButton*>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }

private slots:
    void init() {
        OpenWindows();
    }
    // The hint switch is a singleton that outlives the windows, so it is turned back on here;
    // otherwise a test that switched hints off would leave them off for the next test's windows.
    void cleanup() {
        app_.reset();
        THintSwitch::Instance().SetEnabled(true);
    }

    // The three View options start checkable and checked, and the rotation panel starts hidden.
    // Unchecking smooth scrolling turns tracking off on both scroll bars of both image boxes;
    // checking it again turns tracking back on.
    void viewMenuStartsChecked() {
        for (const char* name : {"MMWheelV", "MMRulerSmoothly", "MMShowHint"}) {
            QVERIFY2(Action(name)->isCheckable() && Action(name)->isChecked(), name);
        }
        QVERIFY(!Parts(W()).PanelRotate->isVisible());
        Action("MMRulerSmoothly")->trigger();
        QVERIFY(!Action("MMRulerSmoothly")->isChecked());
        for (QScrollArea* box : {Parts(W()).ScrollBoxSrcImg, Parts(W()).ScrollBoxTrgImg}) {
            QVERIFY(!box->horizontalScrollBar()->hasTracking());
            QVERIFY(!box->verticalScrollBar()->hasTracking());
        }
        Action("MMRulerSmoothly")->trigger();
        QVERIFY(Parts(W()).ScrollBoxSrcImg->verticalScrollBar()->hasTracking());
    }

    // The 1500 by 1200 picture makes both scroll bars longer than 10, so each step has room to
    // move. One wheel event moves 3 pixels in its direction: from 30, -120 gives 33, then two +120
    // give 27. A zero delta moves nothing.
    void wheelScrollsByThreePixels() {
        SetMain(Ramp(1500, 1200));
        Action("MMPRotate")->trigger();  // brings the main page forward
        QScrollBar* v = Parts(W()).ScrollBoxSrcImg->verticalScrollBar();
        QScrollBar* h = Parts(W()).ScrollBoxSrcImg->horizontalScrollBar();
        QVERIFY(v->maximum() > 10 && h->maximum() > 10);
        v->setValue(30);
        Wheel(Parts(W()).ScrollBoxSrcImg, -120);  // towards the user: down
        QCOMPARE(v->value(), 33);
        Wheel(Parts(W()).ScrollBoxSrcImg, 120);
        Wheel(Parts(W()).ScrollBoxSrcImg, 120);
        QCOMPARE(v->value(), 27);
        Wheel(Parts(W()).ScrollBoxSrcImg, 0);
        QCOMPARE(v->value(), 27);
        // Unchecked: sideways.
        Action("MMWheelV")->trigger();
        QVERIFY(!Action("MMWheelV")->isChecked());
        h->setValue(0);
        Wheel(Parts(W()).ScrollBoxSrcImg, -240);
        QCOMPARE(h->value(), 3);
        QCOMPARE(v->value(), 27);
        Wheel(Parts(W()).ScrollBoxSrcImg, 120);
        Wheel(Parts(W()).ScrollBoxSrcImg, 120);
        // From 3, two steps of -3 would give -3, so the scroll bar's own range stops it at 0.
        QCOMPARE(h->value(), 0);  // kept within the range
    }

    // Turning hints off writes a status message and clears the singleton, which the tooltip code
    // consults.
    void hintSwitch() {
        Action("MMShowHint")->trigger();
        QVERIFY(!Action("MMShowHint")->isChecked());
        QCOMPARE(Status(), QString::fromUtf8(" Всплывающие подсказки отключены"));
        QVERIFY(!THintSwitch::Instance().Enabled());
        // A hint is asked for over a button: no pop-up appears while hints are off.
        Action("MMPRotate")->trigger();
        auto* button = W()->findChild<QToolButton*>("TBRClose");
        // A ToolTip help event sent straight to the button asks for its hint the way hovering
        // would, without moving a real pointer.
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &tip);
        QVERIFY(!QToolTip::isVisible());
        Action("MMShowHint")->trigger();
        QCOMPARE(Status(), QString::fromUtf8(" Всплывающие подсказки включены"));
        QApplication::sendEvent(button, &tip);
        // The tip may only appear once events are processed, so the check polls; hiding it
        // afterwards keeps it from showing in the next test.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString::fromUtf8("Закрыть панель вращения изображений"));
        QToolTip::hideText();
    }

    // The panel opens on the main page with angle "0" and a grey-text background.
    void rotationPanelButtons() {
        const TImgTabBGR ramp = Ramp(7, 5);
        SetMain(ramp);
        Action("MMPRotate")->trigger();
        QVERIFY(Parts(W()).PanelRotate->isVisible());
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), 0);
        QCOMPARE(Parts(W()).EdiAngle->text(), QStringLiteral("0"));
        QCOMPARE(Parts(W()).ColorBoxRotateFon->Selected(), kColorGrayText);

        // Mode is the character handed to the engine routine; quarter chooses Rotate90PlusMinus
        // over MirrorToTrgArr.
        struct Case {
            const char* button;
            char mode;
            bool quarter;
        } cases[] = {{"TBRMirrorTD", 'V', false}, {"TBRMirrorLR", 'H', false}, {"TBRRot90Minus", '-', true}, {"TBRRot90Plus", '+', true}};
        for (const auto& c : cases) {
            // Clearing the finish table and giving it a stale name before every click means each
            // result and the rename to NoName are proved by that click alone.
            Ws().TrgImgTab.clear();
            Parts(W()).TargetImage->Desc()->FileName = "old.bmp";
            Click(c.button);
            TImgTabBGR want;
            if (c.quarter) Rotate90PlusMinus(ramp, c.mode, want, nullptr, nullptr);
            else MirrorToTrgArr(ramp, c.mode, want, nullptr, nullptr);
            QVERIFY2(Ws().TrgImgTab == want, c.button);
            QVERIFY(Ws().SrcImgTab == ramp);
            TImgTabBGR shown;
            // The shown picture is read back into a table so that the display, and not only the
            // workspace table, is compared with the expected result.
            BitMapToImgTab(Parts(W()).TargetImage->Picture(), shown, nullptr, nullptr);
            QVERIFY2(shown == want, c.button);
            QCOMPARE(Parts(W()).TargetImage->Desc()->FileName, QStringLiteral("NoName"));
            QCOMPARE(Parts(W()).PageControl1->currentIndex(), 1);
        }
        Click("TBRClose");
        QVERIFY(!Parts(W()).PanelRotate->isVisible());
    }

    // With no SetMain the main table is empty. A mirror then leaves the finish table as it was,
    // yet still renames it to NoName and shows the finish page, with no report.
    void transformOfAnEmptyMainImage() {
        Ws().TrgImgTab = Ramp(3, 3);
        Parts(W()).TargetImage->Desc()->FileName = "old.bmp";
        Action("MMPRotate")->trigger();
        Click("TBRMirrorTD");
        QVERIFY(Ws().TrgImgTab == Ramp(3, 3));  // the finish table is left as it was
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), 1);
        QCOMPARE(Parts(W()).TargetImage->Desc()->FileName, QStringLiteral("NoName"));
        QVERIFY(rep_.Entries.empty());
    }

    // The click point is (x, y), so QPoint(10, 7) gives column 10 and row 7. The expected table
    // comes from RotateForTabBGR with the same centre, the angle as a long double and the same
    // background value.
    void angleRotation() {
        const TImgTabBGR ramp = Ramp(21, 15);
        SetMain(ramp);
        Action("MMPRotate")->trigger();
        // A click sets the centre: row 7, column 10.
        QTest::mouseClick(Parts(W()).ImageMain, Qt::LeftButton, Qt::NoModifier, QPoint(10, 7));
        QCOMPARE(W()->RotationRow(), 7);
        QCOMPARE(W()->RotationCol(), 10);
        Parts(W()).ColorBoxRotateFon->Select(0x0000FF);  // red
        Parts(W()).EdiAngle->setText(QStringLiteral("30"));
        Click("TBRRunAngle");
        TImgTabBGR want;
        RotateForTabBGR(ramp, 7, 10, 30.0L, 0x0000FF, want, nullptr, nullptr);
        QVERIFY(Ws().TrgImgTab == want);
        QVERIFY(rep_.Entries.empty());
    }

    // The rotation panel is opened twice and then closed, so it ends up hidden; with it hidden, a
    // press starts a selection instead of setting a rotation centre, and the centre readout stays
    // at 0, 0.
    void dragSelectAndCrop() {
        const TImgTabBGR ramp = Ramp(40, 30);
        SetMain(ramp);
        Action("MMPRotate")->trigger();
        Action("MMPRotate")->trigger();
        W()->findChild<QToolButton*>("TBRClose")->click();
        // Pure red under the start point, to read the swatch and the readout.
        Ws().SrcImgTab[10][30] = 0, Ws().SrcImgTab[10][31] = 0, Ws().SrcImgTab[10][32] = 255;
        // The table was changed directly, so it is copied into the picture and Changed() is
        // called; the swatch and the readout then read the red pixel at (10, 10).
        ImgTabToImage(Ws().SrcImgTab, Parts(W()).ImageMain->Picture(), nullptr, nullptr);
        Parts(W()).ImageMain->Changed();
        const TImgTabBGR src = Ws().SrcImgTab;

        QTest::mousePress(Parts(W()).ImageMain, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(W()->SelectionStart(), (TPoint{10, 10}));
        QCOMPARE(Status(1), QString::fromUtf8(" Старт XY : (10, 10)  RGB(255,0,0)"));
        QCOMPARE(Parts(W()).stxtPointColor->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(Parts(W()).sttxtRotationCentre->text(), QStringLiteral(" R, C = 0, 0"));
        QTest::mouseMove(Parts(W()).ImageMain, QPoint(6, 15));
        QCOMPARE(Status(), QString::fromUtf8(" Финиш  XY : (6, 15)"));
        QTest::mouseMove(Parts(W()).ImageMain, QPoint(3, 20));
        QTest::mouseRelease(Parts(W()).ImageMain, Qt::LeftButton, Qt::NoModifier, QPoint(3, 20));
        // The selection is stored with its corners put in order: x runs from 3 to 10 and y from 10
        // to 20, whichever way the drag went.
        QCOMPARE(W()->SelectionStart(), (TPoint{3, 10}));
        QCOMPARE(W()->SelectionFinish(), (TPoint{10, 20}));
        QVERIFY(Shown(Parts(W()).ImageMain) != src);  // the dotted outline is on the picture

        Action("MMCropping")->trigger();
        // The crop includes both corners: rows 10 to 20 give 11 rows, and columns 3 to 10 give 8
        // pixels, that is bytes 9 up to 33 of each source row.
        QCOMPARE(int(Ws().TrgImgTab.size()), 11);
        QCOMPARE(int(Ws().TrgImgTab[0].size()), 8 * 3);
        for (int k = 0; k < 11; ++k)
            QVERIFY(Ws().TrgImgTab[k] == std::vector<uint8_t>(src[10 + k].begin() + 9, src[10 + k].begin() + 33));
        QVERIFY(Shown(Parts(W()).TargetImage) == Ws().TrgImgTab);
        // The outline is gone without a trace; the source table is untouched.
        QVERIFY(Shown(Parts(W()).ImageMain) == src);
        QVERIFY(Ws().SrcImgTab == src);
        QCOMPARE(Parts(W()).TargetImage->Desc()->FileName, QStringLiteral("NoName"));
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), 1);
        QCOMPARE(W()->windowTitle(), QString::fromUtf8("  Lumivex Ver 3.3.1.1. Файл финишного изображения : NoName"));
        // Cropping also clears the start-point readout.
        QCOMPARE(Status(1), QString());

        // The selection is used up.
        const TImgTabBGR cropped = Ws().TrgImgTab;
        // A second crop finds no selection: it shows the warning and keeps the cropped table.
        Action("MMCropping")->trigger();
        QCOMPARE(Status(), QString::fromUtf8(" ВНАЧЛЕ ВЕДЕЛИТЕ МЫШКОЙ СОХРАНЯЕМУЮ ОБЛАСТЬ"));
        QVERIFY(Ws().TrgImgTab == cropped);
        // A click without a drag is no selection either.
        QTest::mouseClick(Parts(W()).ImageMain, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        Action("MMCropping")->trigger();
        QCOMPARE(Status(), QString::fromUtf8(" ВНАЧЛЕ ВЕДЕЛИТЕ МЫШКОЙ СОХРАНЯЕМУЮ ОБЛАСТЬ"));
        // The right button selects nothing.
        QTest::mousePress(Parts(W()).ImageMain, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
        QTest::mouseRelease(Parts(W()).ImageMain, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(W()->SelectionStart(), W()->SelectionFinish());
    }

    // With the panel open, a click at (40, 25) sets the rotation centre to row 25 and column 40,
    // and the readout shows it.
    void rotationCentreFromAClick() {
        const TImgTabBGR ramp = Ramp(60, 40);
        SetMain(ramp);
        Action("MMPRotate")->trigger();
        QTest::mouseClick(Parts(W()).ImageMain, Qt::LeftButton, Qt::NoModifier, QPoint(40, 25));
        QCOMPARE(W()->RotationRow(), 25);
        QCOMPARE(W()->RotationCol(), 40);
        QCOMPARE(Parts(W()).sttxtRotationCentre->text(), QStringLiteral(" R, C = 25, 40"));
        // From the click to the finish image.
        Parts(W()).EdiAngle->setText(QStringLiteral("-30"));
        Parts(W()).ColorBoxRotateFon->Select(0xFF0000);  // blue
        Click("TBRRunAngle");
        TImgTabBGR want;
        RotateForTabBGR(ramp, 25, 40, -30.0L, 0xFF0000, want, nullptr, nullptr);
        QVERIFY(Ws().TrgImgTab == want);
        QVERIFY(Shown(Parts(W()).TargetImage) == want);
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), 1);
        // The outline of the click is not left in the main picture's table.
        QVERIFY(Ws().SrcImgTab == ramp);

        // Once the panel is closed, a click no longer sets a centre and the centre is put back to
        // 0, 0.
        Click("TBRClose");
        QTest::mouseClick(Parts(W()).ImageMain, Qt::LeftButton, Qt::NoModifier, QPoint(12, 30));
        QCOMPARE(W()->RotationRow(), 0);
        QCOMPARE(W()->RotationCol(), 0);
        QCOMPARE(Parts(W()).sttxtRotationCentre->text(), QStringLiteral(" R, C = 0, 0"));
    }

    void startPointPanelHoldsItsWholeText_data() {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("one digit") << QPoint(3, 4);
        QTest::newRow("four digits") << QPoint(1095, 1045);
    }
    // A 1100 by 1050 picture of value 222 gives three-digit colour values, and the click at (1095,
    // 1045) gives four-digit coordinates. The text's advance in the panel's font must fit the
    // panel's contents width.
    void startPointPanelHoldsItsWholeText() {
        QFETCH(QPoint, at);
        // Three-digit colour values: the widest readout a picture of this size gives.
        SetMain(TImgTabBGR(1050, std::vector<uint8_t>(1100 * 3, 222)));
        Action("MMPRotate")->trigger();
        QTest::mouseClick(Parts(W()).ImageMain, Qt::LeftButton, Qt::NoModifier, at);
        QLabel* panel = W()->StatusPanel(1);
        QVERIFY2(panel->text().endsWith(QStringLiteral("RGB(222,222,222)")), qPrintable(panel->text()));
        QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 in %2 pixels").arg(panel->text()).arg(panel->contentsRect().width())));
    }

    // At the window's usual width the longest message is shown whole, with a start
    // point read out beside it or not.
    void statusMessageFitsAtTheUsualWidth_data() {
        QTest::addColumn<bool>("startPoint");
        QTest::newRow("alone") << false;
        QTest::newRow("beside a start point") << true;
    }
    void statusMessageFitsAtTheUsualWidth() {
        QFETCH(bool, startPoint);
        // The window is set to its usual size first; with startPoint, a click fills panel 1 so
        // that the message shares the status bar with the readout.
        W()->resize(871, 697);
        SetMain(TImgTabBGR(300, std::vector<uint8_t>(400 * 3, 222)));
        Parts(W()).PageControl1->setCurrentIndex(kSlotMain);
        if (startPoint) QTest::mouseClick(Parts(W()).ImageMain, Qt::LeftButton, Qt::NoModifier, QPoint(388, 288));
        QCOMPARE(W()->StatusPanel(1)->text().isEmpty(), !startPoint);
        // With no selection, the filter command only writes its longest warning to panel 2.
        Action("MMDFilter")->trigger();
        QLabel* panel = W()->StatusPanel(2);
        QCOMPARE(panel->text(), QString::fromUtf8(" ВНАЧЛЕ ВЕДЕЛИТЕ МЫШКОЙ НЕБОЛЬШОЙ ФРАГМЕНТ ИЗОБРАЖЕНИЯ"));
        // Events are processed so the status bar lays out the new text before it is measured.
        QCoreApplication::processEvents();
        QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 pixels of text in %2")
                                .arg(panel->fontMetrics().horizontalAdvance(panel->text()))
                                .arg(panel->contentsRect().width())));
    }

    // Without a selection, the filter command only warns.
    void filterWindowFromTheSelection() {
        const TImgTabBGR ramp = Ramp(40, 30);
        SetMain(ramp);
        W()->findChild<QAction*>("MMDFilter")->trigger();
        QCOMPARE(Status(), QString::fromUtf8(" ВНАЧЛЕ ВЕДЕЛИТЕ МЫШКОЙ НЕБОЛЬШОЙ ФРАГМЕНТ ИЗОБРАЖЕНИЯ"));

        Action("MMPRotate")->trigger();
        // The drag goes from right to left and top to bottom; below, the fragment is expected to
        // be exactly TRect{5, 4, 20, 15}, with its corners put in order.
        Drag(QPoint(20, 4), QPoint(5, 15));
        Parts(W()).TargetImage->Desc()->FileName = "old.bmp";
        TImgTabBGR fragment;
        bool shown = false;
        // The zero timer fires inside the event loop that the modal filter window runs when the
        // action is triggered: it checks that the modal is the application's filter form, keeps
        // its source fragment, picks the L2 kernel and runs it on the whole image.
        QTimer::singleShot(0, this, [&] {
            auto* form = qobject_cast<TFormDFilter*>(QApplication::activeModalWidget());
            shown = form == app_->FormDFilter;
            if (!form) return;
            fragment = form->Fragments().Source;
            form->findChild<QAction*>(QStringLiteral("MMPopFilterL2"))->trigger();
            QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("TB1RunDest")), Qt::LeftButton);  // filter the whole image and close
        });
        Action("MMDFilter")->trigger();
        QVERIFY(shown);
        TImgTabBGR want;
        SelectedToImgTab(ramp, TRect{5, 4, 20, 15}, want, nullptr);
        QVERIFY(fragment == want);
        // The whole main image went through the current filter into the finish image.
        TImgTabColor src, out;
        // The expected result goes through the same colour-table round trip with the current
        // kernel and scale; the check below that the current kernel is the L2 kernel ties it to
        // the pick made in the window.
        TabBRGtoTabColor(ramp, src, nullptr);
        FilterForTabColor(Ws().KernelCurr, Ws().ScaleCurr, src, out, nullptr);
        TImgTabBGR filtered;
        TabColorToTabBRG(out, filtered, nullptr);
        QVERIFY(Ws().KernelCurr == PopFilterL2);
        QVERIFY(Ws().TrgImgTab == filtered);
        // The filtered table differs from the ramp, so an unchanged finish image could not pass
        // the comparison by chance.
        QVERIFY(filtered != ramp);
        QVERIFY(Shown(Parts(W()).TargetImage) == filtered);
        QVERIFY(Ws().DFilterApplied);
        QCOMPARE(Parts(W()).TargetImage->Desc()->FileName, QStringLiteral("NoName"));
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), 1);
        // The outline left the main picture, and the selection is used up.
        QVERIFY(Shown(Parts(W()).ImageMain) == ramp);
        Action("MMCropping")->trigger();
        QCOMPARE(Status(), QString::fromUtf8(" ВНАЧЛЕ ВЕДЕЛИТЕ МЫШКОЙ СОХРАНЯЕМУЮ ОБЛАСТЬ"));
    }

    // Closing the filter or histogram window without applying leaves the user on
    // the page they were on, with the finish image untouched.
    void closingWithoutApplyingKeepsThePage_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("filters") << "MMDFilter";
        QTest::newRow("histograms") << "MMGistogram";
    }
    // The zero timer closes whichever modal window the command opens; shown only holds if a modal
    // other than the main window appeared.
    void closingWithoutApplyingKeepsThePage() {
        QFETCH(QString, command);
        SetMain(Ramp(40, 30));
        Parts(W()).PageControl1->setCurrentIndex(kSlotMain);
        Drag(QPoint(20, 4), QPoint(5, 15));
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            shown = modal && modal != W();
            if (modal) modal->close();
        });
        Action(command.toLatin1().constData())->trigger();
        QVERIFY(shown);
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), int(kSlotMain));
        QVERIFY(Ws().TrgImgTab.empty());
        // The title still names the main image's file, so the page and the caption were both left
        // alone.
        QVERIFY(W()->windowTitle().contains(QString::fromUtf8("основного")));
    }

    // Focus is put elsewhere first, so that the move over the main page's panel is what gives the
    // scroll box focus; the check polls because focus moves through events.
    void pointerOverAPageTakesTheFocus() {
        Action("MMPRotate")->trigger();
        Parts(W()).PageControl1->setFocus();
        auto* panel = Parts(W()).ScrollBoxSrcImg->parentWidget();
        QTest::mouseMove(panel, QPoint(3, 3));
        QTRY_VERIFY(Parts(W()).ScrollBoxSrcImg->hasFocus());
    }

    // An empty warning means no report at all. Angles from -89.9 to 89.9 rotate, while 90 and
    // -89.91 give the range warning. "0" and an empty field give neither a warning nor a rotation.
    void angleWarnings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");  // empty: accepted
        QTest::addColumn<bool>("rotates");
        const QString range = QString::fromUtf8(kAngleRangeWarning);
        // The angle is typed with the system's decimal separator, whatever the locale
        // the tests run under; the other separator is not a number.
        const QString point = QLocale::system().decimalPoint();
        const QString other = point == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
        // local puts the system's decimal point in place of '.', so a row means the same number
        // under any locale.
        const auto local = [&](QString t) { return t.replace(QLatin1Char('.'), point); };
        const auto notANumber = [](const QString& t) {
            return QString::fromUtf8(" Введенный Вами текст : ") + t + QString::fromUtf8("\r\n Не является действительным числом.");
        };
        QTest::newRow("0") << "0" << QString() << false;
        QTest::newRow("empty") << "" << QString() << false;
        QTest::newRow("89.9") << local("89.9") << QString() << true;
        QTest::newRow("-89.9") << local("-89.9") << QString() << true;
        QTest::newRow("90") << "90" << range << false;
        QTest::newRow("-89.91") << local("-89.91") << range << false;
        QTest::newRow("text") << "abc" << notANumber(QStringLiteral("abc")) << false;
        QTest::newRow("other separator") << "12" + other + "5" << notANumber("12" + other + "5") << false;
    }
    void angleWarnings() {
        QFETCH(QString, text);
        QFETCH(QString, warning);
        QFETCH(bool, rotates);
        SetMain(Ramp(9, 9));
        // A 2 by 2 finish table that no rotation of the 9 by 9 ramp could produce shows whether
        // the click rotated: it is kept exactly when rotates is false.
        Ws().TrgImgTab = Ramp(2, 2);
        Action("MMPRotate")->trigger();
        Parts(W()).EdiAngle->setText(text);
        Click("TBRRunAngle");
        if (warning.isEmpty()) QVERIFY(rep_.Entries.empty());
        else QCOMPARE(rep_.Texts(), QStringList{warning});
        QCOMPARE(Ws().TrgImgTab == Ramp(2, 2), !rotates);
    }
};

QTEST_MAIN(TestView)
#include "tst_view.moc"
