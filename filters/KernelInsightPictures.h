#pragma once
// The kernel's frequency response as pictures, for the filter window.
#include <QImage>

#include "KernelInsight.h"

namespace lumivex {

// The response drawn magnified (nearest neighbour), zero frequency at the centre.
QImage ResponsePicture(const TKernelInsight& insight, int magnify);

// The colour scale as a vertical bar, max at the top and 0 at the bottom.
QImage ResponseLegend(int width, int height);

}  // namespace lumivex
