#pragma once
#include <QDialog>

#include "Workspace.h"

namespace lumivex {

// The histogram window. Its charts and function editor come with the histogram
// work; until then it is created at start-up with its caption and size only,
// and no command shows it.
class TFormGistogram : public QDialog {
    Q_OBJECT
public:
    explicit TFormGistogram(TWorkspace& workspace, QWidget* parent = nullptr);

private:
    TWorkspace& ws_;
};

}  // namespace lumivex
