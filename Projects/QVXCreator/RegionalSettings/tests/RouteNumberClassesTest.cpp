// Route number classes of the TeleAtlas family, by the map release of the cluster database.
#include "RegionalSettingsTestSupport.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

namespace route_number_classes_test {

namespace {

// One row holds a call of ClassifyRouteNumber and what it must leave behind. Check stores the
// row's release in the cluster database, makes the call with type and text, and compares the
// class, the log and the reports. Rows are filled by position, so a field inserted in the middle
// shifts the values of the tables below.
struct Case {
    uint8_t country;
    bool newer; // release 2008.10 instead of 2008.9
    uint32_t type;
    const char* text;
    int32_t expected;
    const char* logged; // the one line logged, or null for none
    const char* reported; // the source of the one report, or null for none
};

// Runs the rows in order against one open database. The EXPECT checks let later rows go on, but a
// wrong number of log lines meets the ASSERT, which returns from this function and leaves the
// remaining rows untested. ASSERT needs a void function, so Check cannot return a result.
void Check(const Case* cases, size_t count)
{
    // The release is no argument of the classification; it reaches the settings through the
    // cluster database, which must therefore stay open until the last row. The 2009.1 record from
    // the constructor is replaced before the first call.
    ClusterDatabase database;
    RegionalSettingsManagerFDTA* manager = RegionalSettingsManagerFDTA::GetInstance();
    for (size_t i = 0; i < count; i++) {
        const Case& c = cases[i];
        // Written again for each row, even when the release stays the same, so rows can be moved
        // or added without regard to their neighbours.
        if (c.newer)
            database.NewerCoding();
        else
            database.OlderCoding();
        LogCapture log;
        AssertionRecorder recorder;
        // The lookup runs under the captures as well. That matters for a code without settings of
        // its own: the row for code 12 expects the warning about the default settings as its one
        // line.
        const int32_t result = manager->GetCountrySettings(c.country)->ClassifyRouteNumber(c.type, Text(c.text));
        // to_string takes the uint8_t as an integer, so a label reads like 49 newer 5 'A7'. The
        // text is appended to a std::string and must not be null; a row without a number uses an
        // empty literal.
        const std::string where = std::to_string(c.country) + (c.newer ? " newer " : " older ") + std::to_string(c.type)
            + " '" + c.text + "'";
        EXPECT_EQ(result, c.expected) << where;
        if (c.logged == nullptr) {
            EXPECT_TRUE(log.Lines().empty()) << where << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
        } else {
            ASSERT_EQ(log.Lines().size(), 1u) << where;
            EXPECT_EQ(log.Lines()[0], c.logged) << where;
        }
        EXPECT_EQ(recorder.Count(), c.reported == nullptr ? 0u : 1u) << where;
        if (c.reported != nullptr) {
            EXPECT_EQ(recorder.LastFileName(), c.reported) << where;
        }
    }
}

} // namespace

// Sets types against both releases. In Germany type 5 gives class 1 for the newer release and 4
// for the older, while type 2000 gives 2 in the newer and 0 with a message in the older. Using the
// wrong table thus shows up as a wrong class or an unexpected line.
TEST(RouteNumberClasses, TheReleaseChoosesTheTable)
{
    // Some neighbouring types mark the edge of a range: in the USA 7314 gives 3 and 7313 is
    // unknown, in the older release 33 gives 3 and 34 is unknown. Type 9999 separates silent
    // tables from those that log: Italy returns 0 without a message in the newer release and with
    // one in the older.
    const Case cases[] = {
        { 49, true, 5, "A7", 1, nullptr, nullptr },
        { 49, true, 2000, "B1", 2, nullptr, nullptr },
        { 49, false, 5, "A7", 4, nullptr, nullptr },
        { 49, false, 2000, "B1", 0, "In Germany unknown Route Number Type = 2000", nullptr },
        { 49, false, 8, "K1", 5, nullptr, nullptr },
        { 49, true, 2025, "K1", 4, nullptr, nullptr },
        { 53, true, 5, "M50", 0, nullptr, nullptr }, // Ireland: 5 gives 0 without a message
        { 53, false, 2, "M50", 1, nullptr, nullptr },
        { 39, true, 9999, "", 0, nullptr, nullptr },
        { 31, true, 9999, "", 0, nullptr, nullptr },
        { 86, true, 9999, "", 0, nullptr, nullptr },
        { 100, true, 9999, "", 0, nullptr, nullptr },
        { 16, true, 9999, "", 0, nullptr, nullptr },
        { 39, false, 9999, "", 0, "In Italy unknown Route Number Type = 9999", nullptr },
        { 100, true, 5426, "I-95", 1, nullptr, nullptr },
        { 100, true, 8133, "X", 3, nullptr, nullptr },
        { 100, true, 8132, "X", 4, nullptr, nullptr },
        { 100, true, 7314, "X", 3, nullptr, nullptr },
        { 100, true, 7313, "X", 0, "In USA unknown Route Number Type = 7313", nullptr },
        { 100, false, 33, "X", 3, nullptr, nullptr },
        { 100, false, 34, "X", 0, "In USA unknown Route Number Type = 34", nullptr },
        { 200, true, 1666, "", 3, nullptr, nullptr },
        { 200, true, 1667, "", 0, "In Canada unknown Route Number Type = 1667", nullptr },
        { 200, false, 41, "", 4, nullptr, nullptr },
        { 34, true, 200, "", 2, nullptr, nullptr },
        { 40, true, 705, "", 2, nullptr, nullptr },
        { 60, true, 5, "", 0, "In Malaysia unknown Route Number Type = 5", nullptr },
        { 85, true, 4, "", 0, "In Croatia false taRouteNumberType = 4", nullptr },
        { 52, false, 9, "", 0, "In Luxemburg unknown Route Number Type = 9", nullptr },
        { 15, true, 1, "", 0, "In Moldavia (Moldova) unknown Route Number Type = 1", nullptr },
        { 217, true, 1, "", 0, "In United Arab Emirates unknown Route Number Type = 1", nullptr },
        { 87, true, 1, "", 0, "In Bosnia and Herzogovina unknown Route Number Type = 1", nullptr },
        { 75, true, 1, "", 0, "In Lichtenstein unknown Route Number Type = 1", nullptr },
        { 96, true, 3225, "", 4, nullptr, nullptr },
        { 7, false, 7, "", 4, nullptr, nullptr },
    };
    Check(cases, std::size(cases));
}

// A report does not mean that no class is returned: Argentina reports type 77 and still gives 77,
// and Brunei gives 1 for type 9000 in both releases but reports only in the older. No row expects
// a log line and a report together.
TEST(RouteNumberClasses, ShortFormsAndReportsOfSomeCountries)
{
    // Code 0 names the default object itself and stays silent, whereas code 12 falls back to it
    // with a warning; both give 7.
    const Case cases[] = {
        // Gibraltar, Singapore, Puerto Rico and the US Virgin Islands: always 0, silently.
        { 50, true, 5, "A1", 0, nullptr, nullptr },
        { 65, false, 12345, "A1", 0, nullptr, nullptr },
        { 10, true, 5400, "PR-1", 0, nullptr, nullptr },
        { 102, false, 1, "", 0, nullptr, nullptr },
        // Brazil: the type itself; South America and India report first.
        { 202, true, 4321, "", 4321, nullptr, nullptr },
        { 112, true, 77, "", 77, nullptr, "SettingsArgentinaFDTA" },
        { 104, false, 3, "", 3, nullptr, "SettingsVenezuelaFDTA" },
        { 91, true, 300, "", 300, nullptr, "SettingsIndiaFDTA" },
        // The default object: 7.
        { 0, true, 5, "", 7, nullptr, nullptr },
        { 12, false, 1, "", 7, "WARNING: For country code 12 the default regional settings were taken!", nullptr },
        // Malta, older coding: every type reported, 0, nothing logged.
        { 56, false, 1, "", 0, nullptr, "SettingsMaltaFDTA" },
        { 56, true, 3805, "", 2, nullptr, nullptr },
        { 56, true, 1, "", 0, "In Malta unknown Route Number Type = 1", nullptr },
        // Brunei: reported in the older coding, then classified as in the newer; unknown types show the text.
        { 23, false, 9000, "", 1, nullptr, "SettingsBruneiFDTA" },
        { 23, true, 9000, "", 1, nullptr, nullptr },
        { 23, true, 1, "B12", 0, "In Brunei unknown Route Number = B12", nullptr },
        // Not supported in the older coding: logged, the class kept.
        { 32, false, 7, "", 6, "Not supported in TeleAtlas 2008.01 Belgium: Route Number Type = 7", nullptr },
        { 13, false, 4, "", 4, "Not supported in TeleAtlas 2008.01 Latvia: Route Number Type = 4", nullptr },
        { 13, true, 4, "", 0, "In Latvia false taRouteNumberType = 4", nullptr },
        // Russia, newer coding: unknown types show the text.
        { 16, true, 4520, "M10", 0, "In Russia unknown Route Number = M10", nullptr },
        { 16, false, 6, "M10", 0, "In Russia unknown Route Number Type = 6", nullptr },
    };
    Check(cases, std::size(cases));
}

// Here the type alone is not enough and the text picks the class. In the Czech Republic one or two
// digits give 3, three give 4, four or five give 5. A letter at the end is accepted after four or
// five digits but not after three, so 123a is unknown; in Slovakia 123A gives 4.
TEST(RouteNumberClasses, TextTestsDecideSomeTypes)
{
    // The type in a message need not be the one passed in: for Thailand the newer type 5110 with
    // the text A is logged as type 3. In Australia a text that fails the check adds a report but
    // keeps the class: S1 and A1 both give 2 for type 5.
    const Case cases[] = {
        // Czech Republic: by the shape of the number.
        { 1, true, 1905, "5", 3, nullptr, nullptr },
        { 1, true, 1905, "11", 3, nullptr, nullptr },
        { 1, true, 1905, "123", 4, nullptr, nullptr },
        { 1, true, 1905, "1234", 5, nullptr, nullptr },
        { 1, true, 1905, "12345", 5, nullptr, nullptr },
        { 1, true, 1905, "1234a", 5, nullptr, nullptr },
        { 1, true, 1905, "12345a", 5, nullptr, nullptr },
        { 1, true, 1905, "123a", 0, "In CzechRepublic unknown Route Number = 123a", nullptr },
        { 1, false, 3, "D1", 0, "In CzechRepublic unknown Route Number = D1", nullptr },
        // Slovakia: never a message.
        { 2, true, 4805, "D1", 5, nullptr, nullptr },
        { 2, true, 4805, "5A", 3, nullptr, nullptr },
        { 2, true, 4805, "12B", 3, nullptr, nullptr },
        { 2, true, 4805, "123", 4, nullptr, nullptr },
        { 2, false, 3, "123A", 4, nullptr, nullptr },
        { 2, false, 3, "1234", 5, nullptr, nullptr },
        // Great Britain.
        { 44, true, 2600, "M25", 1, nullptr, nullptr },
        { 44, true, 2600, "A1(M)", 2, nullptr, nullptr },
        { 44, true, 2600, "B123", 0, "In GreatBritain unknown Route Number = B123", nullptr },
        { 44, true, 2610, "B123", 3, nullptr, nullptr },
        { 44, false, 4, "A1", 2, nullptr, nullptr },
        { 44, false, 4, "M1", 0, "In GreatBritain unknown Route Number = M1", nullptr },
        // Lithuania (the message keeps its spelling).
        { 14, true, 3405, "A12", 3, nullptr, nullptr },
        { 14, true, 3405, "A123", 4, nullptr, nullptr },
        { 14, true, 3405, "A1", 0, "In Lithuania unknwon Route Number = A1", nullptr },
        // Poland, Portugal.
        { 48, true, 4200, "A2", 2, nullptr, nullptr },
        { 48, true, 4200, "S8", 3, nullptr, nullptr },
        { 48, true, 4200, "94", 4, nullptr, nullptr },
        { 48, false, 2, "940", 0, "In Poland unknown Route Number = 940", nullptr },
        { 51, true, 4300, "A1", 2, nullptr, nullptr },
        { 51, true, 4300, "IP3", 3, nullptr, nullptr },
        { 51, false, 2, "IC19", 4, nullptr, nullptr },
        { 51, false, 2, "N1", 0, "In Portugal unknown Route Number = N1", nullptr },
        // Russia, older coding.
        { 16, false, 2, "M4", 2, nullptr, nullptr },
        { 16, false, 2, "P23", 0, "In Russia unknown Route Number = P23 for route number type 2", nullptr },
        { 16, false, 4, "P23", 4, nullptr, nullptr },
        { 16, false, 5, "X1", 0, "In Russia unknown Route Number = X1 for route number type 5", nullptr },
        // Thailand.
        { 66, false, 1, "AH1", 1, nullptr, nullptr },
        { 66, false, 1, "1", 0, "In Thailand unknown Route Number = 1 for route number type 1", nullptr },
        { 66, false, 3, "3242", 4, nullptr, nullptr },
        { 66, true, 5110, "32", 2, nullptr, nullptr },
        { 66, true, 5110, "A", 0, "In Thailand unknown Route Number = A for route number type 3", nullptr },
        { 66, false, 4, "12345", 0, "In Thailand unknown Route Number = 12345 for route number type 4", nullptr },
        // Australia: the class is fixed, the text only checked.
        { 210, false, 5, "S1", 2, nullptr, nullptr },
        { 210, false, 5, "A1", 2, nullptr, "SettingsAustraliaFDTA" },
        { 210, false, 12, "T7", 4, nullptr, nullptr },
        { 210, false, 12, "X7", 4, nullptr, "SettingsAustraliaFDTA" },
        // USA and Vatican City: the class is fixed and the text logged.
        { 100, false, 45, "CR 12", 4, "In USA unknown Route Number = CR 12 for route number type 45", nullptr },
        { 100, false, 47, "CR 12", 4, "In USA unknown Route Number = CR 12 for route number type 47", nullptr },
        { 96, false, 6, "SS1", 4, "In Vatican City State Route Number = SS1 for route number type 6", nullptr },
    };
    Check(cases, std::size(cases));
}

TEST(RouteNumberClasses, ATextTestLogsCyrillicTextReadably)
{
    ClusterDatabase database;
    // The expected message, with the type at its end, belongs to the older coding. The constructor
    // stored 2009.1, so the release has to be set here.
    database.OlderCoding();
    LogCapture log;
    // The literal is split because a hex escape takes in all hex digits that follow; unsplit, \x9C
    // and the digits 10 would form one escape too large for a char. The two bytes before the
    // digits are one Cyrillic letter in UTF-8.
    EXPECT_EQ(RegionalSettingsManagerFDTA::GetInstance()->GetCountrySettings(16)->ClassifyRouteNumber(3,
                  Text("\xD0\x9C"
                       "10")),
        0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0],
        "In Russia unknown Route Number = \xD0\x9C"
        "10 for route number type 3");
}

} // namespace route_number_classes_test
