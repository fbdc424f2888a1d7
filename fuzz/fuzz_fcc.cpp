// Function file reader: a .fcc file's bytes, read as the histogram window reads them
// and handed to the point editor.
#include "FuzzSupport.h"
#include "GistogramService01.h"
#include "PointEditorModel.h"

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Files beyond the size limit are refused before the reader sees them.
    if (qint64(size) > kMaxFunctionFileBytes) return 0;
    const QByteArray bytes = fuzz::Bytes(data, size);
    TFunctionFileReader reader;
    const bool clean = reader.ReadBytes(bytes);
    if (reader.Lines.size() != SplitFunctionLines(bytes).size()) fuzz::Finding();
    if (clean && (reader.XErrors != 0 || reader.YErrors != 0)) fuzz::Finding();
    if (reader.ErrorText().isEmpty()) fuzz::Finding();
    const TPointArray points = reader.ValidPoints();
    for (const TPoint& p : points)
        if (p.X < 0 || p.X > 255 || p.Y < 0 || p.Y > 255) fuzz::Finding();
    // The points written out read back the same.
    TFunctionFileReader again;
    again.ReadBytes(FunctionFileBytes(points));
    if (again.ValidPoints() != points) fuzz::Finding();
    TPointEditorModel editor(kPointEditorSide, kPointEditorSide / 2);
    editor.SetPoints(points);
    const TPointArray shown = editor.GetPoints();
    if (points.size() >= 2 && shown.size() > points.size()) fuzz::Finding();
    return 0;
}
