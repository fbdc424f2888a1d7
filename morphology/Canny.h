#pragma once
// Canny's edge detector in exact integers, stage by stage, so that each stage can be
// shown on its own: the gradient, the non-maximum suppression, the two thresholds and
// the edges joined by hysteresis. Changing the thresholds redoes only the last two.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Edges.h"

namespace lumivex {

constexpr int kCannyMaxThreshold = 100000;  // HIGH^2 needs 64 bits
constexpr int kCannyDefaultLow = 50;
constexpr int kCannyDefaultHigh = 150;

enum class TCannyStage { Gradient, Nms, Thresholds, Edges };
struct TCannyStageName {
    const char* Name;
    TCannyStage Stage;
};
inline constexpr TCannyStageName kCannyStages[] = {{"gradient", TCannyStage::Gradient},
                                                   {"nms", TCannyStage::Nms},
                                                   {"thresholds", TCannyStage::Thresholds},
                                                   {"edges", TCannyStage::Edges}};
std::optional<TCannyStage> CannyStageByName(std::string_view name);

// The line a pixel is compared along: across its row, down its column, or a diagonal,
// falling to the right when gx and gy have the same sign.
enum class TCannyDirection : uint8_t { Across, Down, DiagonalSame, DiagonalOpposite };
// With a = |gx|, b = |gy|: across when (a + b)^2 < 2 a^2, down when b > a and
// (b - a)^2 > 2 a^2, otherwise diagonal: the nearest of the four to the gradient
// (tan 22.5 = sqrt 2 - 1), without a root.
TCannyDirection CannyDirectionOf(int gx, int gy);
// The neighbour before and after a pixel along a direction, as offsets.
struct TCannyNeighbours {
    int BeforeX, BeforeY, AfterX, AfterY;
};
TCannyNeighbours CannyNeighboursOf(TCannyDirection d);

// The classes of the thresholds stage, as its picture shows them.
constexpr uint8_t kCannyStrong = 255;
constexpr uint8_t kCannyWeak = 128;

struct TCannyStages {
    bool Smooth = false;
    TGreyPlane P;                           // Y, or Y smoothed by the 5 x 5 kernel
    std::vector<int32_t> M2;                // gx^2 + gy^2 of the Sobel gradient of P
    std::vector<TCannyDirection> Direction;
    std::vector<uint8_t> Kept;              // 1 where non-maximum suppression keeps
    std::vector<uint8_t> Class;             // kCannyStrong, kCannyWeak or 0
    std::vector<uint8_t> Edges;             // 255 on an edge
    int Low = 0, High = 0;
};

// P: Y (raw), or for smooth (the sum of k Y over the 5 x 5 neighbourhood + 79) / 159
// with k = 2 4 5 4 2 / 4 9 12 9 4 / 5 12 15 12 5 / 4 9 12 9 4 / 2 4 5 4 2, the nearest
// pixel taken outside; then M2 and the direction of each pixel. False for a table
// that is not a picture.
bool CannyGradient(const TImgTabBGR& src, bool smooth, TCannyStages& st);
// Sobel of P at one pixel (for showing a pixel's numbers).
void CannyGradientAt(const TCannyStages& st, int x, int y, int& gx, int& gy);
// Kept: M2 > M2(before) and M2 >= M2(after); never on the outermost rows and columns.
void CannySuppress(TCannyStages& st);
// Strong: kept and M2 >= HIGH^2; weak: kept, not strong, M2 >= LOW^2. Then the edges:
// the strong pixels and every weak one joined to a strong one through weak or strong
// pixels, 8-connected. False, and nothing changed, unless 0 <= LOW <= HIGH <=
// kCannyMaxThreshold.
bool CannyThresholds(TCannyStages& st, int low, int high);
// The stage's picture: gradient min(255, isqrt(M2)); nms the same where kept, else 0;
// thresholds 255 strong, 128 weak, else 0; edges 255 on the edges, else 0.
void CannyStagePlane(const TCannyStages& st, TCannyStage stage, TGreyPlane& out);

}  // namespace lumivex
