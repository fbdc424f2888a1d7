/*
 * Holds the kernel's messages and small helpers: reading a typed scale, clearing, the identity
 * kernel, the exact and the 32-bit sums, and the coefficient range check. Messages are stored
 * untranslated with QT_TRANSLATE_NOOP and translated only when shown, by KernelText, under the
 * context KernelMatrix.
 */
#include "KernelMatrix.h"

#include <QCoreApplication>
#include <limits>

#include "EngineImgService01.h"
#include "EngineMainData01.h"
#include "Reporter.h"

namespace lumivex {

const char* const kMsgNotNatural = QT_TRANSLATE_NOOP("KernelMatrix", " Не является натуральным числом.");
const char* const kMsgScaleBelowOne = QT_TRANSLATE_NOOP(
    "KernelMatrix", "Масштаб фильтра становится меньше единицы.\r\nПрежнее значение будет восстановлено.");
const char* const kMsgCoefTooLarge =
    QT_TRANSLATE_NOOP("KernelMatrix",
                      "Коэффициент фильтра не может быть по модулю больше 8421504:\r\n"
                      "его произведение на яркость 255 не поместится в 32-разрядное целое.\r\n"
                      "Прежнее значение будет восстановлено.");
const char* const kMsgKernelTooLarge =
    QT_TRANSLATE_NOOP("KernelMatrix",
                      "Коэффициенты цифрового фильтра по модулю больше 8421504:\r\n"
                      "такой фильтр нельзя применить.");

QString KernelText(const char* message) { return QCoreApplication::translate("KernelMatrix", message); }

std::optional<int32_t> ReadTypedScale(const QString& text, IReporter* rep) {
    int32_t value = 0;
    // A text that is not a whole number is refused with the shared restored-value message
    // appended; a whole number below 1, zero and negatives included, is refused with its own
    // message.
    if (!TextToInt(text, value)) {
        Warn(rep, TypedTextRefusal(text, KernelText(kMsgNotNatural) + QStringLiteral("\r\n") +
                                             QCoreApplication::translate("TypedText", kMsgValueRestored)));
        return std::nullopt;
    }
    if (value < 1) {
        Warn(rep, KernelText(kMsgScaleBelowOne));
        return std::nullopt;
    }
    return value;
}

void ClearKernel(TKernelMatrix& kernel) {
    for (auto& row : kernel) row.fill(0);
}

void MakeIdentityKernel(TKernelMatrix& kernel, int32_t& scale, int32_t centre) {
    ClearKernel(kernel);
    // A centre of 0 or less becomes 1, so the result is a single 1 with scale 1; the weighted sum
    // divided by the scale is then the centre pixel itself.
    if (centre <= 0) centre = 1;
    kernel[kKernelCentre][kKernelCentre] = centre;
    scale = centre;
}

int64_t WideKernelSum(const TKernelMatrix& kernel) {
    int64_t sum = 0;  // 49 values of 32 bits cannot overflow 64
    for (const auto& row : kernel)
        for (int32_t v : row) sum += v;
    return sum;
}

std::optional<int32_t> KernelSum(const TKernelMatrix& kernel) {
    const int64_t sum = WideKernelSum(kernel);
    // The range is tested on the 64-bit value before narrowing, so a sum too large for 32 bits
    // gives nothing instead of a wrapped value.
    if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return int32_t(sum);
}

bool KernelInRange(const TKernelMatrix& kernel) {
    for (const auto& row : kernel)
        for (int32_t v : row)
            if (!CoefInRange(v)) return false;
    return true;
}

}  // namespace lumivex
