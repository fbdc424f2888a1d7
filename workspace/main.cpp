#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

#include "LumivexApp.h"
#include "MainLumivex.h"
#include "Threads.h"

int main(int argc, char** argv) {
    // The engine's thread count from LUMIVEX_THREADS now: a bad value is told on
    // stderr at start, and every processor is used instead.
    lumivex::ThreadCount();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    // The program speaks Russian, so do the toolkit's own dialogs and buttons.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // Pop-up hints are on for the whole application.
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    lumivex::TLumivexWindows windows;
    auto* form = windows.FormLumivex;
    // Centred on the desktop.
    if (QScreen* screen = form->screen()) form->move(screen->availableGeometry().center() - form->rect().center());
    form->show();
    return app.exec();
}
