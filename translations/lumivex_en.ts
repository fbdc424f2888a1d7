<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>BaseFiles</name>
    <message>
        <location filename="../microbase/MbFileTools01.cpp" line="+26"/>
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
    <name>BmpFormat</name>
    <message>
        <location filename="../io/BmpFormat.cpp" line="+20"/>
        <source>файл обрезан</source>
        <translation>the file is cut short</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>файл обрезан: данных изображения меньше, чем указано в заголовке</source>
        <translation>the file is cut short: it holds less image data than its header says</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>неизвестный размер заголовка</source>
        <translation>unknown header size</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>неверное число плоскостей</source>
        <translation>wrong number of planes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>неверные размеры изображения</source>
        <translation>wrong image size</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>неверное смещение данных изображения</source>
        <translation>wrong offset of the image data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>неверный размер палитры</source>
        <translation>wrong palette size</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>нет палитры</source>
        <translation>no palette</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>индекс цвета вне палитры</source>
        <translation>colour index outside the palette</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>данные RLE обрезаны</source>
        <translation>the RLE data are cut short</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ошибка в данных RLE</source>
        <translation>error in the RLE data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>неверные маски цветов</source>
        <translation>wrong colour masks</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>маски цветов перекрываются</source>
        <translation>the colour masks overlap</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>сжатое изображение не может храниться сверху вниз</source>
        <translation>a compressed image cannot be stored top-down</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Файл BMP повреждён: %1.</source>
        <translation>The BMP file is damaged: %1.</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Файл не является изображением BMP.</source>
        <translation>The file is not a BMP image.</translation>
    </message>
    <message>
        <location line="+261"/>
        <source>Недостаточно памяти для изображения %1 x %2.</source>
        <translation>Not enough memory for an image of %1 x %2.</translation>
    </message>
    <message>
        <location line="+154"/>
        <source>Изображение слишком велико для файла BMP.</source>
        <translation>The image is too large for a BMP file.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Нет изображения для сохранения.</source>
        <translation>There is no image to save.</translation>
    </message>
</context>
<context>
    <name>CliBase</name>
    <message>
        <location filename="../cli/CmdBase.cpp" line="+43"/>
        <source>Текст не может быть записан в кодировке Windows-1251: </source>
        <translation>The text cannot be written in the Windows-1251 encoding: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> (нет символов: </source>
        <translation> (missing characters: </translation>
    </message>
    <message>
        <location line="+18"/>
        <source>В базе нет записи с номером %1 (записей: %2)</source>
        <translation>The database has no record number %1 (records: %2)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Не могу прочитать запись %1</source>
        <translation>Cannot read record %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+124"/>
        <source>Не могу записать запись %1</source>
        <translation>Cannot write record %1</translation>
    </message>
    <message>
        <location line="-106"/>
        <source>Сумма коэффициентов фильтра не помещается в 32-разрядное целое.</source>
        <translation>The sum of the kernel coefficients does not fit in a 32-bit integer.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Масштаб фильтра становится меньше единицы.</source>
        <translation>The filter scale becomes less than 1.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>База с именем : </source>
        <translation>Filter database : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> уже существует!</source>
        <translation> already exists!</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Не могу добавить запись в базу</source>
        <translation>Cannot add the record to the database</translation>
    </message>
</context>
<context>
    <name>ColourLesson</name>
    <message>
        <location filename="../colour/ColourComponents.cpp" line="+14"/>
        <source>Изображение пусто или его строки разной длины.</source>
        <translation>The image is empty or its rows differ in length.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Не хватает памяти для изображения %1 x %2.</source>
        <translation>Not enough memory for an image of %1 x %2.</translation>
    </message>
    <message>
        <location filename="../colour/Resample.cpp" line="+27"/>
        <source>Ширина изображения должна быть от %1 до %2, высота от %3 до %4.</source>
        <translation>The image width must be from %1 to %2 and its height from %3 to %4.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Фрагмент лежит вне нового изображения.</source>
        <translation>The fragment lies outside the new image.</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <location filename="../engine/FileError.cpp" line="+16"/>
        <source>Недостаточно памяти для выполнения операции.</source>
        <translation>Not enough memory to carry out the operation.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Операция прервана неизвестной ошибкой.</source>
        <translation>The operation was stopped by an unknown error.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>На диске недостаточно места.</source>
        <translation>There is not enough space on the disk.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Исчерпана дисковая квота.</source>
        <translation>The disk quota is used up.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Файл стал больше, чем разрешено.</source>
        <translation>The file has grown beyond the allowed size.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Папка или файл не найдены.</source>
        <translation>The folder or file was not found.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Часть пути не является папкой.</source>
        <translation>Part of the path is not a folder.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Указана папка, а не файл.</source>
        <translation>A folder was given, not a file.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+18"/>
        <source>Нет прав доступа к файлу или папке.</source>
        <translation>No permission to access the file or folder.</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Диск доступен только для чтения.</source>
        <translation>The disk is read-only.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка ввода-вывода на устройстве.</source>
        <translation>Input/output error on the device.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Слишком длинное имя файла.</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Открыто слишком много файлов.</source>
        <translation>Too many files are open.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Файл занят другой программой.</source>
        <translation>The file is in use by another program.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Недостаточно памяти.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ошибка чтения файла.</source>
        <translation>Error reading the file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка записи файла.</source>
        <translation>Error writing the file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не удалось открыть файл.</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Не удалось изменить размер файла.</source>
        <translation>The size of the file could not be changed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не удалось перейти к нужному месту файла.</source>
        <translation>Could not move to the right place in the file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не удалось заменить файл новым.</source>
        <translation>The file could not be replaced with the new one.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не удалось удалить файл.</source>
        <translation>The file could not be deleted.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Операция с файлом прервана.</source>
        <translation>The file operation was stopped.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Устройство не сообщило причину.</source>
        <translation>The device gave no reason.</translation>
    </message>
</context>
<context>
    <name>FilterEngine</name>
    <message>
        <location filename="../filters/DFilterService01.cpp" line="+25"/>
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
        <location filename="../microbase/MbFilterRec01.cpp" line="+15"/>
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
    <name>FrequencyService</name>
    <message>
        <location filename="../frequency/FrequencyService.cpp" line="+135"/>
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
        <location filename="../histogram/GistogramService01.cpp" line="+16"/>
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
    <name>GifFormat</name>
    <message>
        <location filename="../io/GifFormat.cpp" line="+16"/>
        <source>Файл GIF повреждён или не является изображением GIF.</source>
        <translation>The GIF file is damaged or is not a GIF image.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>В файле GIF нет ни одного кадра.</source>
        <translation>The GIF file holds no frame.</translation>
    </message>
</context>
<context>
    <name>Gistogram</name>
    <message>
        <location filename="../histogram/GistogramMainData01.cpp" line="+14"/>
        <source>CalculateChanels : Не могу вычислить гистограмму.</source>
        <translation>CalculateChanels : Cannot compute the histogram.</translation>
    </message>
</context>
<context>
    <name>GistogramGenerators</name>
    <message>
        <location filename="../histogram/GistogramGenerators.cpp" line="+11"/>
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
        <location filename="../histogram/GistogramStatistics.cpp" line="+14"/>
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
        <location filename="../compare/ImageCompare.cpp" line="+12"/>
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
    <name>ImageFile</name>
    <message>
        <location filename="../io/ImageFile.cpp" line="+24"/>
        <source>Файл %1 не является изображением JPEG, BMP, PNG, TIFF, PBM/PGM/PPM, GIF или WebP.</source>
        <translation>The file %1 is not a JPEG, BMP, PNG, TIFF, PBM/PGM/PPM, GIF or WebP image.</translation>
    </message>
</context>
<context>
    <name>ImageFormats</name>
    <message>
        <location filename="../io/ImageFormats.cpp" line="+22"/>
        <source> ОШИБКА! Недопустимый формат ( </source>
        <translation> ERROR! Pixel format ( </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> ) пикселя в Clipboard</source>
        <translation> ) in the Clipboard is not allowed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> ) пикселя в файле</source>
        <translation> ) in the file is not allowed</translation>
    </message>
    <message>
        <location filename="../io/PictureFormats.cpp" line="+12"/>
        <source>Ширина изображения %1 пикселей больше допустимой: не более %2 пикселей.</source>
        <translation>The image is %1 pixels wide, more than allowed: at most %2 pixels.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Изображение слишком велико: %1 x %2 пикселей.</source>
        <translation>The image is too large: %1 x %2 pixels.</translation>
    </message>
    <message>
        <location filename="../io/ImageFormats.cpp" line="+49"/>
        <source>Файл не найден: %1</source>
        <translation>File not found: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Не могу открыть файл %1: %2</source>
        <translation>Cannot open the file %1: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Файл слишком велик: %1</source>
        <translation>The file is too large: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ошибка чтения файла %1: %2</source>
        <translation>Error reading the file %1: %2</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Не могу записать файл %1: %2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
</context>
<context>
    <name>JpegFormat</name>
    <message>
        <location filename="../io/JpegFormat.cpp" line="+52"/>
        <source>файл обрезан, данные изображения кончаются раньше времени</source>
        <translation>the file is cut short, the image data end too early</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>данные изображения повреждены</source>
        <translation>the image data are damaged</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>неподдерживаемая точность данных, читаются только JPEG с 8 битами на канал</source>
        <translation>unsupported data precision, only JPEG files with 8 bits per channel can be read</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>файл не является изображением JPEG</source>
        <translation>the file is not a JPEG image</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>изображение слишком велико</source>
        <translation>the image is too large</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ошибка библиотеки JPEG</source>
        <translation>JPEG library error</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Файл не является изображением JPEG.</source>
        <translation>The file is not a JPEG image.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>В файле JPEG больше %1 сканов, такой файл прочитать нельзя.</source>
        <translation>The JPEG file has more than %1 scans; such a file cannot be read.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ошибка чтения JPEG</source>
        <translation>Error reading the JPEG</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Недостаточно памяти для изображения.</source>
        <translation>Not enough memory for the image.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Файл JPEG повреждён</source>
        <translation>The JPEG file is damaged</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+75"/>
        <source>Изображение нельзя записать в JPEG.</source>
        <translation>The image cannot be written as JPEG.</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>Ошибка записи JPEG</source>
        <translation>Error writing the JPEG</translation>
    </message>
</context>
<context>
    <name>KernelMatrix</name>
    <message>
        <location filename="../filters/KernelMatrix.cpp" line="+12"/>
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
        <location filename="../microbase/MbServiceDb01.cpp" line="+17"/>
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
    <name>PngFormat</name>
    <message>
        <location filename="../io/PngFormat.cpp" line="+23"/>
        <source>Файл PNG повреждён или не является изображением PNG.</source>
        <translation>The PNG file is damaged or is not a PNG image.</translation>
    </message>
    <message>
        <location filename="../io/ImageFormats.cpp" line="-53"/>
        <source>Изображение нельзя записать в PNG.</source>
        <translation>The image cannot be written as PNG.</translation>
    </message>
    <message>
        <location filename="../io/PngFormat.cpp" line="+152"/>
        <source>Изображение нельзя записать в PNG (%1).</source>
        <translation>The image cannot be written as PNG (%1).</translation>
    </message>
</context>
<context>
    <name>PnmFormat</name>
    <message>
        <location filename="../io/PnmFormat.cpp" line="+15"/>
        <source>Файл PBM/PGM/PPM повреждён или не является изображением PBM, PGM или PPM.</source>
        <translation>The PBM/PGM/PPM file is damaged or is not a PBM, PGM or PPM image.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Файл PBM/PGM/PPM обрывается раньше конца изображения.</source>
        <translation>The PBM/PGM/PPM file ends before the end of the image.</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>В файле PBM/PGM/PPM значение %1 больше наибольшего (MAXVAL) %2.</source>
        <translation>The PBM/PGM/PPM file holds the value %1, above its largest value (MAXVAL) %2.</translation>
    </message>
</context>
<context>
    <name>PointEditor</name>
    <message>
        <location filename="../histogram/PointEditorModel.cpp" line="+12"/>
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
    <name>StartUp</name>
    <message>
        <location filename="../workspace/LumivexApp.cpp" line="+25"/>
        <source>PrepareDataFolders : Не могу скопировать стартовую базу фильтров : <byte value="xd"/>
</source>
        <translation>PrepareDataFolders : Cannot copy the starter filter database : <byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TLoadSaveImage</name>
    <message>
        <location filename="../io/EngineImgLoadSave01.cpp" line="+14"/>
        <source> Загрузка изображения успешно завершена</source>
        <translation> Image loaded successfully</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Сохранеие изображения успешно завершено</source>
        <translation> Image saved successfully</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> ОШИБКА установки формата pf24bit!</source>
        <translation> ERROR setting the pf24bit format!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> ОШИБКА при сохранении файла</source>
        <translation> ERROR while saving the file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Копирование в Clipboard выполнено.</source>
        <translation> Copied to the Clipboard.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> ОШИБКА копирования в Clipboard!</source>
        <translation> ERROR copying to the Clipboard!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Выполнена вставка изображения из Clipboard</source>
        <translation> Image pasted from the Clipboard</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Вставка ОТМЕНЕНА! Формат изображения в Clipboard НЕ BitMap</source>
        <translation> Paste CANCELLED! The image in the Clipboard is NOT a BitMap</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Указанный Файл уже существует.Заменить его на новый?</source>
        <translation>This file already exists. Replace it with the new one?</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Все изображения (*.jpg *.jpeg *.bmp *.png *.tif *.tiff *.pbm *.pgm *.ppm *.pnm *.gif *.webp)</source>
        <translation>All images (*.jpg *.jpeg *.bmp *.png *.tif *.tiff *.pbm *.pgm *.ppm *.pnm *.gif *.webp)</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Загрузка изображения</source>
        <translation>Load image</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Неизвестное расширение файла изображения (.%1)</source>
        <translation>Unknown image file extension (.%1)</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Сохранение изображения</source>
        <translation>Save image</translation>
    </message>
</context>
<context>
    <name>TQtFileDialogs</name>
    <message>
        <location filename="../widgets/WidgetServices.cpp" line="+145"/>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TQueue2L</name>
    <message>
        <location filename="../histogram/Queue2L.cpp" line="+10"/>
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
    <name>TableRoutines</name>
    <message>
        <location filename="../engine/EngineImgService01.cpp" line="+15"/>
        <source>BitMapToImgTab : Не могу записать BitMap в BGR-массив.</source>
        <translation>BitMapToImgTab : Cannot write the BitMap into the BGR array.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ImgTabToBitMap : Не могу записать BGR-массив в BitMap.</source>
        <translation>ImgTabToBitMap : Cannot write the BGR array into the BitMap.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>TabBRGtoTabBGR : Не могу скопировать массив.</source>
        <translation>TabBRGtoTabBGR : Cannot copy the array.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>TabBRGtoTabColor : Не могу конвертировать массив.</source>
        <translation>TabBRGtoTabColor : Cannot convert the array.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>TabColorToTabBRG : Не могу конвертировать массив.</source>
        <translation>TabColorToTabBRG : Cannot convert the array.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SelectedToImgTab : Не могу фрагмент скопировать в массив.</source>
        <translation>SelectedToImgTab : Cannot copy the fragment into the array.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> ВНАЧЛЕ ВЕДЕЛИТЕ МЫШКОЙ СОХРАНЯЕМУЮ ОБЛАСТЬ</source>
        <translation> FIRST SELECT THE AREA TO KEEP WITH THE MOUSE</translation>
    </message>
    <message>
        <location filename="../engine/EngineImgService02.cpp" line="+17"/>
        <source>MirrorToTrgArr : Не могу перевернуть изображение.</source>
        <translation>MirrorToTrgArr : Cannot mirror the image.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Prepare90TrgArr : Не могу получить память для массива.</source>
        <translation>Prepare90TrgArr : Cannot get memory for the array.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rotate90PlusMinus : Не могу перевернуть изображение.</source>
        <translation>Rotate90PlusMinus : Cannot turn the image.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SetAndCrearTabBGR : Не могу подготовить массив.</source>
        <translation>SetAndCrearTabBGR : Cannot prepare the array.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RotateForTabBGR : Не могу повернуть изображение.</source>
        <translation>RotateForTabBGR : Cannot rotate the image.</translation>
    </message>
</context>
<context>
    <name>TextImage</name>
    <message>
        <location filename="../io/TextImage.cpp" line="+42"/>
        <source>знак табуляции</source>
        <translation>the tab character</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>ImgTabToTxtFile : Разделитель %1 нельзя записать в текстовый файл. Выберите другой разделитель.</source>
        <translation>ImgTabToTxtFile : The separator %1 cannot be written into a text file. Choose another separator.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>ImgTabToTxtFile : В изображении %1 строк, а в текстовый файл можно записать не больше %2. Файл не записан.</source>
        <translation>ImgTabToTxtFile : The image has %1 rows, but a text file can hold at most %2. The file was not written.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>ImgTabToTxtFile : Строка %1 изображения пуста, такую таблицу нельзя записать. Файл не записан.</source>
        <translation>ImgTabToTxtFile : Row %1 of the image is empty; such a table cannot be written. The file was not written.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>ImgTabToTxtFile : Строка %1 изображения длиннее %2 байт. Файл не записан.</source>
        <translation>ImgTabToTxtFile : Row %1 of the image is longer than %2 bytes. The file was not written.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>TxtFileToImgTab : В файле больше %1 строк, такое изображение прочитать нельзя. Импорт отменен.</source>
        <translation>TxtFileToImgTab : The file has more than %1 lines; such an image cannot be read. Import cancelled.</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>TxtFileToImgTab : Строка %1 файла кончается лишним разделителем после однозначных чисел; такую строку прочитать нельзя. Импорт отменен.</source>
        <translation>TxtFileToImgTab : Line %1 of the file ends in an extra separator after one-digit numbers; such a line cannot be read. Import cancelled.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>TxtFileToImgTab : В первой строке файла %1 чисел 0..255, а пиксель — это три числа B, G, R. Импорт отменен.</source>
        <translation>TxtFileToImgTab : The first line of the file has %1 numbers 0..255, and a pixel is three numbers B, G, R. Import cancelled.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>TxtFileToImgTab : В строке %1 файла %2 чисел 0..255, а в первой строке %3: строки изображения должны быть одной длины (поле, которое не число 0..255, пропускается). Импорт отменен.</source>
        <translation>TxtFileToImgTab : Line %1 of the file has %2 numbers 0..255 and the first line %3: the rows of an image must be of one length (a field that is no number 0..255 is skipped). Import cancelled.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>TxtFileToImgTab : Изображение из файла (%1 × %2 пикселей) больше, чем программа может показать. Импорт отменен.</source>
        <translation>TxtFileToImgTab : The image in the file (%1 × %2 pixels) is larger than the program can show. Import cancelled.</translation>
    </message>
</context>
<context>
    <name>TiffFormat</name>
    <message>
        <location filename="../io/TiffFormat.cpp" line="+22"/>
        <source>Файл TIFF повреждён или не является изображением TIFF.</source>
        <translation>The TIFF file is damaged or is not a TIFF image.</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>целые без знака</source>
        <translation>unsigned integers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>целые со знаком</source>
        <translation>signed integers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>с плавающей точкой</source>
        <translation>floating point</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>формат отсчётов %1</source>
        <translation>sample format %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>оттенки серого</source>
        <translation>greyscale</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>палитра</source>
        <translation>palette</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>цветовая модель %1</source>
        <translation>colour model %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Изображение TIFF такого вида не читается: %1-битные отсчёты (%2), %3, %4 отсчёт(а) на пиксел.</source>
        <translation>A TIFF image of this kind cannot be read: %1-bit samples (%2), %3, %4 sample(s) per pixel.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Изображение TIFF сжато способом, который программа не читает (сжатие %1).</source>
        <translation>The TIFF image is compressed in a way the program cannot read (compression %1).</translation>
    </message>
    <message>
        <location line="+209"/>
        <location line="+20"/>
        <location line="+3"/>
        <source>Изображение нельзя записать в TIFF (%1).</source>
        <translation>The image cannot be written as TIFF (%1).</translation>
    </message>
</context>
<context>
    <name>TypedText</name>
    <message>
        <location filename="../engine/EngineMainData01.cpp" line="+12"/>
        <source> Не является действительным числом.</source>
        <translation> Is not a real number.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Введенный Вами текст : </source>
        <translation> The text you typed : </translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Прежнее значение будет восстановлено.</source>
        <translation> The previous value will be restored.</translation>
    </message>
</context>
<context>
    <name>WebpFormat</name>
    <message>
        <location filename="../io/WebpFormat.cpp" line="+15"/>
        <source>Файл WebP повреждён или не является изображением WebP.</source>
        <translation>The WebP file is damaged or is not a WebP image.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Анимированные изображения WebP не читаются.</source>
        <translation>Animated WebP images cannot be read.</translation>
    </message>
</context>
<context>
    <name>lumivex::TCurvePage</name>
    <message>
        <location filename="../histogram/CurvePage.cpp" line="+125"/>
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
        <location line="+13"/>
        <source>Точки функции (X и Y можно ввести)</source>
        <translation>Curve points (X and Y can be typed)</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Новая функция преобразования</source>
        <translation>New brightness curve</translation>
    </message>
    <message>
        <location line="+2"/>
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
    <name>lumivex::TExportTxtDialog</name>
    <message>
        <location filename="../io/EngineExportDlg01.cpp" line="+9"/>
        <source>Экспорт изображения в txt - файл</source>
        <translation>Export the image to a txt file</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Каждая строка текстового файла соответствует строке изображения, а каждый пиксель кодируется тремя десятичными значениями в виде B разделитель G разделитель R разделитель. Такой файл можно потом импортировать как изображение.</source>
        <translation>Each line of the text file is one row of the image, and each pixel is written as three decimal values: B separator G separator R separator. Such a file can later be imported as an image.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ЭКСПОРТ</source>
        <translation>EXPORT</translation>
    </message>
</context>
<context>
    <name>lumivex::TFilterInspector</name>
    <message>
        <location filename="../filters/FilterInspector.cpp" line="+48"/>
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
        <location line="+111"/>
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
    <name>lumivex::TForecastPanel</name>
    <message>
        <location filename="../histogram/ForecastPanel.cpp" line="+19"/>
        <source>Гистограммы результата (прогноз)</source>
        <translation>Histograms of the result (forecast)</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormAbout</name>
    <message>
        <location filename="../workspace/AboutMain.cpp" line="+13"/>
        <source> О программе</source>
        <translation> About</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Программа для обучения основным методам цифровой обработки изображений: геометрические преобразования, цифровые фильтры, гистограммы и их статистика, преобразование яркости, сравнение изображений, спектр и частотные фильтры.</source>
        <translation>A program for learning the main methods of digital image processing: geometric transforms, digital filters, histograms and their statistics, brightness transformation, image comparison, the spectrum and frequency filters.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Разработка: команда проекта Lumivex</source>
        <translation>Developed by the Lumivex project team</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ДЛЯ УЧЕБНОГО ПРОЦЕССА</source>
        <translation>FOR EDUCATIONAL USE</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Свободная программа: лицензия %1 (GNU GPL версии 3 или более поздней)</source>
        <translation>Free software: licence %1 (GNU GPL version 3 or later)</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormChannels</name>
    <message>
        <location filename="../colour/ChannelsMain.cpp" line="+29"/>
        <source>Каналы и цветовые модели</source>
        <translation>Channels and colour models</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Основное изображение пусто: раскладывать на компоненты нечего.</source>
        <translation> The main image is empty: there is nothing to split into components.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Компоненты вычисляются…</source>
        <translation>Computing the components…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Компонента помещается в финишное изображение…</source>
        <translation>Putting the component into the finish image…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Компонента %1</source>
        <translation>Component %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>R — красный</source>
        <translation>R — red</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Красный канал: сколько красного в каждой точке, от 0 до 255.</source>
        <translation>The red channel: how much red each pixel holds, from 0 to 255.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>G — зеленый</source>
        <translation>G — green</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Зеленый канал: сколько зеленого в каждой точке, от 0 до 255.</source>
        <translation>The green channel: how much green each pixel holds, from 0 to 255.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>B — синий</source>
        <translation>B — blue</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Синий канал: сколько синего в каждой точке, от 0 до 255.</source>
        <translation>The blue channel: how much blue each pixel holds, from 0 to 255.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Y — яркость</source>
        <translation>Y — brightness</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Яркость Y = √((R² + G² + B²) / 3): та, с которой работают гистограммы, спектр и другие уроки. Все три канала в ней равноправны.</source>
        <translation>The brightness Y = √((R² + G² + B²) / 3): the one the histograms, the spectrum and the other lessons work on. All three channels count alike in it.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>L — яркость по весам</source>
        <translation>L — luma</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Яркость телевидения (luma): L = 0,299 R + 0,587 G + 0,114 B. Веса следуют глазу: зеленое кажется ярче красного, а синее темнее всех.</source>
        <translation>The luma of television: L = 0.299 R + 0.587 G + 0.114 B. The weights follow the eye: green looks brighter than red, and blue darkest of all.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cb — разность синего</source>
        <translation>Cb — blue difference</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Цветоразность синего: Cb = 128 + 0,5 B − 0,169 R − 0,331 G. Серое — 128; синие места светлее, желтые темнее.</source>
        <translation>The blue-difference chroma: Cb = 128 + 0.5 B − 0.169 R − 0.331 G. Grey is 128; blue places are lighter, yellow ones darker.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cr — разность красного</source>
        <translation>Cr — red difference</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Цветоразность красного: Cr = 128 + 0,5 R − 0,419 G − 0,081 B. Серое — 128; красные места светлее, зелено-голубые темнее.</source>
        <translation>The red-difference chroma: Cr = 128 + 0.5 R − 0.419 G − 0.081 B. Grey is 128; red places are lighter, cyan-green ones darker.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>V — значение</source>
        <translation>V — value</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значение V = max(R, G, B): сила самого яркого канала. Чистый красный так же светел, как белый.</source>
        <translation>The value V = max(R, G, B): the strength of the brightest channel. Pure red is as light as white.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>S — насыщенность</source>
        <translation>S — saturation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Насыщенность S = 255 · (V − min(R, G, B)) / V: 0 у серых, 255 у чистых цветов.</source>
        <translation>The saturation S = 255 · (V − min(R, G, B)) / V: 0 for greys, 255 for pure colours.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>H — цветовой тон</source>
        <translation>H — hue</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Цветовой тон H: угол на цветовом круге, 360° в 256 шагах: красный 0, желтый 43, зеленый 85, голубой 128, синий 171, пурпурный 213. У серых тона нет: 0. Красный встречается на обоих концах шкалы.</source>
        <translation>The hue H: the angle on the colour wheel, 360° in 256 steps: red 0, yellow 43, green 85, cyan 128, blue 171, magenta 213. Greys have no hue: 0. Red appears at both ends of the scale.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>RGB: каналы</source>
        <translation>RGB: the channels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HSV: тон, насыщенность, значение</source>
        <translation>HSV: hue, saturation, value</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Яркость и цветность: Y, L, Cb, Cr</source>
        <translation>Brightness and chroma: Y, L, Cb, Cr</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Изображение</source>
        <translation>Image</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Щелкните, чтобы показать крупно</source>
        <translation>Click to show it large</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Уменьшить</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Увеличить</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Вписать</source>
        <translation>Fit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Все изображение в окне</source>
        <translation>The whole image in the window</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Поместить в финишное изображение</source>
        <translation>Put into the finish image</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Точка под указателем</source>
        <translation>The pixel under the pointer</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+204"/>
        <source>x = %1, y = %2</source>
        <translation>x = %1, y = %2</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormCompare</name>
    <message>
        <location filename="../compare/FormCompare.cpp" line="+25"/>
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
        <location line="+57"/>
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
        <location line="+15"/>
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
        <location line="+5"/>
        <source>Вп&amp;исать карту в окно</source>
        <translation>Fit the map to the &amp;window</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Вся карта в окне, как бы велика она ни была; без отметки большая карта показана точка в точку и прокручивается</source>
        <translation>The whole map in the window, however large; unchecked, a large map is shown pixel for pixel and scrolled</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Поместить карту в финишное изображение</source>
        <translation>&amp;Put the map into the finish image</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Основное изображение: %1, изображение из файла: %2.</source>
        <translation>Main image: %1, image from the file: %2.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Основное изображение: %1, финишное: %2.</source>
        <translation>Main image: %1, finish image: %2.</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormDFilter</name>
    <message>
        <location filename="../filters/DFilterMain.cpp" line="+40"/>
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
        <location line="+7"/>
        <source>Фильтр</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+4"/>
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
        <location line="+24"/>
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
    <name>lumivex::TFormGistogram</name>
    <message>
        <location filename="../histogram/GistogramMain.cpp" line="+19"/>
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
        <location filename="../histogram/GistogramShared.cpp" line="+8"/>
        <source>Новая функция преобразования</source>
        <translation>New brightness curve</translation>
    </message>
    <message>
        <location line="+1"/>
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
        <location line="+6"/>
        <source> Число точек : </source>
        <translation> Number of points : </translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Список точек в координатах яркости :</source>
        <translation> Points in brightness coordinates :</translation>
    </message>
    <message>
        <location filename="../histogram/GistogramMain.cpp" line="+66"/>
        <source>&amp;Гистограммы</source>
        <translation>&amp;Histograms</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Функции п&amp;реобразования</source>
        <translation>Brightness &amp;curves</translation>
    </message>
    <message>
        <location line="-72"/>
        <source>Кривая</source>
        <translation>Brightness curve</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormImageSize</name>
    <message>
        <location filename="../colour/ImageSizeMain.cpp" line="+32"/>
        <location line="+14"/>
        <source>Размер изображения</source>
        <translation>Image size</translation>
    </message>
    <message>
        <location line="-12"/>
        <source> Основное изображение пусто: менять размер нечему.</source>
        <translation> The main image is empty: there is nothing to resize.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ширина и высота задаются целым числом пикселей.</source>
        <translation>Width and height are whole numbers of pixels.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ширина и высота в процентах задаются числом.</source>
        <translation>Width and height in per cent are numbers.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Задано: %1 × %2 пикселей.</source>
        <translation>Asked for: %1 × %2 pixels.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изображение %1 × %2 слишком велико: программа открывает и сохраняет изображения не больше %3 млн точек и не выше %4 точек.</source>
        <translation>An image of %1 × %2 is too large: the program opens and saves images of at most %3 million pixels and at most %4 pixels high.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Размер изменяется…</source>
        <translation>Resizing…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изображение готовится…</source>
        <translation>Preparing the image…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ближайший сосед</source>
        <translation>Nearest neighbour</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Билинейная</source>
        <translation>Bilinear</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Бикубическая</source>
        <translation>Bicubic</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Каждая точка повторяет ближайшую исходную: ступени и блоки.</source>
        <translation>Each pixel repeats the nearest source pixel: steps and blocks.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Среднее четырех соседей по расстоянию: гладко, но размыто.</source>
        <translation>Four neighbours weighted by distance: smooth, but blurred.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Шестнадцать соседей с весами ядра Кейса: резче, у границ светлый и темный ореол.</source>
        <translation>Sixteen neighbours weighted by Keys’ kernel: sharper, with a light and a dark halo at edges.</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Новый размер</source>
        <translation>New size</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>в &amp;пикселях</source>
        <translation>in &amp;pixels</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>в п&amp;роцентах</source>
        <translation>in pe&amp;r cent</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Сохранять пропорции</source>
        <translation>&amp;Keep the proportions</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Ширина:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Высота:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Способ:</source>
        <translation>Method:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Фрагмент</source>
        <translation>Fragment</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Щелкните, чтобы выбрать фрагмент</source>
        <translation>Click to choose the fragment</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Щелкните по изображению, чтобы выбрать фрагмент.</source>
        <translation>Click the image to choose the fragment.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Увеличение:</source>
        <translation>Magnification:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Исходные точки</source>
        <translation>Source pixels</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Фрагмент нового размера при каждом способе</source>
        <translation>The fragment at the new size by each method</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>Получится %1 × %2 пикселей (%3% × %4%).</source>
        <translation>The result: %1 × %2 pixels (%3% × %4%).</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Исходные точки x %1…%2, y %3…%4; новые x %5…%6, y %7…%8.</source>
        <translation>Source pixels x %1…%2, y %3…%4; new x %5…%6, y %7…%8.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Сейчас: %1 × %2 пикселей</source>
        <translation>Now: %1 × %2 pixels</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormLumivex</name>
    <message>
        <location filename="../workspace/MainLumivex.cpp" line="+38"/>
        <source>Операция по загрузке файла</source>
        <translation>Loading a file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Язык программы сменится при следующем запуске.</source>
        <translation>The new language takes effect the next time the program starts.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> (ДЛЯ УЧЕБНОГО ПРОЦЕССА)</source>
        <translation> (FOR EDUCATIONAL USE)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Файл основного изображения : </source>
        <translation> Main image file : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Файл финишного изображения : </source>
        <translation> Finish image file : </translation>
    </message>
    <message>
        <location line="+77"/>
        <location line="+66"/>
        <location line="+5"/>
        <location line="+26"/>
        <source>Основное изображение</source>
        <translation>Main image</translation>
    </message>
    <message>
        <location line="-95"/>
        <location line="+65"/>
        <location line="+5"/>
        <location line="+26"/>
        <source>Финишное изображение</source>
        <translation>Finish image</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>&amp;Файлы</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Загрузить</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Импорт из  *.TXT файлов</source>
        <translation>Import from *.TXT files</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Экспорт в *.TXT файл</source>
        <translation>Export to a *.TXT file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Редактирование</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Основное в финишное</source>
        <translation>Main to finish</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Финишное в основное</source>
        <translation>Finish to main</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>О&amp;чистить</source>
        <translation>Clea&amp;r</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>О&amp;брезка</source>
        <translation>Cro&amp;p</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Операции</source>
        <translation>&amp;Operations</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Гистограммы</source>
        <translation>&amp;Histograms</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Фильтры</source>
        <translation>&amp;Filters</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Сравнение изображений</source>
        <translation>Image &amp;comparison</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>С&amp;пектр</source>
        <translation>&amp;Spectrum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Шум и &amp;восстановление</source>
        <translation>&amp;Noise and restoration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Морфология и границы</source>
        <translation>&amp;Morphology and edges</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Каналы и цветовые модели</source>
        <translation>Cha&amp;nnels and colour models</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Размер изображения</source>
        <translation>Image si&amp;ze</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>О &amp;программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Язык / Language</source>
        <translation>Язык / Language</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Как в системе / System</source>
        <translation>System</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Отменить: </source>
        <translation>Undo: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Повторить: </source>
        <translation>Redo: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Хранится шагов: %1 из %2, памяти: %3 из %4 МБ</source>
        <translation>Steps kept: %1 of %2, memory: %3 of %4 MB</translation>
    </message>
    <message>
        <location line="+8"/>
        <source> Масштаб </source>
        <translation> Zoom </translation>
    </message>
    <message>
        <location filename="../workspace/WorkspaceUndo.cpp" line="+11"/>
        <source> Финишное изображение не сохранено.<byte value="xd"/>
 Сохранить его перед выходом?</source>
        <translation> The finish image is not saved.<byte value="xd"/>
 Save it before exiting?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка</source>
        <translation>Load</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вставка</source>
        <translation>Paste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Импорт</source>
        <translation>Import</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Копирование</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Очистка</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отражение</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Поворот</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обрезка</source>
        <translation>Crop</translation>
    </message>
    <message>
        <location filename="../workspace/WorkspaceView.cpp" line="+23"/>
        <source> Перетащите на изображение один файл</source>
        <translation> Drag one file onto the image</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Всплывающие подсказки включены</source>
        <translation> Pop-up hints on</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Всплывающие подсказки отключены</source>
        <translation> Pop-up hints off</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Допустимый угол поворота в градусах должен <byte value="xd"/>
 определяться в границах (-89,9 .. 89,9)<byte value="xd"/>
 Операция вращения отменяется ... </source>
        <translation> The rotation angle in degrees must <byte value="xd"/>
 lie within (-89,9 .. 89,9)<byte value="xd"/>
 The rotation is cancelled ... </translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Вертикальная прокрутка</source>
        <translation>Vertical scrolling</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Плавная прокрутка</source>
        <translation>Smooth scrolling</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Показывать подсказки</source>
        <translation>Show hints</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Панель операций вращения</source>
        <translation>Rotation panel</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Вписать в окно</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Масштаб 100%</source>
        <translation>Zoom 100%</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Увеличить</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Уменьшить</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Прокрутка страницами</source>
        <translation>Scroll by pages</translation>
    </message>
    <message>
        <location line="+28"/>
        <source> Отражение </source>
        <translation> Mirror </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отразить изображение по вертикали</source>
        <translation>Mirror the image vertically</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отразить изображение по горизонтали</source>
        <translation>Mirror the image horizontally</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  Повороты 90</source>
        <translation>  Turns 90</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Повернуть изображение по часовой стрелки на 90 градусов</source>
        <translation>Turn the image 90 degrees clockwise</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Повернуть изображение против часовой стрелки на 90 градусов</source>
        <translation>Turn the image 90 degrees anticlockwise</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Угол  </source>
        <translation> Angle  </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Поле ввода угла поворота в градусах относительно точки вращения с кординатами RRow, RCol</source>
        <translation>The rotation angle in degrees about the rotation centre RRow, RCol</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>  Центр  </source>
        <translation>  Centre  </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Координаты центра вращения. Устанавливаются кликом мышки на основном изображении.</source>
        <translation>The rotation centre. Set it by clicking on the main image.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Фон</source>
        <translation>Background</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Выполнить поворот изображения на указанный в градусах угол</source>
        <translation>Rotate the image by the angle given in degrees</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Закрыть панель вращения изображений</source>
        <translation>Close the rotation panel</translation>
    </message>
    <message>
        <location line="+258"/>
        <source> Старт XY : (%1, %2)</source>
        <translation> Start XY : (%1, %2)</translation>
    </message>
    <message>
        <location line="+23"/>
        <source> Финиш  XY : (%1, %2)</source>
        <translation> Finish  XY : (%1, %2)</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormMicroBase</name>
    <message>
        <location filename="../microbase/MbMain.cpp" line="+39"/>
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
        <location line="+107"/>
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
    <name>lumivex::TFormRestoration</name>
    <message>
        <location filename="../restoration/RestorationMain.cpp" line="+34"/>
        <source> Основное изображение пусто: шум добавлять не к чему.</source>
        <translation> The main image is empty: there is nothing to add noise to.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+122"/>
        <source>Шум</source>
        <translation>Noise</translation>
    </message>
    <message>
        <location line="-121"/>
        <source>Фильтр восстановления</source>
        <translation>Restoration filter</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Фильтр применяется ко всему изображению…</source>
        <translation>Filtering the whole image…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Гауссов</source>
        <translation>Gaussian</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Равномерный</source>
        <translation>Uniform</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Рэлея</source>
        <translation>Rayleigh</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Экспоненциальный</source>
        <translation>Exponential</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Гамма (Эрланга)</source>
        <translation>Gamma (Erlang)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Импульсный (соль и перец)</source>
        <translation>Impulse (salt and pepper)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Медиана</source>
        <translation>Median</translation>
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
        <source>Середина размаха</source>
        <translation>Midpoint</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Усечённое среднее (D)</source>
        <translation>Alpha-trimmed mean (D)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Среднее арифметическое</source>
        <translation>Arithmetic mean</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Среднее геометрическое</source>
        <translation>Geometric mean</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Среднее гармоническое</source>
        <translation>Harmonic mean</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Контргармоническое среднее (Q)</source>
        <translation>Contraharmonic mean (Q)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Адаптивная медиана (SMAX)</source>
        <translation>Adaptive median (SMAX)</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Шум и восстановление</source>
        <translation>Noise and restoration</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Одно и то же зерно всегда даёт один и тот же шум (как lumivex-cli noise)</source>
        <translation>The same seed always gives the same noise (as lumivex-cli noise does)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Новое зерно</source>
        <translation>New seed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Зерно</source>
        <translation>Seed</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Добавить шум к основному изображению</source>
        <translation>Add noise to the main image</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Зашумлённое изображение — в финишном, основное остаётся эталоном</source>
        <translation>The noisy picture goes to the finish image; the main image stays as the reference</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Фильтр</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Q &gt; 0 убирает перец, Q &lt; 0 — соль</source>
        <translation>Q &gt; 0 removes pepper, Q &lt; 0 salt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Окно (нечётное, %1..%2)</source>
        <translation>Window (odd, %1..%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D — отбросить значений (чётное)</source>
        <translation>D: values to drop (even)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Q — порядок (%1..%2)</source>
        <translation>Q: order (%1..%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SMAX — наибольшее окно</source>
        <translation>SMAX: largest window</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Применить ко всему изображению</source>
        <translation>Apply to the whole image</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Сравнение с эталоном (чистым изображением)</source>
        <translation>Against the reference (the clean picture)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>PSNR, дБ</source>
        <translation>PSNR, dB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Зашумлённое</source>
        <translation>Noisy</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Восстановленное</source>
        <translation>Restored</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Щелчок выбирает фрагмент</source>
        <translation>A click chooses the fragment</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Эталон</source>
        <translation>Reference</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Фильтруемое</source>
        <translation>Filtered picture</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>После фильтра</source>
        <translation>After the filter</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Фильтруется зашумлённое изображение, которое сделало это окно (оно в финишном изображении); результат заменит его там.</source>
        <translation>The filter reads the noisy picture this window made (it is in the finish image); the result replaces it there.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Шум ещё не добавлен: фильтруется основное изображение, сравнивать не с чем.</source>
        <translation>No noise added yet: the filter reads the main image, and there is nothing to compare with.</translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Фильтр: %1</source>
        <translation>Filter: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Добавьте шум: основное изображение станет эталоном.</source>
        <translation>Add noise: the main image becomes the reference.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Фильтр убрал шум полностью.</source>
        <translation>The filter removed the noise completely.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Фильтр не помог: PSNR ниже на %1 дБ.</source>
        <translation>The filter did not help: PSNR is %1 dB lower.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Фильтр помог: PSNR выше на %1 дБ.</source>
        <translation>The filter helped: PSNR is %1 dB higher.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Лучший из опробованных: %1 (PSNR %2).</source>
        <translation>Best tried so far: %1 (PSNR %2).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Гистограмма шума (зашумлённое − чистое) появится, когда шум будет добавлен.</source>
        <translation>The noise histogram (noisy − clean) appears once noise is added.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Разность «зашумлённое − чистое» (столбики) и модель (линия): перец сдвигает значение c на −c, соль на 255 − c; столбик у нуля обрезан.</source>
        <translation>The difference noisy − clean (bars) and the model (line): pepper moves a value c by −c, salt by 255 − c; the bar at zero is cut.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Разность «зашумлённое − чистое» (столбики) и плотность модели (линия). Значения, упёршиеся в 0 или 255, дают разность меньше модели.</source>
        <translation>The difference noisy − clean (bars) and the model's density (line). Values stopped at 0 or 255 differ less than the model says.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>MEAN — среднее, SIGMA ≥ 0 — отклонение.</source>
        <translation>MEAN: the mean, SIGMA ≥ 0: the deviation.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Значения от A до B, A ≤ B.</source>
        <translation>Values from A to B, A ≤ B.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A — сдвиг, B ≥ 0 — масштаб.</source>
        <translation>A: the shift, B ≥ 0: the scale.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A &gt; 0: среднее значение шума 1/A.</source>
        <translation>A &gt; 0: the noise's mean is 1/A.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A &gt; 0, B — целое от %1 до %2: сумма B экспоненциальных.</source>
        <translation>A &gt; 0, B a whole number from %1 to %2: the sum of B exponentials.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PA — доля перца (0), PB — доля соли (255); PA, PB ≥ 0, PA + PB ≤ 1.</source>
        <translation>PA: the share of pepper (0), PB: of salt (255); PA, PB ≥ 0, PA + PB ≤ 1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Каждое значение не больше %1 по модулю.</source>
        <translation>Every value at most %1 either way.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Зерно — целое число от 0 до 18446744073709551615.</source>
        <translation>The seed is a whole number from 0 to 18446744073709551615.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Параметры вне допустимых пределов.</source>
        <translation>The parameters are out of their range.</translation>
    </message>
    <message>
        <location filename="../restoration/RestorationPanes.cpp" line="+19"/>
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
        <location line="+36"/>
        <source>%1×%1: zmin %2, zmed %3, zmax %4 — </source>
        <translation>%1×%1: zmin %2, zmed %3, zmax %4: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>zmin &lt; zmed &lt; zmax не выполнено (медиана сама может быть импульсом): окно растёт</source>
        <translation>zmin &lt; zmed &lt; zmax fails (the median itself may be an impulse): the window grows</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>zmin &lt; zmed &lt; zmax и zmin &lt; z &lt; zmax: пиксель не импульс, он остаётся</source>
        <translation>zmin &lt; zmed &lt; zmax and zmin &lt; z &lt; zmax: the pixel is no impulse, it stays</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>zmin &lt; zmed &lt; zmax, но z равно zmin или zmax: импульс, заменён на zmed</source>
        <translation>zmin &lt; zmed &lt; zmax, but z is zmin or zmax: an impulse, replaced by zmed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>условие не выполнено, а окно уже SMAX: берётся zmed этого окна</source>
        <translation>the test fails and the window is SMAX already: this window's zmed is taken</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>медиана: середина %1 отсортированных значений (номер %2)</source>
        <translation>median: the middle of the %1 sorted values (number %2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>наименьшее значение окна</source>
        <translation>the least value of the window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>наибольшее значение окна</source>
        <translation>the greatest value of the window</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>середина размаха: (мин + макс + 1) / 2 = (%1 + %2 + 1) / 2</source>
        <translation>midpoint: (min + max + 1) / 2 = (%1 + %2 + 1) / 2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>отброшены %1 наименьших и %1 наибольших; среднее остальных m = %2, половины вверх: (2 × %3 + %2) / (2 × %2)</source>
        <translation>the %1 lowest and the %1 highest dropped; the mean of the other m = %2, halves up: (2 × %3 + %2) / (2 × %2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>среднее всех n = %1, половины вверх: (2 × %2 + %1) / (2 × %1)</source>
        <translation>the mean of all n = %1, halves up: (2 × %2 + %1) / (2 × %1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>в окне есть 0: среднее геометрическое равно 0</source>
        <translation>the window holds a 0: the geometric mean is 0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>round(exp(сумма ln v / %1))</source>
        <translation>round(exp(sum of ln v / %1))</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>в окне есть 0: среднее гармоническое равно 0</source>
        <translation>the window holds a 0: the harmonic mean is 0</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>round(%1 / сумма 1/v)</source>
        <translation>round(%1 / sum of 1/v)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Q = %1 &lt; 0: нули не входят в суммы; </source>
        <translation>Q = %1 &lt; 0: zeros are left out of the sums; </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Q = %1; </source>
        <translation>Q = %1; </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>round(сумма v^(Q+1) / сумма v^Q), 0 при пустой сумме</source>
        <translation>round(sum of v^(Q+1) / sum of v^Q), 0 when the sum is empty</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>медиана</source>
        <translation>median</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>минимум</source>
        <translation>minimum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>максимум</source>
        <translation>maximum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>середина размаха</source>
        <translation>midpoint</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>усечённое среднее</source>
        <translation>alpha-trimmed mean</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>среднее арифметическое</source>
        <translation>arithmetic mean</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>среднее геометрическое</source>
        <translation>geometric mean</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>среднее гармоническое</source>
        <translation>harmonic mean</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>контргармоническое среднее</source>
        <translation>contraharmonic mean</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>адаптивная медиана</source>
        <translation>adaptive median</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, SMAX %2</source>
        <translation>%1, SMAX %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2×%2, D %3</source>
        <translation>%1 %2×%2, D %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2×%2, Q %3</source>
        <translation>%1 %2×%2, Q %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 %2×%2</source>
        <translation>%1 %2×%2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Окна, которые пробовала адаптивная медиана (z = %1):</source>
        <translation>The windows the adaptive median tried (z = %1):</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Окно %1×%1 (за краем повторён ближайший пиксель), в скобках сам пиксель:</source>
        <translation>The %1×%1 window (past the edge the nearest pixel repeats), the pixel itself in brackets:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Значения по возрастанию:</source>
        <translation>The values in ascending order:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Результат: %1 (было %2)</source>
        <translation>Result: %1 (was %2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>жёлтым — выбранное, зачёркнуто — отброшенное, серым — не использованное</source>
        <translation>yellow: chosen, struck out: dropped, grey: not used</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Канал</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Щёлкните по пикселю фрагмента: здесь появится его окно, отсортированные значения и то, как фильтр выбрал результат.</source>
        <translation>Click a pixel of the fragment: its window, the values sorted and how the filter chose the result appear here.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Пиксель (%1, %2) фильтр объяснить не может.</source>
        <translation>The filter cannot explain pixel (%1, %2).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Пиксель x %1, y %2: %3</source>
        <translation>Pixel x %1, y %2: %3</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormSpectrum</name>
    <message>
        <location filename="../frequency/SpectrumMain.cpp" line="+37"/>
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
        <location line="+207"/>
        <source>Частотный фильтр</source>
        <translation>Frequency filter</translation>
    </message>
    <message>
        <location line="-206"/>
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
        <location line="+4"/>
        <source>Спектр финишного изображения вычисляется…</source>
        <translation>Computing the finish image&apos;s spectrum…</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Отклик ядра и предсказанный спектр вычисляются…</source>
        <translation>Computing the kernel response and the predicted spectrum…</translation>
    </message>
    <message>
        <location line="+220"/>
        <source>Введите число больше нуля и нажмите Enter</source>
        <translation>Type a number above zero and press Enter</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Логарифмическая шкала: от 1 до самой дальней частоты</source>
        <translation>Logarithmic scale: from 1 to the farthest frequency</translation>
    </message>
    <message>
        <location line="-226"/>
        <source>Фильтр ядра умножает каждую частоту спектра на отклик ядра, поэтому предсказанный спектр (спектр основного изображения, умноженный на отклик) и спектр финишного изображения совпадают. Расходятся они там, где фильтр не линеен: рамку в 3 пикселя у краев фильтр не свертывает, а умножает на сумму ядра, деленную на масштаб; совместная коррекция сдвигает все три канала, когда сумма выходит за 0..255 (у обостряющих фильтров); дробная часть отбрасывается. Кроме того, преобразование считает изображение периодическим, и у краев ядро захватывает противоположный край.</source>
        <translation>A kernel filter multiplies each frequency of the spectrum by the kernel&apos;s response, so the predicted spectrum (the main image&apos;s spectrum times the response) and the finish image&apos;s spectrum agree. They differ where the filter is not linear: the filter does not convolve the 3-pixel border but multiplies it by the kernel&apos;s sum divided by the scale; the joint correction shifts all three channels when a sum leaves 0..255 (with sharpening filters); the fractional part is dropped. Besides, the transform treats the image as periodic, and at the edges the kernel takes in the opposite edge.</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>Спектр</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+32"/>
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
        <location line="+20"/>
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
        <location line="+9"/>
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
        <location line="+34"/>
        <source>Применить фильтр ядра к изображению</source>
        <translation>Apply the kernel filter to the image</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+222"/>
        <source> Фильтр ядра не задан: выберите его в окне «Фильтры».</source>
        <translation> No kernel filter is set: choose one in the “Filters” window.</translation>
    </message>
    <message>
        <location line="-221"/>
        <location line="+223"/>
        <source> Ядро: сумма %1, масштаб %2.</source>
        <translation> Kernel: sum %1, scale %2.</translation>
    </message>
    <message>
        <location line="-221"/>
        <location line="+222"/>
        <source> Финишное изображение пусто или другого размера: примените фильтр ядра.</source>
        <translation> The finish image is empty or of another size: apply the kernel filter.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>ku = %1, kv = %2, период %3 пикс., |F| = %4</source>
        <translation>ku = %1, kv = %2, period %3 px, |F| = %4</translation>
    </message>
</context>
<context>
    <name>lumivex::TGistogramPage</name>
    <message>
        <location filename="../histogram/GistogramPage.cpp" line="+87"/>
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
        <location line="+25"/>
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
        <location line="+24"/>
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
        <location line="+132"/>
        <source>Y = %1: точек %2, накопленная доля %3</source>
        <translation>Y = %1: %2 points, cumulative share %3</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormMorphology</name>
    <message>
        <location filename="../morphology/MorphologyInspector.cpp" line="+32"/>
        <source>Пиксель (x, y) = (%1, %2)</source>
        <translation>Pixel (x, y) = (%1, %2)</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>основного изображения</source>
        <translation>of the main image</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>результата эрозии</source>
        <translation>of the erosion&apos;s result</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>результата дилатации</source>
        <translation>of the dilation&apos;s result</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Дилатация %1: максимум по элементу, отраженному относительно начала координат</source>
        <translation>Dilation %1: the maximum over the element reflected about its origin</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Эрозия %1: минимум по элементу</source>
        <translation>Erosion %1: the minimum over the element</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Окрестность в канале %1 (строки dy, столбцы dx):</source>
        <translation>Neighbourhood in channel %1 (rows dy, columns dx):</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>%1: под элементом нет пикселей изображения, значение %2</source>
        <translation>%1: no pixel of the image under the element, value %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: максимум %2 в (dx, dy) = (%3, %4)</source>
        <translation>%1: maximum %2 at (dx, dy) = (%3, %4)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: минимум %2 в (dx, dy) = (%3, %4)</source>
        <translation>%1: minimum %2 at (dx, dy) = (%3, %4)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Результат (R, G, B): %1, %2, %3</source>
        <translation>Result (R, G, B): %1, %2, %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Y = %1 &gt; T = %2: белый (255)</source>
        <translation>Y = %1 &gt; T = %2: white (255)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Y = %1 ≤ T = %2: черный (0)</source>
        <translation>Y = %1 ≤ T = %2: black (0)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Y = %1</source>
        <translation>Y = %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gx = %1, gy = %2</source>
        <translation>gx = %1, gy = %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>min(255, isqrt(gx² + gy²)) = %1</source>
        <translation>min(255, isqrt(gx² + gy²)) = %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>P = %1 (%2)</source>
        <translation>P = %1 (%2)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Y, сглаженная ядром 5 × 5</source>
        <translation>Y smoothed by the 5 × 5 kernel</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>яркость Y</source>
        <translation>the brightness Y</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gx = %1, gy = %2, M² = gx² + gy² = %3, |G| = %4</source>
        <translation>gx = %1, gy = %2, M² = gx² + gy² = %3, |G| = %4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>по строке (градиент ближе к горизонтали)</source>
        <translation>along the row (the gradient is nearer the horizontal)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>по столбцу (градиент ближе к вертикали)</source>
        <translation>along the column (the gradient is nearer the vertical)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>по диагонали ↘ (gx и gy одного знака)</source>
        <translation>along the diagonal ↘ (gx and gy of one sign)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>по диагонали ↙ (gx и gy разных знаков)</source>
        <translation>along the diagonal ↙ (gx and gy of opposite signs)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Направление сравнения: %1</source>
        <translation>Compared %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>вне изображения</source>
        <translation>outside the image</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сосед до (%1, %2): %3</source>
        <translation>Neighbour before (%1, %2): %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сосед после (%1, %2): %3</source>
        <translation>Neighbour after (%1, %2): %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Крайняя строка или столбец: такой пиксель не оставляется.</source>
        <translation>Outermost row or column: such a pixel is never kept.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Оставлен: M² &gt; M²(до) и M² ≥ M²(после).</source>
        <translation>Kept: M² &gt; M²(before) and M² ≥ M²(after).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Подавлен: M² не больше соседа до или меньше соседа после.</source>
        <translation>Suppressed: M² is not above the neighbour before or is below the neighbour after.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>сильный: M² ≥ HIGH² = %1</source>
        <translation>strong: M² ≥ HIGH² = %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>слабый: LOW² = %1 ≤ M² &lt; HIGH² = %2</source>
        <translation>weak: LOW² = %1 ≤ M² &lt; HIGH² = %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ниже нижнего порога: M² &lt; LOW² = %1</source>
        <translation>below the low threshold: M² &lt; LOW² = %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>подавлен</source>
        <translation>suppressed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Класс: %1</source>
        <translation>Class: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>На границе: да</source>
        <translation>On an edge: yes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>На границе: нет</source>
        <translation>On an edge: no</translation>
    </message>
    <message>
        <location filename="../morphology/MorphologyMain.cpp" line="+35"/>
        <source> Основное изображение пусто: обрабатывать нечего.</source>
        <translation> The main image is empty: there is nothing to process.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> В структурирующем элементе нет ни одной единицы: включите хотя бы одну клетку.</source>
        <translation> The structuring element has no cell at 1: switch on at least one cell.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Результат вычисляется…</source>
        <translation>Computing the result…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Этапы детектора вычисляются…</source>
        <translation>Computing the detector&apos;s stages…</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+87"/>
        <source>Морфология</source>
        <translation>Morphology</translation>
    </message>
    <message>
        <location line="-86"/>
        <location line="+87"/>
        <source>Порог</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <location line="-86"/>
        <source>Оператор границ</source>
        <translation>Edge operator</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Детектор Кэнни</source>
        <translation>Canny detector</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Морфология и границы</source>
        <translation>Morphology and edges</translation>
    </message>
    <message>
        <location line="+17"/>
        <location filename="../morphology/MorphologyPages.cpp" line="+186"/>
        <source>Границы</source>
        <translation>Edges</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Кэнни</source>
        <translation>Canny</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Применить ко всему изображению</source>
        <translation>Apply to the whole image</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Структурирующий элемент</source>
        <translation>Structuring element</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Прямоугольник</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Крест</source>
        <translation>Cross</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Круг</source>
        <translation>Disk</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ширина</source>
        <translation>width</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>высота</source>
        <translation>height</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>радиус</source>
        <translation>radius</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Эрозия</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Дилатация</source>
        <translation>Dilation</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Размыкание</source>
        <translation>Opening</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Замыкание</source>
        <translation>Closing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Морфологический градиент</source>
        <translation>Morphological gradient</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Верх шляпы: исходное − размыкание</source>
        <translation>Top-hat: original − opening</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Низ шляпы: замыкание − исходное</source>
        <translation>Black-hat: closing − original</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Граница: исходное − эрозия</source>
        <translation>Boundary: original − erosion</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Операция</source>
        <translation>Operation</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Изображение: щелчок выбирает фрагмент</source>
        <translation>Image: a click chooses the fragment</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Увеличение</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Канал в сетке</source>
        <translation>Channel in the grid</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Фрагмент</source>
        <translation>Fragment</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Результат на фрагменте</source>
        <translation>Result on the fragment</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Щелкните по пикселю фрагмента или результата: здесь будет показано, как он получен.</source>
        <translation>Click a pixel of the fragment or the result: how it was obtained is shown here.</translation>
    </message>
    <message>
        <location line="+179"/>
        <source>%1 × %2 клеток, в элементе %3; кружок — начало координат, щелчок по клетке включает или выключает ее.</source>
        <translation>%1 × %2 cells, %3 in the element; the ring is the origin, a click on a cell switches it on or off.</translation>
    </message>
    <message>
        <location filename="../morphology/MorphologyPages.cpp" line="-114"/>
        <source>Гистограмма яркости Y основного изображения. Пиксели ярче порога T становятся белыми (синие столбцы), остальные черными. Перетащите красную линию или введите T.</source>
        <translation>The histogram of the main image&apos;s brightness Y. Pixels brighter than the threshold T become white (blue bars), the others black. Drag the red line or type T.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Порог Оцу</source>
        <translation>Otsu&apos;s threshold</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Порог T</source>
        <translation>Threshold T</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Порог Оцу: T = %1, наибольшая межклассовая дисперсия.</source>
        <translation>Otsu&apos;s threshold: T = %1, the largest between-class variance.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Робертс (2 × 2)</source>
        <translation>Roberts (2 × 2)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Превитт (3 × 3)</source>
        <translation>Prewitt (3 × 3)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Собел (3 × 3)</source>
        <translation>Sobel (3 × 3)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Разности яркости Y по строке (gx) и по столбцу (gy); пиксель результата — длина градиента, целый корень из gx² + gy², не больше 255. Щелчок по пикселю покажет gx и gy.</source>
        <translation>Differences of the brightness Y along the row (gx) and the column (gy); a pixel of the result is the gradient&apos;s length, the integer root of gx² + gy², at most 255. A click on a pixel shows gx and gy.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Сгладить яркость ядром 5 × 5 перед градиентом</source>
        <translation>Smooth the brightness with the 5 × 5 kernel before the gradient</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Нижний порог LOW</source>
        <translation>Low threshold LOW</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Верхний порог HIGH</source>
        <translation>High threshold HIGH</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Градиент: |G| Собела</source>
        <translation>Gradient: Sobel&apos;s |G|</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Подавление немаксимумов</source>
        <translation>Non-maximum suppression</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Сильные и слабые</source>
        <translation>Strong and weak</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Этап</source>
        <translation>Stage</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>сильные: M ≥ HIGH</source>
        <translation>strong: M ≥ HIGH</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>слабые: LOW ≤ M &lt; HIGH</source>
        <translation>weak: LOW ≤ M &lt; HIGH</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Градиент и подавление немаксимумов не зависят от порогов: при движении ползунков пересчитываются только классы и границы. Слабый пиксель остается на границе, если он связан с сильным через сильные или слабые пиксели (8 соседей).</source>
        <translation>The gradient and the non-maximum suppression do not depend on the thresholds: moving the sliders recomputes only the classes and the edges. A weak pixel stays on an edge when it is joined to a strong one through strong or weak pixels (8 neighbours).</translation>
    </message>
</context>
<context>
    <name>lumivex::TImportTxtDialog</name>
    <message>
        <location filename="../io/EngineImportDlg01.cpp" line="+8"/>
        <source>Импорт из текстового файла</source>
        <translation>Import from a text file</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Текстовый файл, в котором есть только строки пикселей вида B разделитель G разделитель R разделитель, где B, G, R — десятичные значения от 0 до 255, можно импортировать как изображение.</source>
        <translation>A text file that holds only lines of pixels written as B separator G separator R separator, where B, G, R are decimal values from 0 to 255, can be imported as an image.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ИМПОРТ</source>
        <translation>IMPORT</translation>
    </message>
</context>
<context>
    <name>lumivex::TKernelInsightPane</name>
    <message>
        <location filename="../filters/KernelInsightPane.cpp" line="+32"/>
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
<context>
    <name>lumivex::TTextImageDialog</name>
    <message>
        <location filename="../io/TextImageDialog.cpp" line="+27"/>
        <source>Выбор разелителя между B,G,R</source>
        <translation>Separator between B,G,R</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Знак табуляции</source>
        <translation>Tab character</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Точка с запятой</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Другой знак</source>
        <translation>Other character</translation>
    </message>
</context>
</TS>
