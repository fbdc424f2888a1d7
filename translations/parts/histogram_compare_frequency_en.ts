<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>FrequencyService</name>
    <message>
        <location filename="../../frequency/FrequencyService.cpp" line="+136"/>
        <source>FrequencyFilterTab : Изображение пусто или его строки разной длины.</source>
        <translation>FrequencyFilterTab : The image is empty or its rows differ in length.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>FrequencyFilterTab : Частота среза должна быть больше нуля, порядок от 1 до 10.</source>
        <translation>FrequencyFilterTab : The cut-off frequency must be above zero and the order from 1 to 10.</translation>
    </message>
</context>
<context>
    <name>FunctionFile</name>
    <message>
        <location filename="../../histogram/GistogramService01.cpp" line="+16"/>
        <source>Функция преобразования (*.fcc)</source>
        <translation>Function file (*.fcc)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>НЕ могу СОЗДАТЬ ДИРЕКТОРИЮ : для файлов *.fcc : <byte value="xd"/>
</source>
        <translation>CANNOT CREATE THE FOLDER : for *.fcc files : <byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Такой файл уже существует.<byte value="xd"/>
ПЕРЕЗАПИСАТЬ?</source>
        <translation>This file already exists.<byte value="xd"/>
OVERWRITE it?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Файл слишком велик для функции преобразования (больше 1 Мбайт).<byte value="xd"/>
ЗАГРУЗКА ФАЙЛА ОТМЕНЕНА<byte value="xd"/>
</source>
        <translation>The file is too large to be a function file (over 1 MB).<byte value="xd"/>
FILE LOADING CANCELLED<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>ПРИ ЗАГРУЗКЕ ФАЙЛА ОБНАРУЖЕНЫ ОШИБКИ :<byte value="xd"/>
</source>
        <translation>ERRORS FOUND WHILE LOADING THE FILE :<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибки входной яркости  - </source>
        <translation>Input brightness errors  - </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибки выходной яркости - </source>
        <translation>Output brightness errors - </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ЗАГРУЗКА ФАЙЛА ОТМЕНЕНА</source>
        <translation>FILE LOADING CANCELLED</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Файл не найден: %1</source>
        <translation>File not found: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Не могу открыть файл %1: %2</source>
        <translation>Cannot open the file %1: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ошибка чтения файла %1: %2</source>
        <translation>Error reading the file %1: %2</translation>
    </message>
</context>
<context>
    <name>Gistogram</name>
    <message>
        <location filename="../../histogram/GistogramMainData01.cpp" line="+14"/>
        <source>CalculateChanels : Не могу вычислить гистограмму.</source>
        <translation>CalculateChanels : Cannot compute the histogram.</translation>
    </message>
</context>
<context>
    <name>GistogramGenerators</name>
    <message>
        <location filename="../../histogram/GistogramGenerators.cpp" line="+11"/>
        <location line="+7"/>
        <source> Не выбрана</source>
        <translation> Not chosen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Ступенчатая</source>
        <translation> Step</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Решетчатая</source>
        <translation> Lattice</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Недопустимый вид порождающей функции</source>
        <translation>Invalid kind of generating function</translation>
    </message>
</context>
<context>
    <name>GistogramStatistics</name>
    <message>
        <location filename="../../histogram/GistogramStatistics.cpp" line="+14"/>
        <source>Статистика гистограммы : в изображении нет ни одной точки.</source>
        <translation>Histogram statistics : the image has no pixels.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Порог Оцу : в изображении только один уровень яркости, разделить его на два класса нельзя.</source>
        <translation>Otsu threshold : the image has only one brightness level, so it cannot be split into two classes.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Растяжение контраста : после отсечения краев гистограммы не остается диапазона яркостей.</source>
        <translation>Contrast stretch : no brightness range is left once the ends of the histogram are clipped.</translation>
    </message>
</context>
<context>
    <name>ImageCompare</name>
    <message>
        <location filename="../../compare/ImageCompare.cpp" line="+12"/>
        <source>Сравнение изображений : в изображении нет ни одной точки.</source>
        <translation>Image comparison : an image has no pixels.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сравнение изображений : размеры изображений различны.</source>
        <translation>Image comparison : the images differ in size.</translation>
    </message>
</context>
<context>
    <name>PointEditor</name>
    <message>
        <location filename="../../histogram/PointEditorModel.cpp" line="+12"/>
        <source>Пропуск точки X : </source>
        <translation>Point skipped, X : </translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Не является уровнем яркости (целым числом от 0 до 255).</source>
        <translation> Is not a brightness level (a whole number from 0 to 255).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> X концевой точки не меняется: функция задана от 0 до 255.</source>
        <translation> An end point&apos;s X does not change: the curve runs from 0 to 255.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Точка должна лежать правее предыдущей и левее следующей.</source>
        <translation> A point must lie right of the previous one and left of the next one.</translation>
    </message>
</context>
<context>
    <name>TQueue2L</name>
    <message>
        <location filename="../../histogram/Queue2L.cpp" line="+10"/>
        <source>TQueue2L.NewLE : Недостаточно памяти для нового элемента!</source>
        <translation>TQueue2L.NewLE : Not enough memory for a new element!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>TQueue2L.FreeLE : Немогу идетеифицировать элемент!</source>
        <translation>TQueue2L.FreeLE : Cannot identify the element!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>TQueue2L.FreeLE : Немогу освободить память элемента!</source>
        <translation>TQueue2L.FreeLE : Cannot free the element&apos;s memory!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>TQueue2L.FreeQueue : Немогу освободить fpCurr элемент очереди!</source>
        <translation>TQueue2L.FreeQueue : Cannot free the queue&apos;s fpCurr element!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TQueue2L.AddLE : Не могу получить память для элемента</source>
        <translation>TQueue2L.AddLE : Cannot get memory for the element</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>TQueue2L.DelLE : Элемент занят.Удаление элемента отменено.</source>
        <translation>TQueue2L.DelLE : The element is in use. Deletion cancelled.</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormCompare</name>
    <message>
        <location filename="../../compare/FormCompare.cpp" line="+23"/>
        <source>Сравнение изображений</source>
        <translation>Image comparison</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сравнение</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Файл не выбран.</source>
        <translation>No file chosen.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Карта разницы основного изображения и</source>
        <translation>Difference map of the main image and</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;финишного изображения</source>
        <translation>the &amp;finish image</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>изображения из ф&amp;айла</source>
        <translation>an &amp;image from a file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Выбрать файл…</source>
        <translation>Ch&amp;oose file…</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Изменено точек</source>
        <translation>Pixels changed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Наибольшая разница канала</source>
        <translation>Largest channel difference</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Среднеквадратичная ошибка (MSE)</source>
        <translation>Mean squared error (MSE)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PSNR, дБ</source>
        <translation>PSNR, dB</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>На карте каждый канал — модуль разницы, растянутый так, что наибольшая разница белая; черное — совпадение.</source>
        <translation>On the map each channel is the absolute difference, stretched so that the largest difference is white; black means a match.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Поместить карту в финишное изображение</source>
        <translation>&amp;Put the map into the finish image</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormGistogram</name>
    <message>
        <location filename="../../histogram/GistogramMain.cpp" line="+43"/>
        <source>  Гистограммы</source>
        <translation>  Histograms</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>   Гистограммы : ОСНОВНОЕ изображение</source>
        <translation>   Histograms : MAIN image</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>   Гистограммы : ФИНИШНОЕ изображение</source>
        <translation>   Histograms : FINISH image</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+443"/>
        <source>Новая функция преобразования</source>
        <translation>New brightness curve</translation>
    </message>
    <message>
        <location line="-442"/>
        <source>Выполнено временное сохранение</source>
        <translation>Curve kept for later</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загружено временное сохранение</source>
        <translation>Kept curve restored</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Точки инвертированы по Y</source>
        <translation>Points inverted in Y</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Добавлена новая точка</source>
        <translation>A new point added</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Одна из точек удалена</source>
        <translation>A point deleted</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Выбранная точка сдвинута</source>
        <translation>The selected point moved</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Основное изображение пусто: прогноза нет.</source>
        <translation>The main image is empty: no forecast.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Основное изображение готовится к прогнозу…</source>
        <translation>Preparing the main image for the forecast…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Серым — основное изображение, цветом — результат функции.</source>
        <translation>Grey: the main image; colour: the result of the curve.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Эквализация гистограммы яркости Y</source>
        <translation>Equalisation of the brightness Y histogram</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Приведение гистограммы яркости Y к финишному изображению</source>
        <translation>Brightness Y histogram matched to the finish image</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Порог Оцу по яркости Y : </source>
        <translation>Otsu threshold on brightness Y : </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Растяжение контраста, отсечено с каждого края % : </source>
        <translation>Contrast stretch, clipped at each end % : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Число точек</source>
        <translation>Pixels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Минимум</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Максимум</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Среднее</source>
        <translation>Mean</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дисперсия</source>
        <translation>Variance</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ср. кв. откл.</source>
        <translation>Std. dev.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Медиана</source>
        <translation>Median</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Мода</source>
        <translation>Mode</translation>
    </message>
    <message>
        <location line="+70"/>
        <source> Число точек : </source>
        <translation> Number of points : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Список точек в координатах яркости :</source>
        <translation> Points in brightness coordinates :</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>&amp;Гистограммы</source>
        <translation>&amp;Histograms</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Функции п&amp;реобразования</source>
        <translation>Brightness &amp;curves</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Нормированная гистограмма канала Red</source>
        <translation>Normalised histogram of the Red channel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Нормированная гистограмма канала Green</source>
        <translation>Normalised histogram of the Green channel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Нормированная гистограмма канала Blue</source>
        <translation>Normalised histogram of the Blue channel</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Нормированная гистограмма канала Light</source>
        <translation>Normalised histogram of the Light channel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Гистограмма яркости Y (не Light),
линия — накопленная доля точек</source>
        <translation>Histogram of brightness Y (not Light),
line: cumulative share of pixels</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Light — длина вектора из нормированных столбиков R, G и B на каждом уровне, а не число точек какой-либо яркости.
Y — число точек каждой яркости Y, той, что меняет функция преобразования; линия — доля точек с яркостью не выше уровня (от 0 до 1).</source>
        <translation>Light is the length of the vector of the normalised R, G and B bars at each level, not a count of pixels of some brightness.
Y is the number of pixels of each brightness Y, the one the brightness curve changes; the line is the share of pixels no brighter than the level (from 0 to 1).</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Основные статистические характеристики</source>
        <translation>Main statistics</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Общее число точек в изображении</source>
        <translation>Total pixels in the image</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уровень яркости</source>
        <translation>Brightness level</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Число  R - точек</source>
        <translation>R pixels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Число  G - точек</source>
        <translation>G pixels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Число  B - точек</source>
        <translation>B pixels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Показать гистограмму
&amp;исходного изображения</source>
        <translation>Show the histogram
of the &amp;main image</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Показать гистограмму
&amp;финишного изображения</source>
        <translation>Show the histogram
of the &amp;finish image</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Статистика уровней: R, G, B и яркость Y</source>
        <translation>Level statistics: R, G, B and brightness Y</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Статистические методы преобразования гистограмм</source>
        <translation>Statistical methods of histogram transformation</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Функция строится по гистограмме яркости Y = √((B²+G²+R²)/3) основного изображения и открывается в редакторе с прогнозом результата.</source>
        <translation>The curve is built from the histogram of brightness Y = √((B²+G²+R²)/3) of the main image and opens in the editor with a forecast of the result.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Эквализация гистограммы</source>
        <translation>Histogram equalisation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Яркость каждого уровня — доля точек не ярче его: гистограмма Y становится ровнее</source>
        <translation>Each level becomes the share of pixels no brighter than it: the Y histogram becomes flatter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Приведение к гистограмме
финишного изображения</source>
        <translation>Match the histogram
of the finish image</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Гистограмма Y основного изображения принимает форму гистограммы Y финишного</source>
        <translation>The Y histogram of the main image takes the shape of the finish image&apos;s Y histogram</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Порог Оцу (бинаризация)</source>
        <translation>Otsu threshold (binarisation)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ступенька на пороге, лучше всего делящем точки на темные и светлые</source>
        <translation>A step at the threshold that best splits the pixels into dark and light</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Растяжение контраста</source>
        <translation>Contrast stretch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отсечь заданную долю самых темных и самых светлых точек и растянуть остальное на 0..255</source>
        <translation>Clip the given share of the darkest and the lightest pixels and stretch the rest over 0..255</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Доля точек, отсекаемая с каждого края гистограммы</source>
        <translation>Share of pixels clipped at each end of the histogram</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Добавить точку ( Left - DbClick )   Удалить точку ( Right DbClick )   Переместить точку ( Left ) </source>
        <translation>Add a point ( Left - DbClick )   Delete a point ( Right DbClick )   Move a point ( Left ) </translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Кусочно-линейная функция преобразоваия</source>
        <translation>Piecewise linear brightness curve</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Генерация таблицы различными функциями</source>
        <translation>Generate the table from a function</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Гладкие</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Специальные</source>
        <translation>Special</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Гистограммы результата (прогноз)</source>
        <translation>Histograms of the result (forecast)</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Точки функции (X и Y можно ввести)</source>
        <translation>Curve points (X and Y can be typed)</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Преобразовать функцию в негативную или позитивную</source>
        <translation>Turn the curve into a negative or a positive one</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Применить функцию преобразования к исходному изображению с результатом в финишном</source>
        <translation>Apply the brightness curve to the main image, with the result in the finish image</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Загрузить временно сохраненную функцию</source>
        <translation>Restore the curve kept for later</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Временно сохранить функцию</source>
        <translation>Keep the curve for later</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Формула порождающей функции</source>
        <translation>Formula of the generating function</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Диапазон порождающей функции</source>
        <translation>Range of the generating function</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>XB</source>
        <translation>XB</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>XE</source>
        <translation>XE</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Число точек</source>
        <comment>of the generated curve</comment>
        <translation>Number of points</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Тип специальной порождающей функции</source>
        <translation>Kind of special generating function</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Параметры участков специальной функции</source>
        <translation>Sections of the special function</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ширина решотки</source>
        <translation>Lattice width</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Число участков</source>
        <translation>Number of sections</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormSpectrum</name>
    <message>
        <location filename="../../frequency/SpectrumMain.cpp" line="+36"/>
        <source> Основное изображение пусто: спектр строить не из чего.</source>
        <translation> The main image is empty: there is nothing to build a spectrum from.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Частота среза должна быть больше нуля.</source>
        <translation> The cut-off frequency must be above zero.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+171"/>
        <source>Частотный фильтр</source>
        <translation>Frequency filter</translation>
    </message>
    <message>
        <location line="-170"/>
        <source>Спектр вычисляется…</source>
        <translation>Computing the spectrum…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Частотный фильтр применяется…</source>
        <translation>Applying the frequency filter…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Фильтр ядра применяется…</source>
        <translation>Applying the kernel filter…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Спектр финишного изображения вычисляется…</source>
        <translation>Computing the finish image&apos;s spectrum…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Фильтр ядра умножает каждую частоту спектра на отклик ядра, поэтому предсказанный спектр (спектр основного изображения, умноженный на отклик) и спектр финишного изображения совпадают. Расходятся они там, где фильтр не линеен: рамку в 3 пикселя у краев фильтр не свертывает, а умножает на сумму ядра, деленную на масштаб; совместная коррекция сдвигает все три канала, когда сумма выходит за 0..255 (у обостряющих фильтров); дробная часть отбрасывается. Кроме того, преобразование считает изображение периодическим, и у краев ядро захватывает противоположный край.</source>
        <translation>A kernel filter multiplies each frequency of the spectrum by the kernel&apos;s response, so the predicted spectrum (the main image&apos;s spectrum times the response) and the finish image&apos;s spectrum agree. They differ where the filter is not linear: the filter does not convolve the 3-pixel border but multiplies it by the kernel&apos;s sum divided by the scale; the joint correction shifts all three channels when a sum leaves 0..255 (with sharpening filters); the fractional part is dropped. Besides, the transform treats the image as periodic, and at the edges the kernel takes in the opposite edge.</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>Спектр</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Спектр яркости основного изображения</source>
        <translation>Brightness spectrum of the main image</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Увеличить</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Уменьшить</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Низкие частоты</source>
        <translation>Low frequencies</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Высокие частоты</source>
        <translation>High frequencies</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Идеальный</source>
        <translation>Ideal</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Гауссов</source>
        <translation>Gaussian</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Баттерворта</source>
        <translation>Butterworth</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Применить к изображению</source>
        <translation>Apply to the image</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Передаточная функция H(D):</source>
        <translation>Transfer function H(D):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Пропускает:</source>
        <translation>Passes:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Вид:</source>
        <translation>Shape:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Порядок (Баттерворт):</source>
        <translation>Order (Butterworth):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Частота среза D0:</source>
        <translation>Cut-off frequency D0:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Теорема о свертке: текущий фильтр ядра</source>
        <translation>Convolution theorem: the current kernel filter</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Отклик ядра |R|</source>
        <translation>Kernel response |R|</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Предсказанный спектр |F|·|R|</source>
        <translation>Predicted spectrum |F|·|R|</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Спектр финишного изображения</source>
        <translation>Spectrum of the finish image</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Применить фильтр ядра к изображению</source>
        <translation>Apply the kernel filter to the image</translation>
    </message>
    <message>
        <location line="+203"/>
        <source> Фильтр ядра не задан: выберите его в окне «Фильтры».</source>
        <translation> No kernel filter is set: choose one in the “Filters” window.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Ядро: сумма %1, масштаб %2.</source>
        <translation> Kernel: sum %1, scale %2.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Финишное изображение пусто или другого размера: примените фильтр ядра.</source>
        <translation> The finish image is empty or of another size: apply the kernel filter.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>ku = %1, kv = %2, период %3 пикс., |F| = %4</source>
        <translation>ku = %1, kv = %2, period %3 px, |F| = %4</translation>
    </message>
</context>
</TS>
