// System colours as backgrounds: the window resolves them through the running
// application's palette; the routines only ever see plain values.
#include <QApplication>
#include <QtTest>

#include "Bitmaps.h"
#include "ColorBox.h"
#include "EngineImgService02.h"

using namespace lumivex;

namespace {
QList<int> Bytes(TColorValue value) {
    uint8_t b[3];
    ColorToPixelBGR(value, b);
    return {b[0], b[1], b[2]};
}
}  // namespace

class TestSystemColor : public QObject {
    Q_OBJECT

private slots:
    void systemColoursFollowThePalette() {
        QPalette pal = QApplication::palette();
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(1, 2, 3));
        pal.setColor(QPalette::Active, QPalette::Base, QColor(200, 100, 50));
        QApplication::setPalette(pal);
        QCOMPARE(Bytes(ResolveColorValue(kColorGrayText)), (QList<int>{3, 2, 1}));
        QCOMPARE(Bytes(ResolveColorValue(SystemColorValue(QPalette::Active, QPalette::Base))), (QList<int>{50, 100, 200}));
        // A plain colour stays as it is.
        QCOMPARE(ResolveColorValue(0x00030201), TColorValue(0x00030201));

        // The box offers grey text at start; resolved, it is the turn's background.
        TColorBox box;
        QCOMPARE(box.Selected(), kColorGrayText);
        const TImgTabBGR src(5, std::vector<uint8_t>(15, 255));
        TImgTabBGR dst;
        RotateForTabBGR(src, 0, 0, 45, ResolveColorValue(box.Selected()), dst, nullptr, nullptr);
        QCOMPARE((QList<int>{dst[4][12], dst[4][13], dst[4][14]}), (QList<int>{3, 2, 1}));  // fetches row 5.66
    }

    void theRoutinesNeverReadThePalette() {
        // An unresolved special value is mid grey whatever the palette says.
        QPalette pal = QApplication::palette();
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(1, 2, 3));
        QApplication::setPalette(pal);
        QCOMPARE(Bytes(kColorGrayText), (QList<int>{127, 127, 127}));
        for (TColorValue v : {TColorValue(0xFF0000FF), TColorValue(0xFF00FF00), TColorValue(0x1FFFFFFF),
                              TColorValue(0x80000011)}) {
            QCOMPARE(ResolveColorValue(v), v);  // not a known system colour
            QCOMPARE(Bytes(v), (QList<int>{127, 127, 127}));
        }
    }
};

QTEST_MAIN(TestSystemColor)
#include "tst_systemcolor.moc"
