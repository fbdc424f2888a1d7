#pragma once
// A colour picker offering the standard, extended and system colours. System
// colours are kept as special colour values and resolved when used, so they
// follow the current colour scheme.
#include <QComboBox>

#include "EngineMainData01.h"

namespace lumivex {

class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget* parent = nullptr);
    TColorValue Selected() const;
    // Selects the entry holding the colour value; false when there is none.
    bool Select(TColorValue value);
};

}  // namespace lumivex
