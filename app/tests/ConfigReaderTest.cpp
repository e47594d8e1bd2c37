// The keyword reader of the 3D settings files: its grammar, its values, and the texts of its
// failure boxes (line numbers counting every physical line).
#include "app/ConfigReader.h"
#include "geometry/meshes/RGBAColor.h"

#include "ProductTestSupport.h"

#include <functional>

namespace {

using producttest::FakePrompter;

struct ConfigFile {
    explicit ConfigFile(const std::string& text)
    {
        path = tmp.file("settings.cfg");
        std::ofstream(path, std::ios::binary) << text;
    }
    TempFolder tmp { "configreader" };
    std::string path;
};

// A reader on the text, failing without ending the process, its boxes recorded.
struct OpenReader {
    explicit OpenReader(const std::string& text)
        : file(text)
        , reader(file.path.c_str())
    {
        reader.setFatal(false);
    }
    ConfigFile file;
    FakePrompter prompter;
    ConfigReader reader;
};

TEST(ConfigReaderTest, GrammarOfKeywordLines)
{
    ConfigFile file("# comment\r\n\r\n  # FOG 1\r\nfog 1\r\nFOG\t1\r\n\tMaterialName  Gras Wiese  \r\nLIGHTEND");
    ConfigReader reader(file.path.c_str());
    ASSERT_EQ(reader.nextLine(), 1);
    EXPECT_TRUE(reader.isKeyword(QStringLiteral("FOG")));
    EXPECT_FALSE(reader.isKeyword(QStringLiteral("fog")));
    EXPECT_EQ(reader.lineNumber(), 4);
    EXPECT_TRUE(reader.getBool());
    ASSERT_EQ(reader.nextLine(), 1);
    // A tab does not end the keyword.
    EXPECT_EQ(reader.keyword(), QStringLiteral("FOG\t1"));
    EXPECT_TRUE(reader.parameters().isEmpty());
    ASSERT_EQ(reader.nextLine(), 1);
    EXPECT_EQ(reader.keyword(), QStringLiteral("MATERIALNAME"));
    EXPECT_EQ(reader.getString(), QStringLiteral("Gras Wiese"));
    // The last line has no line end and is still a keyword line.
    ASSERT_EQ(reader.nextLine(), 1);
    EXPECT_EQ(reader.keyword(), QStringLiteral("LIGHTEND"));
    EXPECT_EQ(reader.lineNumber(), 7);
    EXPECT_EQ(reader.nextLine(), 0);
    EXPECT_TRUE(reader.keyword().isEmpty());
    EXPECT_EQ(reader.nextLine(), 0);
    EXPECT_FALSE(reader.failed());
}

TEST(ConfigReaderTest, OnlyCommentsGiveNoLine)
{
    ConfigFile file("# one\n\n   \n#two\n");
    ConfigReader reader(file.path.c_str());
    EXPECT_EQ(reader.nextLine(), 0);
    EXPECT_TRUE(reader.keyword().isEmpty());
}

TEST(ConfigReaderTest, ParametersAreCutAfter200Characters)
{
    const std::string tail(250, 'x');
    ConfigFile file("TEXTUREPIC   " + std::string(197, 'a') + " " + tail + "\n");
    ConfigReader reader(file.path.c_str());
    ASSERT_EQ(reader.nextLine(), 1);
    // The 200 characters after the first blank, then trimmed: two leading blanks and 197 letters
    // and one blank are 200.
    EXPECT_EQ(reader.getString(), QString(197, QLatin1Char('a')));
}

TEST(ConfigReaderTest, Values)
{
    struct Case {
        const char* line;
        std::function<void(ConfigReader&)> check;
    };
    const Case cases[] = {
        { "B 2", [](ConfigReader& r) { EXPECT_TRUE(r.getBool()); } },
        { "B -1", [](ConfigReader& r) { EXPECT_TRUE(r.getBool()); } },
        { "B 0", [](ConfigReader& r) { EXPECT_FALSE(r.getBool()); } },
        { "I +42", [](ConfigReader& r) { EXPECT_EQ(r.getInt(), 42); } },
        { "I -2147483648", [](ConfigReader& r) { EXPECT_EQ(r.getInt(), -2147483648LL); } },
        { "F 0.1", [](ConfigReader& r) { EXPECT_EQ(r.getFloat(), 0.1f); } },
        { "F 3", [](ConfigReader& r) { EXPECT_EQ(r.getFloat(), 3.0f); } },
        { "P 0.1\t 2  -3.5",
            [](ConfigReader& r) {
                const P3D p = r.getP3D();
                // Read at single precision, widened.
                EXPECT_EQ(p.x, static_cast<double>(0.1f));
                EXPECT_EQ(p.y, 2.0);
                EXPECT_EQ(p.z, -3.5);
            } },
        { "C 0.25 0.5 1",
            [](ConfigReader& r) {
                const RGBAColor c = r.getColor();
                EXPECT_EQ(c.r, 0.25f);
                EXPECT_EQ(c.b, 1.0f);
                EXPECT_EQ(c.a, 1.0f);
            } },
        { "C 0.5 0.5 0.5 0.25",
            [](ConfigReader& r) {
                const RGBAColor c = r.getColorVar();
                EXPECT_EQ(c.g, 0.5f);
                EXPECT_EQ(c.a, 1.0f);
            } },
        { "C 0.5 0.5 0.5 0.25",
            [](ConfigReader& r) {
                const RGBAColor c = r.getRGBAColor();
                EXPECT_EQ(c.a, 0.25f);
            } },
        { "S  Datei mit  Blanks ",
            [](ConfigReader& r) { EXPECT_EQ(r.getString(), QStringLiteral("Datei mit  Blanks")); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        OpenReader r(c.line);
        ASSERT_EQ(r.reader.nextLine(), 1);
        c.check(r.reader);
        EXPECT_TRUE(r.prompter.shown.empty());
        EXPECT_FALSE(r.reader.failed());
    }
}

TEST(ConfigReaderTest, FailureTexts)
{
    struct Case {
        const char* text; // the file; the getter runs on its first keyword line
        std::function<void(ConfigReader&)> getter;
        const char* message;
    };
    const auto getBool = [](ConfigReader& r) { r.getBool(); };
    const auto getInt = [](ConfigReader& r) { r.getInt(); };
    const auto getFloat = [](ConfigReader& r) { r.getFloat(); };
    const Case cases[] = {
        { "FOG 1 # on", getBool,
            "In Zeile 1\nzu Keyword 'FOG'\nwar 1 Parameter gefordert,\n"
            "es wurden jedoch keiner / mehr gefunden." },
        { "backface_removal", getInt,
            "In Zeile 1\nzu Keyword 'BACKFACE_REMOVAL'\nwar 1 Parameter gefordert,\n"
            "es wurden jedoch keiner / mehr gefunden." },
        { "\n# x\n\n  \nhorizon 0.5", getInt,
            "In Zeile 5\nzu Keyword 'HORIZON'\ntrat beim Lesen des Integers \n"
            "ein Fehler auf." },
        { "B true", getBool, "In Zeile 1\nzu Keyword 'B'\ntrat beim Lesen des Bools \nein Fehler auf." },
        // A wrong first value is reported before a surplus second one.
        { "F abc 1", getFloat, "In Zeile 1\nzu Keyword 'F'\ntrat beim Lesen des Floats \nein Fehler auf." },
        { "F 1e39", getFloat, "In Zeile 1\nzu Keyword 'F'\ntrat beim Lesen des Floats \nein Fehler auf." },
        { "I 1 2", getInt,
            "In Zeile 1\nzu Keyword 'I'\nwar 1 Parameter gefordert,\n"
            "es wurden jedoch keiner / mehr gefunden." },
        { "I 2147483648", getInt, "In Zeile 1\nzu Keyword 'I'\ntrat beim Lesen des Integers \nein Fehler auf." },
        { "P 1 2", [](ConfigReader& r) { r.getP3D(); },
            "In Zeile 1\nzu Keyword 'P'\nwaren 3 Parameter (für P3D) gefordert,\nes wurden jedoch 2 gefunden." },
        { "P 1 2 3 4 5", [](ConfigReader& r) { r.getP3D(); },
            "In Zeile 1\nzu Keyword 'P'\nwaren 3 Parameter (für P3D) gefordert,\nes wurden jedoch 4 gefunden." },
        { "C 1 0 x", [](ConfigReader& r) { r.getColor(); },
            "In Zeile 1\nzu Keyword 'C'\ntrat bei Parameter Nr.3\nein Fehler auf." },
        { "C 0.5 0.5", [](ConfigReader& r) { r.getColorVar(); },
            "In Zeile 1\nzu Keyword 'C'\nwaren 3 oder 4 Parameter (für Color) gefordert,\nes wurden jedoch 2 "
            "gefunden." },
        { "C 1 1 1", [](ConfigReader& r) { r.getRGBAColor(); },
            "In Zeile 1\nzu Keyword 'C'\nwaren 4 Parameter (für RGBAColor) gefordert,\nes wurden jedoch 3 gefunden." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OpenReader r(c.text);
        ASSERT_EQ(r.reader.nextLine(), 1);
        c.getter(r.reader);
        ASSERT_EQ(r.prompter.shown.size(), 1u);
        EXPECT_EQ(r.prompter.shown[0].icon, PromptIcon::Critical);
        EXPECT_EQ(r.prompter.shown[0].title, QStringLiteral("VentoraQT - ReadConfig"));
        EXPECT_EQ(r.prompter.shown[0].text, QString::fromUtf8(c.message));
        // A reader that is not fatal stops.
        EXPECT_TRUE(r.reader.failed());
        EXPECT_EQ(r.reader.nextLine(), 0);
    }
}

TEST(ConfigReaderTest, MissingFileAndEarlyGetter)
{
    FakePrompter prompter;
    {
        ConfigReader reader("/no/such/folder/demo3d.cfg");
        reader.setFatal(false);
        EXPECT_FALSE(reader.failed()); // nothing is opened at construction
        EXPECT_EQ(reader.nextLine(), 0);
        EXPECT_TRUE(reader.failed());
    }
    {
        ConfigReader reader("/no/such/folder/demo3d.cfg");
        reader.setFatal(false);
        reader.getP3D();
    }
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Datei /no/such/folder/demo3d.cfg konnte nicht geöffnet werden!"));
    EXPECT_EQ(prompter.shown[1].text,
        QStringLiteral("Funktion 'getP3D()' aufgerufen, bevor\nDatei mittels 'nextLine()' geöffnet wurde."));
}

// At the program's start a broken settings file ends the process with status -1, after the box.
TEST(ConfigReaderTest, FatalReaderEndsTheProcess)
{
    ConfigFile file("HORIZON 0.5\n");
    const std::string path = file.path;
    EXPECT_EXIT(
        {
            FakePrompter prompter;
            ConfigReader reader(path.c_str());
            reader.nextLine();
            reader.getInt();
        },
        testing::ExitedWithCode(255), "");
}

} // namespace
