#include "MbMain.h"

namespace lumivex {

TFormMicroBase::TFormMicroBase(TWorkspace& workspace, QWidget* parent) : QDialog(parent), ws_(workspace) {
    setObjectName(QStringLiteral("FormMicroBase"));
    setWindowTitle(QString::fromUtf8("  Микробаза фильтров для обработки изображений"));
    resize(780, 560);
    setModal(true);
}

}  // namespace lumivex
