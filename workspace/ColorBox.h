#pragma once
// A colour picker offering the standard, extended and system colours. System
// colours are kept as special colour values and resolved when used, so they
// follow the current colour scheme.
#include <QComboBox>

#include "EngineImgService02.h"
#include "EngineMainData01.h"

namespace lumivex {

// The palette colour a system colour value names; invalid when the value is not a
// known system colour.
QColor ResolveSystemColor(TColorValue color);
// A system colour value as the plain value of its palette colour now; other values
// stay as they are.
TColorValue ResolveColorValue(TColorValue color);

class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget* parent = nullptr);
    TColorValue Selected() const;
    // Selects the entry holding the colour value; false when there is none.
    bool Select(TColorValue value);
};

}  // namespace lumivex
