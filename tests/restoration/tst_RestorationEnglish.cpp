// The restoration window in English: before and after the noise, with every filter's
// explanation in the inspector, the adaptive median's windows, a refused value and the
// histogram's captions of both kinds of noise, no Russian letter in any text.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "FilterInspector.h"
#include "Recorders.h"
#include "RestorationMain.h"
#include "Screenshot.h"
#include "TestTables.h"
#include "Translation.h"
#include "Workspace.h"

using namespace lumivex;
using namespace lumivex::test;

namespace {

// Salt and pepper on a ramp, with a flat patch where the adaptive median grows.
TImgTabBGR Picture() {
    return GreyTable(64, 48, [](int x, int y) { return x < 20 && y < 20 ? 100 : (3 * x + 2 * y) % 256; });
}

struct TFixture {
    TWorkspace Ws;
    TRecordingReporter Rep;
    std::unique_ptr<TFormRestoration> Form;
    TFixture() {
        Ws.Reporter = &Rep;
        Ws.SrcImgTab = Picture();
        Form = std::make_unique<TFormRestoration>(Ws);
        Form->resize(1200, 800);
        Form->show();
        if (!Form->Prepare()) qFatal("no main image");
    }
    template <class T>
    T* C(const char* name) {
        T* c = Form->findChild<T*>(QString::fromLatin1(name));
        if (!c) qFatal("no %s", name);
        return c;
    }
    QString Russian() const { return CyrillicTexts(Form.get()).join(QLatin1Char('\n')); }
    bool Settle() { return QTest::qWaitFor([this] { return !Form->Busy(); }, 60000); }
};

}  // namespace

class TestRestorationEnglish : public QObject {
    Q_OBJECT
private slots:
    void everyStateAndExplanationInEnglish() {
        TScopedLanguage english(QStringLiteral("en"));
        TFixture f;
        QCOMPARE(f.Form->windowTitle(), QStringLiteral("Noise and restoration"));
        QVERIFY2(f.Russian().isEmpty(), qPrintable(f.Russian()));
        QVERIFY(f.Settle());
        QVERIFY2(f.Russian().isEmpty(), qPrintable(f.Russian()));

        // A refused value, said beside the box.
        f.C<QComboBox>("CBoxNoiseModel")->setCurrentIndex(int(TNoiseModel::Gauss));
        f.C<QLineEdit>("EdNoiseP2")->setText(QStringLiteral("-1"));
        QTest::mouseClick(f.C<QPushButton>("BtnAddNoise"), Qt::LeftButton);
        QVERIFY(!f.C<QLabel>("StTxtNoiseNote")->text().isEmpty());
        QVERIFY2(f.Russian().isEmpty(), qPrintable(f.Russian()));
        f.C<QLineEdit>("EdNoiseP2")->setText(QStringLiteral("x"));
        QTest::mouseClick(f.C<QPushButton>("BtnAddNoise"), Qt::LeftButton);
        QVERIFY2(f.Russian().isEmpty(), qPrintable(f.Russian()));

        // Every model's captions; then impulse noise and every filter explained on one pixel.
        for (int m = 0; m < kNoiseModelCount; ++m) {
            f.C<QComboBox>("CBoxNoiseModel")->setCurrentIndex(m);
            QTest::mouseClick(f.C<QPushButton>("BtnAddNoise"), Qt::LeftButton);
            QVERIFY(f.Settle());
            QVERIFY2(f.Russian().isEmpty(), qPrintable(QString::number(m) + f.Russian()));
        }
        auto* filter = f.C<QComboBox>("CBoxFilter");
        for (int k = 0; k < kRestorationKindCount; ++k) {
            filter->setCurrentIndex(k);
            if (k == int(TRestorationKind::Contraharmonic)) f.C<QDoubleSpinBox>("EdQ")->setValue(-1.5);
            QTest::mouseClick(f.C<QPushButton>("BtnApplyFilter"), Qt::LeftButton);
            QVERIFY(f.Settle());
            auto* noisy = f.C<TZoomImage>("ImgFragNoisy");
            // The flat patch's corner (the adaptive median grows there) and a ramp pixel.
            for (const QPoint at : {QPoint(1, 1), QPoint(30, 30)}) {
                QTest::mouseClick(noisy, Qt::LeftButton, {}, at * noisy->Zoom() + QPoint(1, 1));
                QVERIFY(!f.C<QTextEdit>("TxtWindow")->toPlainText().isEmpty());
                QVERIFY2(f.Russian().isEmpty(), qPrintable(QString::number(k) + f.Russian()));
            }
        }
        QVERIFY(f.C<QLabel>("StTxtVerdict")->text().contains(QStringLiteral("Best tried so far")));
        Shoot(f.Form.get(), "restoration-english.png");
        QVERIFY(f.Rep.Entries.empty());
    }

    void messageConstantsInEnglish() {
        TScopedLanguage english(QStringLiteral("en"));
        for (const char* text : {kMsgRestorationNoMainImage, kUndoNoise, kUndoRestoration}) {
            const QString shown = QCoreApplication::translate("lumivex::TFormRestoration", text);
            QVERIFY2(!HasCyrillic(shown), text);
        }
    }
};

QTEST_MAIN(TestRestorationEnglish)
#include "tst_RestorationEnglish.moc"
