#include "GistogramMain.h"

namespace lumivex {

TFormGistogram::TFormGistogram(TWorkspace& workspace, QWidget* parent) : QDialog(parent), ws_(workspace) {
    setObjectName(QStringLiteral("FormGistogram"));
    setWindowTitle(QString::fromUtf8("  Гистограммы"));
    resize(820, 646);
    setModal(true);
}

}  // namespace lumivex
