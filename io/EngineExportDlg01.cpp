#include "EngineExportDlg01.h"

#include <QFileInfo>

#include "TextImage.h"

namespace lumivex {

const char* const kExportCaption = QT_TRANSLATE_NOOP("lumivex::TExportTxtDialog", "Экспорт изображения в txt - файл");

TExportTxtDialog::TExportTxtDialog(TWorkspace& ws, QWidget* parent)
    : TTextImageDialog(ws, tr(kExportCaption),
                       tr("Каждая строка текстового файла соответствует строке изображения, "
                          "а каждый пиксель кодируется тремя десятичными значениями в виде "
                          "B разделитель G разделитель R разделитель. Такой файл можно потом "
                          "импортировать как изображение."),
                       tr("ЭКСПОРТ"), QColor(0x00, 0x00, 0x80), parent) {
    setObjectName(QStringLiteral("ExportTxtDialog"));
}

void TExportTxtDialog::DoExport() {
    QString name;
    if (!AskFile(true, name)) return;
    if (QFileInfo(name).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) != 0) name += QStringLiteral(".txt");
    ImgTabToTxtFile(ws_.SrcImgTab, Separator(), name, &progress_);
}

void ExportTxtFromSrc(TExportTxtDialog& dialog) { dialog.exec(); }

}  // namespace lumivex
