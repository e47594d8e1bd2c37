/*
 * Checks how the training link swaps the program's translation for its own and puts it back, and
 * that it refuses to start without the training software. The fixture installs a program
 * translator, and each case then writes or omits a configuration file, switches to the link's
 * translation, and restores it. One word is translated at every stage to show which translator is
 * active.
 */
#include "devices/TorvikFacade2.h"
#include "app/Startup.h"
#include "app/demo/QmFile.h"

#include "testsupport/TempFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

#include <gtest/gtest.h>

#include <fstream>

namespace {

QString translated()
{
    // With no translator that knows the word, Qt returns the source text "Fehler" itself.
    return QCoreApplication::translate("main", "Fehler");
}

class TorvikTranslationTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeQmFile(file("program.qm"), { { "main", "Fehler", "Error (program)" } }));
        program.load(file("program.qm"));
        // A global pointer to a member of the fixture, so TearDown has to clear it again.
        appTranslator = &program;
        QCoreApplication::installTranslator(&program);
    }
    void TearDown() override
    {
        // The link is shared between tests. Its translation is taken back first, also after a test
        // that stopped halfway, and only then is the program's translator removed.
        TorvikFacade2::instance()->restoreTranslation();
        QCoreApplication::removeTranslator(&program);
        appTranslator = nullptr;
    }

    QString file(const std::string& name) const { return QString::fromStdString(folder.file(name)); }
    void writeConfig(const std::string& text) { std::ofstream(folder.file("torvik_2.xml")) << text; }

    TempFolder folder { "torvik" };
    QTranslator program;
};

TEST_F(TorvikTranslationTest, TheLinkSpeaksItsConfiguredLanguageAndGivesTheProgramsBack)
{
    ASSERT_TRUE(writeQmFile(file("Pedalis_en.qm"), { { "main", "Fehler", "Error (training)" } }));
    ASSERT_TRUE(writeQmFile(file("Pedalis_de.qm"), { { "main", "Fehler", "Fehler (Training)" } }));
    ASSERT_TRUE(writeQmFile(file("Pedalis.qm"), { { "main", "Fehler", "Fehler (ohne Sprache)" } }));
    // Nested deeper than the stack holds, with a bad byte at the end that the parser reads past.
    std::string deep = "<TorvikConfig>";
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    deep += "\xff";
    // An unreadable or absent configuration falls back to "de", but an empty key is kept as it is
    // and selects Pedalis.qm without a suffix. For "fr" the plain source text appears, which shows
    // that the program's translator is out of use even when the link has no file of its own. The
    // last row points into the string built above, which must stay unchanged while the table is
    // used.
    const struct {
        const char* config; // null: no file
        const char* language;
        const char* text;
    } cases[] = {
        { "<TorvikConfig><LanguageKey>en</LanguageKey></TorvikConfig>", "en", "Error (training)" },
        { nullptr, "de", "Fehler (Training)" },
        { "<TorvikConfig><LanguageKey></LanguageKey></TorvikConfig>", "", "Fehler (ohne Sprache)" },
        { "<TorvikConfig><LanguageKey>fr</LanguageKey></TorvikConfig>", "fr", "Fehler" }, // no Pedalis_fr.qm
        { "<TorvikConfig><Language", "de", "Fehler (Training)" }, // does not parse
        { deep.c_str(), "de", "Fehler (Training)" },
    };
    TorvikFacade2* link = TorvikFacade2::instance();
    for (const auto& c : cases) {
        // Removed before each row, so that the row without a configuration does not find the one
        // before it.
        QFile::remove(file("torvik_2.xml"));
        if (c.config)
            writeConfig(c.config);
        EXPECT_EQ(translated(), "Error (program)");
        link->useLinkTranslation(file(""));
        // Shortened because the nested configuration is over 600,000 characters long.
        const std::string what = c.config ? std::string(c.config).substr(0, 80) : "none";
        EXPECT_EQ(link->language(), c.language) << what;
        EXPECT_EQ(translated(), c.text) << what;
        link->useLinkTranslation(file("")); // in use already: nothing changes
        EXPECT_EQ(translated(), c.text);
        link->restoreTranslation();
        EXPECT_EQ(translated(), "Error (program)");
    }
}

TEST(TorvikFacade2Test, WithoutTheTrainingSoftwareTheLinkIsNotAvailable)
{
    // This test prepares no installation, so the link has no library and starting must fail
    // without any effect to undo.
    TorvikFacade2* link = TorvikFacade2::instance();
    EXPECT_FALSE(link->isAvailable());
    EXPECT_FALSE(link->startTraining());
}

} // namespace
