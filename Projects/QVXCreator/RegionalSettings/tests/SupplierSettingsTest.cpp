// The supplier parts of the country objects: populations, hierarchy flags, road names, signpost
// route numbers and pictogram files of the TeleAtlas family; the answers of the NAVTEQ family.
#include "RegionalSettingsTestSupport.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/SettingsCountriesFDTA.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace supplier_settings_test {

namespace {

// Hands out the manager's shared object, not a new one, so whatever a test loads into it stays
// there for later tests of the same run.
RegionalSettingsFDTA* TeleAtlas(uint8_t id)
{
    return RegionalSettingsManagerFDTA::GetInstance()->GetCountrySettings(id);
}

RegionalSettingsFDNT* Navteq(uint8_t id)
{
    return RegionalSettingsManagerFDNT::GetInstance()->GetCountrySettings(id);
}

WkArrayExtL<uint8_t> Importances(std::initializer_list<uint8_t> values)
{
    WkArrayExtL<uint8_t> list;
    for (uint8_t value : values)
        list.Add(value);
    return list;
}

// Writes text as UTF-16 in the given byte order, with or without a byte-order mark.
void WriteUtf16(const std::string& path, const std::u16string& text, bool bigEndian, bool mark)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode is needed: a text stream on Windows would put a CR byte before each 0x0A byte
    // and shift the two-byte units behind it.
    std::ofstream out(path, std::ios::binary);
    // The mark is put in front as a normal unit, so the loop writes it in the file's byte order:
    // FE FF for big-endian, FF FE for little-endian.
    std::u16string units = mark ? u"\uFEFF" + text : text;
    for (char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        if (bigEndian)
            out << high << low;
        else
            out << low << high;
    }
}

// A country object of its own, so that loading its pictograms leaves the managers' objects alone.
template<class Country> std::vector<std::string> Pictograms(Country& country, bool fromTrl)
{
    std::vector<std::string> names;
    ZtString name;
    // The counter is an int because a uint8_t wraps from 255 to 0 and would not reach 256; the
    // loop would not end for an object with a name at each index.
    for (int index = 0; index < 256; index++) {
        // The first failed index ends the list, so names are taken to lie at consecutive indices
        // from 0.
        if (!country.GetPictogramName(static_cast<uint8_t>(index), fromTrl, name))
            break;
        names.push_back(Utf8(name));
    }
    return names;
}

} // namespace

// The population class sets a base value and the importances can raise it. In Germany class 4
// gives 1000000; the list 3 and 7 makes it 1700000, while an empty list, a 0 or the values 10, 50
// and 120 leave it unchanged.
TEST(TeleAtlasSettings, PopulationByClassAndImportance)
{
    struct Case {
        uint8_t id;
        int32_t populationClass;
        // The list only refers to its elements. They live as long as the table because the rows
        // are initialised in place as aggregates; a constructor taking the list as a parameter
        // would leave it pointing at elements already gone.
        std::initializer_list<uint8_t> importances;
        int32_t expected;
        const char* reported;
    };
    // The reported source shows which class answered: the common one for Germany, the country's
    // own for the USA and Canada. Population class 0 differs between them: Germany returns 0
    // silently, the USA returns 0 with a report.
    const Case cases[] = {
        { 49, 4, { 3, 7 }, 1700000, nullptr },
        { 49, 4, {}, 1000000, nullptr },
        { 49, 4, { 10, 50, 120 }, 1000000, nullptr },
        { 49, 4, { 0 }, 1000000, nullptr }, // 0 is no importance
        { 49, 2, { 1 }, 2100000, nullptr },
        { 49, 5, { 9 }, 550000, nullptr },
        { 49, 7, { 1 }, 460000, nullptr },
        { 49, 8, { 5 }, 75000, nullptr },
        { 49, 10, { 2 }, 42000, nullptr },
        { 49, 11, { 4 }, 8000, nullptr },
        { 49, 12, { 8, 6 }, 2600, nullptr },
        { 49, 0, { 1 }, 0, nullptr },
        { 49, 3, { 1 }, 0, "RegionalSettingsFDTA" },
        { 49, 1, {}, 0, "RegionalSettingsFDTA" },
        { 49, 6, {}, 0, "RegionalSettingsFDTA" },
        { 49, 9, {}, 0, "RegionalSettingsFDTA" },
        { 49, 13, {}, 0, "RegionalSettingsFDTA" },
        { 210, 4, { 3 }, 1700000, nullptr },
        // The USA and Canada: fixed populations, the importances ignored.
        { 100, 2, { 1 }, 5000000, nullptr },
        { 100, 6, {}, 200000, nullptr },
        { 100, 12, { 1 }, 1000, nullptr },
        { 100, 1, {}, 0, "SettingsUSAFDTA" },
        { 100, 0, {}, 0, "SettingsUSAFDTA" },
        { 100, 13, {}, 0, "SettingsUSAFDTA" },
        { 200, 3, { 9 }, 2000000, nullptr },
        { 200, 1, {}, 0, "SettingsCanadaFDTA" },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        // The id is cast for the label, since a uint8_t is streamed as a character.
        EXPECT_EQ(TeleAtlas(c.id)->GetPopulation(c.populationClass, Importances(c.importances)), c.expected)
            << int(c.id) << " class " << c.populationClass;
        EXPECT_EQ(recorder.Count(), c.reported == nullptr ? 0u : 1u) << int(c.id) << " class " << c.populationClass;
        if (c.reported != nullptr) {
            EXPECT_EQ(recorder.LastFileName(), c.reported);
        }
    }
}

// The USA and Canada refuse the road name Connecting Road. The flags do not decide that: Australia
// has the same three flags and accepts it.
TEST(TeleAtlasSettings, HierarchyFlagsAndRoadNames)
{
    struct Case {
        uint8_t id;
        bool flag1;
        bool flag2;
        bool flag3;
        bool connectingRoads;
    };
    const Case cases[]
        = { { 100, true, false, true, false }, { 200, true, false, true, false }, { 210, true, false, true, true },
              { 44, false, true, false, true }, { 0, false, true, false, true }, { 10, false, true, false, true } };
    for (const Case& c : cases) {
        RegionalSettingsFDTA* settings = TeleAtlas(c.id);
        EXPECT_EQ(settings->GetAdminHierarchyFlag1(), c.flag1) << int(c.id);
        EXPECT_EQ(settings->GetAdminHierarchyFlag2(), c.flag2) << int(c.id);
        EXPECT_EQ(settings->GetAdminHierarchyFlag3(), c.flag3) << int(c.id);
        EXPECT_EQ(settings->AcceptsRoadName(Text("Connecting Road")), c.connectingRoads) << int(c.id);
        // The refusal needs the exact text: lower case or an added number passes in the refusing
        // countries too.
        EXPECT_TRUE(settings->AcceptsRoadName(Text("connecting road")));
        EXPECT_TRUE(settings->AcceptsRoadName(Text("Connecting Road 2")));
    }
}

// In the newer release the first blank becomes a hyphen, and a bare number gets a prefix chosen by
// country and class: in the USA 95 becomes I-95 for class 1 and HWY-95 for class 3 or -1. In the
// older release I-95 5 becomes I-95-5, while I-95 alone is logged as an error and left as it is.
TEST(TeleAtlasSettings, SignpostRouteNumbersRepaired)
{
    struct Case {
        uint8_t id;
        bool newer;
        const char* text;
        int32_t routeNumberClass;
        const char* expected;
        const char* logged;
    };
    // The index in an error is one more than the length of the text: 4 for I95 and Hwy, 5 for
    // I-95. An empty text gives 0.
    const Case cases[] = {
        { 100, true, "I-95", 1, "I-95", nullptr },
        { 100, true, "I 95", 1, "I-95", nullptr },
        { 100, true, "US 1 North", 2, "US-1 North", nullptr },
        { 100, true, "95", 1, "I-95", nullptr },
        { 100, true, "95", 3, "HWY-95", nullptr },
        { 100, true, "95", -1, "HWY-95", nullptr },
        { 100, true, "I95", 1, "I95", "Error in USA SignpostPostProcess: signpost ===I95===, index = 4" },
        { 100, true, "", 1, "", "Error in USA SignpostPostProcess: signpost ======, index = 0" },
        { 100, true, "I  95", 1, "I- 95", nullptr }, // one blank counted after each word
        { 100, false, "I-95 5", 1, "I-95-5", nullptr },
        { 100, false, "I-95", 1, "I-95", "Error in USA SignpostPostProcess: signpost ===I-95===, index = 5" },
        { 200, true, "401", 2, "AUT-401", nullptr },
        { 200, true, "401", 1, "HWY-401", nullptr },
        { 200, true, "Hwy 401", 1, "Hwy-401", nullptr },
        { 200, true, "Hwy", 1, "Hwy", "Error in CAN SignpostPostProcess: signpost ===Hwy===, index = 4" },
        { 49, true, "A 7", 1, "A 7", nullptr },
        { 0, false, "95", 1, "95", nullptr },
    };
    ClusterDatabase database;
    for (const Case& c : cases) {
        if (c.newer)
            database.NewerCoding();
        else
            database.OlderCoding();
        LogCapture log;
        ZtString text = Text(c.text);
        // The text is changed in place and the returned reference is to the argument itself, so
        // each row needs a string of its own.
        ZtString& result = TeleAtlas(c.id)->PostProcessSignpost(text, c.routeNumberClass);
        EXPECT_EQ(&result, &text);
        EXPECT_EQ(Utf8(text), c.expected) << c.text;
        if (c.logged == nullptr) {
            EXPECT_TRUE(log.Lines().empty()) << c.text;
        } else {
            ASSERT_EQ(log.Lines().size(), 1u) << c.text;
            EXPECT_EQ(log.Lines()[0], c.logged);
        }
    }
}

// A class number selects a different prefix by country: 2 gives AUT- in Canada but HWY- in the
// USA, where 1 gives I-. Germany and the default object leave the number as it is.
TEST(TeleAtlasSettings, RouteNumberPrefixesOfNorthAmerica)
{
    struct Case {
        uint8_t id;
        uint8_t routeNumberClass;
        const char* expected;
    };
    const Case cases[] = { { 100, 1, "I-5" }, { 100, 2, "HWY-5" }, { 100, 0, "HWY-5" }, { 200, 2, "AUT-5" },
        { 200, 1, "HWY-5" }, { 49, 1, "5" }, { 0, 2, "5" } };
    for (const Case& c : cases) {
        ZtString number("5");
        EXPECT_EQ(&TeleAtlas(c.id)->AddRouteNumberPrefix(number, c.routeNumberClass), &number);
        EXPECT_EQ(Utf8(number), c.expected) << int(c.id) << " " << int(c.routeNumberClass);
    }
}

// The USA and Canada answer false at each release tested; what changes is the report. For the USA
// it is absent at 2010.2 and expected at 2010.3, so the minor number counts as well as the major
// one.
TEST(TeleAtlasSettings, CombinedLineFeaturesNotExaminedInNorthAmerica)
{
    struct Case {
        uint8_t id;
        uint16_t major;
        uint16_t minor;
        bool examines;
        const char* reported;
    };
    const Case cases[] = { { 100, 2008, 10, false, nullptr }, { 100, 2010, 2, false, nullptr },
        { 100, 2010, 3, false, "SettingsUSAFDTA" }, { 200, 2011, 1, false, "SettingsCanadaFDTA" },
        { 49, 2011, 1, true, nullptr } };
    ClusterDatabase database;
    for (const Case& c : cases) {
        database.SetConfig(c.major, c.minor, 1);
        AssertionRecorder recorder;
        RegionalSettingsFI* settings = RegionalSettingsManagerFDTA::GetInstance()->GetSettings(c.id);
        EXPECT_EQ(settings->ExaminesCombinedLineFeatures(), c.examines) << int(c.id);
        EXPECT_EQ(recorder.Count(), c.reported == nullptr ? 0u : 1u) << int(c.id) << " " << c.major << "." << c.minor;
        if (c.reported != nullptr) {
            EXPECT_EQ(recorder.LastFileName(), c.reported);
        }
    }
}

TEST(TeleAtlasSettings, PictogramFilesInBothByteOrdersAndLineEnds)
{
    TempFolder folder;
    // The loader is given the folder above and finds SignpostIcons in it by itself, so the calls
    // below pass folder.path() and not this path.
    const std::string icons = folder.file("SignpostIcons");
    // Lithuania loads the set "LV": little-endian without a mark, CR LF, empty lines, no last line end.
    WriteUtf16(icons + "/LV.uni", u"Airport\r\n\r\nPort\n\nTrain\u00E9", false, false);
    // Its ".trl" list: big-endian with a mark.
    WriteUtf16(icons + "/LV.trl", u"A\u0141\n\r\nB\r\n", true, true);

    SettingsLithuaniaFDTA lithuania;
    LogCapture log;
    AssertionRecorder recorder;
    lithuania.LoadSignpostPictograms(ZtString::FromUtf8(folder.path().string().c_str()));
    EXPECT_TRUE(log.Lines().empty());
    // Empty lines take no index, whether they end in LF or CR LF, so Port has index 1. The last
    // name counts without a line end.
    EXPECT_EQ(Pictograms(lithuania, false), (std::vector<std::string> { "Airport", "Port", "Train\xC3\xA9" }));
    EXPECT_EQ(Pictograms(lithuania, true), (std::vector<std::string> { "A\xC5\x81", "B" }));
    // A failed lookup must leave the name as it was. Indices 3 and 2 are the first ones past the
    // three .uni and the two .trl names.
    ZtString name("kept");
    EXPECT_FALSE(lithuania.GetPictogramName(3, false, name));
    EXPECT_FALSE(lithuania.GetPictogramName(2, true, name));
    EXPECT_EQ(Utf8(name), "kept");

    // Loading again appends.
    lithuania.LoadSignpostPictograms(ZtString::FromUtf8(folder.path().string().c_str()));
    EXPECT_EQ(Pictograms(lithuania, false).size(), 6u);
    EXPECT_EQ(recorder.Count(), 0u);

    // A missing ".uni" is logged, a missing ".trl" is not; Latvia loads the set "LT".
    WriteUtf16(icons + "/LT.uni", u"Bridge\n", false, true);
    SettingsLatviaFDTA latvia;
    SettingsGermanyFDTA germany;
    log.Clear();
    latvia.LoadSignpostPictograms(ZtString::FromUtf8(folder.path().string().c_str()));
    germany.LoadSignpostPictograms(ZtString::FromUtf8(folder.path().string().c_str()));
    EXPECT_EQ(Pictograms(latvia, false), (std::vector<std::string> { "Bridge" }));
    EXPECT_TRUE(Pictograms(latvia, true).empty());
    // Three files are missing, LT.trl, DE.uni and DE.trl, but only DE.uni may leave a line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Cannot open Signpost Pictogram File '" + icons + "/DE.uni'!");
    EXPECT_TRUE(Pictograms(germany, false).empty());
}

TEST(TeleAtlasSettings, TheManagerLoadsEveryObjectsPictogramsOnce)
{
    // The names stay in the manager's objects after this test and its folder are gone. Since index
    // 0 must be Exit, no earlier test in the run may have filled these objects with other names.
    TempFolder folder;
    WriteUtf16(folder.file("SignpostIcons/US.uni"), u"Exit\n", false, false);
    WriteUtf16(folder.file("SignpostIcons/GB.trl"), u"Motorway\n", false, false);
    LogCapture log(0x80);
    RegionalSettingsManagerFDTA* manager = RegionalSettingsManagerFDTA::GetInstance();
    manager->LoadSignpostPictograms(ZtString::FromUtf8(folder.path().string().c_str()));
    ZtString name;
    EXPECT_TRUE(manager->GetCountrySettings(100)->GetPictogramName(0, false, name));
    EXPECT_EQ(Utf8(name), "Exit");
    EXPECT_TRUE(manager->GetCountrySettings(200)->GetPictogramName(0, false, name)) << "Canada loads the set US";
    EXPECT_TRUE(manager->GetCountrySettings(65)->GetPictogramName(0, true, name)) << "Singapore loads the set GB";
    EXPECT_EQ(Utf8(name), "Motorway");
    EXPECT_FALSE(manager->GetCountrySettings(0)->GetPictogramName(0, false, name)) << "the default loads nothing";
    EXPECT_FALSE(manager->GetCountrySettings(0)->GetPictogramName(0, true, name));
    // Every country object but the two loading "US" misses its ".uni" file, each logged once.
    EXPECT_EQ(log.Lines().size(), 68u);
}

// The same code can answer differently by family: Canada has flags 1 and 3 set for TeleAtlas but
// flag 2 here, and Puerto Rico, code 10, is the other way round. Refusing GC areas does not follow
// these flags: Canada refuses them with flag 2 set, while code 49 accepts them.
TEST(NavteqSettings, SupplierAnswersOfTheUSACanadaAndChina)
{
    struct Case {
        uint8_t id;
        bool flag1;
        bool flag2;
        bool flag3;
        bool gcAreas;
        bool flag4;
        int32_t populationOfClass1;
    };
    const Case cases[] = { { 10, true, false, true, false, true, 0 }, { 100, true, false, true, false, true, 0 },
        { 102, true, false, true, false, true, 0 }, { 8, true, false, true, false, true, 0 },
        { 101, true, false, true, false, true, 0 }, { 200, false, true, false, false, true, 0 },
        { 219, false, true, false, true, false, 2000 }, { 49, false, true, false, true, true, 0 },
        { 210, false, true, false, true, true, 0 }, { 0, false, true, false, true, true, 0 } };
    for (const Case& c : cases) {
        RegionalSettingsFDNT* settings = Navteq(c.id);
        EXPECT_EQ(settings->GetAdminHierarchyFlag1(), c.flag1) << int(c.id);
        EXPECT_EQ(settings->GetAdminHierarchyFlag2(), c.flag2) << int(c.id);
        EXPECT_EQ(settings->GetAdminHierarchyFlag3(), c.flag3) << int(c.id);
        EXPECT_EQ(settings->AcceptsGCAreas(), c.gcAreas) << int(c.id);
        EXPECT_EQ(settings->GetFlag4(), c.flag4) << int(c.id);
        EXPECT_EQ(settings->GetPopulation(1), c.populationOfClass1) << int(c.id);
        // Class 2 gives 0 in each row, also for code 219, whose class 1 gives 2000.
        EXPECT_EQ(settings->GetPopulation(2), 0) << int(c.id);
    }
}

} // namespace supplier_settings_test
