#pragma once
#include <QDialog>

namespace lumivex {

// The About box: a fixed window with the program's name, purpose and makers.
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);
};

}  // namespace lumivex
