#pragma once
// What the histogram window's pages share. The window's messages that its pages show
// (the titles of the curve report, the forecast notes, the statistics table's rows)
// belong to the window's translation context "lumivex::TFormGistogram" whichever page
// shows them; GistogramText translates them there.
#include <QString>
#include <QStringList>

#include "PointEditorModel.h"

class QWidget;

namespace lumivex {

extern const char* const kTitleNewFunction;     // "Новая функция преобразования"
extern const char* const kTitleSaved;           // "Выполнено временное сохранение"
extern const char* const kTitleLoaded;          // "Загружено временное сохранение"
extern const char* const kTitleInverted;        // "Точки инвертированы по Y"
extern const char* const kTitlePointAdded;      // "Добавлена новая точка"
extern const char* const kTitlePointDeleted;    // "Одна из точек удалена"
extern const char* const kTitlePointMoved;      // "Выбранная точка сдвинута"
extern const char* const kForecastNone;         // the note when the main image gives no forecast
extern const char* const kForecastPreparing;    // the note while the main image is being sorted for it
extern const char* const kForecastShown;        // the note under a forecast
extern const char* const kTitleEqualize;        // the report's title after each statistical method
extern const char* const kTitleMatch;
extern const char* const kTitleOtsu;            // followed by the threshold
extern const char* const kTitleStretch;         // followed by the percentage
// The rows of the statistics table, in the order of the CLI's stats line.
extern const char* const kStatRowNames[8];

// One of the texts above in the language shown.
QString GistogramText(const char* source);

// The point report: " Число точек : " N, " Список точек в координатах яркости :", then
// " X = " X, a tab, " Y = " Y for each point.
QStringList PointsReport(const TPointArray& points);

// Holds a control at exactly this size whatever its layout asks, its size policy as it was.
void FixControlSize(QWidget* control, int w, int h);

}  // namespace lumivex
