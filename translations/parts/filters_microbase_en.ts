<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>BaseFiles</name>
    <message>
        <location filename="../../microbase/MbFileTools01.cpp" line="+24"/>
        <source>Сохранение в текущую базу данных ЗАПРЕЩЕНО</source>
        <translation>Saving into the current database is NOT ALLOWED</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MicroBase : НЕ могу СОЗДАТЬ ФАЙЛ новой базы : <byte value="xd"/>
</source>
        <translation>MicroBase : CANNOT CREATE the file of the new database : <byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>MicroBase : НЕ могу СОЗДАТЬ ДИРЕКТОРИЮ для файлов *.fdb : <byte value="xd"/>
</source>
        <translation>MicroBase : CANNOT CREATE the folder for *.fdb files : <byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пересоздание текущей базы ЗАПРЕЩЕНО<byte value="xd"/>
Выберите другое имя для новой базы</source>
        <translation>Re-creating the current database is NOT ALLOWED<byte value="xd"/>
Choose another name for the new database</translation>
    </message>
    <message>
        <location line="+1"/>
        <source><byte value="xd"/>
Выберите другое имя для сохраняемой базы</source>
        <translation><byte value="xd"/>
Choose another name for the database you save</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не могу записать копию базы : <byte value="xd"/>
</source>
        <translation>Cannot write the copy of the database : <byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База с именем : </source>
        <translation>The database named : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source><byte value="xd"/>
 уже существует! ПЕРЕСОЗДАТЬ?</source>
        <translation><byte value="xd"/>
 already exists! RE-CREATE it?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source><byte value="xd"/>
 уже существует! ПЕРЕЗАПИСАТЬ?</source>
        <translation><byte value="xd"/>
 already exists! OVERWRITE it?</translation>
    </message>
</context>
<context>
    <name>FilterEngine</name>
    <message>
        <location filename="../../filters/DFilterService01.cpp" line="+25"/>
        <source>Масштаб цифрового фильтра меньше единицы.<byte value="xd"/>
Перезагрузите или отредактируйте фильтр.</source>
        <translation>The scale of the digital filter is less than 1.<byte value="xd"/>
Reload or edit the filter.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Фрагмент меньше 4 x 4 пикселей: фильтр 7 x 7 к нему не применить.<byte value="xd"/>
Выделите мышкой фрагмент побольше.</source>
        <translation>The fragment is smaller than 4 x 4 pixels: a 7 x 7 filter cannot be applied to it.<byte value="xd"/>
Select a larger fragment with the mouse.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Основное изображение должно иметь не меньше 4 x 4 пикселей<byte value="xd"/>
и строки одинаковой длины: фильтр 7 x 7 к нему не применить.</source>
        <translation>The main image must have at least 4 x 4 pixels<byte value="xd"/>
and rows of equal length: a 7 x 7 filter cannot be applied to it.</translation>
    </message>
</context>
<context>
    <name>FilterRecord</name>
    <message>
        <location filename="../../microbase/MbFilterRec01.cpp" line="+15"/>
        <source>Неопределенный</source>
        <translation>Undefined</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Сглаживающий</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обостряющий</source>
        <translation>Sharpening</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Специальный</source>
        <translation>Special</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пустой шаблон фильтра</source>
        <translation>Empty filter template</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Импортированный фильтр</source>
        <translation>Imported filter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Случайный М</source>
        <translation>Random S</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Запись не сохранена: в кодировке базы (Windows-1251) нет таких символов.</source>
        <translation>The record was not saved: the database encoding (Windows-1251) has no such characters.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Замените или удалите их и повторите команду.</source>
        <translation>Replace or delete them and repeat the command.</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>В наименовании фильтра</source>
        <translation>In the filter name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>В первой строке комментария</source>
        <translation>In the first comment line</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Во второй строке комментария</source>
        <translation>In the second comment line</translation>
    </message>
</context>
<context>
    <name>KernelMatrix</name>
    <message>
        <location filename="../../filters/KernelMatrix.cpp" line="+12"/>
        <source> Не является натуральным числом.</source>
        <translation> Is not a natural number.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Масштаб фильтра становится меньше единицы.<byte value="xd"/>
Прежнее значение будет восстановлено.</source>
        <translation>The filter scale becomes less than 1.<byte value="xd"/>
The previous value will be restored.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Коэффициент фильтра не может быть по модулю больше 8421504:<byte value="xd"/>
его произведение на яркость 255 не поместится в 32-разрядное целое.<byte value="xd"/>
Прежнее значение будет восстановлено.</source>
        <translation>A filter coefficient cannot exceed 8421504 in absolute value:<byte value="xd"/>
its product with the brightness 255 would not fit a 32-bit integer.<byte value="xd"/>
The previous value will be restored.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Коэффициенты цифрового фильтра по модулю больше 8421504:<byte value="xd"/>
такой фильтр нельзя применить.</source>
        <translation>The digital filter has coefficients above 8421504 in absolute value:<byte value="xd"/>
such a filter cannot be applied.</translation>
    </message>
</context>
<context>
    <name>MicroBase</name>
    <message>
        <location filename="../../microbase/MbServiceDb01.cpp" line="+17"/>
        <source>Не могу открыть файл : <byte value="xd"/>
</source>
        <translation>Cannot open the file : <byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Не могу получить память для буфера записей</source>
        <translation>Cannot get memory for the record buffer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База недоступна (буфер записи отсутствует): <byte value="xd"/>
</source>
        <translation>The database is unavailable (no record buffer): <byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Аварийная ситуация при открытии файла : <byte value="xd"/>
</source>
        <translation>Failure while opening the file : <byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ошибка чтения базы фильтров : <byte value="xd"/>
</source>
        <translation>Error reading the filter database : <byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка записи в базу фильтров : <byte value="xd"/>
</source>
        <translation>Error writing to the filter database : <byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка позиционирования в базе фильтров : <byte value="xd"/>
</source>
        <translation>Error seeking in the filter database : <byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка закрытия базы фильтров : <byte value="xd"/>
</source>
        <translation>Error closing the filter database : <byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>lumivex::TFilterInspector</name>
    <message>
        <location filename="../../filters/FilterInspector.cpp" line="+48"/>
        <source>ниже нуля: диапазон от наименьшего значения до 255 растянут на 0..255</source>
        <translation>below zero: the range from the smallest value to 255 is stretched to 0..255</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>выше 255: все три умножены так, чтобы наибольшее стало 255</source>
        <translation>above 255: all three are multiplied so that the largest becomes 255</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>обе: сначала растяжение от наименьшего, затем деление на наибольшее</source>
        <translation>both: first the stretch from the smallest, then the division by the largest</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>нет: все три значения в пределах 0..255</source>
        <translation>none: all three values are within 0..255</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Увеличение ×</source>
        <translation>Zoom ×</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Увеличение фрагментов: щелчок по пикселю объясняет его</source>
        <translation>Fragment zoom: click a pixel to have it explained</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Карта выхода за 0..255</source>
        <translation>Map of sums outside 0..255</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Синий: сумма ниже нуля; красный: выше 255; фиолетовый: и то, и другое</source>
        <translation>Blue: sum below zero; red: above 255; purple: both</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Щёлкните по пикселю фрагмента, чтобы увидеть, как фильтр его получил.</source>
        <translation>Click a pixel of the fragment to see how the filter made it.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Нет фрагмента для карты.</source>
        <translation>No fragment for the map.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Карта выключена.</source>
        <translation>The map is off.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ниже нуля: %1, выше 255: %2, и то, и другое: %3</source>
        <translation>Below zero: %1, above 255: %2, both: %3</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Пиксель (%1, %2): фильтр к этому фрагменту не применить.</source>
        <translation>Pixel (%1, %2): the filter cannot be applied to this fragment.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Пиксель (%1, %2): строка %1, столбец %3
</source>
        <translation>Pixel (%1, %2): row %1, column %3
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Результат (B G R): %1  %2  %3
</source>
        <translation>Result (B G R): %1  %2  %3
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Рамка 3 пикселя, сумма ядра %1 меньше 1: пиксель чёрный.
</source>
        <translation>3-pixel border, kernel sum %1 below 1: the pixel is black.
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Рамка 3 пикселя: источник × сумма / масштаб = источник × %1 / %2 = источник × %3
</source>
        <translation>3-pixel border: source × sum / scale = source × %1 / %2 = source × %3
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Источник (B G R): %1  %2  %3
</source>
        <translation>Source (B G R): %1  %2  %3
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>синий (B)</source>
        <translation>blue (B)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>зелёный (G)</source>
        <translation>green (G)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>красный (R)</source>
        <translation>red (R)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>
Ядро, масштаб %1:
</source>
        <translation>
Kernel, scale %1:
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>
Источник, %1:
</source>
        <translation>
Source, %1:
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Произведения, %1:
</source>
        <translation>Products, %1:
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>
Суммы (B G R): %1  %2  %3
</source>
        <translation>
Sums (B G R): %1  %2  %3
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Делённые на масштаб (B G R): %1
</source>
        <translation>Divided by the scale (B G R): %1
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Коррекция: %1
</source>
        <translation>Correction: %1
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  после растяжения: %1
</source>
        <translation>  after the stretch: %1
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  после коррекции: %1
</source>
        <translation>  after the correction: %1
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отброшена дробная часть.
</source>
        <translation>The fractional part is dropped.
</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormDFilter</name>
    <message>
        <location filename="../../filters/DFilterMain.cpp" line="+40"/>
        <source> ВНАЧЛЕ ВЕДЕЛИТЕ МЫШКОЙ НЕБОЛЬШОЙ ФРАГМЕНТ ИЗОБРАЖЕНИЯ</source>
        <translation> FIRST SELECT A SMALL FRAGMENT OF THE IMAGE WITH THE MOUSE</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Все ответы Вы найдете в следующих книгах :<byte value="xd"/>
<byte value="xd"/>
1. Гонсалес Р., Вудс Р. Цифровая обработка изображений. - М. : Техносфера, 2005.<byte value="xd"/>
<byte value="xd"/>
2. Прэтт У. Цифровая обработка изображений : в 2 кн. / пер. с англ. - М. : Мир, 1982.</source>
        <translation>You will find all the answers in these books :<byte value="xd"/>
<byte value="xd"/>
1. Gonzalez R., Woods R. Digital Image Processing. - Moscow : Tekhnosfera, 2005.<byte value="xd"/>
<byte value="xd"/>
2. Pratt W. Digital Image Processing : in 2 volumes / translated from English. - Moscow : Mir, 1982.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Управление регуляторами</source>
        <translation>Slider control</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ручное редактирование фильтра</source>
        <translation>Manual filter editing</translation>
    </message>
    <message>
        <location line="+50"/>
        <source> Заказной цифровой фильтр</source>
        <translation> Custom digital filter</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>&amp;Файлы</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Выход</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ф&amp;ильтры</source>
        <translation>F&amp;ilters</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обостряющий</source>
        <translation>Sharpening</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+4"/>
        <source>Широкий</source>
        <translation>Wide</translation>
    </message>
    <message>
        <location line="-3"/>
        <location line="+4"/>
        <source>Нормальный</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="-3"/>
        <location line="+4"/>
        <source>Узкий</source>
        <translation>Narrow</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Сглаживающий</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>База фильтров</source>
        <translation>Filter database</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Операции</source>
        <translation>&amp;Operations</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Применить фильтр к фрагменту</source>
        <translation>Apply the filter to the fragment</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Применить фильтр к изображению</source>
        <translation>Apply the filter to the image</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Обработка изображения фильтром </source>
        <translation>Image processing with a filter </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Текущий цифровой фильтр</source>
        <translation>Current digital filter</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Вызвать базу данных цифровых фильтров</source>
        <translation>Open the filter database</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузить популярный обостряющий фильтр</source>
        <translation>Load a popular sharpening filter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузить популярный сглаживающий фильтр</source>
        <translation>Load a popular smoothing filter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Применить фильтр к скопированному фрагменту</source>
        <translation>Apply the filter to the copied fragment</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Фильтровать ИСХОДНОЕ изображение. Результат в ФИНИШНОМ.</source>
        <translation>Filter the MAIN image. The result goes to the FINISH image.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Управление цифровым фильтром с помощью регуляторов</source>
        <translation>Control the digital filter with the sliders</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Прямое управление цифровым фильтром </source>
        <translation>Direct control of the digital filter </translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Изменить масштаб фильтра (управление яркостью)</source>
        <translation>Change the filter scale (brightness control)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Изменить фокус фильтра (управление деталировкой - контрастностью)</source>
        <translation>Change the filter focus (detail - contrast control)</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormMicroBase</name>
    <message>
        <location filename="../../microbase/MbMain.cpp" line="+38"/>
        <source>  Микробаза фильтров для обработки изображений</source>
        <translation>  Filter microbase for image processing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  НЕОБХОДИМО ОТКРЫТЬ БАЗУ ДАННЫХ!</source>
        <translation>  YOU NEED TO OPEN A DATABASE!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  Текущая база : </source>
        <translation>  Current database : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  Текущая база : (Closed)</source>
        <translation>  Current database : (Closed)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Выборка рабочих записей</source>
        <translation>Working records selected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Выборка удаленных записей</source>
        <translation>Deleted records selected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База (Open/Close)</source>
        <translation>Database (Open/Close)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База (Open)</source>
        <translation>Database (Open)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База (Close)</source>
        <translation>Database (Close)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вначале выберите некоторую запись селектором записей ...</source>
        <translation>First choose a record in the record selector ...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Открыть созданную базу с именем :<byte value="xd"/>
</source>
        <translation>Open the new database named :<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Открыть сохраненную базу с именем :<byte value="xd"/>
</source>
        <translation>Open the saved database named :<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Все фильтры</source>
        <translation>All filters</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Сглаживающие</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обостряющие</source>
        <translation>Sharpening</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Специальные</source>
        <translation>Special</translation>
    </message>
    <message>
        <location line="+101"/>
        <source>&amp;Файлы</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Новая база</source>
        <translation>&amp;New database</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Открыть базу</source>
        <translation>&amp;Open database</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Сохранить базу как ...</source>
        <translation>&amp;Save database as ...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Выход</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Режим выборки</source>
        <translation>Selection mode</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Тип фильтров</source>
        <translation>Filter type</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Селектор (Навигатор) записей </source>
        <translation>Record selector (navigator) </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сортировать</source>
        <translation>Sort</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Число записей в выборке</source>
        <translation>Records selected</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Создать и открыть новую базу данных</source>
        <translation>Create and open a new database</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Выбрать файл базы данных в диалоге</source>
        <translation>Choose a database file in a dialog</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сохранить текущую базу данных как ...</source>
        <translation>Save the current database as ...</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Индекс</source>
        <translation>Index</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Наименование фильтра</source>
        <translation>Filter name</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>В полях записи присутствуют несохраненные изменения</source>
        <translation>The record fields have unsaved changes</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Тип фильтра</source>
        <translation>Filter type</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Пересчитать масштаб текущего фильтра</source>
        <translation>Recompute the scale of the current filter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Очистка полей текущего фильтра</source>
        <translation>Clear the fields of the current filter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сгенерировать случайный фильтр</source>
        <translation>Generate a random filter</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Импорт фильтра</source>
        <translation>Import filter</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Экспорт фильтра</source>
        <translation>Export filter</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Комментарий к фильтру </source>
        <translation>Filter comment </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Управление записями</source>
        <translation>Record control</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Добавить запись в базу</source>
        <translation>Add the record to the database</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обновить текущую запись </source>
        <translation>Update the current record </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить текущую запись</source>
        <translation>Delete the current record</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Режим работы с основными записями базы</source>
        <translation>Mode: work with the working records of the database</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Режим восстановления удаленных записей</source>
        <translation>Mode: restore deleted records</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Восстановить удаленную запись</source>
        <translation>Restore the deleted record</translation>
    </message>
</context>
<context>
    <name>lumivex::TKernelInsightPane</name>
    <message>
        <location filename="../../filters/KernelInsightPane.cpp" line="+32"/>
        <source>Разбор ядра фильтра</source>
        <translation>Kernel analysis</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Что ядро делает с деталями разного размера; снимите флажок, чтобы свернуть</source>
        <translation>What the kernel does to details of different sizes; clear the tick to fold it away</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Сумма всех 49 коэффициентов</source>
        <translation>The sum of all 49 coefficients</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Делитель взвешенной суммы</source>
        <translation>The divisor of the weighted sum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Во сколько раз фильтр меняет яркость ровной области: сумма / масштаб; на столько же умножается рамка в 3 пикселя</source>
        <translation>How many times the filter changes the brightness of a flat area: sum / scale; the 3-pixel border is multiplied by the same</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Во сколько раз фильтр меняет размах шахматки из пикселей через один; минус: узор переворачивается</source>
        <translation>How many times the filter changes the swing of a one-pixel checkerboard; minus: the pattern is inverted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сумма ядра</source>
        <translation>Kernel sum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Усиление на ровном поле</source>
        <translation>Gain on a flat area</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Усиление на шахматке</source>
        <translation>Gain on a checkerboard</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Светлее: частота проходит сильнее</source>
        <translation>Lighter: the frequency passes more strongly</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Наибольшее усиление на картинке</source>
        <translation>The largest gain in the picture</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Частотная характеристика ядра: центр — нулевая частота, по горизонтали — частоты вдоль строки, по вертикали — вдоль столбца, края — шахматка из пикселей через один. Числа — усиление.</source>
        <translation>Frequency response of the kernel: the centre is the zero frequency, horizontally the frequencies along a row, vertically along a column, the edges a one-pixel checkerboard. The numbers are gains.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Масштаб меньше единицы: фильтр не применить. Картинка — ядро без деления на масштаб.</source>
        <translation>Scale below 1: the filter cannot be applied. The picture is the kernel without division by the scale.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сумма ядра меньше 1: рамка в 3 пикселя станет чёрной.</source>
        <translation>Kernel sum below 1: the 3-pixel border will turn black.</translation>
    </message>
</context>
</TS>
