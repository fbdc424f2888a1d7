#include "ResizeSizes.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "EngineImgService01.h"
#include "EngineMainData01.h"

namespace lumivex {

namespace {

QChar DecimalSeparator() {
    const QString sep = QLocale::system().decimalPoint();
    return sep.isEmpty() ? QLatin1Char('.') : sep.at(0);
}

}  // namespace

long long PercentOfSide(long double percent, int side) {
    return (long long)std::floor(side * percent / 100 + 0.5L);
}

long long KeptSide(long long given, int side, int other) {
    if (side <= 0) return 1;
    // Given up to kMaxTypedSide times a side up to 65,536 stays far within 63 bits.
    return std::max(1LL, (2 * given * other + side) / (2LL * side));
}

std::optional<long long> TypedSide(const QString& text, TSizeUnit unit, int side) {
    const QString trimmed = TrimBlanks(text);
    if (trimmed.isEmpty()) return std::nullopt;
    long double value = 0;
    if (unit == TSizeUnit::Pixels) {
        // Whole pixels only; the number readers take "12.0" and "1e3", a size box does not.
        for (const QChar c : trimmed)
            if (!c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char('+')) return std::nullopt;
    }
    // A point reads as a decimal separator too: the program's own texts write one.
    if (!ParseReal(trimmed, DecimalSeparator(), value) && !ParseReal(trimmed, QLatin1Char('.'), value))
        return std::nullopt;
    constexpr long double kBeyond = kMaxTypedSide + 1;
    value = std::clamp<long double>(value, -kBeyond, kBeyond);
    if (unit == TSizeUnit::Pixels) return (long long)value;
    return std::clamp<long long>(PercentOfSide(value, side), -kMaxTypedSide - 1, kMaxTypedSide + 1);
}

QString SideText(long long pixels, TSizeUnit unit, int side) {
    if (unit == TSizeUnit::Pixels || side <= 0) return QString::number(pixels);
    const long double percent = 100.0L * pixels / side;
    QString text;
    for (int digits = 0; digits <= 6; ++digits) {
        text = QString::number(double(percent), 'f', digits);
        if (TypedSide(text, unit, side) == pixels) break;
    }
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text.replace(QLatin1Char('.'), DecimalSeparator());
}

}  // namespace lumivex
