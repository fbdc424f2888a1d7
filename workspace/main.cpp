#include <QApplication>
#include <QScreen>

#include "LumivexApp.h"
#include "MainLumivex.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    // Pop-up hints are on for the whole application.
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    lumivex::TLumivexWindows windows;
    auto* form = windows.FormLumivex;
    // Centred on the desktop.
    if (QScreen* screen = form->screen()) form->move(screen->availableGeometry().center() - form->rect().center());
    form->show();
    return app.exec();
}
