// The NAVTEQ country rules of the administrative post-processing: merged areas of the default rules
// (equal order-8 areas, merged twins), the populations of alternative areas, and the rules of China,
// Australia and the US.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/AdministrativePostProcessorFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/AustraliaSpecificAdminPostProcessorFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/ChinaSpecificAdminPostProcessorFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/DefaultAdminPostProcessorFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/USSpecificAdminPostProcessorFDNT.h"

#include <memory>

namespace navteq_post_processing_test {

using namespace GeocodingTest;

namespace {

using Areas = std::vector<dbReference<DbAdministrative>>;

// An area can carry several names. The tests compare the whole list, so a name added next to the
// old one is noticed as well as a replaced one.
std::vector<std::string> Names(const DbAdministrative& area)
{
    std::vector<std::string> names;
    for (const DbAdministrativeName& name : area.m_names)
        names.push_back(TextOf(name.m_name));
    return names;
}

// The units an area lists, as their keys.
std::vector<std::string> UnitKeys(dbReference<DbAdministrative> area)
{
    // The keys keep the order in which the area lists its units. Most expectations compare that
    // order too, so they also pin whose units come first after a merge.
    std::vector<std::string> keys;
    dbCursor<DbSmallestUnit> units;
    for (const dbReference<DbSmallestUnit>& unit : Load(area).m_smallestUnits)
        keys.push_back(Utf8(units.at(unit)->m_key));
    return keys;
}

// The areas of the hierarchy text.
Areas WithHierarchy(const std::string& hierarchy)
{
    // The search walks the administrative records of the whole database and compares the full
    // text, not a prefix. Tests use the result both ways: a size of 1 means that one merged area
    // arose, an empty list that none did.
    Areas found;
    dbCursor<DbAdministrative> areas;
    // A selection without records gives the null pointer at once, so the loop body is not entered
    // and the result stays empty.
    for (DbAdministrative* area = areas.select() ? areas.get() : nullptr; area != nullptr; area = areas.next()) {
        if (Utf8(area->m_officialCodeHierarchy) == hierarchy)
            found.push_back(areas.currentId());
    }
    return found;
}

// Fixture that builds a small tree of countries, states, order-8 areas and built-ups by hand and
// writes it straight into a database of its own. The tests then run one country's rules, or a
// single step of them, and load the records again, because the references they hold are ids and
// not the changed data.
class NavteqRules : public ::testing::Test {
public:
    // The supplier goes to the database when it is created and stays fixed for the test. The
    // Chinese rules are tested with 4, through ChinaRules, and with the 0 that is the default
    // here.
    explicit NavteqRules(int32_t supplier = 0)
        : m_db(supplier)
    {
    }

    // An area of the kind with the name and hierarchy below the parent.
    dbReference<DbAdministrative> Area(AreaKind kind, const std::u16string& name, dbReference<DbAdministrative> parent,
        const std::u16string& hierarchy)
    {
        // Only a country gets the id in m_countryId; the areas below it get 0. A test for another
        // country must therefore set m_countryId before it creates its country, as a later change
        // no longer reaches the record.
        const dbReference<DbAdministrative> area
            = m_db->AddArea(kind, name, parent, 1, kind == AreaKind::Country ? m_countryId : 0);
        SetHierarchy(m_db.Builder(), area, hierarchy);
        return area;
    }

    dbReference<DbSmallestUnit> Unit(
        dbReference<DbAdministrative> area, const std::u16string& key, const std::u16string& zip = u"")
    {
        // The unit belongs to the area given here. Alternative areas do not own units in these
        // tests; they get theirs through Lists.
        const dbReference<DbSmallestUnit> unit = m_db->AddSmallestUnit(area, key);
        if (!zip.empty()) {
            // The record takes a pointer to the text and the argument may be a temporary of the
            // calling line, so the pointer comes from the database's Keep and not from the string
            // itself.
            const char16_t* kept = m_db->Keep(zip);
            Change(unit, [kept](DbSmallestUnit& record) { record.m_zip = kept; });
        }
        return unit;
    }

    // Sets the centre and the population together. Both coordinates get x, so checking m_x is
    // enough to tell whose centre an area took over. A call that leaves out the population writes
    // 0 over one set earlier, and some tests pass an invalid centre just to set the population.
    void Centre(dbReference<DbAdministrative> area, int32_t x, bool valid, int32_t population = 0)
    {
        Change(area, [&](DbAdministrative& record) {
            record.m_cityCenter = DbCoord { x, x };
            record.m_cityCenterValid = valid;
            record.m_cityCenterNameIsMatching = valid;
            record.m_population = population;
        });
    }

    // The alternative area lists the units, and they list it.
    void Lists(dbReference<DbAdministrative> alternative, const std::vector<dbReference<DbSmallestUnit>>& units)
    {
        for (const auto& unit : units) {
            // The relation is stored on both sides, so both records have to change. The unit's own
            // m_administrative stays as it was: being listed by an alternative area does not move
            // a unit.
            Change(alternative, [&](DbAdministrative& area) { area.m_smallestUnits.append(unit); });
            Change(unit, [&](DbSmallestUnit& record) { record.m_altAdmins.append(alternative); });
        }
    }

    ClusterDb m_db;
    // Read by Area when it creates a country. 49 is an id for which CreateCountryRules gives the
    // default rules; the tests of China, Australia and the US put their own id here first.
    uint8_t m_countryId = 49;
    // The rules get the address of this map, so it has to outlive them; as a member of the fixture
    // it does. The two numbers are also the ids for which PostProcessorChoosesTheRulesByCountry
    // expects the US rules.
    AdministrativeHierarchyMap m_map { nullptr, 10, 100 };
};

// Runs the rules on the country, through a cursor on it.
void RunRules(CountrySpecificAdminPostProcessorFDNT&& rules, dbReference<DbAdministrative> country)
{
    // The cursor is opened for update because the rules change what they visit, and it must stand
    // on the country before Process is called. Taking the rules as an rvalue lets a test create
    // them in the call.
    dbCursor<DbAdministrative> cursor(dbCursorForUpdate);
    cursor.at(country);
    rules.Process(cursor);
}

// The same fixture with supplier 4, under which the Chinese rules do their work. With supplier 0
// they leave the areas alone, as ChineseRulesLeaveTheDataOfOtherSuppliers checks.
class ChinaRules : public NavteqRules {
public:
    ChinaRules()
        : NavteqRules(4)
    {
    }
};

} // namespace

// Two order-8 areas of equal name and code merge if one of them has a valid city centre and the
// other has none. With two valid centres the rules log an error and keep both areas; without a
// valid one they keep both and do not log that error.
TEST_F(NavteqRules, EqualOrder8AreasMergeWhenExactlyOneHasAValidCityCentre)
{
    struct Case {
        const char* name;
        bool firstValid;
        bool secondValid;
        bool merged;
        bool third; // a third equal area without a valid centre, after the one that differs
    } const cases[] = {
        { "one valid centre", false, true, true, false },
        { "two valid centres", true, true, false, false },
        { "no valid centre", false, false, false, false },
        // The merge takes all three; the second, anonymous then, starts no merge of its own.
        { "one valid centre of three", false, true, true, true },
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round builds a country with its own code, 270 to 273, since the areas of earlier
        // rounds stay in the same database. With one code for all, WithHierarchy would also find
        // the merged areas of the rounds before.
        const std::u16string code = u"27" + std::u16string(1, char16_t(u'0' + round++));
        const auto country = Area(AreaKind::Country, u"Deutschland", {}, code);
        const auto state = Area(AreaKind::Plain, u"Bayern", country, code + u";9");
        const auto first = Area(AreaKind::Order8, u"Au", state, code + u";9;100");
        const auto second = Area(AreaKind::Order8, u"Au", state, code + u";9;100");
        // Same parent and same code but another name, as the control: it has to come through every
        // round unmerged.
        const auto other = Area(AreaKind::Order8, u"Aub", state, code + u";9;100");
        Unit(first, u"A1");
        Unit(second, u"A2");
        Unit(other, u"B1");
        dbReference<DbAdministrative> third;
        if (c.third) {
            third = Area(AreaKind::Order8, u"Au", state, code + u";9;100");
            Unit(third, u"A3");
        }
        Centre(first, 10, c.firstValid);
        // The two centres differ in their coordinate, 10 and 20, so the merged area shows which
        // one it took. In both merging rounds it is the second area that holds the valid centre.
        Centre(second, 20, c.secondValid);
        LogCapture log;
        RunRules(DefaultAdminPostProcessorFDNT(&m_map), country);

        // The merged area's code is the lowest 32-bit integer plus the order-8 code: -2147483648 +
        // 100 = -2147483548. The part before it, country and state, stays, so merged areas of
        // other codes or states keep apart.
        const Areas merged = WithHierarchy(Utf8(code.c_str()) + ";9;-2147483548");
        ASSERT_EQ(merged.size(), c.merged ? 1u : 0u);
        // The originals are not deleted. They stay in the database marked as anonymous, and the
        // merged area stands for them.
        EXPECT_EQ(Load(first).m_isAnonymouse, c.merged);
        EXPECT_EQ(Load(second).m_isAnonymouse, c.merged);
        EXPECT_FALSE(Load(other).m_isAnonymouse) << "names differ";
        const std::string error = "Error merging Order8's: More than one of the Order8's to merge have a valid city "
                                  "centre: oid1:"
            + std::to_string(first.getOid()) + ", oid2:" + std::to_string(second.getOid());
        // The check works in both directions: the message has to appear with two valid centres and
        // must be absent in the other rounds, also where nothing merges because no centre is
        // valid.
        EXPECT_EQ(log.Has(error), c.firstValid && c.secondValid);
        if (!c.merged)
            continue;
        const DbAdministrative area = Load(merged[0]);
        // The result is no longer an order-8 area but an alternative one. It hangs below the
        // state, next to its originals, and the link is checked from both ends: the parent in the
        // area and the child in the state's list.
        EXPECT_TRUE(area.IsAlternativeAdministrative());
        EXPECT_FALSE(area.IsOrder8());
        EXPECT_EQ(area.m_parent, state);
        EXPECT_NE(dbArrayIndexOf(Load(state).m_childs, merged[0]), -1);
        // The area with the valid centre gives its units first, then the others follow in list
        // order. Here the second area holds the centre, so A2 comes before A1, and A3 is last when
        // there is a third.
        EXPECT_EQ(UnitKeys(merged[0]),
            c.third ? (std::vector<std::string> { "A2", "A1", "A3" }) : (std::vector<std::string> { "A2", "A1" }))
            << "the holder's first";
        if (c.third) {
            EXPECT_TRUE(Load(third).m_isAnonymouse);
        }
        EXPECT_EQ(area.m_cityCenter.m_x, 20);
        EXPECT_TRUE(area.m_cityCenterValid);
    }
}

// Equal names merge only within one official code, and each area meets the later ones of its code
// in list order: a first area whose merge fails on two valid centres stays, and the next one of its
// code still merges with the last.
TEST_F(NavteqRules, EqualOrder8AreasMergeByCodeInListOrder)
{
    // The two codes alternate in the order of creation, so equal areas are never neighbours in the
    // state's list. Rules that compared only adjacent areas would miss these pairs.
    const auto country = Area(AreaKind::Country, u"Deutschland", {}, u"276");
    const auto state = Area(AreaKind::Plain, u"Bayern", country, u"276;9");
    const auto first = Area(AreaKind::Order8, u"Au", state, u"276;9;100");
    const auto otherCode = Area(AreaKind::Order8, u"Au", state, u"276;9;200");
    const auto second = Area(AreaKind::Order8, u"Au", state, u"276;9;100");
    const auto otherCodeToo = Area(AreaKind::Order8, u"Au", state, u"276;9;200");
    const auto third = Area(AreaKind::Order8, u"Au", state, u"276;9;100");
    Unit(first, u"A1");
    Unit(otherCode, u"B1");
    Unit(second, u"A2");
    Unit(otherCodeToo, u"B2");
    Unit(third, u"A3");
    // Code 100 has the centres valid, valid, invalid in list order, so the first pair fails and
    // the second area then merges with the third. Code 200 has valid, invalid and merges at once.
    Centre(first, 10, true);
    Centre(otherCode, 30, true);
    Centre(second, 20, true);
    Centre(otherCodeToo, 40, false);
    Centre(third, 0, false);
    LogCapture log;

    RunRules(DefaultAdminPostProcessorFDNT(&m_map), country);

    EXPECT_TRUE(log.Has("Error merging Order8's: More than one of the Order8's to merge have a valid city centre: oid1:"
        + std::to_string(first.getOid()) + ", oid2:" + std::to_string(second.getOid())));
    EXPECT_FALSE(Load(first).m_isAnonymouse);
    // A single merged area for code 100, with the second area's centre 20. The first area keeps
    // its name and its unit A1 stays out, although it too has a valid centre and the third has
    // none.
    const Areas merged = WithHierarchy("276;9;-2147483548");
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(UnitKeys(merged[0]), (std::vector<std::string> { "A2", "A3" }));
    EXPECT_EQ(Load(merged[0]).m_cityCenter.m_x, 20);
    EXPECT_TRUE(Load(second).m_isAnonymouse);
    EXPECT_TRUE(Load(third).m_isAnonymouse);
    // For code 200 the sum is -2147483648 + 200 = -2147483448. Its units B1 and B2 show that
    // nothing of code 100 slipped in although the names are equal.
    const Areas mergedOfOtherCode = WithHierarchy("276;9;-2147483448");
    ASSERT_EQ(mergedOfOtherCode.size(), 1u);
    EXPECT_EQ(UnitKeys(mergedOfOtherCode[0]), (std::vector<std::string> { "B1", "B2" }));
    EXPECT_EQ(Load(mergedOfOtherCode[0]).m_cityCenter.m_x, 30);
}

// Here the merged areas exist already, so the order-8 area and the built-up below it have to go
// into them instead of starting new ones.
TEST_F(NavteqRules, Order8AreasAndBuiltUpsGoIntoTheirMergedTwins)
{
    const auto country = Area(AreaKind::Country, u"Deutschland", {}, u"276");
    const auto state = Area(AreaKind::Plain, u"Bayern", country, u"276;9");
    // The order-8 area and its twin of a run before: same name, hierarchy with the marked code.
    const auto order8 = Area(AreaKind::Order8, u"Au", state, u"276;9;100");
    const auto twin = Area(AreaKind::Alternative, u"Au", state, u"276;9;-2147483548");
    Unit(order8, u"O1");
    Centre(order8, 7, true);
    Change(order8, [](DbAdministrative& area) { area.m_isCapitalOfCountry = true; });
    // A built-up area of another name whose twin one level up bears its name.
    const auto builtUp = Area(AreaKind::Plain, u"Dorf", order8, u"276;9;100;5");
    // The twin of a built-up leaves out the order-8 part of the hierarchy: 276;9;100;5 becomes
    // 276;9 plus -2147483648 + 5 = -2147483643. That is why it lies below the state and not below
    // the order-8 area.
    const auto builtUpTwin = Area(AreaKind::Alternative, u"Dorf", state, u"276;9;-2147483643");
    Unit(builtUp, u"D1");
    LogCapture log;

    // This step is called directly on the order-8 area, so the result does not depend on the other
    // steps that Process takes for a country.
    DefaultAdminPostProcessorFDNT(&m_map).MergeIntoMergedTwins(order8);

    EXPECT_TRUE(Load(order8).m_isAnonymouse);
    // The order-8 area's twin gets its own unit and also that of the built-up below it. D1
    // therefore ends up in two lists, here and in the built-up's twin.
    EXPECT_EQ(UnitKeys(twin), (std::vector<std::string> { "O1", "D1" }));
    EXPECT_TRUE(Load(twin).m_cityCenterValid);
    EXPECT_EQ(Load(twin).m_cityCenter.m_x, 7);
    // The capital mark moves with the merge and is not copied: afterwards the twin has it and the
    // order-8 area has lost it, so the country does not end up with two capitals.
    EXPECT_TRUE(Load(twin).m_isCapitalOfCountry);
    EXPECT_FALSE(Load(order8).m_isCapitalOfCountry);
    EXPECT_TRUE(log.Has("Merging only BuiltUp"));
    EXPECT_TRUE(Load(builtUp).m_isAnonymouse);
    EXPECT_EQ(UnitKeys(builtUpTwin), (std::vector<std::string> { "D1" }));
}

// An alternative area without a population gets one from the areas that own its units, in
// proportion to the units it lists. The order-8 area has 1000 inhabitants in 4 units; three of
// them make 1000 * 3 / 4 = 750.
TEST_F(NavteqRules, AlternativeAreasGetTheSharesOfThePopulationsOfTheirUnits)
{
    const auto country = Area(AreaKind::Country, u"Deutschland", {}, u"276");
    const auto order8 = Area(AreaKind::Order8, u"Stadt", country, u"276;100");
    std::vector<dbReference<DbSmallestUnit>> units;
    for (const char16_t* key : { u"1", u"2", u"3", u"4" })
        units.push_back(Unit(order8, key));
    Centre(order8, 0, false, 1000);
    Change(order8, [](DbAdministrative& area) { area.m_isCapitalOfCountry = true; });
    const auto alternative = Area(AreaKind::Alternative, u"Teil", country, u"276;-1");
    Lists(alternative, { units[0], units[1], units[2] });
    // This one lists the remaining unit, whose share would be 250. It has a population of 5
    // already, and that must not be overwritten.
    const auto counted = Area(AreaKind::Alternative, u"Gezählt", country, u"276;-2");
    Lists(counted, { units[3] });
    Centre(counted, 0, false, 5);

    DefaultAdminPostProcessorFDNT(&m_map).EstimateAlternativePopulations(country);

    EXPECT_EQ(Load(alternative).m_population, 750);
    // The mark of the capital goes from the order-8 area to the alternative area that lists its
    // units, and again only one of the two keeps it.
    EXPECT_TRUE(Load(alternative).m_isCapitalOfCountry);
    EXPECT_FALSE(Load(order8).m_isCapitalOfCountry);
    EXPECT_EQ(Load(counted).m_population, 5) << "a population set already stays";
}

TEST_F(NavteqRules, PostProcessorChoosesTheRulesByCountry)
{
    const struct {
        uint8_t id;
        const char* rules;
    } cases[] = { { 10, "US" }, { 100, "US" }, { 210, "Australia" }, { 219, "China" }, { 49, "Default" } };
    for (const auto& c : cases) {
        // The caller owns the rules it gets, so the unique_ptr frees them at the end of each
        // round.
        std::unique_ptr<CountrySpecificAdminPostProcessorFDNT> rules(
            AdministrativePostProcessorFDNT::CreateCountryRules(c.id, m_map));
        // The default class is asked last, so a country's own class is named first even if it
        // could be cast to the default one too. A null pointer fails every cast and gives the
        // empty name, which matches no case.
        const std::string name = dynamic_cast<USSpecificAdminPostProcessorFDNT*>(rules.get()) ? "US"
            : dynamic_cast<AustraliaSpecificAdminPostProcessorFDNT*>(rules.get())             ? "Australia"
            : dynamic_cast<ChinaSpecificAdminPostProcessorFDNT*>(rules.get())                 ? "China"
            : dynamic_cast<DefaultAdminPostProcessorFDNT*>(rules.get())                       ? "Default"
                                                                                              : "";
        EXPECT_EQ(name, c.rules) << int(c.id);
    }
}

// The release of the source data in the configuration record.
void SetRelease(uint16_t major, uint16_t minor)
{
    // Changes the first configuration record the selection finds, so one has to exist already. It
    // must run before the rules do, since the Chinese ones scale populations by this release.
    dbCursor<DbClusterConfig> configs(dbCursorForUpdate);
    configs.select();
    configs->m_majorContentVersion = major;
    configs->m_minorContentVersion = minor;
    configs.update();
}

// The city lies two levels below the country and becomes a merged area below its province. The
// tree has two children that fit its name, one with a suffix and one exact, to show which of them
// decides about the centre.
TEST_F(ChinaRules, AreasTwoLevelsDownBecomeMergedAreasWithTheCentreOfTheirDistrict)
{
    SetRelease(2008, 3);
    m_countryId = 219;
    const auto country = Area(AreaKind::Country, u"中国", {}, u"156");
    const auto province = Area(AreaKind::Plain, u"北京市", country, u"156;11");
    const auto city = Area(AreaKind::Plain, u"北京", province, u"156;11;1100");
    Centre(city, 0, false, 7);
    const auto district = Area(AreaKind::Plain, u"北京区", city, u"156;11;1100;2");
    Centre(district, 30, true, 50);
    // Created after the district and so later in the city's list of children. The order matters:
    // swapping the two lines would make the district the last match and give the merged area its
    // valid centre.
    const auto exact = Area(AreaKind::Plain, u"北京", city, u"156;11;1100;1");
    Unit(city, u"C1");
    Unit(district, u"D1");
    const auto order8 = Area(AreaKind::Order8, u"县", province, u"156;11;1200");
    const auto village = Area(AreaKind::Plain, u"村", order8, u"156;11;1200;1");
    AssertionRecorder assertions;

    RunRules(ChinaSpecificAdminPostProcessorFDNT(&m_map), country);

    // The Chinese rules put a word before the number. The number itself is built as in the default
    // rules, from the city's code: -2147483648 + 1100 = -2147482548.
    const Areas merged = WithHierarchy("156;11;Autonomic_-2147482548");
    ASSERT_EQ(merged.size(), 1u);
    const DbAdministrative area = Load(merged[0]);
    EXPECT_EQ(area.m_parent, province);
    EXPECT_TRUE(area.IsAlternativeAdministrative());
    EXPECT_EQ(Names(area), std::vector<std::string> { "北京" });
    // The merged area takes the city's own unit and then the district's. The district keeps its
    // name even so; only the exact namesake becomes anonymous.
    EXPECT_EQ(UnitKeys(merged[0]), (std::vector<std::string> { "C1", "D1" }));
    // The last child that carries the name counts: the exact one, without a valid centre.
    EXPECT_TRUE(Load(exact).m_isAnonymouse);
    EXPECT_FALSE(Load(district).m_isAnonymouse);
    EXPECT_FALSE(area.m_cityCenterValid);
    EXPECT_EQ(Load(city).m_population, 70000) << "releases before 2008.4 count in ten thousands";
    EXPECT_TRUE(Load(village).m_isAnonymouse) << "children of order-8 areas";
    EXPECT_EQ(assertions.Count(), 0u);
}

// The counterpart to the test before: the city has one child that fits its name, the one with the
// suffix, so its centre, population and capital mark go to the merged area. The release is left as
// the database sets it up.
TEST_F(ChinaRules, TheDistrictsCentreWhenItIsTheLastChildOfTheName)
{
    m_countryId = 219;
    const auto country = Area(AreaKind::Country, u"中国", {}, u"156");
    const auto province = Area(AreaKind::Plain, u"上海市", country, u"156;31");
    const auto city = Area(AreaKind::Plain, u"上海", province, u"156;31;3100");
    const auto district = Area(AreaKind::Plain, u"上海区", city, u"156;31;3100;2");
    Centre(district, 30, true, 50);
    Change(district, [](DbAdministrative& area) { area.m_isCapitalOfCountry = true; });

    RunRules(ChinaSpecificAdminPostProcessorFDNT(&m_map), country);

    // The city's code is 3100 here, so the number is -2147483648 + 3100 = -2147480548.
    const Areas merged = WithHierarchy("156;31;Autonomic_-2147480548");
    ASSERT_EQ(merged.size(), 1u);
    const DbAdministrative area = Load(merged[0]);
    EXPECT_TRUE(area.m_cityCenterValid);
    EXPECT_EQ(area.m_cityCenter.m_x, 30);
    EXPECT_EQ(area.m_population, 50) << "a release from 2008.4 on keeps the populations";
    EXPECT_TRUE(area.m_isCapitalOfCountry);
    EXPECT_FALSE(Load(district).m_isAnonymouse);
    EXPECT_EQ(Load(district).m_population, 50);
}

// Like the start of the first Chinese test, but with supplier 0 and the country id left at 49. The
// Chinese rules are run on it directly, and nothing may change.
TEST_F(NavteqRules, ChineseRulesLeaveTheDataOfOtherSuppliers)
{
    const auto country = Area(AreaKind::Country, u"中国", {}, u"156");
    const auto province = Area(AreaKind::Plain, u"北京市", country, u"156;11");
    const auto city = Area(AreaKind::Plain, u"北京", province, u"156;11;1100");
    Centre(city, 0, false, 7);
    RunRules(ChinaSpecificAdminPostProcessorFDNT(&m_map), country);
    EXPECT_TRUE(WithHierarchy("156;11;Autonomic_-2147482548").empty());
    EXPECT_EQ(Load(city).m_population, 7);
    // One child means that the province still has just the city, so no merged area was added under
    // some other hierarchy text either.
    EXPECT_EQ(Load(province).m_childs.size(), 1u);
}

// A built-up and an alternative area of the same name would be hard to tell apart. The rules
// rename both, the inner one with CBD behind and the outer one with GREATER before, and the outer
// one takes over the unit and the centre.
TEST_F(NavteqRules, AustralianCentralBusinessDistrictsAndGreaterCities)
{
    m_countryId = 210;
    const auto country = Area(AreaKind::Country, u"Australia", {}, u"36");
    const auto state = Area(AreaKind::Plain, u"New South Wales", country, u"36;1");
    const auto order8 = Area(AreaKind::Order8, u"Sydney City", state, u"36;1;10");
    const auto sydney = Area(AreaKind::Plain, u"Sydney", order8, u"36;1;10;7");
    Unit(sydney, u"S1");
    Centre(sydney, 70, true, 300);
    // The built-up's code is 7, and -2147483648 + 7 = -2147483641. This number below the state is
    // how the greater city is found for the built-up.
    const auto greater = Area(AreaKind::Alternative, u"Sydney", state, u"36;1;-2147483641");
    LogCapture log;

    AustraliaSpecificAdminPostProcessorFDNT rules(&m_map);
    // The populations are put aside first, then the cities are checked, and RestorePopulations
    // comes last. All three calls go to the same rules object, and the built-up's population reads
    // 0 between the first and the last.
    rules.SavePopulations(state);
    rules.CheckGreaterCities(state);

    EXPECT_EQ(Names(Load(sydney)), std::vector<std::string> { "Sydney CBD" });
    EXPECT_EQ(Names(Load(greater)), std::vector<std::string> { "GREATER Sydney" });
    EXPECT_EQ(UnitKeys(greater), std::vector<std::string> { "S1" });
    EXPECT_EQ(Load(greater).m_cityCenter.m_x, 70);
    EXPECT_TRUE(log.Has("Checking Alternative Admins in Australia of State 'New South Wales'"));
    EXPECT_TRUE(log.Has("1 Greater Cities found and merged."));
    EXPECT_EQ(Load(sydney).m_population, 0) << "saved while the state is handled";
    rules.RestorePopulations(state);
    EXPECT_EQ(Load(sydney).m_population, 300);
}

// Here the whole Process runs, so merging, estimating and restoring the populations have to work
// together in their normal order.
TEST_F(NavteqRules, AustralianBuiltUpsOfOneCodeMergeAndPopulationsComeBack)
{
    m_countryId = 210;
    const auto country = Area(AreaKind::Country, u"Australia", {}, u"36");
    const auto state = Area(AreaKind::Plain, u"Victoria", country, u"36;2");
    const auto west = Area(AreaKind::Order8, u"West", state, u"36;2;20");
    const auto east = Area(AreaKind::Order8, u"East", state, u"36;2;21");
    // The two built-ups share name and code 8 but lie in different order-8 areas. That part of the
    // hierarchy is dropped for the merged area, which is found as 36;2;BU 8 below the state.
    const auto first = Area(AreaKind::Plain, u"Dorf", west, u"36;2;20;8");
    const auto second = Area(AreaKind::Plain, u"Dorf", east, u"36;2;21;8");
    Unit(first, u"F1");
    Unit(second, u"S1");
    // A built-up without population holding 4 of the 10 units below its order-8 area of 1000.
    const auto empty = Area(AreaKind::Plain, u"Leer", west, u"36;2;20;9");
    for (const char16_t* key : { u"W1", u"W2", u"W3", u"W4", u"W5" })
        Unit(west, key);
    for (const char16_t* key : { u"E1", u"E2", u"E3", u"E4" })
        Unit(empty, key);
    Centre(west, 0, false, 1000);
    LogCapture log;

    RunRules(AustraliaSpecificAdminPostProcessorFDNT(&m_map), country);

    const Areas merged = WithHierarchy("36;2;BU 8");
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(Load(merged[0]).m_parent, state);
    std::vector<std::string> keys = UnitKeys(merged[0]);
    // Sorted because this test does not fix which of the two built-ups gives its unit first.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string> { "F1", "S1" }));
    EXPECT_TRUE(Load(first).m_isAnonymouse);
    EXPECT_TRUE(Load(second).m_isAnonymouse);
    EXPECT_TRUE(log.Has("1 merging BuiltUps in Australia"));
    // Ten units count below the order-8 area: W1 to W5 are its own, E1 to E4 belong to this
    // built-up and F1 to the one that merged. Its share is 1000 * 4 / 10 = 400.
    EXPECT_EQ(Load(empty).m_population, 400);
}

// A unit that hangs directly on the order-8 area moves to the built-up that has a unit of the same
// postal code. U1 shares 94103 with V1 and moves; U2 has a code of its own and stays.
TEST_F(NavteqRules, USUnitsGoToTheBuiltUpOfTheirPostalCode)
{
    m_countryId = 100;
    const auto country = Area(AreaKind::Country, u"United States", {}, u"840");
    const auto state = Area(AreaKind::Plain, u"California", country, u"840;6");
    const auto order8 = Area(AreaKind::Order8, u"San Francisco County", state, u"840;6;75");
    const auto shared = Unit(order8, u"U1", u"94103");
    const auto alone = Unit(order8, u"U2", u"99999");
    const auto builtUp = Area(AreaKind::Plain, u"San Francisco", order8, u"840;6;75;3");
    const auto twin = Unit(builtUp, u"V1", u"94103");
    const auto alternative = Area(AreaKind::Alternative, u"Bay Area", state, u"840;6;-5");
    // The alternative area lists only V1 before the step. It has to gain U1 as well, because a
    // unit that moves also joins the alternative areas of the unit it was matched with.
    Lists(alternative, { twin });
    // A second order-8 area whose units all find their built-up.
    const auto full = Area(AreaKind::Order8, u"Marin County", state, u"840;6;41");
    Unit(full, u"M1", u"94941");
    const auto builtUpM = Area(AreaKind::Plain, u"Mill Valley", full, u"840;6;41;4");
    Unit(builtUpM, u"M2", u"94941");
    LogCapture log;
    USSpecificAdminPostProcessorFDNT rules(&m_map);

    // The result is the number of units left on the order-8 area, not the number moved: 1 here for
    // U2, and 0 for the second area, whose only unit finds its built-up.
    EXPECT_EQ(rules.AssignUnitsByPostalCode(order8), 1);
    EXPECT_EQ(UnitKeys(order8), std::vector<std::string> { "U2" });
    EXPECT_EQ(Load(shared).m_administrative, builtUp);
    EXPECT_EQ(UnitKeys(builtUp), (std::vector<std::string> { "V1", "U1" }));
    EXPECT_EQ(UnitKeys(alternative), (std::vector<std::string> { "V1", "U1" }));
    EXPECT_EQ(Load(alone).m_administrative, order8);
    EXPECT_EQ(rules.AssignUnitsByPostalCode(full), 0);
    EXPECT_TRUE(UnitKeys(full).empty());
}

// Two ways for a built-up in one run: into the merged area that exists for its code, or together
// with its namesake in another order-8 area into a new one.
TEST_F(NavteqRules, USBuiltUpsMergeIntoTwinsOrIntoANewAreaOfTheirCode)
{
    m_countryId = 100;
    const auto country = Area(AreaKind::Country, u"United States", {}, u"840");
    const auto state = Area(AreaKind::Plain, u"California", country, u"840;6");
    const auto westOrder8 = Area(AreaKind::Order8, u"West County", state, u"840;6;75");
    const auto eastOrder8 = Area(AreaKind::Order8, u"East County", state, u"840;6;76");
    // A built-up whose twin of its marked code exists below the state.
    const auto withTwin = Area(AreaKind::Plain, u"Oakland", westOrder8, u"840;6;75;3");
    Unit(withTwin, u"O1");
    Centre(withTwin, 9, true, 400);
    // Code 3 gives -2147483648 + 3 = -2147483645 below the state. This twin has an invalid centre
    // and 100 inhabitants against the built-up's 400, so it takes both the centre and the
    // population of the built-up.
    const auto twin = Area(AreaKind::Alternative, u"Oakland", state, u"840;6;-2147483645");
    Centre(twin, 1, false, 100);
    // Two built-ups of one code in two order-8 areas.
    const auto first = Area(AreaKind::Plain, u"Berkeley", westOrder8, u"840;6;75;4");
    const auto second = Area(AreaKind::Plain, u"Berkeley", eastOrder8, u"840;6;76;4");
    Unit(first, u"B1");
    Unit(second, u"B2");
    // Only the second of the two has a centre, and the merged area must find it there although the
    // first one comes earlier and gives its unit first.
    Centre(second, 5, true, 800);
    AssertionRecorder assertions;

    RunRules(USSpecificAdminPostProcessorFDNT(&m_map), country);

    EXPECT_TRUE(Load(withTwin).m_isAnonymouse);
    EXPECT_EQ(UnitKeys(twin), std::vector<std::string> { "O1" });
    EXPECT_EQ(Load(twin).m_cityCenter.m_x, 9) << "the twin had fewer inhabitants";
    EXPECT_EQ(Load(twin).m_population, 400);
    // The new area's code follows the same pattern, -2147483648 + 4 = -2147483644, and leaves out
    // the codes 75 and 76 of the two order-8 areas.
    const Areas merged = WithHierarchy("840;6;-2147483644");
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(Load(merged[0]).m_parent, state);
    EXPECT_EQ(UnitKeys(merged[0]), (std::vector<std::string> { "B1", "B2" }));
    EXPECT_EQ(Load(merged[0]).m_cityCenter.m_x, 5);
    EXPECT_TRUE(Load(merged[0]).m_cityCenterValid);
    EXPECT_TRUE(Load(first).m_isAnonymouse);
    EXPECT_TRUE(Load(second).m_isAnonymouse);
    EXPECT_EQ(assertions.Count(), 0u);
}

} // namespace navteq_post_processing_test
