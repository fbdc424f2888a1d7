#include "ColorBox.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include "Bitmaps.h"
#include "EngineImgService02.h"

namespace lumivex {

namespace {

struct Entry {
    const char* name;
    TColorValue value;
};

QIcon Swatch(const QColor& color) {
    QPixmap pix(16, 12);
    pix.fill(color);
    QPainter p(&pix);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 15, 11);
    return QIcon(pix);
}

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
    static const Entry standard[] = {
        {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000},   {"clPurple", 0x800080}, {"clTeal", 0x808000},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},    {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
        // extended
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    };
    const struct {
        const char* name;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    } system[] = {
        {"clWindow", QPalette::Active, QPalette::Base},
        {"clWindowText", QPalette::Active, QPalette::Text},
        {"clBtnFace", QPalette::Active, QPalette::Button},
        {"clBtnText", QPalette::Active, QPalette::ButtonText},
        {"clBtnHighlight", QPalette::Active, QPalette::Light},
        {"clBtnShadow", QPalette::Active, QPalette::Dark},
        {"cl3DDkShadow", QPalette::Active, QPalette::Shadow},
        {"clHighlight", QPalette::Active, QPalette::Highlight},
        {"clHighlightText", QPalette::Active, QPalette::HighlightedText},
        {"clGrayText", QPalette::Disabled, QPalette::Text},
        {"clInfoBk", QPalette::Active, QPalette::ToolTipBase},
        {"clInfoText", QPalette::Active, QPalette::ToolTipText},
        {"clMenu", QPalette::Active, QPalette::Window},
        {"clMenuText", QPalette::Active, QPalette::WindowText},
    };
    for (const auto& e : standard) {
        uint8_t bgr[3];
        ColorToBGR(e.value, bgr);
        addItem(Swatch(QColor(bgr[2], bgr[1], bgr[0])), QString::fromLatin1(e.name), QVariant::fromValue<uint>(e.value));
    }
    for (const auto& s : system) {
        const TColorValue value = SystemColorValue(s.group, s.role);
        addItem(Swatch(ResolveSystemColor(value)), QString::fromLatin1(s.name), QVariant::fromValue<uint>(value));
    }
    Select(kColorGrayText);
}

QColor ResolveSystemColor(TColorValue color) {
    if ((color & 0xFF000000u) != kSystemColorFlag) return {};
    const unsigned group = (color >> 8) & 0xFF;
    const unsigned role = color & 0xFF;
    if (group >= QPalette::NColorGroups || role >= QPalette::NColorRoles || role == QPalette::NoRole) return {};
    return QGuiApplication::palette().color(QPalette::ColorGroup(group), QPalette::ColorRole(role));
}

TColorValue ResolveColorValue(TColorValue color) {
    const QColor resolved = ResolveSystemColor(color);
    return resolved.isValid() ? ColorValueFromQColor(resolved) : color;
}

TColorValue TColorBox::Selected() const { return currentData().toUInt(); }

bool TColorBox::Select(TColorValue value) {
    const int i = findData(QVariant::fromValue<uint>(value));
    if (i < 0) return false;
    setCurrentIndex(i);
    return true;
}

}  // namespace lumivex
