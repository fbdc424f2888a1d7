<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>CliBase</name>
    <message>
        <location filename="../../cli/CmdBase.cpp" line="+43"/>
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
    <name>StartUp</name>
    <message>
        <location filename="../../workspace/LumivexApp.cpp" line="+23"/>
        <source>PrepareDataFolders : Не могу скопировать стартовую базу фильтров : <byte value="xd"/>
</source>
        <translation>PrepareDataFolders : Cannot copy the starter filter database : <byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>lumivex::TFormAbout</name>
    <message>
        <location filename="../../workspace/AboutMain.cpp" line="+13"/>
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
        <source>Программа для обучения основным методам цифровой обработки изображений: геометрические преобразования, цифровые фильтры, гистограммы и преобразование яркости.</source>
        <translation>A program for learning the main methods of digital image processing: geometric transforms, digital filters, histograms and brightness transformation.</translation>
    </message>
    <message>
        <location line="+4"/>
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
    <name>lumivex::TFormLumivex</name>
    <message>
        <location filename="../../workspace/MainLumivex.cpp" line="+37"/>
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
        <location line="+88"/>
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
        <source>Гистограммы</source>
        <translation>Histograms</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Фильтры</source>
        <translation>Filters</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сравнение изображений</source>
        <translation>Image comparison</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Спектр</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>О &amp;программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Язык / Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Как в системе / System</source>
        <translation>System</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location line="+44"/>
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
        <location filename="../../workspace/WorkspaceUndo.cpp" line="+11"/>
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
        <location line="+1"/>
        <source>Фильтр</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Кривая</source>
        <translation>Brightness curve</translation>
    </message>
    <message>
        <location filename="../../workspace/WorkspaceView.cpp" line="+23"/>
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
        <location line="+272"/>
        <source> Старт XY : (%1, %2)</source>
        <translation> Start XY : (%1, %2)</translation>
    </message>
    <message>
        <location line="+23"/>
        <source> Финиш  XY : (%1, %2)</source>
        <translation> Finish  XY : (%1, %2)</translation>
    </message>
</context>
</TS>
