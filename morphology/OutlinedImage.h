#pragma once
// A picture control with a rectangle of picture pixels outlined over it at any zoom:
// the fragment on the whole picture, the neighbourhood a pixel's result was read from.
#include <optional>

#include "ImageControl.h"

namespace lumivex {

class TOutlinedImage : public TImageControl {
    Q_OBJECT
public:
    using TImageControl::TImageControl;
    // Pixels, inclusive; none drawn for nullopt.
    void SetOutline(const std::optional<QRect>& pixels);
    const std::optional<QRect>& Outline() const { return outline_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QRect> outline_;
};

}  // namespace lumivex
