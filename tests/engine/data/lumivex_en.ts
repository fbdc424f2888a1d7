<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>LanguageTest</name>
    <message>
        <source>Основное изображение</source>
        <translation>Main image</translation>
    </message>
</context>
</TS>
