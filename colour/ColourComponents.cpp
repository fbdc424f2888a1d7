/*
 * Turns the B, G and R bytes of each pixel into one colour component and writes that value into
 * all three channels, so the output is a grey picture. Component holds the formula for every
 * component, and each instantiation compiles only its own branch. ComponentRow applies one formula
 * along a row, and RowFor maps the runtime enum to that row function once. ComponentOf and
 * ComponentToTab both go through RowFor, so a single pixel and a whole picture get identical
 * bytes. S and H divide through a reciprocal table that is built once and shared by every row and
 * thread.
 */
#include "ColourComponents.h"

#include <QCoreApplication>
#include <algorithm>
#include <new>

#include "Brightness.h"
#include "TableGuards.h"
#include "Threads.h"

namespace lumivex {

const char* const kMsgColourBadTable =
    QT_TRANSLATE_NOOP("ColourLesson", "Изображение пусто или его строки разной длины.");
const char* const kMsgColourNoMemory =
    QT_TRANSLATE_NOOP("ColourLesson", "Не хватает памяти для изображения %1 x %2.");

namespace {

// floor(n / d) as a multiplication: M = floor(2^40 / d) + 1 overshoots n / d by less
// than n / 2^40 < 2^-21, while n / d stays at least 1 / d > 2^-11 below the next
// integer; so the floor is exact for every n < 2^19 and d <= 1530 (the largest
// dividend and divisor of S and H). A division per pixel costs several times more.
constexpr int kMaxDivisor = 6 * 255;
constexpr int kShift = 40;
// Built on the first call and never changed afterwards; the language initialises a function-local
// static only once, even when several threads arrive first together. Entry 0 stays zero and is
// never used, because S and H return before dividing when V or C is 0.
const std::array<uint64_t, kMaxDivisor + 1>& Reciprocals() {
    static const auto table = [] {
        std::array<uint64_t, kMaxDivisor + 1> t{};
        for (int d = 1; d <= kMaxDivisor; ++d) t[size_t(d)] = (uint64_t(1) << kShift) / uint64_t(d) + 1;
        return t;
    }();
    return table;
}

// Valid only for 1 <= d <= kMaxDivisor and n below 2^19, which S and H keep. For example, S of
// pure red has n = 130305 and d = 510, and this gives 255, the floor of 255.5.
inline uint32_t Div(uint32_t n, uint32_t d, const uint64_t* recip) {
    return uint32_t((uint64_t(n) * recip[d]) >> kShift);
}

// b, g and r arrive as 0..255, so every formula below fits easily in int.
template <TColourComponent C>
inline uint8_t Component(int b, int g, int r, const uint64_t* recip) {
    if constexpr (C == TColourComponent::R) return uint8_t(r);
    if constexpr (C == TColourComponent::G) return uint8_t(g);
    if constexpr (C == TColourComponent::B) return uint8_t(b);
    if constexpr (C == TColourComponent::Y) return uint8_t(BrightnessLevel(uint8_t(b), uint8_t(g), uint8_t(r)));
    if constexpr (C == TColourComponent::L) return uint8_t((299 * r + 587 * g + 114 * b + 500) / 1000);
    // The lowest Cb, for r = g = 255 and b = 0, is (500000 + 500000) div 1000000 = 1, so only the
    // upper end needs holding. Pure blue would reach 256000000 div 1000000 = 256 and is held to
    // 255.
    if constexpr (C == TColourComponent::Cb)
        return uint8_t(std::min(255, (128000000 - 168736 * r - 331264 * g + 500000 * b + 500000) / 1000000));
    if constexpr (C == TColourComponent::Cr)
        return uint8_t(std::min(255, (128000000 + 500000 * r - 418688 * g - 81312 * b + 500000) / 1000000));
    if constexpr (C == TColourComponent::V) return uint8_t(std::max(r, std::max(g, b)));
    if constexpr (C == TColourComponent::S) {
        const int v = std::max(r, std::max(g, b));
        const int c = v - std::min(r, std::min(g, b));
        // Example: r = 200, g = b = 100 gives V = 200 and C = 100, so (51000 + 200) div 400 = 128,
        // the half 127.5 rounded up.
        return v == 0 ? 0 : uint8_t(Div(uint32_t(510 * c + v), uint32_t(2 * v), recip));
    }
    if constexpr (C == TColourComponent::H) {
        const int v = std::max(r, std::max(g, b));
        const int c = v - std::min(r, std::min(g, b));
        if (c == 0) return 0;
        // h * 256 / 360 = num / (3 C), the sectors starting at 0, 256 C and 512 C;
        // a negative angle of the red sector gets its 360 degrees as 768 C.
        int num;
        // Because V == R is tested first, a pixel whose red and green tie at the maximum takes the
        // red sector with g - b >= 0. Example of the wrap: r = 255, g = 0, b = 1 gives num =
        // 195840 - 128 = 195712, then (391424 + 765) div 1530 = 256, which the uint8_t cast turns
        // into 0. Pure green gives 131325 div 1530 = 85.
        if (v == r) num = 128 * (g - b) + (g < b ? 768 * c : 0);
        else if (v == g) num = 256 * c + 128 * (b - r);
        else num = 512 * c + 128 * (r - g);
        // Nearest of num / (3 C): (2 num + 3 C) div (6 C); 256 wraps to 0.
        return uint8_t(Div(uint32_t(2 * num + 3 * c), uint32_t(6 * c), recip));
    }
}

template <TColourComponent C>
void ComponentRow(const uint8_t* src, uint8_t* dst, size_t pixels) {
    // The table pointer is fetched once per row, not once per pixel.
    const uint64_t* recip = Reciprocals().data();
    // Pixels are stored B, G, R, so src[0] is blue and src[2] is red, matching Component's (b, g,
    // r) parameter order.
    for (size_t i = 0; i < pixels; ++i, src += 3, dst += 3) {
        const uint8_t v = Component<C>(src[0], src[1], src[2], recip);
        dst[0] = dst[1] = dst[2] = v;
    }
}

using TComponentRow = void (*)(const uint8_t*, uint8_t*, size_t);

// The switch runs once per row or per pixel call, not inside the pixel loop.
TComponentRow RowFor(TColourComponent component) {
    switch (component) {
    case TColourComponent::R: return ComponentRow<TColourComponent::R>;
    case TColourComponent::G: return ComponentRow<TColourComponent::G>;
    case TColourComponent::B: return ComponentRow<TColourComponent::B>;
    case TColourComponent::Y: return ComponentRow<TColourComponent::Y>;
    case TColourComponent::L: return ComponentRow<TColourComponent::L>;
    case TColourComponent::Cb: return ComponentRow<TColourComponent::Cb>;
    case TColourComponent::Cr: return ComponentRow<TColourComponent::Cr>;
    case TColourComponent::V: return ComponentRow<TColourComponent::V>;
    case TColourComponent::S: return ComponentRow<TColourComponent::S>;
    case TColourComponent::H: return ComponentRow<TColourComponent::H>;
    }
    return nullptr;
}

}  // namespace

// Linear scan of the ten listed names with an exact, case-sensitive comparison, so "cb" does not
// match "CB".
std::optional<TColourComponent> ComponentByName(std::string_view name) {
    for (const TComponentName& c : kColourComponents)
        if (name == c.Name) return c.Component;
    return std::nullopt;
}

const char* ComponentName(TColourComponent component) {
    for (const TComponentName& c : kColourComponents)
        if (c.Component == component) return c.Name;
    return "";
}

uint8_t ComponentOf(TColourComponent component, uint8_t b, uint8_t g, uint8_t r) {
    const uint8_t src[3] = {b, g, r};
    uint8_t dst[3];
    // One pixel runs through the same row function that whole pictures use, so the readout matches
    // the grey picture byte for byte.
    RowFor(component)(src, dst, 1);
    return dst[0];
}

std::array<uint8_t, kColourComponents.size()> AllComponentsOf(uint8_t b, uint8_t g, uint8_t r) {
    std::array<uint8_t, kColourComponents.size()> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = ComponentOf(kColourComponents[i].Component, b, g, r);
    return all;
}

bool IsWholeRectangle(const TImgTabBGR& table) {
    // The first row sets the width in bytes, and that width must be a whole number of three-byte
    // pixels. Every other row must then have exactly the same length.
    if (table.empty() || table[0].empty() || table[0].size() % 3 != 0) return false;
    for (const auto& row : table)
        if (row.size() != table[0].size()) return false;
    return true;
}

bool ComponentToTab(const TImgTabBGR& src, TImgTabBGR& dst, TColourComponent component, IProgress* progress,
                    IReporter* reporter) {
    const TComponentRow row = RowFor(component);
    // An enum value with no row function takes the same warning path as a bad table.
    if (!row || !IsWholeRectangle(src)) {
        Warn(reporter, QCoreApplication::translate("ColourLesson", kMsgColourBadTable));
        return false;
    }
    StartBar(progress, int(src.size()));
    const size_t rowBytes = src[0].size();
    // The outer vector is sized before the workers start. Each worker then resizes and fills only
    // its own rows, so no row's storage moves while another worker writes.
    TImgTabBGR result(src.size());
    bool done = false;
    try {
        ParallelFor(
            src.size(), RowGrain(rowBytes, 2),
            [&](size_t begin, size_t end, int) {
                for (size_t r = begin; r < end; ++r) {
                    result[r].resize(rowBytes);
                    row(src[r].data(), result[r].data(), rowBytes / 3);
                }
            },
            BarSteps(progress));
        done = true;
    } catch (const std::bad_alloc&) {
        Warn(reporter, QCoreApplication::translate("ColourLesson", kMsgColourNoMemory)
                           .arg(TableWidth(src))
                           .arg(TableHeight(src)));
    }
    SetPos(progress, 0);
    // The swap hands the finished rows to dst without copying them; on failure dst keeps whatever
    // it held before.
    if (done) dst.swap(result);
    return done;
}

}  // namespace lumivex
