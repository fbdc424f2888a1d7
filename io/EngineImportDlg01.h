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
    // TFileError when the file cannot be read or is refused (also when its rows
    // make no picture); Tab is then unchanged.
    void DoImport(TImgTabBGR& tab);
    // Whether the last run of the step read a file into the table.
    bool Imported() const { return imported_; }

protected:
    void RunStep() override { DoImport(ws_.SrcImgTab); }

private:
    bool imported_ = false;
};

// The main window's "Импорт из  *.TXT файлов" after its ClearStatus(): shows the
// dialog modally and then, whatever the outcome, hands ws.SrcImgTab to the main
// window to be shown. True when a file was read into it: only then is the main
// image a new, unnamed picture.
bool ImportTxtToSrc(TWorkspace& ws, TImportTxtDialog& dialog);

}  // namespace lumivex
