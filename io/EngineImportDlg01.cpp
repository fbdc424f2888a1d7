#include "EngineImportDlg01.h"

#include "FileError.h"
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
    imported_ = false;
    QString name;
    if (!AskFile(false, name)) return;
    // Read aside: a file that gives no picture leaves the table, and so the picture, as it was.
    TImgTabBGR read;
    TxtFileToImgTab(read, Separator(), name, &progress_);
    if (read.empty()) return;  // a file without lines brings nothing
    if (const QString refusal = TextTableRefusal(read); !refusal.isEmpty()) throw TFileError(refusal);
    tab = std::move(read);
    imported_ = true;
}

bool ImportTxtToSrc(TWorkspace& ws, TImportTxtDialog& dialog) {
    const bool imported = dialog.exec() == QDialog::Accepted && dialog.Imported();
    if (ws.ShowResult) ws.ShowResult(kSlotMain);
    return imported;
}

}  // namespace lumivex
