/*
 * Holds the histogram window's translatable texts and two small helpers its parts share. The
 * strings are marked with QT_TRANSLATE_NOOP in the lumivex::TFormGistogram context, and
 * GistogramText translates them in that same context when shown. The context names must therefore
 * match for a translation to be found. PointsReport builds the lines that list a function's
 * points, and FixControlSize pins a widget to one size.
 */
#include "GistogramShared.h"

#include <QCoreApplication>
#include <QWidget>

namespace lumivex {

const char* const kTitleNewFunction = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Новая функция преобразования");
const char* const kTitleSaved = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Выполнено временное сохранение");
const char* const kTitleLoaded = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Загружено временное сохранение");
const char* const kTitleInverted = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Точки инвертированы по Y");
const char* const kTitlePointAdded = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Добавлена новая точка");
const char* const kTitlePointDeleted = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Одна из точек удалена");
const char* const kTitlePointMoved = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Выбранная точка сдвинута");
const char* const kForecastNone =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Основное изображение пусто: прогноза нет.");
const char* const kForecastPreparing =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Основное изображение готовится к прогнозу…");
const char* const kForecastShown =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Серым — основное изображение, цветом — результат функции.");
const char* const kTitleEqualize = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Эквализация гистограммы яркости Y");
const char* const kTitleMatch =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Приведение гистограммы яркости Y к финишному изображению");
const char* const kTitleOtsu = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Порог Оцу по яркости Y : ");
const char* const kTitleStretch =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Растяжение контраста, отсечено с каждого края % : ");
// The names of the eight statistics, in the order count, minimum, maximum, mean, variance,
// standard deviation, median and mode. Code indexing this array depends on that order.
const char* const kStatRowNames[8] = {QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Число точек"),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Минимум"),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Максимум"),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Среднее"),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Дисперсия"),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Ср. кв. откл."),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Медиана"),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Мода")};

QString GistogramText(const char* source) { return QCoreApplication::translate("lumivex::TFormGistogram", source); }

QStringList PointsReport(const TPointArray& points) {
    QStringList lines;
    // These texts are marked inline, so the translation tools still collect them although they are
    // not in the shared constants.
    lines << GistogramText(QT_TRANSLATE_NOOP("lumivex::TFormGistogram", " Число точек : ")) +
                 QString::number(points.size());
    lines << GistogramText(QT_TRANSLATE_NOOP("lumivex::TFormGistogram", " Список точек в координатах яркости :"));
    for (const TPoint& p : points)
        lines << QStringLiteral(" X = %1\t Y = %2").arg(p.X).arg(p.Y);
    return lines;
}

void FixControlSize(QWidget* control, int w, int h) {
    // Equal minimum and maximum keep layouts from stretching or shrinking the control, and resize
    // applies the size at once.
    control->setMinimumSize(w, h);
    control->setMaximumSize(w, h);
    control->resize(w, h);
}

}  // namespace lumivex
