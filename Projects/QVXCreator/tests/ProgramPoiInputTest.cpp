// The compiler as a process on POI files whose text is not what it claims or is unusually shaped:
// encodings that contradict themselves or change within a file, and an element of very many
// attributes.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace program_poi_input_test {

using namespace program_runner;

class ProgramPoiInputTest : public ProgramTest { };

// A POI document of one POI named name, after start (a byte-order mark, a declaration).
std::string OnePoiDocument(const std::string& start, const std::string& name, const std::string& attributes = "")
{
    return start
        + "<POIDocument><Config><coordinateSystem>0</coordinateSystem></Config>\n"
          "<POIElement><countryCode>49</countryCode><type>34</type><names><name nameStr=\""
        + name + "\"" + attributes
        + "/></names><longitude>11.55</longitude><latitude>48.15</latitude></POIElement>\n</POIDocument>\n";
}

// A UTF-8 byte-order mark with a declared ISO-8859-1 is refused as the other contradictions are;
// "Müller" is never stored as "MÃ¼ller".
TEST_F(ProgramPoiInputTest, ADocumentWhoseMarkAndDeclarationDisagreeIsRefused)
{
    const std::string mark = "\xef\xbb\xbf";
    const auto declared
        = [](const char* encoding) { return std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n"; };
    const std::string refusal = "encoding specified in XML declaration is incorrect";
    struct Case {
        std::string start;
        int result;
        std::string failure; // the ERROR line; empty when the document is read
        std::vector<std::string> names;
    };
    const Case cases[] = {
        { mark + declared("ISO-8859-1"), -4003, "ERROR: line 1, column 4: " + refusal, {} },
        { mark + declared("iso-8859-1"), -4003, "ERROR: line 1, column 4: " + refusal, {} },
        { mark + declared("UTF-16"), -4003, "ERROR: line 1, column 32: " + refusal, {} },
        { mark + declared("UTF-8"), 0, "", { "M\xc3\xbcller" } },
        { mark, 0, "", { "M\xc3\xbcller" } },
        { declared("UTF-8"), 0, "", { "M\xc3\xbcller" } },
    };
    for (const Case& c : cases) {
        std::filesystem::remove(WorkFile("cluster.dbs"));
        std::filesystem::remove(WorkFile("out.qvx"));
        WriteTextFile(WorkFile("pois.xml"), OnePoiDocument(c.start, "M\xc3\xbcller"));
        const ProgramRun run = Run({ "-i", "pois.xml", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
        EXPECT_EQ(run.status, StatusOf(c.result)) << c.start << "\n" << run.output;
        if (c.failure.empty()) {
            EXPECT_EQ(ClusterNames("cluster.dbs"), c.names) << c.start;
        } else {
            EXPECT_TRUE(run.Has("Error: parsing XML file failed (malformat?): pois.xml")) << run.output;
            EXPECT_TRUE(run.Has(c.failure)) << c.failure << "\n" << run.output;
            EXPECT_FALSE(std::filesystem::exists(WorkFile("out.qvx"))) << c.start;
        }
    }
}

// A mark-less UTF-8 file with a line typed in Windows-1252 is read as UTF-8, that line as
// Windows-1252, with a warning that names the line and the byte; a file that is Windows-1252 says
// from which line and byte on it is not UTF-8. Every name arrives whole.
TEST_F(ProgramPoiInputTest, AUTF8FileWithAnEightBitLineKeepsEveryName)
{
    const std::string header = "Country;Type;Name;Zip;City;Street;No;Lon;Lat;Phone;Imp;Id;CT;C\n";
    const auto standardLine = [](const std::string& name, int i) {
        return "DEU;400;" + name + ";80331;Muenchen;Hauptstrasse;1;11.5;48." + std::to_string(10 + i)
            + ";+49 89;1;;;\n";
    };
    const auto freeLine
        = [](const std::string& name, int i) { return "11.5,48." + std::to_string(10 + i) + "," + name + "\n"; };
    struct Case {
        const char* file;
        bool standard;
        std::vector<int> eightBit; // the entries (1 to 50) typed in Windows-1252; none: every one
        std::string note;
        std::string warning; // empty: none
    };
    const Case cases[] = {
        { "mixed.csv", true, { 40 },
            "WARNING: The POI file mixed.csv has no byte-order mark and is UTF-8 but for line 41, byte 10 (0xFC): it "
            "is read as UTF-8, that line as Windows-1252.",
            "WARNING: line 41 is not valid UTF-8 (byte 10 is 0xFC): it is read as Windows-1252!" },
        { "mixedfree.csv", false, { 40, 41, 47 },
            "WARNING: The POI file mixedfree.csv has no byte-order mark and is UTF-8 but for 3 lines, the first at "
            "line 40, byte 13 (0xFC): it is read as UTF-8, those lines as Windows-1252.",
            "WARNING: line 40 is not valid UTF-8 (byte 13 is 0xFC): it is read as Windows-1252!" },
        { "cp1252.csv", true, {},
            "The POI file cp1252.csv has no byte-order mark and is not UTF-8 from line 2, byte 10 (0xFC) on: it is "
            "read as Windows-1252.",
            "" },
    };
    for (const Case& c : cases) {
        std::string text = c.standard ? header : "";
        std::vector<std::string> names;
        for (int i = 1; i <= 50; i++) {
            const bool eightBit
                = c.eightBit.empty() || std::find(c.eightBit.begin(), c.eightBit.end(), i) != c.eightBit.end();
            const std::string name = (eightBit ? "M\xfcller " : "M\xc3\xbcnchen ") + std::to_string(i);
            text += c.standard ? standardLine(name, i) : freeLine(name, i);
            names.push_back((eightBit ? "M\xc3\xbcller " : "M\xc3\xbcnchen ") + std::to_string(i));
        }
        std::sort(names.begin(), names.end());
        WriteTextFile(WorkFile(c.file), text);
        std::filesystem::remove(WorkFile("cluster.dbs"));
        const ProgramRun run = Run({ "-i", c.file, "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
        EXPECT_EQ(run.status, 0) << c.file << "\n" << run.output;
        EXPECT_EQ(ClusterNames("cluster.dbs"), names) << c.file;
        EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), c.note), 1) << c.note << "\n" << run.output;
        if (!c.warning.empty()) {
            EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), c.warning), 1) << c.warning << "\n" << run.output;
        }
        EXPECT_FALSE(HasLine(run, "ERROR: line", "No POI created!")) << run.output;
    }
}

// One element of 3 * 10^5 attributes (5 MB) is read in moments, not minutes: its POI is stored.
TEST_F(ProgramPoiInputTest, AnElementOfVeryManyAttributesIsReadInLinearTime)
{
    std::string attributes;
    for (int i = 0; i < 300000; i++)
        attributes += " a" + std::to_string(i) + "=\"v\"";
    WriteTextFile(WorkFile("pois.xml"), OnePoiDocument("", "Good", attributes));
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run = Run({ "-i", "pois.xml", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ClusterNames("cluster.dbs"), std::vector<std::string> { "Good" });
    // About a second here; the reader that compared each attribute with all before it took 40 s.
    EXPECT_LT(seconds, 20.0);
}

} // namespace program_poi_input_test
