<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>BmpFormat</name>
    <message>
        <location filename="../../io/BmpFormat.cpp" line="+20"/>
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
    <name>FileError</name>
    <message>
        <location filename="../../engine/FileError.cpp" line="+16"/>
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
    <name>ImageFormats</name>
    <message>
        <location filename="../../io/ImageFormats.cpp" line="+20"/>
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
        <location line="+6"/>
        <source>Ширина изображения %1 пикселей больше допустимой: не более %2 пикселей.</source>
        <translation>The image is %1 pixels wide, more than allowed: at most %2 pixels.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Изображение слишком велико: %1 x %2 пикселей.</source>
        <translation>The image is too large: %1 x %2 pixels.</translation>
    </message>
    <message>
        <location line="+29"/>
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
        <location line="+9"/>
        <source>Ошибка чтения файла %1: %2</source>
        <translation>Error reading the file %1: %2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Не могу записать файл %1: %2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
</context>
<context>
    <name>JpegFormat</name>
    <message>
        <location filename="../../io/JpegFormat.cpp" line="+52"/>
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
    <name>PngFormat</name>
    <message>
        <location filename="../../io/PngFormat.cpp" line="+30"/>
        <source>Файл PNG повреждён или не является изображением PNG.</source>
        <translation>The PNG file is damaged or is not a PNG image.</translation>
    </message>
    <message>
        <location line="+100"/>
        <source>Изображение нельзя записать в PNG.</source>
        <translation>The image cannot be written as PNG.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Изображение нельзя записать в PNG (%1).</source>
        <translation>The image cannot be written as PNG (%1).</translation>
    </message>
</context>
<context>
    <name>TLoadSaveImage</name>
    <message>
        <location filename="../../io/EngineImgLoadSave01.cpp" line="+12"/>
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
        <location line="+29"/>
        <source>Все изображения (*.jpg *.jpeg *.bmp *.png)</source>
        <translation>All images (*.jpg *.jpeg *.bmp *.png)</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Загрузка изображения</source>
        <translation>Load image</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Файл %1 не является изображением JPEG, BMP или PNG.</source>
        <translation>The file %1 is not a JPEG, BMP or PNG image.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Неизвестное расширение файла изображения (.%1)</source>
        <translation>Unknown image file extension (.%1)</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Сохранение изображения</source>
        <translation>Save image</translation>
    </message>
</context>
<context>
    <name>TQtFileDialogs</name>
    <message>
        <location filename="../../engine/WidgetServices.cpp" line="+106"/>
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
    <name>TableRoutines</name>
    <message>
        <location filename="../../engine/EngineImgService01.cpp" line="+15"/>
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
        <location filename="../../engine/EngineImgService02.cpp" line="+17"/>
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
        <location filename="../../io/TextImage.cpp" line="+42"/>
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
</context>
<context>
    <name>TypedText</name>
    <message>
        <location filename="../../engine/EngineMainData01.cpp" line="+12"/>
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
    <name>lumivex::TExportTxtDialog</name>
    <message>
        <location filename="../../io/EngineExportDlg01.cpp" line="+9"/>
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
    <name>lumivex::TImportTxtDialog</name>
    <message>
        <location filename="../../io/EngineImportDlg01.cpp" line="+7"/>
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
    <name>lumivex::TTextImageDialog</name>
    <message>
        <location filename="../../io/TextImageDialog.cpp" line="+19"/>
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
