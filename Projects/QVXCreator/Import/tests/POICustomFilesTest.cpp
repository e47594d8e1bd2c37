// The POI stage's custom files: zoom grades by type, both CSV layouts and the choice between them.
#include "Projects/QVXCreator/Import/tests/POITestSupport.h"

#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/NonStdCsvHandler.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/StdCsvHandler.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"

#include <gtest/gtest.h>

namespace poi_custom_files_test {

using namespace POITest;

namespace {

const std::string kHeader = "Country;Type;Name;Zip;City;Street;No;Lon;Lat;Phone;Imp;Id;CT;C\n";

// Expected positions go through the same projection class as the map, which allows exact
// comparison of integers. A mismatch then points at how a reader took the two numbers, such as
// their order or decimal sign.
DbCoord MapUnits(double longitude, double latitude)
{
    MercatorPosition position;
    position.SetWGS(longitude, latitude);
    return DbCoord { position.m_x, position.m_y };
}

} // namespace

// SetZoomGrades works on the record passed to it, so no database is opened and nothing is inserted
// here.
TEST(POIZoomGrades, RulesByTypeAndImportance)
{
    // When found is false the expected grades are still checked: max is -1 and min is 0, so a POI
    // without a rule can be told from one whose rule gave a grade.
    struct Case {
        uint16_t type;
        bool important;
        int32_t max;
        int32_t min;
        bool found;
    };
    // Types next to a range's end are paired on purpose: 2199 still gets 12, while 2200 matches
    // nothing. Importance can raise a grade (type 0 goes from 40 to 150) or supply the only one
    // (type 5000 goes from -1 to 40). For type 1 the result is 300, not the 40 that rule 22 gives
    // type 5000.
    const Case cases[] = {
        { 1, true, 300, 0, true }, // rules 1 and 22
        { 1, false, 150, 0, true }, // rule 3 only
        { 5000, false, -1, 0, false }, // no rule
        { 5000, true, 40, 0, true }, // rule 22
        { 1100, false, 40, 0, true }, // rule 10, a range
        { 1100, true, 40, 0, true }, // rule 22 only
        { 282, false, 150, 0, true },
        { 2000, false, 12, 0, true },
        { 2199, false, 12, 0, true },
        { 2200, false, -1, 0, false },
        { 0, false, 40, 0, true },
        { 0, true, 150, 0, true },
    };
    Stage stage;
    // Pins the size of the rule table. Whoever adds or removes a rule has to change this number
    // and look again at the rule numbers named in the cases.
    EXPECT_EQ(stage.GetZoomGradeRules().size(), 38u);
    for (const Case& c : cases) {
        DbPOI poi(c.type, 1);
        poi.m_nationalImportance = c.important;
        EXPECT_EQ(stage.SetZoomGrades(poi), c.found) << c.type;
        EXPECT_EQ(poi.m_maxZoomGrade, c.max) << c.type << " " << c.important;
        EXPECT_EQ(poi.m_minZoomGrade, c.min) << c.type;
    }
}

TEST(POICsvFiles, StandardLayoutLinesAndErrors)
{
    ClusterDb db;
    LogCapture log;
    const std::string path = WriteFile(db, "std.csv",
        kHeader + "DEU;400;Cafe;80331;Muenchen;Marienplatz;1a;11,5;48.1;+49 (89) 1-2;257;17;T;AB\n" // line 2
            + "DEU;401;Cafe;; ;;;11.6;48.2;;256;;B;0AFF\n" // 3: shares the name
            + "\n" // 4
            + "DEU;402;Bad;;;;;11.6;48.2;;1;;B;0A0\n" // 5: odd binary content
            + "DEU;40x;Bad;;;;;11.6;48.2;;1;;;\n" // 6: wrong type
            + "DEU;403;Bad;;;;;0;0;;1;;;\n" // 7: the null position
            + "DEU;404;Bad;;;;;11.6;95;;1;;;\n" // 8: beyond the pole
            + "DEU;405;Bad;;;;;east;48;;1;;;\n" // 9: no number
            + "DEU;406;Bad;;;;;11.6;48.2;0800-CALL;1;;;\n" // 10: telephone
            + "DEU;407;Bad;;;;;11.6;48.2;;1;;X;1\n" // 11: content type
            + "DEU;408;Bad;;;;;11.6;48.2;;1;;;content\n" // 12: content without type
            + "DEU;409;Short;;;;;11.6;48.2;;1;;\n"); // 13: 13 fields
    Stage stage;
    StdCsvHandler handler(&stage);
    // Refused lines do not fail the import: the result is 0 although most data lines here give no
    // POI.
    ASSERT_EQ(handler.Import(ZtString::FromUtf8(path.c_str())), 0);

    const std::vector<StoredPOI> pois = StoredPOIs();
    ASSERT_EQ(pois.size(), 2u);
    const StoredPOI& first = pois[0];
    EXPECT_EQ(first.record.m_type, 400);
    EXPECT_EQ(first.record.m_countryCode, 49);
    EXPECT_EQ(first.record.m_exportZone, 1u);
    EXPECT_EQ(first.names, std::vector<std::string> { "Cafe" });
    EXPECT_EQ(first.postalCode, "80331");
    EXPECT_EQ(first.city, "Muenchen");
    EXPECT_EQ(first.street, "Marienplatz");
    EXPECT_EQ(first.houseNumber, "1a");
    EXPECT_EQ(first.telephone, "+49 (89) 1-2");
    EXPECT_TRUE(first.record.m_nationalImportance); // 257: low byte 1
    EXPECT_TRUE(first.record.m_sourceIDPresent);
    EXPECT_EQ(first.record.m_sourceID, 17u);
    EXPECT_EQ(first.extension, (std::vector<uint8_t> { 'A', 'B' }));
    EXPECT_EQ(first.record.m_position.m_x, MapUnits(11.5, 48.1).m_x);
    EXPECT_EQ(first.record.m_position.m_y, MapUnits(11.5, 48.1).m_y);
    EXPECT_EQ(first.record.m_maxZoomGrade, 40); // type 400 of national importance: rule 22

    const StoredPOI& second = pois[1];
    EXPECT_FALSE(second.record.m_nationalImportance); // 256: low byte 0
    EXPECT_FALSE(second.record.m_sourceIDPresent);
    EXPECT_EQ(second.city, ""); // a blank optional field leaves the field empty
    EXPECT_EQ(second.record.m_maxZoomGrade, -1); // type 401 matches no rule
    EXPECT_EQ(second.extension, (std::vector<uint8_t> { 0x0A, 0xFF }));
    // Equal references, not merely equal texts: the second "Cafe" reuses the string record of the
    // first.
    EXPECT_EQ(second.record.m_officialNames[0], first.record.m_officialNames[0]);

    for (const char* line :
        { "ERROR: Invalid binary content in line 5! No POI created!", "ERROR: Wrong type in line 6! No POI created!",
            "# ERROR: wrong latitude or longitude in line 7, no POI will be created for this line.",
            "# ERROR: wrong latitude or longitude in line 8, no POI will be created for this line.",
            "ERROR: invalid longitude in line 9! No POI created!",
            "ERROR: telephone number in line 10 is incorrect! No POI created!",
            "ERROR: Unknown content type in line 11! Use 'B' for binary and 'T' for text! No POI created!",
            "ERROR: Content type undefined in line 12! Use 'B' for binary and 'T' for text! No POI created!",
            "13 lines processed", "2 POIs created" })
        EXPECT_TRUE(log.Has(line)) << line;
}

TEST(POICsvFiles, FreeLayoutReadsEveryColumnAndRefusesTheNullPosition)
{
    ClusterDb db;
    LogCapture log;
    const std::string path = WriteFile(db, "free.csv",
        "; a comment,1,2\n" // 1
        "\"11,5\",48.1,Kiosk\n" // 2: defaults, quoted decimal comma
        "11.6,48.2,Tankstelle,2466,GBR,N1,London,High Street,7,1,+44 20,99\n" // 3: every column, the last too
        "11.6,95,Bad\n" // 4: beyond the pole
        "11.6,north,Bad\n" // 5
        "11.6,48.2\n" // 6: two fields
        "11.6,48.2, \n" // 7: no name
        "single\n" // 8: one field
        "11.7,48.3,Last,,,,,,,,,\n"); // 9: empty optional columns
    NonStdCsvHandler handler;
    handler.SetDefaultType(700);
    handler.SetDefaultCountryCode(44);
    ASSERT_EQ(handler.Import(ZtString::FromUtf8(path.c_str())), 0);

    const std::vector<StoredPOI> pois = StoredPOIs();
    ASSERT_EQ(pois.size(), 3u);
    EXPECT_EQ(pois[0].record.m_type, 700);
    EXPECT_EQ(pois[0].record.m_countryCode, 44);
    EXPECT_EQ(pois[0].record.m_position.m_x, MapUnits(11.5, 48.1).m_x);
    EXPECT_EQ(pois[0].record.m_maxZoomGrade, 0); // no zoom rules in this layout
    EXPECT_EQ(pois[1].record.m_type, 2466);
    EXPECT_EQ(pois[1].record.m_countryCode, 44);
    EXPECT_EQ(pois[1].postalCode, "N1");
    EXPECT_EQ(pois[1].city, "London");
    EXPECT_EQ(pois[1].street, "High Street");
    EXPECT_EQ(pois[1].houseNumber, "7");
    EXPECT_TRUE(pois[1].record.m_nationalImportance);
    EXPECT_EQ(pois[1].telephone, "+44 20");
    EXPECT_TRUE(pois[1].record.m_sourceIDPresent);
    EXPECT_EQ(pois[1].record.m_sourceID, 99u);
    EXPECT_EQ(pois[2].names, std::vector<std::string> { "Last" });
    EXPECT_EQ(pois[2].record.m_type, 700);
    // An empty id column leaves the flag unset instead of storing an id of 0.
    EXPECT_FALSE(pois[2].record.m_sourceIDPresent);
    for (const char* line :
        { "ERROR: wrong latitude or longitude in line 4! No POI created!",
            "ERROR: invalid latitude in line 5! No POI created!", "ERROR: missing attribute in line 6! No POI created!",
            "ERROR: empty official name in line 7! No POI created!", "9 lines processed", "3 POIs created" })
        EXPECT_TRUE(log.Has(line)) << line;
}

// Two kinds of trouble are told apart: a CSV file of neither layout is passed over with result 0,
// while a failed validation or an unknown extension ends the import with its code before the next
// file is read.
TEST(POICsvFiles, StageChoosesTheLayoutAndReportsFilesItCannotRead)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> files; // name, content
        int32_t result;
        std::vector<uint16_t> types; // stored POI types, in order
        const char* message;
    };
    const std::string standard = kHeader + "DEU;400;A;;;;;11.5;48.1;;1;;;\n";
    const std::string free = "11.5,48.1,B\n";
    const std::string neither = "11.5,48.1\n"; // not standard, and a line of two fields
    // In the first case the upper-case extension is accepted, type 400 comes from the file itself
    // and 700 from the entry. In the third the header marks the file as standard, but its line has
    // no type, so validation fails and b.csv stores nothing.
    const Case cases[] = {
        { { { "POIS.CSV", standard }, { "b.csv", free } }, 0, { 400, 700 }, "Validation OK!" },
        // A file of neither layout is skipped and the files after it are read.
        { { { "a.csv", neither }, { "b.csv", free } }, 0, { 700 },
            "a.csv fits neither CSV layout (-4003), it is skipped." },
        { { { "a.csv", kHeader + "DEU;;A;;;;;11.5;48.1;;1;;;\n" }, { "b.csv", free } }, -4005, {},
            "Validation Failed!" },
        { { { "pois.txt", free }, { "b.csv", free } }, -4000, {},
            "Unknown File Format, currently CSV and XML are supported!" },
    };
    for (const Case& c : cases) {
        ClusterDb db;
        LogCapture log;
        WkArray<FilePathEntry> entries;
        for (const auto& file : c.files) {
            const std::string path = WriteFile(db, file.first, file.second);
            // The type 700 given with the path shows up in the stored types when a free-layout
            // line has none of its own.
            entries.Add(FilePathEntry(ZtString::FromUtf8(path.c_str()), 700, 49));
        }
        Stage stage;
        stage.SetInputFiles(entries);
        EXPECT_EQ(stage.ImportCustomPOIFiles(), c.result) << c.message;
        const std::vector<StoredPOI> pois = StoredPOIs();
        std::vector<uint16_t> types;
        for (const StoredPOI& poi : pois)
            types.push_back(poi.record.m_type);
        // Compares order as well as content, so files must be read in the order of their entries.
        // For the failing cases the empty list proves that b.csv was not imported.
        EXPECT_EQ(types, c.types) << c.message;
        bool found = false;
        // Searches for part of a line, since a log line may hold more than the message.
        for (const std::string& line : log.Lines())
            found = found || line.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.message;
    }
}

} // namespace poi_custom_files_test
