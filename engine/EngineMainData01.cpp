/*
 * Splits colour values into bitmap bytes, compares points, normalises and intersects rectangles,
 * and reads typed real numbers. TextToReal picks the system separator, ParseReal checks and
 * converts, and TypedTextRefusal words the warning.
 */
#include "EngineMainData01.h"

#include <QCoreApplication>
#include <QLocale>
#include <cerrno>
#include <clocale>
#include <cstdlib>

namespace lumivex {

const char* const kNotARealNumber = QT_TRANSLATE_NOOP("TypedText", " Не является действительным числом.");
const char* const kYourTextPrefix = QT_TRANSLATE_NOOP("TypedText", " Введенный Вами текст : ");
const char* const kMsgValueRestored =
    QT_TRANSLATE_NOOP("TypedText", " Прежнее значение будет восстановлено.");

// Red sits in the low byte, so the bytes come out reversed: 0x00332211 gives blue 0x33, green
// 0x22, red 0x11.
void ColorToBGR(TColorValue color, uint8_t bytes[3]) {
    bytes[0] = uint8_t((color >> 16) & 0xFF);
    bytes[1] = uint8_t((color >> 8) & 0xFF);
    bytes[2] = uint8_t(color & 0xFF);
}

bool EqualPoints(const TPoint& a, const TPoint& b) { return a.X == b.X && a.Y == b.Y; }

void PointsToRect(const TPoint& a, const TPoint& b, TRect& rect) {
    rect.Left = std::min(a.X, b.X);
    rect.Top = std::min(a.Y, b.Y);
    rect.Right = std::max(a.X, b.X);
    rect.Bottom = std::max(a.Y, b.Y);
}

bool RectIsEmpty(const TRect& rect) { return !(rect.Left < rect.Right && rect.Top < rect.Bottom); }

// Each side is pulled inward to the tighter of the two; a zero-width overlap, as {0,0,10,10} with
// {10,0,20,10}, yields a zeroed rectangle and false.
bool IntersectRects(TRect& result, const TRect& a, const TRect& b) {
    TRect r = a;
    if (b.Left > r.Left) r.Left = b.Left;
    if (b.Top > r.Top) r.Top = b.Top;
    if (b.Right < r.Right) r.Right = b.Right;
    if (b.Bottom < r.Bottom) r.Bottom = b.Bottom;
    if (RectIsEmpty(r)) {
        result = TRect{};
        return false;
    }
    result = r;
    return true;
}

bool ParseReal(const QString& text, QChar decimalSeparator, long double& value) {
    // Only a truly empty text reads as 0; blanks alone are refused after trimming.
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    QString s = text.trimmed();
    if (s.isEmpty()) return false;
    if (decimalSeparator != QLatin1Char('.')) {
        // With another separator a dot is refused rather than read, so "1.5" fails where "1,5"
        // passes.
        if (s.contains(QLatin1Char('.'))) return false;
        s.replace(decimalSeparator, QLatin1Char('.'));
    }
    // Only digits, dot, signs and exponent letters pass, keeping out inf, nan and hex forms
    // strtold would accept.
    for (QChar c : s) {
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+') ||
              c == QLatin1Char('e') || c == QLatin1Char('E')))
            return false;
    }
    const QByteArray bytes = s.toLatin1();
    // strtold follows LC_NUMERIC; parse in the C locale so '.' is always the separator.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    char* end = nullptr;
    errno = 0;
    const long double v = strtold_l(bytes.constData(), &end, cLocale);
    // Refused when nothing was read, characters remain or the number is out of range; value keeps
    // its old contents then.
    if (end == bytes.constData() || *end != '\0' || errno == ERANGE) return false;
    value = v;
    return true;
}

QString TypedTextRefusal(const QString& text, const QString& reason) {
    return QCoreApplication::translate("TypedText", kYourTextPrefix) + text + QStringLiteral("\r\n") + reason;
}

bool TextToReal(const QString& text, long double& value, IReporter* rep) {
    const QChar sep = QLocale::system().decimalPoint().isEmpty() ? QLatin1Char('.')
                                                                 : QLocale::system().decimalPoint().at(0);
    if (ParseReal(text, sep, value)) return true;
    Warn(rep, TypedTextRefusal(text, QCoreApplication::translate("TypedText", kNotARealNumber)));
    return false;
}

}  // namespace lumivex
