/*
 * Checks how the program picks and applies its interface language. One part is which language the
 * locale variables select. Another is how UseLanguage changes what QCoreApplication::translate
 * returns, falling back to the Russian source texts. The rest covers when the toolkit's own texts
 * follow, how a saved choice decides the start language, and where the translations folder is
 * found. Tests that translate build a TApp first so that an application object exists. TLocaleVars
 * puts the locale variables back after each case. The settings test points XDG_CONFIG_HOME at a
 * temporary folder, so saved choices land there.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Language.h"

namespace {

using lumivex::CurrentLanguage;
using lumivex::EnvironmentLanguage;
using lumivex::UseLanguage;

// Source text looked up under the LanguageTest context. The fixture's English file translates it,
// so Shown() returning this very text means no translation is active.
const char* const kSource = "Основное изображение";

QString Shown() {
    return QCoreApplication::translate("LanguageTest", kSource);
}

// The members are constructed in declaration order, so argc and argv exist before app takes
// references to them. Each test that needs translation holds one of these for its whole length.
struct TApp {
    int argc = 1;
    char name[16] = "language_tests";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

// Sets the three variables for the test's length and puts them back after.
class TLocaleVars {
public:
    // An empty string unsets the variable rather than setting it to empty.
    TLocaleVars(const char* all, const char* messages, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    // Restores every variable touched. A null saved value marks one that was absent, and it is
    // unset again.
    ~TLocaleVars() {
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

private:
    void Set(const char* name, const char* value) {
        saved_.push_back({name, qgetenv(name)});
        // Forces a null value for an absent variable, so the destructor can tell it from one that
        // was set but empty.
        if (!qEnvironmentVariableIsSet(name)) saved_.back().second = QByteArray();
        *value ? qputenv(name, value) : qunsetenv(name);
    }
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

// The expected results follow the C library's order: LC_ALL, then LC_MESSAGES, then LANG. Only a
// value starting with "en" plus a separator gives English. Anything else, including no variable at
// all, gives the program's Russian.
TEST(Language, EnvironmentNamesTheLanguageTheCCLibraryWouldUse) {
    struct Case {
        const char *all, *messages, *lang, *expected;
    };
    const Case cases[] = {
        {"", "", "", "ru"},
        {"", "", "en_GB.UTF-8", "en"},
        {"", "", "en_US", "en"},
        {"", "", "ru_RU.UTF-8", "ru"},
        {"", "", "de_DE.UTF-8", "ru"},       // no German: the program's own Russian
        {"", "", "C.UTF-8", "ru"},
        {"C.UTF-8", "", "en_GB.UTF-8", "ru"},  // LC_ALL wins over LANG
        {"", "en_IE.UTF-8", "ru_RU.UTF-8", "en"},
        {"", "ru_RU.UTF-8", "en_GB.UTF-8", "ru"},
        {"en_AU.UTF-8@euro", "", "", "en"},
        {"", "", "eng", "ru"},  // not "en" followed by a separator
    };
    for (const Case& c : cases) {
        // Scoped to one case, so each case starts from the values the test began with.
        TLocaleVars vars(c.all, c.messages, c.lang);
        EXPECT_EQ(EnvironmentLanguage(), QString::fromLatin1(c.expected))
            << "LC_ALL=" << c.all << " LC_MESSAGES=" << c.messages << " LANG=" << c.lang;
    }
}

TEST(Language, UseLanguageSwitchesTheTextsAndFallsBackToRussian) {
    TApp app;
    const QString dir = QStringLiteral(LANGUAGE_FIXTURE_DIR);
    // Before any UseLanguage call the current language is already ru and texts are untranslated.
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("ru"));
    EXPECT_EQ(Shown(), QString::fromUtf8(kSource));

    EXPECT_TRUE(UseLanguage(QStringLiteral("en"), dir));
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("en"));
    EXPECT_EQ(Shown(), QStringLiteral("Main image"));

    // A language without a file leaves the source texts, not the last language's.
    EXPECT_FALSE(UseLanguage(QStringLiteral("de"), dir));
    // A failed switch resets the state to ru instead of keeping the English of the previous call.
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("ru"));
    EXPECT_EQ(Shown(), QString::fromUtf8(kSource));

    EXPECT_TRUE(UseLanguage(QStringLiteral("en"), dir));
    // Switching to ru succeeds, because ru needs no file.
    EXPECT_TRUE(UseLanguage(QStringLiteral("ru"), dir));
    EXPECT_EQ(Shown(), QString::fromUtf8(kSource));
    // A missing folder makes an English switch fail and leaves the source texts showing.
    EXPECT_FALSE(UseLanguage(QStringLiteral("en"), QDir::tempPath() + QStringLiteral("/no-such-folder")));
    EXPECT_EQ(Shown(), QString::fromUtf8(kSource));
}

TEST(Language, TheToolkitsTextsFollowOnlyWhenAsked) {
    TApp app;
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    // The windows' buttons speak Russian with the program (qtbase_ru, from the Qt
    // translations package); the command line leaves them alone.
    UseLanguage(QStringLiteral("ru"), QString());
    EXPECT_EQ(cancel(), QStringLiteral("Отмена"));
    // Untouched drops the toolkit translation installed by the previous call, so the button text
    // is English again while the program language stays ru.
    UseLanguage(QStringLiteral("ru"), QString(), lumivex::TToolkitTexts::Untouched);
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("ru"));
    // Untouched affects only the toolkit's texts; the program's own English still loads.
    EXPECT_TRUE(UseLanguage(QStringLiteral("en"), QStringLiteral(LANGUAGE_FIXTURE_DIR), lumivex::TToolkitTexts::Untouched));
    EXPECT_EQ(Shown(), QStringLiteral("Main image"));
    UseLanguage(QStringLiteral("ru"), QString());
}

TEST(Language, SavedChoiceDecidesTheStartLanguageAndIsForgottenForTheSystems) {
    TApp app;
    // Test mode sends QStandardPaths to test locations, and XDG_CONFIG_HOME below points the
    // settings at the temporary folder.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir config;
    // Clears all three locale variables, so the system choice is not taken from the machine
    // running the test.
    TLocaleVars none("", "", "");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString dir = QStringLiteral(LANGUAGE_FIXTURE_DIR);

    lumivex::SaveLanguage(QStringLiteral("en"));
    EXPECT_EQ(lumivex::SavedLanguage(), QStringLiteral("en"));
    EXPECT_EQ(lumivex::StartLanguage(dir), QStringLiteral("en"));
    lumivex::SaveLanguage(QStringLiteral("ru"));
    EXPECT_EQ(lumivex::StartLanguage(dir), QStringLiteral("ru"));

    // The system's: whatever the locale says, never a language without a translation.
    lumivex::SaveLanguage(QString());
    EXPECT_EQ(lumivex::SavedLanguage(), QString());
    // With an empty saved choice the start language comes from the system. It can only be one of
    // the two languages the fixture folder provides.
    const QString start = lumivex::StartLanguage(dir);
    EXPECT_TRUE(start == QStringLiteral("ru") || start == QStringLiteral("en")) << start.toStdString();
    // Without a translations folder only Russian can start.
    EXPECT_EQ(lumivex::StartLanguage(QDir::tempPath() + QStringLiteral("/no-such-folder")), QStringLiteral("ru"));

    // A settings file edited by hand: what is no language code counts as no choice.
    for (const char* text : {"../../lumivex_en", "en_GB/x", "EN", "", "english"}) {
        lumivex::SaveLanguage(QString::fromLatin1(text));
        EXPECT_EQ(lumivex::SavedLanguage(), QString()) << text;
    }
}

TEST(Language, TranslationsLiveBesideTheOtherSharedFiles) {
    QTemporaryDir root;
    // A build tree: the program's folder has no ../share/lumivex.
    QDir(root.path()).mkpath(QStringLiteral("build/workspace"));
    // In a build tree the result is a translations folder beside the program, not under
    // share/lumivex.
    const QString built = lumivex::TranslationsDir(root.path() + QStringLiteral("/build/workspace"));
    EXPECT_TRUE(built.endsWith(QStringLiteral("/translations"))) << built.toStdString();
    EXPECT_FALSE(built.contains(QStringLiteral("share/lumivex")));
    // Installed: bin/ beside share/lumivex/.
    QDir(root.path()).mkpath(QStringLiteral("usr/bin"));
    QDir(root.path()).mkpath(QStringLiteral("usr/share/lumivex"));
    // Compared with the canonical path, since the temporary folder may sit behind a symbolic link.
    EXPECT_EQ(lumivex::TranslationsDir(root.path() + QStringLiteral("/usr/bin")),
              QDir(root.path()).canonicalPath() + QStringLiteral("/usr/share/lumivex/translations"));
}

}  // namespace
