#pragma once
// The language the program speaks. Its texts are written in Russian and shown as they
// stand; another language comes from a compiled translation (lumivex_<lang>.qm).
#include <QString>

namespace lumivex {

// The language of the source texts: needs no translation file.
extern const char* const kSourceLanguage;  // "ru"

// Where the compiled translations are: share/lumivex/translations of an installed
// program, the build tree's data/translations otherwise.
QString TranslationsDir(const QString& programDir);

// The language the environment asks for, as a command-line program reads it: the
// first set of LC_ALL, LC_MESSAGES and LANG; "en" when it names English, else Russian.
QString EnvironmentLanguage();

// The user's choice in the windows, kept between starts: "" for the system's language
// (also when the settings hold something that is no language code).
QString SavedLanguage();
void SaveLanguage(const QString& language);

// The language to start the windows in: the saved choice, else the first of the
// system's languages that has a translation, else Russian.
QString StartLanguage(const QString& translationsDir);

// Whether the toolkit's own texts (its dialogs and buttons) follow the language too:
// the windows show them, the command line never does.
enum class TToolkitTexts { Translated, Untouched };

// Installs the program's translation for language, and the toolkit's unless told not
// to. Russian needs no translation file; a language whose file is missing falls back
// to Russian and gives false.
bool UseLanguage(const QString& language, const QString& translationsDir,
                 TToolkitTexts toolkit = TToolkitTexts::Translated);

// The language the texts are shown in now.
QString CurrentLanguage();

}  // namespace lumivex
