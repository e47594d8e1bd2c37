// The compiler as a process on the files a user names: what is no regular file, names that fill a
// file name, a run that fails half-way through its database, and the messages and codes that say
// what happened.
#include "ProgramRunner.h"

#include "Projects/WkCommon/BinUtils/PathNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace program_user_files_test {

using namespace program_runner;

namespace {

class ProgramUserFilesTest : public ProgramTest { };

bool Says(const std::string& output, const std::string& text)
{
    return output.find(text) != std::string::npos;
}

// A POI document of two POIs.
const char kTwoPoiDocument[] = "<POIDocument><Config><coordinateSystem>0</coordinateSystem></Config>\n"
                               "<POIElement><countryCode>49</countryCode><type>34</type><names><name nameStr=\"A\"/>"
                               "</names><longitude>11.55</longitude><latitude>48.15</latitude></POIElement>\n"
                               "<POIElement><countryCode>49</countryCode><type>34</type><names><name nameStr=\"B\"/>"
                               "</names><longitude>11.56</longitude><latitude>48.16</latitude></POIElement>\n"
                               "</POIDocument>\n";

// The NUL-terminated text of the QVX header's field at offset (the output file's name at 162).
std::string HeaderText(const std::string& qvx, size_t offset)
{
    const std::string bytes = ReadFile(qvx);
    if (bytes.size() < offset + 128)
        return "(no header)";
    return std::string(bytes.c_str() + offset);
}

} // namespace

// A file to validate that is a FIFO (also through a link) or a device is refused at once as the
// input's FIFO is, never opened to wait for a writer (-v and -vs on a FIFO waited for ever) and never
// read (a device may never end).
TEST_F(ProgramUserFilesTest, FilesToValidateThatAreNoRegularFilesAreRefusedWithoutWaiting)
{
    ASSERT_EQ(mkfifo(WorkFile("f.csv").c_str(), 0644), 0);
    std::filesystem::create_symlink("f.csv", WorkFile("link.csv"));
    struct Case {
        std::string option;
        std::string file;
        std::string shown;
    };
    const Case cases[] = {
        { "-vs", "f.csv", "f.csv" },
        { "-v", "f.csv", "f.csv" },
        { "-v", "link.csv", "link.csv" },
        { "-vs", "/dev/zero", "/dev/zero" },
        { "-v", "/dev/null", "/dev/null" },
    };
    for (const Case& c : cases) {
        std::string output;
        const int status
            = RunWithDeadline({ "-i", "none*.csv", "-o", "o.qvx", "-w", "0", c.option, c.file }, 20, output);
        EXPECT_EQ(status, StatusOf(-4001)) << c.option << " " << c.file << "\n" << output;
        EXPECT_TRUE(Says(output, "ERROR: The POI file " + c.shown + " is not a regular file!")) << output;
        EXPECT_TRUE(Says(output, "Validation Failed!")) << output;
        EXPECT_FALSE(Says(output, "Validating with")) << "nothing is read\n" << output;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(WorkFile("f.csv")));
}

// Names of NAME_MAX bytes are written (their temporaries fit beside them); what cannot work is told
// before the import, a name too long and a loop of links each in its own words (a 255-byte -o ended
// -8 after the import, a 255-byte -s ended 0 without statistics, a 256-byte -o was "a link loop, or a
// folder on its way is closed", a link loop as -i was "not found").
TEST_F(ProgramUserFilesTest, NamesThatFillAFileNameWorkAndWhatCannotWorkIsToldFirst)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    std::filesystem::create_symlink("loop.b", WorkFile("loop.a"));
    std::filesystem::create_symlink("loop.a", WorkFile("loop.b"));
    const std::string longest = std::string(NAME_MAX - 4, 'q') + ".qvx";
    const std::string tooLong = std::string(NAME_MAX - 3, 'q') + ".qvx";
    const std::string longestStatistics = std::string(NAME_MAX - 4, 's') + ".xml";
    const std::string database = std::string(NAME_MAX - 5 - 4, 'd') + ".dbs"; // room for ".lock"
    const std::string databaseTooLong = "x" + database;
    struct Case {
        std::vector<std::string> switches;
        int result;
        std::string message; // for a refusal; empty when the run ends well
        std::string written; // the file a run that ends well writes
    };
    const Case cases[] = {
        { { "-i", "pois.csv", "-o", longest }, 0, "", longest },
        { { "-i", "pois.csv", "-o", "out.qvx", "-s", longestStatistics }, 0, "", longestStatistics },
        { { "-i", "pois.csv", "-o", "out.qvx", "-db", database }, 0, "", database },
        { { "-i", "pois.csv", "-o", tooLong }, -8,
            "# Error: The target file (" + tooLong + ") has a name that is too long!", "" },
        { { "-i", "pois.csv", "-o", "out.qvx", "-s", "loop.a" }, -8,
            "# Error: The statistics file (loop.a) cannot be reached: its symbolic links form a loop!", "" },
        { { "-i", "loop.a", "-o", "out.qvx" }, -4002,
            "# Error: Input file (loop.a) cannot be reached: its symbolic links form a loop!", "" },
        { { "-i", tooLong, "-o", "out.qvx" }, -4002,
            "# Error: Input file (" + tooLong + ") has a name that is too long!", "" },
        { { "-i", "pois.csv", "-o", "out.qvx", "-db", databaseTooLong }, -8,
            "# Error: The file name of the cluster database (" + databaseTooLong + ") has "
                + std::to_string(databaseTooLong.size()) + " bytes: at most " + std::to_string(NAME_MAX - 5)
                + " leave room for the names of its lock and backup files beside it!",
            "" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.switches;
        arguments.insert(arguments.end(), { "-w", "0" });
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, StatusOf(c.result)) << c.switches[3] << "\n" << run.output;
        if (c.message.empty()) {
            EXPECT_TRUE(std::filesystem::is_regular_file(WorkFile(c.written))) << c.written.size() << "\n"
                                                                               << run.output;
            EXPECT_FALSE(run.Has("Validation Failed!")) << run.output;
        } else {
            EXPECT_TRUE(run.Has(c.message)) << c.message << "\n" << run.output;
            EXPECT_FALSE(run.Has("Validating with ZPA-Standard-Format...")) << "told before the import\n" << run.output;
        }
        std::error_code ignored; // a name of NAME_MAX bytes has no ".bak"
        std::filesystem::remove(WorkFile(c.written), ignored);
    }
    // Nothing but the inputs and the links is left: no temporary of a long name.
    EXPECT_EQ(FilesStartingWith(m_work.path(), "").size(), 3u + (std::filesystem::exists(WorkFile("out.qvx")) ? 1 : 0));
    EXPECT_EQ(HeaderText(WorkFile("out.qvx"), 162), "out.qvx");
}

// A failure that the run handles (a broken POI document after the good database was moved to its
// backup) removes the unfinished database and its lock and says that the backup is the last good
// database; the next run finds nothing to warn of. A database that a killed run left is worded by
// what stands beside it (both stayed, and the next run said "its backup is kept" with no backup).
TEST_F(ProgramUserFilesTest, AFailedRunRemovesItsUnfinishedDatabaseAndNamesTheLastGoodOne)
{
    WriteTextFile(WorkFile("good.xml"), kTwoPoiDocument);
    WriteTextFile(WorkFile("broken.xml"), "<POIDocument><POIElement>");
    auto compile = [&](const std::string& input) {
        return Run({ "-i", input, "-o", "out.qvx", "-w", "0", "-db", "c.dbs" });
    };
    ASSERT_EQ(compile("good.xml").status, 0);
    const std::string good = ReadFile(WorkFile("c.dbs"));

    const ProgramRun failed = compile("broken.xml");
    EXPECT_EQ(failed.status, StatusOf(-4003)) << failed.output;
    EXPECT_TRUE(failed.Has("The unfinished cluster database c.dbs was removed; the last good cluster database is kept "
                           "as c.dbs.bak."))
        << failed.output;
    EXPECT_FALSE(std::filesystem::exists(WorkFile("c.dbs")));
    EXPECT_FALSE(std::filesystem::exists(WorkFile("c.dbs.lock")));
    EXPECT_EQ(ReadFile(WorkFile("c.dbs.bak")), good);

    const ProgramRun next = compile("good.xml");
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_FALSE(HasLine(next, "The cluster database c.dbs was left unfinished", "")) << next.output;
    EXPECT_EQ(ReadFile(WorkFile("c.dbs.bak")), good);

    // What a killed run leaves: its database cut short (an SQLite header, half a page), or nothing of
    // it yet, and its lock marked unfinished. A file of another kind at the database's name is no
    // database of a run, whatever the lock says: it is left alone.
    const std::string cutShort = std::string("SQLite format 3\0", 16) + std::string(84, '\0') + "half a database";
    struct Case {
        bool backup;
        std::string database;
        int result;
        std::string line;
    };
    const Case cases[] = {
        { true, cutShort, 0,
            "The cluster database c.dbs was left unfinished by an earlier run that ended abnormally: it is "
            "replaced, its backup c.dbs.bak is kept." },
        { true, "", 0,
            "The cluster database c.dbs was left unfinished by an earlier run that ended abnormally: it is "
            "replaced, its backup c.dbs.bak is kept." },
        { true, StandardPoiFile(), -14,
            "# Error: The cluster database (c.dbs) is a file of another kind, no cluster database: it is neither "
            "moved aside nor replaced!" },
        { false, cutShort, 0,
            "The cluster database c.dbs was left unfinished by an earlier run that ended abnormally: it is "
            "replaced (there is no backup of an earlier database)." },
    };
    for (const Case& c : cases) {
        if (!c.backup)
            std::filesystem::remove(WorkFile("c.dbs.bak"));
        WriteTextFile(WorkFile("c.dbs"), c.database);
        WriteTextFile(WorkFile("c.dbs.lock"), "QVXCreatorCustomerApp cluster database lock\nunfinished\n");
        const std::string backup = ReadFile(WorkFile("c.dbs.bak"));
        const ProgramRun after = compile("good.xml");
        EXPECT_EQ(after.status, StatusOf(c.result)) << after.output;
        EXPECT_TRUE(after.Has(c.line)) << after.output;
        EXPECT_EQ(std::filesystem::exists(WorkFile("c.dbs.bak")), c.backup);
        EXPECT_EQ(ReadFile(WorkFile("c.dbs.bak")), backup);
        if (c.result != 0) {
            EXPECT_EQ(ReadFile(WorkFile("c.dbs")), c.database);
        }
    }
}

// A file whose lines end with a carriage return alone is refused with its hint in both layouts and
// every encoding, as input and for -vs and -v, and gives no POI (the free layout took its first line
// with the next one's fields, "Eins\r11.6", and ended with status 0; with a byte-order mark, in UTF-16
// or Windows-1252 the standard layout's hint was not given, nor in UTF-16 for a letter that holds the
// byte of a line feed).
TEST_F(ProgramUserFilesTest, LinesEndedByACarriageReturnAloneAreRefusedInEveryLayoutAndEncoding)
{
    const std::u16string layouts[] = {
        u"Country;Type;Name;Zip;City;Street;No;Lon;Lat;Phone;Imp;Id;CT;C\rDEU;400;Stra\u00DFe;80331;M\u00FCnchen;H;1;"
        u"11.5;"
        u"48.1;+49;1;;;\rDEU;400;Zwei;80331;M;H;1;11.6;48.2;+49;1;;;\r",
        u"11.5,48.1,Eins \u00E4\r11.6,48.2,Zwei\r11.7,48.3,Drei\r",
    };
    const auto utf8 = [](const std::u16string& text) {
        std::string bytes;
        for (const char16_t unit : text)
            AppendUtf8(bytes, unit);
        return bytes;
    };
    const auto utf16 = [](const std::u16string& text) {
        std::string bytes = "\xFF\xFE";
        for (const char16_t unit : text)
            bytes += { char(unit & 0xFF), char(unit >> 8) };
        return bytes;
    };
    const auto windows1252 = [](const std::u16string& text) {
        std::string bytes;
        for (const char16_t unit : text)
            bytes += char(unit); // Latin-1 letters only
        return bytes;
    };
    struct Encoding {
        const char* name;
        std::function<std::string(const std::u16string&)> encode;
    };
    const Encoding encodings[] = {
        { "utf8", utf8 },
        { "mark", [&](const std::u16string& text) { return "\xEF\xBB\xBF" + utf8(text); } },
        { "utf16", utf16 },
        // A letter of a 16-bit unit that holds the byte 0A is no line feed.
        { "utf16-0A",
            [&](std::u16string text) {
                text.replace(text.find(u"Zwei"), 1, u"\u010A");
                return utf16(text);
            } },
        { "cp1252", windows1252 },
    };
    for (size_t layout = 0; layout < 2; layout++) {
        for (const Encoding& encoding : encodings) {
            const std::string name = std::string(layout == 0 ? "standard-" : "free-") + encoding.name + ".csv";
            SCOPED_TRACE(name);
            WriteTextFile(WorkFile(name), encoding.encode(layouts[layout]));
            const std::string hint = "The lines of the POI file " + name
                + " end with a carriage return alone (CR, no line feed): the whole file reads as one line. Save it "
                  "with LF or CR LF line ends.";
            const ProgramRun compiled = Run({ "-i", name, "-o", "out.qvx", "-w", "0" });
            EXPECT_EQ(compiled.status, StatusOf(-4010)) << compiled.output;
            EXPECT_EQ(std::count(compiled.lines.begin(), compiled.lines.end(), hint), 1) << compiled.output;
            EXPECT_TRUE(compiled.Has("WARNING: POI file " + name + " fits neither CSV layout (-4003), it is skipped."))
                << compiled.output;
            EXPECT_FALSE(HasLine(compiled, "", "POIs created")) << compiled.output;
            for (const char* validation : { "-vs", "-v" }) {
                const ProgramRun validated = Run({ "-i", "none*.csv", "-o", "out.qvx", "-w", "0", validation, name });
                EXPECT_EQ(validated.status, StatusOf(-4003)) << validation << "\n" << validated.output;
                EXPECT_EQ(std::count(validated.lines.begin(), validated.lines.end(), hint), 1) << validation << "\n"
                                                                                               << validated.output;
                EXPECT_FALSE(validated.Has("Validation OK!")) << validated.output;
            }
        }
    }
    EXPECT_FALSE(std::filesystem::exists(WorkFile("out.qvx")));
}

// A failed run keeps the statistics of the last good one byte for byte, with and without -db (it
// wrote statistics of a database that it then removed, with a count of 0, over the good ones, and
// said it had written them); where no statistics file stands, a failed run still writes its own.
TEST_F(ProgramUserFilesTest, AFailedRunKeepsTheStatisticsOfTheLastGoodOne)
{
    WriteTextFile(WorkFile("good.xml"), kTwoPoiDocument);
    WriteTextFile(WorkFile("nothing.csv"), "Country;Type;Name;Zip;City;Street;No;Lon;Lat;Phone;Imp;Id;CT;C\n");
    for (const bool withDatabase : { false, true }) {
        SCOPED_TRACE(withDatabase ? "with -db" : "without -db");
        auto compile = [&](const std::string& input, const std::string& statistics) {
            std::vector<std::string> arguments = { "-i", input, "-o", "out.qvx", "-w", "0", "-s", statistics };
            if (withDatabase)
                arguments.insert(arguments.end(), { "-db", "c.dbs" });
            return Run(arguments);
        };
        ASSERT_EQ(compile("good.xml", "k.st").status, 0);
        const std::string good = ReadFile(WorkFile("k.st"));
        ASSERT_NE(good.find("<POIs count=\"2\""), std::string::npos) << good;

        const ProgramRun failed = compile("nothing.csv", "k.st");
        EXPECT_EQ(failed.status, StatusOf(-4010)) << failed.output;
        EXPECT_TRUE(failed.Has("The statistics file k.st is left as it was: the run failed, and the file keeps the "
                               "statistics of an earlier run."))
            << failed.output;
        EXPECT_FALSE(failed.Has("Statistics of the cluster database written to k.st")) << failed.output;
        EXPECT_EQ(ReadFile(WorkFile("k.st")), good);

        std::filesystem::remove(WorkFile("new.st"));
        const ProgramRun first = compile("nothing.csv", "new.st");
        EXPECT_EQ(first.status, StatusOf(-4010)) << first.output;
        EXPECT_TRUE(first.Has("Statistics of the cluster database written to new.st")) << first.output;
        EXPECT_TRUE(std::filesystem::is_regular_file(WorkFile("new.st")));
    }
}

// The smaller messages say what is wrong, where and what happens to the input: an empty file to
// validate (it said "Validation Failed!" alone), an empty -v (the file "does not exist"), -o and -db
// through a link whose file's folder is missing (the folder "does not exist"; -db replaced the link
// by a new database), a path of 4,073 bytes (its reason was cut off at the line's end), a POI
// document's coordinate that is no number (without file and line) or beyond the pole (a parse
// error), its type that is no number (taken as 0 without a word) and its country code that no
// country has ("failed check POIClusterer, line 49"), a standard file of one line and no header
// ("0 POIs created" alone).
TEST_F(ProgramUserFilesTest, TheSmallerMessagesSayWhatIsWrong)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("empty.csv"), "");
    WriteTextFile(WorkFile("one.csv"), "DEU;400;Blitzer;80331;Muenchen;Hauptstrasse;1;11.5;48.1;+49 89;1;;;\n");
    std::filesystem::create_symlink("nowhere/map.qvx", WorkFile("dangling.qvx"));
    std::filesystem::create_symlink(WorkFile("nowhere/c.dbs"), WorkFile("dangling.dbs"));
    auto document = [this](const std::string& name, const std::string& country, const std::string& type,
                        const std::string& longitude, const std::string& latitude) {
        WriteTextFile(WorkFile(name),
            "<POIDocument><Config><coordinateSystem>0</coordinateSystem></Config>\n<POIElement><countryCode>" + country
                + "</countryCode><type>" + type + "</type><names><name nameStr=\"A\"/></names><longitude>" + longitude
                + "</longitude><latitude>" + latitude + "</latitude></POIElement>\n</POIDocument>\n");
    };
    document("longitude.xml", "49", "34", "x", "48.1");
    document("latitude.xml", "49", "34", "11.5", "95");
    document("type.xml", "49", "abc", "11.5", "48.1");
    document("country.xml", "250", "34", "11.5", "48.1");
    std::string longPath;
    for (int i = 0; i < 19; i++)
        longPath += std::string(210, char('a' + i)) + "/";
    longPath += std::string(60, 'q') + ".qvx";
    ASSERT_EQ(longPath.size(), 4073u);
    struct Case {
        std::vector<std::string> switches;
        int result;
        std::string line; // the whole line, or its start when end is given
        std::string end;
        std::string absent; // a line start that must not be said
    };
    const Case cases[] = {
        { { "-i", "none*.csv", "-o", "out.qvx", "-vs", "empty.csv" }, -4003, "ERROR: The POI file empty.csv is empty!",
            "", "" },
        { { "-i", "none*.csv", "-o", "out.qvx", "-v", "empty.csv" }, -4003, "ERROR: The POI file empty.csv is empty!",
            "", "Validating with NON-ZPA-Standard-Format..." },
        { { "-i", "none*.csv", "-o", "out.qvx", "-v", "" }, -4, "# Error: The parameter for switch \"-v\" is empty!",
            "", "" },
        { { "-i", "pois.csv", "-o", "dangling.qvx" }, -8,
            "# Error: The target file (dangling.qvx) is a link to nowhere/map.qvx, whose folder does not exist!", "",
            "" },
        { { "-i", "pois.csv", "-o", "out.qvx", "-db", "dangling.dbs" }, -13,
            "# Error: The cluster database (dangling.dbs) is a link to " + WorkFile("nowhere/c.dbs")
                + ", whose folder does not exist!",
            "", "" },
        { { "-i", "pois.csv", "-o", longPath }, -8,
            "# Error: The folder of the target file (" + longPath.substr(0, 480),
            longPath.substr(longPath.size() - 480) + ") does not exist!", "" },
        { { "-i", "longitude.xml", "-o", "out.qvx" }, -4010,
            "StdXMLHandler: error parsing longitude 'x' in line 2 of longitude.xml, the POI is left out", "", "" },
        { { "-i", "latitude.xml", "-o", "out.qvx" }, -4010,
            "StdXMLHandler: latitude '95' in line 2 of latitude.xml is beyond 90 degrees, the POI is left out", "",
            "StdXMLHandler: error parsing" },
        { { "-i", "type.xml", "-o", "out.qvx" }, 0,
            "WARNING: line 2 of type.xml: the type 'abc' is no number from 0 to 65535, type 0 is taken", "", "" },
        { { "-i", "country.xml", "-o", "out.qvx" }, 0,
            "WARNING: No country has the code 250, which POIs of the input give: their POI clusters are made without "
            "a country.",
            "", "WARNING: failed check" },
        { { "-i", "one.csv", "-o", "out.qvx" }, -4010,
            "WARNING: line 1 of one.csv: the standard layout reads this line as its header, and no POI line follows it",
            "", "" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.switches;
        arguments.insert(arguments.end(), { "-w", "0" });
        const ProgramRun run = Run(arguments);
        SCOPED_TRACE(c.line.substr(0, 100));
        EXPECT_EQ(run.status, StatusOf(c.result)) << run.output;
        EXPECT_TRUE(c.end.empty() ? run.Has(c.line) : HasLine(run, c.line, c.end)) << run.output;
        if (!c.absent.empty()) {
            EXPECT_FALSE(HasLine(run, c.absent, "")) << run.output;
        }
    }
    EXPECT_TRUE(std::filesystem::is_symlink(WorkFile("dangling.dbs")));
    EXPECT_FALSE(std::filesystem::exists(WorkFile("nowhere")));
}

// Messages and codes say what happened: the file and the rule of an unknown format, line ends of CR
// alone, the count of an XML import, an empty -o, a folder at the backup (-14, not -8), Latin-1 names
// in the QVX header and the statistics line, the statistics of a run without -db (they named
// "db.dbs", which does not exist), and a line feed in -o (it broke the NOTE line in two).
TEST_F(ProgramUserFilesTest, MessagesAndCodesSayWhatHappened)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("speedcams.asc"), StandardPoiFile());
    std::string carriageReturns = StandardPoiFile();
    for (char& c : carriageReturns)
        if (c == '\n')
            c = '\r';
    WriteTextFile(WorkFile("mac.csv"), carriageReturns);
    WriteTextFile(WorkFile("two.xml"), kTwoPoiDocument);
    WriteTextFile(WorkFile("old.dbs"), "a database");
    std::filesystem::create_directory(WorkFile("old.dbs.bak"));
    const std::string crLine = "end with a carriage return alone (CR, no line feed): the whole file reads as one line. "
                               "Save it with LF or CR LF line ends.";
    struct Case {
        std::vector<std::string> switches;
        int result;
        std::string line;
    };
    const Case cases[] = {
        { { "-i", "speedcams.asc,400,49", "-o", "out.qvx" }, -4000,
            "ERROR: The POI file speedcams.asc is read by its name's ending: .csv for a CSV file, .xml for a POI "
            "document (in any letter case)." },
        { { "-i", "mac.csv", "-o", "out.qvx" }, -4010, "The lines of the POI file mac.csv " + crLine },
        { { "-i", "none*.csv", "-o", "out.qvx", "-vs", "mac.csv" }, -4003,
            "The lines of the POI file mac.csv " + crLine },
        { { "-i", "two.xml", "-o", "out.qvx" }, 0, "2 POIs created" },
        { { "-i", "pois.csv", "-o", "" }, -4, "# Error: The parameter for switch \"-o\" is empty!" },
        { { "-i", "pois.csv", "-o", "out.qvx", "-db", "old.dbs" }, -14,
            "# Error: The backup of the cluster database (old.dbs.bak) is a folder: the existing database cannot be "
            "moved there!" },
        { { "-i", "pois.csv", "-o", "M\xFCnchen.qvx", "-s", "M\xFCnchen.txt" }, 0,
            "Statistics of the cluster database written to M\\xFCnchen.txt" },
        { { "-i", "pois.csv", "-o", "a\nb.qvx" }, 0,
            "NOTE: The POIs were imported into the cluster database, but the QVX file a\\x0Ab.qvx holds no POI block: "
            "no POI block layout is known." },
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.switches;
        arguments.insert(arguments.end(), { "-w", "0" });
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, StatusOf(c.result)) << c.switches[1] << "\n" << run.output;
        EXPECT_TRUE(run.Has(c.line)) << c.line << "\n" << run.output;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(WorkFile("a\nb.qvx")));
    EXPECT_EQ(ReadFile(WorkFile("old.dbs")), "a database");

    // The header holds the name in Latin-1, whether it was given as Latin-1 or as UTF-8.
    EXPECT_EQ(HeaderText(WorkFile("M\xFCnchen.qvx"), 162), "M\xFCnchen.qvx");
    const ProgramRun utf8 = Run({ "-i", "pois.csv", "-o", "M\xC3\xBCnchen.qvx", "-w", "0", "-s", "stats.xml" });
    EXPECT_EQ(utf8.status, 0) << utf8.output;
    EXPECT_EQ(HeaderText(WorkFile("M\xC3\xBCnchen.qvx"), 162), "M\xFCnchen.qvx");
    EXPECT_TRUE(utf8.Has("NOTE: The POIs were imported into the cluster database, but the QVX file M\xC3\xBCnchen.qvx "
                         "holds no POI block: no POI block layout is known."))
        << utf8.output;
    // No database of that name remains: the statistics name none.
    EXPECT_EQ(ReadFile(WorkFile("stats.xml"))
                  .rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ClusterStatistics database=\"\">", 0),
        0u)
        << ReadFile(WorkFile("stats.xml"));
    EXPECT_TRUE(TempEntries().empty());
}

} // namespace program_user_files_test
