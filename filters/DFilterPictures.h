#pragma once
// The small pictures of the filter window, drawn in code so that no image files
// travel with the program.
#include <QIcon>
#include <QPixmap>

namespace lumivex::pictures {

QIcon FilterBase();      // a database cylinder
QIcon SharpenPreset();   // a peaked profile
QIcon SmoothPreset();    // a bell-shaped profile
QIcon RunOnFragment();   // a small framed picture with an arrow
QIcon RunOnImage();      // a whole picture with an arrow
QIcon SliderMode();      // two sliders
QIcon ManualMode();      // a grid with a pencil
QPixmap Brightness();    // a sun
QPixmap Focus();         // a sight

}  // namespace lumivex::pictures
