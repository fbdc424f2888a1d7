/*
 * Chooses and installs the language the program shows. StartLanguage prefers the saved choice,
 * then the first system UI language that has a compiled file. UseLanguage swaps the program's and
 * the toolkit's translators and records the language actually shown, which CurrentLanguage
 * reports. The choice is kept in a per-user INI file named after kAppName.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>

#include "DataFolders.h"
#include "Version.h"

namespace lumivex {

const char* const kSourceLanguage = "ru";

namespace {

const char* const kLanguageKey = "Language";

// Russian until UseLanguage runs; only UseLanguage changes it.
QString Current = QString::fromLatin1(kSourceLanguage);

// Only the language part of a locale name: "en_GB.UTF-8" and "en-GB" give "en".
QString LanguagePart(const QString& name) {
    // The codeset and modifier go first, then the territory: "en_GB.UTF-8@euro" becomes "en_GB",
    // then "en".
    QString code = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    code = code.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    return code.toLower();
}

QString TranslationFile(const QString& language) {
    return QStringLiteral("lumivex_") + language;
}

QSettings UserSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kAppName),
                     QString::fromLatin1(kAppName));
}

}  // namespace

QString TranslationsDir(const QString& programDir) {
    const QString shared = SharedDataDir(programDir);
    const QString data = shared.isEmpty() ? programDir + QLatin1Char('/') + QLatin1String(kBuildDataRelative) : shared;
    return QDir::cleanPath(data + QStringLiteral("/translations"));
}

QString EnvironmentLanguage() {
    // The order the C library reads them in: the first one set decides.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty()) continue;
        // Any set value that is not English, "de_DE" or "C" alike, gives Russian; later variables
        // are then not looked at.
        return LanguagePart(value) == QLatin1String("en") ? QStringLiteral("en") : QString::fromLatin1(kSourceLanguage);
    }
    return QString::fromLatin1(kSourceLanguage);
}

QString SavedLanguage() {
    const QString saved = UserSettings().value(QLatin1String(kLanguageKey)).toString();
    // A hand-edited file may hold anything; only a language code names a file to load.
    static const QRegularExpression code(QStringLiteral("^[a-z]{2,3}$"));
    // "EN" or "en_GB" fail the pattern and read as empty, that is, the system's language.
    return code.match(saved).hasMatch() ? saved : QString();
}

void SaveLanguage(const QString& language) {
    QSettings settings = UserSettings();
    if (language.isEmpty())
        settings.remove(QLatin1String(kLanguageKey));
    else
        settings.setValue(QLatin1String(kLanguageKey), language);
    // Written at once rather than when the settings object is destroyed.
    settings.sync();
}

QString StartLanguage(const QString& translationsDir) {
    const QString saved = SavedLanguage();
    if (!saved.isEmpty()) return saved;
    // Taken in the system's order of preference: with ["de-DE", "en-US"] and only lumivex_en.qm
    // present, the result is "en".
    for (const QString& name : QLocale::system().uiLanguages()) {
        const QString language = LanguagePart(name);
        if (language == QLatin1String(kSourceLanguage)) return language;
        if (QFileInfo::exists(QDir(translationsDir).filePath(TranslationFile(language) + QStringLiteral(".qm"))))
            return language;
    }
    return QString::fromLatin1(kSourceLanguage);
}

bool UseLanguage(const QString& language, const QString& translationsDir, TToolkitTexts toolkitTexts) {
    // Owned by the application, so that none outlives it.
    static QPointer<QTranslator> own;
    static QPointer<QTranslator> toolkit;
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    if (!own) own = new QTranslator(app);
    if (!toolkit) toolkit = new QTranslator(app);
    // Both come out first, so a switch never leaves the previous translation active, even when the
    // new file fails to load.
    QCoreApplication::removeTranslator(own);
    QCoreApplication::removeTranslator(toolkit);

    bool found = true;
    QString shown = QString::fromLatin1(kSourceLanguage);
    // Russian or an empty language loads nothing and keeps found true.
    if (language != shown && !language.isEmpty()) {
        found = own->load(TranslationFile(language), translationsDir);
        if (found) {
            QCoreApplication::installTranslator(own);
            shown = language;
        }
    }
    // The toolkit's texts are English in its sources; other languages have files.
    if (toolkitTexts == TToolkitTexts::Translated &&
        toolkit->load(QStringLiteral("qtbase_") + shown, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkit);
    Current = shown;
    // False only when a non-Russian file could not be loaded.
    return found;
}

QString CurrentLanguage() {
    return Current;
}

}  // namespace lumivex
