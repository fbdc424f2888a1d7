// System colours as backgrounds: resolved through the running application's palette.
#include <QApplication>
#include <QtTest>

#include "EngineImgService02.h"

using namespace lumivex;

class TestSystemColor : public QObject {
    Q_OBJECT

private slots:
    void grayTextFollowsThePalette() {
        QPalette pal = QApplication::palette();
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(1, 2, 3));
        pal.setColor(QPalette::Active, QPalette::Base, QColor(200, 100, 50));
        QApplication::setPalette(pal);
        uint8_t b[3];
        ColorToPixelBGR(kColorGrayText, b);
        QCOMPARE((QList<int>{b[0], b[1], b[2]}), (QList<int>{3, 2, 1}));
        ColorToPixelBGR(SystemColorValue(QPalette::Active, QPalette::Base), b);
        QCOMPARE((QList<int>{b[0], b[1], b[2]}), (QList<int>{50, 100, 200}));

        // The turn's background is the palette colour as well.
        const TImgTabBGR src(5, std::vector<uint8_t>(15, 255));
        TImgTabBGR dst;
        RotateForTabBGR(src, 0, 0, 45, kColorGrayText, dst, nullptr, nullptr);
        QCOMPARE((QList<int>{dst[4][12], dst[4][13], dst[4][14]}), (QList<int>{3, 2, 1}));  // fetches row 5.66

        // A plain colour ignores the palette entirely.
        ColorToPixelBGR(0x00030201, b);
        QCOMPARE((QList<int>{b[0], b[1], b[2]}), (QList<int>{3, 2, 1}));
    }

    void unknownSpecialValuesAreMidGrey() {
        uint8_t b[3];
        for (TColorValue v : {TColorValue(0xFF0000FF), TColorValue(0xFF00FF00), TColorValue(0x1FFFFFFF),
                              TColorValue(0x80000011)}) {
            ColorToPixelBGR(v, b);
            QCOMPARE((QList<int>{b[0], b[1], b[2]}), (QList<int>{127, 127, 127}));
        }
    }
};

QTEST_MAIN(TestSystemColor)
#include "tst_systemcolor.moc"
