// The NAVTEQ line proxy: speed tables, road category and type, route numbers and names, toll, the
// tests of two lines that meet, and the smallest-unit paths of a road element.
#include "DbAccessTestSupport.h"

#include "Projects/Database/Fixtures/GdfAdminFixtures.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/SmallestUnitPathFDNT.h"
#include "Projects/WkCommon/UtilProcs/RoadNameItem.h"

#include <functional>

namespace line_feature_proxy_fdnt_test {

namespace {

// Returns a setter for the three attributes that choose a row and column in the speed tables.
// Leaving out formOfWay gives 3, an ordinary road in these cases; a motorway has to pass 1.
Attributes Road(int16_t speedCategory, int8_t frc, int8_t formOfWay = 3)
{
    // Captured by copy, because the setter runs after Road has returned and its parameters are
    // gone.
    return [=](DbGeneralAttributes& g) {
        g.m_speedCategory = speedCategory;
        g.m_functionalRoadClass = frc;
        g.m_formOfWay = formOfWay;
    };
}

// Chains two setters on the same attributes. The second runs last, so it wins where both write one
// field. Both are called without a null check, so pass real setters here and not the nullptr that
// a TestLine accepts.
Attributes Both(Attributes first, Attributes second)
{
    return [=](DbGeneralAttributes& g) {
        first(g);
        second(g);
    };
}

// Each path as its postal district, order-8 area, built-up and named area ("-" for none).
std::vector<std::string> PathTexts(const SmallestUnitPathList& paths)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < paths.GetSize(); i++) {
        // Each entry must hold a path, since it is dereferenced without a check.
        const SmallestUnitPathFI& path = *paths[i].Get();
        std::string text;
        // The order of this list fixes the four columns that the expected strings spell out. A
        // path with postal district 12 and order-8 area 34 and nothing else reads "1:12 1:34 - -".
        // The "1:" is a fixed prefix, not read from the reference, and must match the one in the
        // tests' unit lambdas.
        for (const WkSmartPtr<AdminUnitRef>* ref :
            { &path.m_postalDistrict, &path.m_order8, &path.m_builtUp, &path.m_namedArea })
            text += (text.empty() ? "" : " ")
                + (ref->IsNull() ? std::string("-") : "1:" + std::to_string((*ref)->GetOid()));
        texts.push_back(text);
    }
    return texts;
}

} // namespace

// Writes one line per case, then asks a single proxy for the speed of each and counts the
// assertions raised on the way. The three lines after the table need more than a speed value to be
// checked, so they stand apart from it.
TEST(LineFeatureProxyFDNT, AverageSpeedFromTheTables)
{
    std::vector<TestCountry> world = ClusterCountries::World();
    // Added to the standard world so that the "PRI" case has a country to resolve. It must then
    // give 51, the same as the "USA" case with equal attributes.
    world.push_back({ 101, u"PR", u"PRI" });
    ClusterCountries countries(world, 0);
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    const Attributes urban = [](DbGeneralAttributes& g) { g.m_urbanLink = true; };
    const Attributes restricted = [](DbGeneralAttributes& g) { g.m_passengerCarFlow.m_timeRestricted = true; };
    const Attributes lanes3 = [](DbGeneralAttributes& g) { g.m_laneCategory = 3; };
    // One line and its expected answer. "what" only labels a failure; "reports" is the exact
    // number of assertions the speed lookup raises, so an unexpected report fails the case as much
    // as a wrong speed does.
    struct Case {
        const char* what;
        TestLine line;
        uint32_t speed;
        size_t reports;
    };
    // Cases without a country or feature class use the defaults of TestLine. Several cases work in
    // pairs: a time restriction takes the ferry from 45 to 36, and urban speed categories 2 and 0
    // both give 70 without a report, while category 0 on the rural French road is reported. The
    // case with default values counts two reports, one for the speed category and one for the FRC.
    std::vector<Case> cases = {
        { "ferry", { {}, nullptr, 4130 }, 45, 0 },
        { "ferry in China with 3 lanes", { {}, lanes3, 4130, u"CHN" }, 47, 0 },
        { "ferry, time restricted", { {}, restricted, 4130 }, 36, 0 },
        { "Germany", { {}, Road(2, 1), 4110 }, 123, 0 },
        { "Germany ignores the form of way", { {}, Road(2, 1, 1), 4110 }, 123, 0 },
        { "urban motorway", { {}, Both(Road(2, 1, 1), urban) }, 80, 0 },
        { "urban road", { {}, Both(Road(2, 1, 3), urban) }, 70, 0 },
        { "urban speed category 0", { {}, Both(Road(0, 1, 3), urban) }, 70, 0 },
        { "USA", { {}, Road(4, 2), 4110, u"USA" }, 51, 0 },
        { "Puerto Rico takes the table of the USA", { {}, Road(4, 2), 4110, u"PRI" }, 51, 0 },
        { "China", { {}, Road(3, 0, 1), 4110, u"CHN" }, 100, 0 },
        { "France", { {}, Road(8, 5), 4110, u"FRA" }, 7, 0 },
        { "legal limit in miles",
            { {},
                [](DbGeneralAttributes& g) {
                    Road(1, 0, 1)(g);
                    DbGeneralSpeedLimit limit;
                    // The limit is in miles per hour for this country: 50 mph is 80.47 km/h, and
                    // the expected speed is the whole number 80.
                    limit.m_limit = 50;
                    g.m_speedLimits.append(limit);
                },
                4110, u"USA" },
            80, 0 },
        // Outside the tables: the nearest row or column, after a report.
        { "default speed category and FRC", { {}, nullptr, 4110, u"FRA" }, 50, 2 },
        { "urban speed category 12", { {}, Both(Road(12, 0, 1), urban) }, 45, 1 },
        { "speed category 0", { {}, Road(0, 0, 1), 4110, u"FRA" }, 131, 1 },
    };
    // Filled in the order of cases, so lines[i] belongs to cases[i]; the loop below depends on
    // that.
    std::vector<dbReference<DbLineFeature>> lines;
    for (const Case& c : cases)
        lines.push_back(AddTestLine(b, c.line));
    const dbReference<DbLineFeature> closed = AddTestLine(b, { {}, [](DbGeneralAttributes& g) {
                                                                  Road(1, 0, 1)(g);
                                                                  // The one attribute in which this line differs from
                                                                  // the open line below. Both are in a relationship
                                                                  // 9904, so the flag alone accounts for 2 against
                                                                  // 131.
                                                                  g.m_passengerCarFlow.m_throughTraffic = false;
                                                              } });
    b.AddRelationship(9904, { GdfPart::Of(closed) });
    const dbReference<DbLineFeature> open = AddTestLine(b, { {}, Road(1, 0, 1) });
    b.AddRelationship(9904, { GdfPart::Of(open) });
    const dbReference<DbLineFeature> cs2 = AddTestLine(b, { { { Field(u"CS", 2) } }, Road(1, 0, 1) });
    // The fixture is finished before it is opened. The references the builder returned are then
    // what the proxy is moved to.
    gdf.Open();

    LineFeatureProxyFDNT proxy;
    for (size_t i = 0; i < cases.size(); i++) {
        proxy.MoveTo(lines[i]);
        // Made anew in each round and after MoveTo, so the count covers the speed lookup of this
        // line alone.
        AssertionRecorder assertions;
        EXPECT_EQ(proxy.GetAverageSpeed(), cases[i].speed) << cases[i].what;
        EXPECT_EQ(assertions.Count(), cases[i].reports) << cases[i].what;
        // The speed must come from the line record without loading the attribute fields. The "CS"
        // check at the end relies on the same split between an unloaded and a loaded line.
        EXPECT_FALSE(proxy.m_loaded) << cases[i].what;
    }
    // A closed line in a relationship 9904 is crawled through; an open one is not.
    proxy.MoveTo(closed);
    EXPECT_EQ(proxy.GetAverageSpeed(), 2u);
    proxy.MoveTo(open);
    EXPECT_EQ(proxy.GetAverageSpeed(), 131u);
    // "CS" 2 caps the speed at 30 once the attributes are loaded, not before.
    proxy.MoveTo(cs2);
    EXPECT_EQ(proxy.GetAverageSpeed(), 131u);
    // The same line, asked twice: 131 before this call and 30 after it. Callers that need the cap
    // have to load first.
    proxy.Load();
    EXPECT_EQ(proxy.GetAverageSpeed(), 30u);
}

// Checks category and type together, because they come from the same attributes but follow
// different rules: the urban flag moves the category of FRC 1 from 2 to 3 while its type stays 1.
TEST(LineFeatureProxyFDNT, CategoryAndType)
{
    ClusterCountries countries(ClusterCountries::World(), 0);
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    // Created before the cases, since the ramp setter captures this reference and appends it as
    // the line's additional info.
    const dbReference<DbName> info = b.AddName(u"Ausfahrt");
    // Sets the attributes that category and type depend on. Judging by the cases, direction 1 is
    // the ordinary state, 2 is one way and 4 is closed.
    const auto road = [](int8_t frc, int8_t formOfWay, bool urban = false, uint8_t direction = 1) {
        return [=](DbGeneralAttributes& g) {
            g.m_functionalRoadClass = frc;
            g.m_formOfWay = formOfWay;
            g.m_urbanLink = urban;
            g.m_passengerCarFlow.m_directionOfTrafficFlow = direction;
        };
    };
    struct Case {
        const char* what;
        TestLine line;
        int32_t category;
        int32_t type;
        size_t reports;
    };
    // The type mostly equals the FRC, and the cases pin the exceptions. FRC 0 gives type 0 as a
    // motorway but 1 as a dual carriageway; a closed road and form 15 give 6; a ferry gives 7;
    // "3W" 1 and 3 give 17 and 18 whatever the FRC. "3W" 2 has no such type of its own and is
    // reported, as is feature class 4120.
    const std::vector<Case> cases = {
        { "motorway", { {}, road(0, 1) }, 0, 0, 0 },
        { "motorway ramp without names", { {}, Both(road(0, 1), [](DbGeneralAttributes& g) { g.m_ramp = true; }) }, 0,
            0, 0 },
        { "motorway ramp with names",
            { {},
                Both(road(0, 1),
                    [&](DbGeneralAttributes& g) {
                        // The ramp flag alone leaves the category at 0, as the case before shows.
                        // Together with the name appended below it becomes 1, while the type stays
                        // 0.
                        g.m_ramp = true;
                        g.m_additionalInfo.append(info);
                    }) },
            1, 0, 0 },
        { "FRC 0 dual carriageway", { {}, road(0, 2) }, 1, 1, 0 },
        { "rural FRC 3 dual", { {}, road(3, 2) }, 2, 3, 0 },
        { "rural FRC 1", { {}, road(1, 3) }, 2, 1, 0 },
        { "rural FRC 2", { {}, road(2, 3) }, 3, 2, 0 },
        { "urban FRC 1", { {}, road(1, 3, true) }, 3, 1, 0 },
        { "urban FRC 3", { {}, road(3, 3, true) }, 4, 3, 0 },
        { "urban FRC 4 one way", { {}, road(4, 3, true, 2) }, 5, 4, 0 },
        { "urban FRC 4 closed", { {}, road(4, 3, true, 4) }, 6, 6, 0 },
        { "FRC 5, form 14", { {}, road(5, 14) }, 6, 5, 0 },
        { "FRC 5, form 15", { {}, road(5, 15) }, 6, 6, 0 },
        { "3W 1 overrides the motorway", { { { Field(u"3W", 1) } }, road(0, 1) }, 0, 17, 0 },
        { "3W 3", { { { Field(u"3W", 3) } }, road(4, 3) }, 3, 18, 0 },
        { "3W 2", { { { Field(u"3W", 2) } }, road(4, 3) }, 3, 2, 1 },
        { "ferry", { {}, road(4, 3), 4130 }, 3, 7, 0 },
        { "class 4120", { {}, road(4, 3), 4120 }, 3, 4, 1 },
    };
    std::vector<dbReference<DbLineFeature>> lines;
    for (const Case& c : cases)
        lines.push_back(AddTestLine(b, c.line));
    // Kept out of the table because its answer depends on whether the attributes have been loaded,
    // which takes several calls to show.
    const dbReference<DbLineFeature> classT = AddTestLine(b, { { { Field(u">T", 5) } }, nullptr, 10000 });
    gdf.Open();

    LineFeatureProxyFDNT proxy;
    for (size_t i = 0; i < cases.size(); i++) {
        proxy.MoveTo(lines[i]);
        AssertionRecorder assertions;
        EXPECT_EQ(proxy.GetRoadCategory(), cases[i].category) << cases[i].what;
        EXPECT_EQ(proxy.GetRoadType(), cases[i].type) << cases[i].what;
        // Compared with the form of way itself and not with the type: the "3W" 1 line has type 17
        // and is still a motorway.
        EXPECT_EQ(proxy.IsMotorway(), proxy.m_cursor->m_generalAttributes.m_formOfWay == 1) << cases[i].what;
        // Counts the reports of the three calls above together. GetMapClass comes after it, so a
        // report raised there is not part of the expected number.
        EXPECT_EQ(assertions.Count(), cases[i].reports) << cases[i].what;
        // The map drawing stage reads the same value as the line's map class.
        EXPECT_EQ(static_cast<LineFeatureProxyFI&>(proxy).GetMapClass(), cases[i].type) << cases[i].what;
    }
    // Class 10000 answers the ">T" it holds, without loading it.
    proxy.MoveTo(classT);
    EXPECT_EQ(proxy.GetRoadType(), 0);
    // This call loads the value. Before it the type is 0 and after it 5, so the order of these
    // three checks matters.
    EXPECT_EQ(proxy.GetValueT().m_value, 5);
    EXPECT_EQ(proxy.GetRoadType(), 5);
}

// Covers which route number wins, how names are ordered, and that the output arguments are reset
// when a line has nothing to offer.
TEST(LineFeatureProxyFDNT, RouteNumbersAndNames)
{
    ClusterCountries countries(ClusterCountries::World(), 0);
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    // One record for each route, holding the number under "&R" and its type under "@7". Keeping
    // the two in the same record is what ties a type to its number.
    const auto route = [&](const std::u16string& number, int32_t type) {
        return std::vector<GdfAttributeField> { Field(u"&R", 0, u"", b.AddName(number, u"UND")), Field(u"@7", type) };
    };
    // A name field carries its text through a name object with a language code; its own value
    // stays 0. The code tells official names "ON", alternate names "AN" and exit names "@X" apart
    // in the checks below.
    const auto name = [&](const char16_t* code, const std::u16string& text, const std::u16string& language) {
        return Field(code, 0, u"", b.AddName(text, language));
    };
    // Germany ranks types 2 before 3 and never shows type 1; it shows numbers without the network
    // letter.
    const dbReference<DbLineFeature> german = AddTestLine(b,
        { { route(u"A1", 1), route(u"B3", 3), route(u"A9", 2), route(u"A8", 2),
            { name(u"ON", u"Rue", u"FRE"), name(u"ON", u"Straße", u"GER"), name(u"ON", u"Gasse", u"GER"),
                name(u"ON", u"Ulitsa", u"UKX"), name(u"AN", u"Weg", u"GER"), name(u"AN", u"Pinyin", u"PYN") } } });
    const dbReference<DbLineFeature> chinese
        = AddTestLine(b, { { route(u"G4", 2), { name(u"ON", u"京港澳高速", u"CHI") } }, nullptr, 4110, u"CHN" });
    // Has a perfectly usable route number, so the empty answer below comes from the ferry class
    // and not from missing data.
    const dbReference<DbLineFeature> ferry = AddTestLine(b, { { route(u"A9", 2) }, nullptr, 4130 });
    const dbReference<DbLineFeature> exit = AddTestLine(b, { { { name(u"@X", u"Ausfahrt 12", u"GER") } } });
    gdf.Open();

    LineFeatureProxyFDNT proxy;
    proxy.MoveTo(german);
    uint8_t type = 0;
    // A1 drops out as type 1, and B3 loses as type 3. A9 and A8 are both type 2, so the first one
    // stored wins, and without its letter it reads "9".
    EXPECT_EQ(Utf8(proxy.GetRouteNumber(type)), "9");
    EXPECT_EQ(type, 2);
    // Reused by the calls below without being cleared here. The exact lists expected after each
    // call show that GetRoadNames drops earlier items itself.
    WkArrayExtL<RoadNameItem> items;
    // The route number first, then the names in the preferred language (a later one first), the
    // other names, the alternate names; transliteration codes left out.
    EXPECT_TRUE(proxy.GetRoadNames(items));
    // The middle number goes with the language, here 3 for GER and 2 for FRE. Gasse was stored
    // after Straße and so precedes it; Rue follows as an official name in another language, and
    // Weg comes last as an alternate. Ulitsa (UKX) and Pinyin (PYN) are missing.
    EXPECT_EQ(RoadNameItemTexts(items),
        (std::vector<std::string> { "2 0 9", "0 3 Gasse", "0 3 Straße", "0 2 Rue", "0 3 Weg" }));
    // With the second argument true, the names are left out and the route number is all that
    // remains.
    EXPECT_TRUE(proxy.GetRoadNames(items, true));
    EXPECT_EQ(RoadNameItemTexts(items), (std::vector<std::string> { "2 0 9" }));
    ZtString preferred;
    EXPECT_TRUE(proxy.GetPreferredName(preferred));
    // The single preferred name is the first German one stored, unlike the list above, where Gasse
    // leads.
    EXPECT_EQ(Utf8(preferred), "Straße");
    // Starts with a text so that the checks show a failed lookup also invalidates the old content
    // instead of leaving it in place.
    GDFName additional(ZtString("old"));
    EXPECT_FALSE(proxy.GetAdditionalName(additional));
    EXPECT_FALSE(additional.IsValid());

    proxy.MoveTo(chinese);
    EXPECT_TRUE(proxy.GetRoadNames(items));
    EXPECT_EQ(RoadNameItemTexts(items), (std::vector<std::string> { "0 40 京港澳高速" }))
        << "China lists the route number only without a name";
    EXPECT_TRUE(proxy.GetRoadNames(items, true));
    // Asked for numbers only, China does give its route number, and it keeps the network letter.
    EXPECT_EQ(RoadNameItemTexts(items), (std::vector<std::string> { "2 0 G4" }));

    proxy.MoveTo(ferry);
    // A value no lookup here returns, so that the 0 below proves the call wrote it even though it
    // found no number.
    type = 7;
    EXPECT_TRUE(proxy.GetRouteNumber(type).IsEmpty());
    EXPECT_EQ(type, 0);
    proxy.MoveTo(exit);
    EXPECT_TRUE(proxy.GetAdditionalName(additional));
    EXPECT_EQ(Utf8(additional.GetText()), "Ausfahrt 12");
    // The string still holds "Straße" from the German line. A lookup that finds nothing must
    // return false and empty it too.
    EXPECT_FALSE(proxy.GetPreferredName(preferred));
    EXPECT_EQ(Utf8(preferred), "");
}

// Checks the two kinds of toll road, toll that comes from a relationship, and the values a line
// keeps from its own attributes.
TEST(LineFeatureProxyFDNT, TollAndOwnValues)
{
    ClusterCountries countries(ClusterCountries::World(), 0);
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    const dbReference<DbLineFeature> first = AddTestLine(b, {});
    const dbReference<DbLineFeature> gate = AddTestLine(b, {});
    const dbReference<DbLineFeature> third = AddTestLine(b, {});
    // Position counts in a relationship 9903: the third line is the toll member, and the first is
    // not, though both belong to it.
    b.AddRelationship(9903, { GdfPart::Of(first), GdfPart::Of(gate), GdfPart::Of(third) });
    const dbReference<DbLineFeature> shortList = AddTestLine(b, {});
    // A relationship with a single member has no third line to look at. It answers no toll and
    // raises one report.
    b.AddRelationship(9903, { GdfPart::Of(shortList) });
    const dbReference<DbLineFeature> tollA = AddTestLine(b, { { { Field(u"TR", 1) } } });
    const dbReference<DbLineFeature> tollB = AddTestLine(b, { { { Field(u"33", 1) } } });
    const dbReference<DbLineFeature> values = AddTestLine(b,
        { { { Field(u"KH", 4), Field(u"3W", 1), Field(u">T", 2), Field(u">+", 3), Field(u">-", 5),
            Field(u"CS", 1) } } });
    // Codes that start with "KH" and ">+" but go on, with values that would be noticed if matching
    // stopped at the prefix.
    const dbReference<DbLineFeature> longer = AddTestLine(b, { { { Field(u"KHA", 4), Field(u">+1", 3) } } });
    gdf.Open();

    struct Case {
        dbReference<DbLineFeature> line;
        // For example, "101" is a toll road of the first kind, and so also toll; "001" is toll
        // through the relationship without being a toll road of either kind.
        const char* answers; // toll road, second kind, toll
        size_t reports;
    } cases[] = { { first, "000", 0 }, { third, "001", 0 }, { shortList, "000", 1 }, { tollA, "101", 0 },
        { tollB, "011", 0 } };
    LineFeatureProxyFDNT proxy;
    for (const Case& c : cases) {
        proxy.MoveTo(c.line);
        AssertionRecorder assertions;
        std::string answers;
        // A braced list is evaluated from left to right, so the digits come out in the order the
        // answers string uses.
        for (bool answer : { proxy.IsTollRoad(), proxy.IsTollRoadOfSecondKind(), proxy.IsToll() })
            answers += answer ? '1' : '0';
        EXPECT_EQ(answers, c.answers) << c.line.getOid();
        // The routing stage's name of the second kind: a special charge.
        EXPECT_EQ(static_cast<LineFeatureProxyFI&>(proxy).HasSpecialCharge(), c.answers[1] == '1') << c.line.getOid();
        // Covers the three toll calls and HasSpecialCharge, yet the short relationship adds up to
        // one report. IsTollRelationMember is called after the count.
        EXPECT_EQ(assertions.Count(), c.reports);
        EXPECT_EQ(proxy.IsTollRelationMember(), c.line == third) << c.line.getOid();
    }
    proxy.MoveTo(values);
    EXPECT_EQ(proxy.GetValueKH().m_value, 4);
    EXPECT_EQ(proxy.GetValue3W().m_value, 1);
    EXPECT_EQ(proxy.GetValueT().m_value, 2);
    EXPECT_EQ(proxy.GetValuePlus()->m_value, 3);
    EXPECT_EQ(proxy.GetValueMinus()->m_value, 5);
    // The line has "CS" 1, and the flag stands for the value 2 alone. It is read after the getters
    // above because it is set from loaded attributes.
    EXPECT_FALSE(proxy.m_csIs2);
    EXPECT_FALSE(proxy.HasPlaceNames());
    // This line has neither "KH" nor ">+", so anything present now would be left over from the
    // line before.
    proxy.MoveTo(tollA);
    EXPECT_FALSE(proxy.GetValueKH().m_present) << "Reset forgets the earlier line";
    EXPECT_FALSE(proxy.GetValuePlus()->m_present);
    // A code is the whole text: one that begins with a code of the family is another code.
    proxy.MoveTo(longer);
    EXPECT_FALSE(proxy.GetValueKH().m_present);
    EXPECT_FALSE(proxy.GetValuePlus()->m_present);
}

// Lines meeting at p: a and b start there, c ends there.
TEST(LineFeatureProxyFDNT, LinesThatMeet)
{
    // Geometry shared by the cases: p lies at 0 with q on its right and r on its left, while s and
    // t lie away from all three.
    ClusterCountries countries(ClusterCountries::World(), 0);
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    const auto point = [&](int32_t x) {
        GdfPointDef def;
        def.position = DbCoordXYZ { x, 0, 0 };
        return b.AddPoint(def);
    };
    const dbReference<DbPointFeature> p = point(0);
    const dbReference<DbPointFeature> q = point(100);
    const dbReference<DbPointFeature> r = point(-100);
    const dbReference<DbPointFeature> s = point(300);
    const dbReference<DbPointFeature> t = point(400);
    // Gives each line the same FRC and form of way, so that a mismatch can come only from
    // direction, fields or relationships. A limitDirection of 0 means the line gets no speed
    // limit.
    const auto flow = [](uint8_t direction, uint8_t limitDirection = 0) {
        return [=](DbGeneralAttributes& g) {
            g.m_functionalRoadClass = 3;
            g.m_formOfWay = 3;
            g.m_passengerCarFlow.m_directionOfTrafficFlow = direction;
            if (limitDirection != 0) {
                DbGeneralSpeedLimit limit;
                limit.m_limit = 50;
                limit.m_direction = limitDirection;
                g.m_speedLimits.append(limit);
            }
        };
    };
    const dbReference<DbLineFeature> a = AddTestLine(b, { { { Field(u"62", 1) } }, flow(2, 2), 4110, u"DEU", p, q });
    const dbReference<DbLineFeature> bb = AddTestLine(b, { { { Field(u"62", 1) } }, flow(3, 3), 4110, u"DEU", p, r });
    const dbReference<DbLineFeature> c = AddTestLine(b, { { { Field(u"62", 1) } }, flow(2, 2), 4110, u"DEU", r, p });
    // Flows and limits fit bb at p, just as those of a do. The different "62" value is what keeps
    // this pair from matching for routing.
    const dbReference<DbLineFeature> other62
        = AddTestLine(b, { { { Field(u"62", 2) } }, flow(2, 2), 4110, u"DEU", p, r });
    const dbReference<DbLineFeature> plusC
        = AddTestLine(b, { { { Field(u"62", 1), Field(u"+C", 1) } }, flow(2, 2), 4110, u"DEU", p, r });
    const dbReference<DbLineFeature> apart
        = AddTestLine(b, { { { Field(u"62", 1) } }, flow(2, 2), 4110, u"DEU", s, t });
    // Same ends, flow and fields as c, which does match a. Belonging to relationship 2110 is the
    // single difference and rules it out for routing only.
    const dbReference<DbLineFeature> blocked
        = AddTestLine(b, { { { Field(u"62", 1) } }, flow(2, 2), 4110, u"DEU", r, p });
    b.AddRelationship(2110, { GdfPart::Of(blocked) });
    gdf.Open();

    // The two answers are separate rules: atNode compares directions at p, and forRouting can
    // still be false when that holds. In the case of c and bb, 2 runs along c into p and 3 runs
    // against bb, also into p, so traffic cannot continue and both are false.
    struct Case {
        dbReference<DbLineFeature> one;
        dbReference<DbLineFeature> other;
        bool atNode;
        bool forRouting;
        size_t reports;
    } cases[] = {
        { a, bb, true, true, 0 }, // both start at p: 2 meets 3 reversed
        { c, a, true, true, 0 }, // c runs on into a
        { c, bb, false, false, 0 },
        { bb, other62, true, false, 0 },
        { bb, plusC, true, false, 0 },
        { a, apart, true, true, 1 }, // no shared end: reported, the limits not compared
        { a, blocked, true, false, 0 },
    };
    LineFeatureProxyFDNT first;
    LineFeatureProxyFDNT second;
    for (const Case& x : cases) {
        first.MoveTo(x.one);
        second.MoveTo(x.other);
        // Set up after both proxies have moved, so it counts the reports of the two comparisons
        // together.
        AssertionRecorder assertions;
        // The node is p in each case, also for the pair that shares no end; that pair is the one
        // with a report.
        EXPECT_EQ(first.MatchesAtNode(second, p.getOid()), x.atNode) << x.one.getOid() << " " << x.other.getOid();
        EXPECT_EQ(first.MatchesForRouting(second), x.forRouting) << x.one.getOid() << " " << x.other.getOid();
        EXPECT_EQ(assertions.Count(), x.reports);
    }
}

// A marker of class 7500 is found through relationship 2200 and then matched to a line by its
// rectangle. The x positions decide which line a marker belongs to.
TEST(LineFeatureProxyFDNT, FollowedByAClass7500Line)
{
    ClusterCountries countries(ClusterCountries::World(), 0);
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    const auto line = [&](int32_t x, int32_t featureClass, const std::vector<GdfAttributeField>& fields) {
        GdfLineDef def;
        def.featureClassCode = featureClass;
        def.coordinates = { { x, 0, 0 }, { x + 100, 0, 0 } };
        // Without fields the line gets no attribute record at all, as the marker without "BT"
        // needs.
        if (!fields.empty())
            def.attributes.push_back(b.AddAttributes(fields));
        return b.AddLine(def);
    };
    const dbReference<DbLineFeature> road = line(0, 4110, {});
    const dbReference<DbLineFeature> marker = line(0, 7500, { Field(u"BT", 4) });
    b.AddRelationship(2200, { GdfPart::Of(road), GdfPart::Of(marker) });
    const dbReference<DbLineFeature> elsewhere = line(1000, 4110, {});
    const dbReference<DbLineFeature> partner = line(2000, 4110, {});
    // Lies over partner at 2000, so the marker is matched, only not to elsewhere. That is why the
    // answer is false without a report.
    const dbReference<DbLineFeature> farMarker = line(2000, 7500, { Field(u"BT", 4) });
    b.AddRelationship(2200, { GdfPart::Of(elsewhere), GdfPart::Of(partner), GdfPart::Of(farMarker) });
    const dbReference<DbLineFeature> unmatched = line(3000, 4110, {});
    const dbReference<DbLineFeature> lonely = line(4000, 7500, { Field(u"BT", 4) });
    const dbReference<DbLineFeature> noBT = line(3000, 7500, {});
    // Both reports come from this relationship. The marker at 3000 covers the road but lacks "BT";
    // the one at 4000 has "BT" but covers no member line.
    b.AddRelationship(2200, { GdfPart::Of(unmatched), GdfPart::Of(noBT), GdfPart::Of(lonely) });
    gdf.Open();

    struct Case {
        dbReference<DbLineFeature> line;
        bool followed;
        size_t reports;
    } cases[] = {
        { road, true, 0 }, // the marker covers the road's rectangle
        { elsewhere, false, 0 }, // the marker lies on another line of the relationship
        { unmatched, false, 2 }, // a marker without "BT", and one that matches no line
    };
    LineFeatureProxyFDNT proxy;
    for (const Case& c : cases) {
        proxy.MoveTo(c.line);
        AssertionRecorder assertions;
        EXPECT_EQ(proxy.IsFollowedByClass7500(), c.followed) << c.line.getOid();
        EXPECT_EQ(assertions.Count(), c.reports) << c.line.getOid();
    }
}

// Builds an administrative database on disk, relates lines to its areas and checks the path each
// line gets. The expected strings are made from the fixture's own references, so they do not
// depend on fixed object numbers.
TEST(LineFeatureProxyFDNT, SmallestUnitPathsOfARoadElement)
{
    TempFolder folder("dbaccess-navteq-paths");
    // Declared outside the callback, which fills them while the database is being built; the cases
    // need them afterwards.
    dbReference<DbLineFeature> named;
    dbReference<DbLineFeature> gcInUsa;
    dbReference<DbLineFeature> order8Only;
    dbReference<DbAreaFeature> gcArea;
    const GdfAdminFixtureFDNT f = BuildGdfAdminFixtureFDNT(
        folder.file("admin.dbs"), [&](GdfFixtureBuilder& b, const GdfAdminFixtureFDNT& admin) {
            GdfAreaDef def;
            def.featureClassCode = 3120;
            // The ring is closed by repeating its first point.
            def.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
            def.attributes = { b.AddAttributes({ Field(u"OC", 0, u"00999"), Field(u"#Z", 0, u"GC") }) };
            gcArea = b.AddArea(def);
            // Ties the area to the same built-up area the line lies in, so it could serve as a
            // named area if its "GC" mark did not exclude it in the USA.
            b.AddRelationship(1018, { GdfPart::Of(gcArea), GdfPart::Of(admin.builtUpA) });
            const auto relate = [&](dbReference<DbLineFeature> line, uint16_t code, dbReference<DbAreaFeature> area) {
                b.AddRelationship(code, { GdfPart::Of(line), GdfPart::Of(area) });
            };
            named = AddTestLine(b, {});
            relate(named, 1019, admin.named);
            relate(named, 1011, admin.builtUpA);
            relate(named, 1001, admin.order8A1);
            // The same code 1019 as for the named area above. The relationship code does not tell
            // a postal district from a named area, so the area itself has to.
            relate(named, 1019, admin.postal1);
            gcInUsa = AddTestLine(b, { {}, nullptr, 4110, u"USA" });
            relate(gcInUsa, 1019, gcArea);
            relate(gcInUsa, 1011, admin.builtUpA);
            relate(gcInUsa, 1001, admin.order8A1);
            order8Only = AddTestLine(b, {});
            relate(order8Only, 1001, admin.order8B);
        });
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = folder.file("admin.dbs");
    parameters.accessType = dbDatabase::dbReadOnly;
    // Stops the test here on failure, as the proxy would have no database to read from.
    ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(parameters));
    ClusterCountries countries(ClusterCountries::World(), 0);

    const auto unit = [](dbAnyReference reference) { return "1:" + std::to_string(reference.getOid()); };
    const auto describe = PathTexts;
    struct Case {
        dbReference<DbLineFeature> line;
        std::vector<std::string> paths;
    } cases[] = {
        // The named area covers the built-up area and its order-8 area: one path.
        { named, { unit(f.postal1) + " " + unit(f.order8A1) + " " + unit(f.builtUpA) + " " + unit(f.named) } },
        // A "GC" named area does not count in the USA: the built-up area gives the path.
        { gcInUsa, { "- " + unit(f.order8A1) + " " + unit(f.builtUpA) + " -" } },
        { order8Only, { "- " + unit(f.order8B) + " - -" } },
    };
    LineFeatureProxyFDNT proxy;
    for (const Case& c : cases) {
        proxy.MoveTo(c.line);
        LogLines log;
        SmallestUnitPathList paths;
        // Preset to a value that must come back unchanged: finding these paths does not touch the
        // flag.
        int32_t flag = 7;
        proxy.GetSmallestUnitPaths(paths, flag);
        EXPECT_EQ(flag, 7);
        EXPECT_EQ(describe(paths), c.paths) << c.line.getOid();
        EXPECT_FALSE(proxy.m_loaded);
    }
    // The database is reached through a static accessor and outlives this test, so it has to be
    // closed before another test opens its own file.
    ProDatabase::GetGDFDatabase().close();
}

// One proxy moved from line to line, as the geocoding walk moves it: each line gets the paths of its
// own areas whatever the line before lay in, and a line whose order-8 area has several of its
// postal districts is logged each time.
TEST(LineFeatureProxyFDNT, SmallestUnitPathsOfLinesOneAfterAnother)
{
    TempFolder folder("dbaccess-navteq-walked-paths");
    using Areas = std::vector<std::pair<uint16_t, dbReference<DbAreaFeature>>>;
    std::vector<Areas> lineAreas;
    std::vector<dbReference<DbLineFeature>> lines;
    const GdfAdminFixtureFDNT f = BuildGdfAdminFixtureFDNT(
        folder.file("admin.dbs"), [&](GdfFixtureBuilder& b, const GdfAdminFixtureFDNT& admin) {
            // Each pair is a relationship code and the area at its other end. The first two lists
            // differ only in the postal district, so a path kept by order-8 area alone would be
            // wrong for one of them.
            const Areas p1 = { { 1001, admin.order8A1 }, { 1019, admin.postal1 } };
            const Areas p2 = { { 1001, admin.order8A1 }, { 1019, admin.postal2 } };
            const Areas both = { { 1001, admin.order8A1 }, { 1019, admin.postal1 }, { 1019, admin.postal2 } };
            const Areas builtUp = { { 1001, admin.order8A1 }, { 1011, admin.builtUpA }, { 1019, admin.postal1 } };
            const Areas order8 = { { 1001, admin.order8A1 } };
            const Areas other = { { 1001, admin.order8B } };
            // The order is the test. Equal neighbours check a repeated answer, p2 after p1 changes
            // the district under the same order-8 area, p1 follows both and builtUp to show
            // nothing extra stays, and order8 after p1 must lose its postal district.
            lineAreas = { p1, p1, p2, other, both, both, p1, builtUp, p1, order8, order8 };
            for (const Areas& areas : lineAreas) {
                const dbReference<DbLineFeature> line = AddTestLine(b, {});
                for (const auto& area : areas)
                    b.AddRelationship(area.first, { GdfPart::Of(line), GdfPart::Of(area.second) });
                lines.push_back(line);
            }
        });
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = folder.file("admin.dbs");
    parameters.accessType = dbDatabase::dbReadOnly;
    ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(parameters));
    ClusterCountries countries(ClusterCountries::World(), 0);

    const auto unit = [](dbAnyReference reference) { return "1:" + std::to_string(reference.getOid()); };
    const std::string p1 = unit(f.postal1) + " " + unit(f.order8A1) + " - -";
    const std::string p2 = unit(f.postal2) + " " + unit(f.order8A1) + " - -";
    const std::string builtUp = unit(f.postal1) + " " + unit(f.order8A1) + " " + unit(f.builtUpA) + " -";
    const std::string order8 = "- " + unit(f.order8A1) + " - -";
    // One entry for each of the eleven lines, in the order of lineAreas. A line in two postal
    // districts gets two paths, one per district.
    const std::vector<std::vector<std::string>> expected
        = { { p1 }, { p1 }, { p2 }, { "- " + unit(f.order8B) + " - -" }, { p1, p2 }, { p1, p2 }, { p1 }, { builtUp },
              { p1 }, { order8 }, { order8 } };
    // Must match the logged text exactly, spaces inside the brackets included. The 2 is the number
    // of districts the lists named both have.
    const std::string several = "Assigning more than One Postal District to an Order8 for a RoadElement. ( 2 "
                                "Postal Districts )";
    LineFeatureProxyFDNT proxy;
    for (size_t i = 0; i < lines.size(); i++) {
        proxy.MoveTo(lines[i]);
        // A new log for each line, so a message from the line before cannot satisfy the check. The
        // two neighbouring lines with both districts must each log it once.
        LogLines log;
        SmallestUnitPathList paths;
        int32_t flag = 0;
        proxy.GetSmallestUnitPaths(paths, flag);
        EXPECT_EQ(PathTexts(paths), expected[i]) << i;
        EXPECT_EQ(log.Count(several), expected[i].size() > 1 ? 1 : 0) << i;
    }
    ProDatabase::GetGDFDatabase().close();
}

// What the routing and guidance stage reads of a line: grade, enhanced geometry, controlled access
// and the complex features of a class.
TEST(LineFeatureProxyFDNT, RoutingValues)
{
    ClusterCountries countries(ClusterCountries::World(), 0);
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    TestLine valued;
    valued.records = { { Field(u"62", 1), Field(u"+C", 1) } };
    valued.general = [](DbGeneralAttributes& general) { general.m_freeway = true; };
    const dbReference<DbLineFeature> line = AddTestLine(b, valued);
    TestLine other;
    // The field is there, but with 2 in place of 1, so the check below tests its value and not
    // just its presence.
    other.records = { { Field(u"+C", 2) } };
    const dbReference<DbLineFeature> plain = AddTestLine(b, other);
    const dbReference<DbComplexFeature> first = b.AddComplexFeature(4145, { GdfPart::Of(line) }, {});
    b.AddComplexFeature(4140, { GdfPart::Of(line) }, {});
    // Added after a 4140 feature that also contains the line. The lookup for 4145 has to skip that
    // one and keep the other two in the order they were added.
    const dbReference<DbComplexFeature> second
        = b.AddComplexFeature(4145, { GdfPart::Of(line), GdfPart::Of(plain) }, {});
    gdf.Open();

    LineFeatureProxyFDNT proxy;
    proxy.MoveTo(line);
    EXPECT_EQ(proxy.GetGradeCategory().m_value, 1);
    EXPECT_TRUE(proxy.GetGradeCategory().m_present);
    EXPECT_TRUE(proxy.HasEnhancedGeometry());
    EXPECT_TRUE(proxy.IsControlledAccess());
    WkArrayExtL<dbReference<DbComplexFeature>> intersections;
    proxy.GetComplexFeatures(4145, intersections);
    // Stops the test on a wrong size, since the next two checks index into the list.
    ASSERT_EQ(intersections.GetSize(), 2);
    EXPECT_EQ(intersections[0], first);
    EXPECT_EQ(intersections[1], second);

    proxy.MoveTo(plain);
    EXPECT_FALSE(proxy.GetGradeCategory().m_present);
    EXPECT_FALSE(proxy.HasEnhancedGeometry()) << "only +C 1";
    EXPECT_FALSE(proxy.IsControlledAccess());
    // Emptied by hand, because otherwise the two intersections found above could remain and the
    // size would say nothing about the next call.
    intersections.RemoveAll();
    // This line does belong to a complex feature, but one of class 4145, so asking for 4140 must
    // find nothing.
    proxy.GetComplexFeatures(4140, intersections);
    EXPECT_EQ(intersections.GetSize(), 0);
}

} // namespace line_feature_proxy_fdnt_test
