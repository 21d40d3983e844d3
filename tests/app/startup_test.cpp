// Choosing the interface language before any window exists.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

namespace {
// Installs for one language and takes the translators out again when it goes.
struct InstalledTranslators {
    // The members exist before this body runs, so installTranslators receives two constructed
    // translators. The application keeps only pointers to what is installed, so both must live as
    // long as the translations are wanted.
    explicit InstalledTranslators(int language) { installed = installTranslators(language, qt, own); }
    ~InstalledTranslators()
    {
        // Removing a translator that was never installed does nothing but return false, so the
        // cases that install none need no check here.
        QCoreApplication::removeTranslator(&qt);
        QCoreApplication::removeTranslator(&own);
    }
    QTranslator qt, own;
    bool installed;
};
}  // namespace

TEST(Startup, SettingsFileLivesInTheHomeFolder)
{
    EXPECT_TRUE(settingsFilePath().endsWith("/.Talvex/config.ini"));
    EXPECT_TRUE(settingsFilePath().startsWith(QDir::homePath()));
}

TEST(Startup, LanguageValuesChooseWhetherTheRussianTranslatorsAreInstalled)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        const char* content;  // null: no settings file
        int language;
    };
    // A missing file, a missing key and a key in another group give 1. Text that is no number
    // gives 0, while 2 is returned as it stands and installs nothing.
    const Case cases[] = {
        {"no file", nullptr, 1},
        {"no key", "[Config]\npointThickness=3\n", 1},
        {"Russian", "[Config]\nlanguage=1\n", 1},
        {"English", "[Config]\nlanguage=0\n", 0},
        {"unknown language", "[Config]\nlanguage=2\n", 2},
        {"not a number", "[Config]\nlanguage=abc\n", 0},
        {"key in another group", "[Window]\nlanguage=0\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString(c.name) + ".ini");
        if (c.content) {
            // The file closes at the end of this block, which writes out its buffer before
            // readLanguage opens the same path.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        const int language = readLanguage(path);
        EXPECT_EQ(language, c.language);
        InstalledTranslators translators(language);
        EXPECT_EQ(translators.installed, c.language == 1);
        const QString open = QCoreApplication::translate("MainWindow", "Open...");
        EXPECT_EQ(open, c.language == 1 ? QString("Открыть...") : QString("Open..."));
    }
}

TEST(Startup, RussianIncludesQtsOwnTexts)
{
    // This context belongs to Qt, so the text tests the translator for Qt's own texts, not the
    // program's.
    InstalledTranslators translators(1);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Да"));
}
