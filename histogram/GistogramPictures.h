#pragma once
// The glyphs of the histogram window's tabs and tool bar, drawn in code so that no
// image files travel with the program.
#include <QIcon>

namespace lumivex::gistpictures {

QIcon Histogram();      // bars of different heights
QIcon Curve();          // a rising curve on axes
QIcon NewFunction();    // the diagonal on axes
QIcon TemporarySave();  // an arrow into a box
QIcon TemporaryLoad();  // an arrow out of a box
QIcon Negation();       // a circle half dark, half light
QIcon LoadFromFile();   // an open folder
QIcon SaveToFile();     // a disk
QIcon Apply();          // a green run arrow

}  // namespace lumivex::gistpictures
