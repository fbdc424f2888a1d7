#pragma once
// Erosion, dilation and the operations made of them, on each channel of a picture.
// In an erosion a position outside the picture counts as 255, in a dilation as 0: the
// value that never wins, so the element is simply cut at the picture's edge.
#include <optional>
#include <string_view>

#include "StructElement.h"
#include "Tables.h"

namespace lumivex {

enum class TMorphOp { Erode, Dilate, Open, Close, Gradient, TopHat, BlackHat, Boundary };

// The operations by the names the command line and the window use.
struct TMorphOpName {
    const char* Name;
    TMorphOp Op;
};
inline constexpr TMorphOpName kMorphOps[] = {
    {"erode", TMorphOp::Erode},       {"dilate", TMorphOp::Dilate},     {"open", TMorphOp::Open},
    {"close", TMorphOp::Close},       {"gradient", TMorphOp::Gradient}, {"tophat", TMorphOp::TopHat},
    {"blackhat", TMorphOp::BlackHat}, {"boundary", TMorphOp::Boundary},
};
std::optional<TMorphOp> MorphOpByName(std::string_view name);

// A table the routines below take: at least one row, every row the same whole
// number of pixels (at least one).
bool IsPictureTable(const TImgTabBGR& table);

// out(x, y) = the minimum over the element of in(x + dx, y + dy). The cost per pixel
// does not grow with a full rectangle's size (van Herk / Gil-Werman along both axes);
// any other element is cut into runs along its rows, each run a lookup in a table of
// row minima of its length. False, Dst untouched, for a table that is not a picture
// or an element that is not valid.
bool ErodeTab(const TImgTabBGR& src, const TStructElement& se, TImgTabBGR& dst);
// out(x, y) = the maximum over the element of in(x - dx, y - dy): the element reflected,
// which matters for an element that is not symmetric about its origin.
bool DilateTab(const TImgTabBGR& src, const TStructElement& se, TImgTabBGR& dst);

// open = dilate(erode), close = erode(dilate), gradient = dilate - erode, tophat =
// in - open, blackhat = close - in, boundary = in - erode; each difference per channel,
// one below 0 written as 0.
bool MorphTab(TMorphOp op, const TStructElement& se, const TImgTabBGR& src, TImgTabBGR& dst);

// One output pixel of one channel, for showing the element laid over its
// neighbourhood: the value taken and the offset of the element (the first from the
// top, then from the left) where it was found; At false when every cell of the
// element lies outside the picture and the value is the outside one. For a dilation
// the offset is the element's own (dx, dy), the value read at (x - dx, y - dy).
struct TMorphPixel {
    int Value = 0;
    int Dx = 0, Dy = 0;
    bool At = false;
};
TMorphPixel ErodePixel(const TImgTabBGR& src, const TStructElement& se, int x, int y, int channel);
TMorphPixel DilatePixel(const TImgTabBGR& src, const TStructElement& se, int x, int y, int channel);

// Below this width a full rectangle's row minima are built by doubling (log2 W passes,
// each vectorised) rather than by the van Herk blocks, whose loop is serial per channel.
// Exposed so that the tests cover both paths on small elements.
extern int gMorphDoublingMaxWidth;

}  // namespace lumivex
