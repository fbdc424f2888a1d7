#pragma once
#include <QDialog>

#include "Workspace.h"

namespace lumivex {

// The filter database window. Its record list and editor come with the
// database work; until then it is created at start-up with its caption only,
// and no command shows it.
class TFormMicroBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormMicroBase(TWorkspace& workspace, QWidget* parent = nullptr);

private:
    TWorkspace& ws_;
};

}  // namespace lumivex
