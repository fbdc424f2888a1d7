#pragma once
// The text import dialog: reads a text image file into the main image's table.
#include "TextImageDialog.h"

namespace lumivex {

extern const char* const kImportCaption;  // "Импорт из текстового файла"

class TImportTxtDialog : public TTextImageDialog {
    Q_OBJECT
public:
    // OK fills ws.SrcImgTab; asks for the file through ws.Dialogs and shows
    // failures through ws.Reporter, both taken when the step runs.
    explicit TImportTxtDialog(TWorkspace& ws, QWidget* parent = nullptr);

    // Asks for the file and reads it into Tab with the chosen separator. Throws
    // TFileError when the file cannot be read or is refused; Tab is then unchanged.
    void DoImport(TImgTabBGR& tab);

protected:
    void RunStep() override { DoImport(ws_.SrcImgTab); }
};

// The main window's "Импорт из  *.TXT файлов" between its ClearStatus() and its
// MarkUnnamed(ImageMain): shows the dialog modally and then, whatever the outcome,
// hands ws.SrcImgTab to the main window to be shown.
void ImportTxtToSrc(TWorkspace& ws, TImportTxtDialog& dialog);

}  // namespace lumivex
