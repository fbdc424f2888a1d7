#include "EngineImportDlg01.h"

#include "TextImage.h"

namespace lumivex {

const char* const kImportCaption = QT_TRANSLATE_NOOP("lumivex::TImportTxtDialog", "Импорт из текстового файла");

TImportTxtDialog::TImportTxtDialog(TWorkspace& ws, QWidget* parent)
    : TTextImageDialog(ws, tr(kImportCaption),
                       tr("Текстовый файл, в котором есть только строки пикселей вида "
                          "B разделитель G разделитель R разделитель, где B, G, R — десятичные "
                          "значения от 0 до 255, можно импортировать как изображение."),
                       tr("ИМПОРТ"), QColor(0x80, 0x00, 0x00), parent) {
    setObjectName(QStringLiteral("ImportTxtDialog"));
}

void TImportTxtDialog::DoImport(TImgTabBGR& tab) {
    QString name;
    if (!AskFile(false, name)) return;
    TxtFileToImgTab(tab, Separator(), name, &progress_);
}

void ImportTxtToSrc(TWorkspace& ws, TImportTxtDialog& dialog) {
    dialog.exec();
    if (ws.ShowResult) ws.ShowResult(kSlotMain);
}

}  // namespace lumivex
