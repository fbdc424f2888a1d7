#pragma once
// The 7 x 7 filter kernel: clearing, the identity kernel, the sum, and the range in
// which the engine's integer products are exact.
#include <QString>
#include <cstdint>
#include <optional>

#include "Tables.h"

namespace lumivex {

class IReporter;

constexpr int kKernelSize = 7;
constexpr int kKernelCentre = 3;

// A coefficient times the brightest channel value (255) must stay a signed 32-bit
// integer; 49 such products then sum exactly in 64 bits and in a double.
constexpr int32_t kMaxKernelCoef = INT32_MAX / 255;  // 8421504

// Russian source texts of the translation context "KernelMatrix"; KernelText shows
// one in the program's language.
extern const char* const kMsgNotNatural;  // " Не является натуральным числом."
extern const char* const kMsgScaleBelowOne;
extern const char* const kMsgCoefTooLarge;
extern const char* const kMsgKernelTooLarge;
QString KernelText(const char* message);

// Reads a typed filter scale: a whole number (trimmed, empty counting as 0) of at
// least 1. A refused text is warned about through rep and gives nothing; the caller
// shows the old scale again.
std::optional<int32_t> ReadTypedScale(const QString& text, IReporter* rep);

void ClearKernel(TKernelMatrix& kernel);

// A single centre coefficient (1 when the given value is 0 or less) and that value
// as the scale.
void MakeIdentityKernel(TKernelMatrix& kernel, int32_t& scale, int32_t centre);

// The sum of the 49 coefficients, exact whatever they are.
int64_t WideKernelSum(const TKernelMatrix& kernel);
// The same sum; empty when it leaves the signed 32-bit range.
std::optional<int32_t> KernelSum(const TKernelMatrix& kernel);

inline bool CoefInRange(int64_t value) { return value >= -kMaxKernelCoef && value <= kMaxKernelCoef; }

// Every coefficient within kMaxKernelCoef (which also keeps the sum in 32 bits).
bool KernelInRange(const TKernelMatrix& kernel);

}  // namespace lumivex
