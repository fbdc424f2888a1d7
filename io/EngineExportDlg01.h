#pragma once
// The text export dialog: writes the main image's table to a text image file.
#include "TextImageDialog.h"

namespace lumivex {

extern const char* const kExportCaption;  // "Экспорт изображения в txt - файл"

class TExportTxtDialog : public TTextImageDialog {
    Q_OBJECT
public:
    // Reads ws.SrcImgTab; asks for the file through ws.Dialogs and shows
    // failures through ws.Reporter, both taken when the step runs.
    explicit TExportTxtDialog(TWorkspace& ws, QWidget* parent = nullptr);

    // Asks for the name (".txt" is added unless it ends so in any case) and
    // writes the file with the chosen separator; an existing file is replaced.
    // Throws TFileError when the file cannot be written.
    void DoExport();

protected:
    void RunStep() override { DoExport(); }
};

// The main window's "Экспорт в *.TXT файл": shows the dialog modally.
void ExportTxtFromSrc(TExportTxtDialog& dialog);

}  // namespace lumivex
