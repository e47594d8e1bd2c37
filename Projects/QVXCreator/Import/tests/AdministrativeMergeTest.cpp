// The administrative merge operations of the geocoding import: name lists, reference lists, copies
// of areas and the population share of smallest units.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeMerge.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/CountrySpecificAdminPostProcessorFDNT.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace administrative_merge_test {

namespace {

// Rules without rules of their own: the default population share.
class PlainRules : public CountrySpecificAdminPostProcessorFDNT {
public:
    // The tests call PopulationShare directly on these rules, so the base gets a null pointer and
    // Process stays empty.
    PlainRules()
        : CountrySpecificAdminPostProcessorFDNT(nullptr)
    {
    }
    void Process(dbCursor<DbAdministrative>&) override { }
};

class AdministrativeMergeTest : public ::testing::Test {
protected:
    void SetUp() override { m_builder.reset(new ClusterFixtureBuilder(m_folder.file("cluster.dbs"))); }
    // The builder goes first, then the database it wrote to is closed. The folder is a member of
    // the fixture and so outlives both steps.
    void TearDown() override
    {
        m_builder.reset();
        ProDatabase::GetClusterDatabase().close();
    }
    // Needs the builder from SetUp, since the texts are stored as strings of the database. A
    // repeated text is added again and gives a second entry.
    dbArray<DbAdministrativeName> Names(std::initializer_list<const char16_t*> texts)
    {
        dbArray<DbAdministrativeName> names;
        for (const char16_t* text : texts) {
            DbAdministrativeName name;
            name.m_name = m_builder->AddString(text);
            names.append(name);
        }
        return names;
    }
    // The cursor must be opened for update, and the new value reaches the database only with
    // update(); assigning the field alone changes just the cursor's copy of the record.
    void SetPopulation(dbReference<DbAdministrative> area, int32_t population)
    {
        dbCursor<DbAdministrative> areas(dbCursorForUpdate);
        areas.at(area)->m_population = population;
        areas.update();
    }

    TempFolder m_folder;
    std::unique_ptr<ClusterFixtureBuilder> m_builder;
};

} // namespace

TEST_F(AdministrativeMergeTest, NameListsAndReferenceLists)
{
    struct Case {
        dbArray<DbAdministrativeName> first, second;
        bool same;
    };
    // Two lists are the same only with equal names in equal order: a swap, another case of a
    // letter or a repeated name makes them differ, while two empty lists are the same.
    const Case cases[] = {
        { Names({ u"Ulm", u"Neu-Ulm" }), Names({ u"Ulm", u"Neu-Ulm" }), true },
        { Names({ u"Ulm", u"Neu-Ulm" }), Names({ u"Neu-Ulm", u"Ulm" }), false },
        { Names({ u"Ulm" }), Names({ u"ulm" }), false },
        { Names({ u"Ulm" }), Names({ u"Ulm", u"Ulm" }), false },
        { Names({}), Names({}), true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdministrativeMerge::HaveSameNames(c.first, c.second), c.same);

    typedef dbReference<DbAdministrative> Area;
    dbArray<Area> source;
    // The source repeats 5 and shares 7 with the target. United into { 7 }, it must give { 7, 5 }:
    // what the target holds keeps its place, and 5 is appended once. The references are bare
    // numbers without records behind them.
    for (oid_t oid : { 5u, 7u, 5u })
        source.append(Area(oid));
    dbArray<Area> target;
    target.append(Area(7));
    AdministrativeMerge::UniteReferences(source, target);
    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(target[0].getOid(), 7u);
    EXPECT_EQ(target[1].getOid(), 5u);
}

TEST_F(AdministrativeMergeTest, CopiesOfAreasCarryTheirLists)
{
    const auto country = m_builder->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const auto town = m_builder->AddArea(AreaKind::Order8, u"Ulm", country);
    m_builder->AddArea(AreaKind::Plain, u"Söflingen", town);
    m_builder->AddSmallestUnit(town, u"89077");
    dbCursor<DbAdministrative> areas;
    DbAdministrative copy;
    // Assigned to an existing object, so this runs the assignment operator and not the copy
    // constructor.
    copy = *areas.at(town);
    // Refers to the record held by the cursor, not to a copy. The cursor has to stay on the town
    // as long as this reference is read, as it is further down for the unit list.
    const DbAdministrative& original = *areas.at(town);
    EXPECT_EQ(copy.m_names.size(), 1u);
    EXPECT_EQ(copy.m_childs.size(), 1u);
    EXPECT_EQ(copy.m_smallestUnits.size(), 1u);
    EXPECT_EQ(copy.m_parent, original.m_parent);
    EXPECT_EQ(copy.m_order8, original.m_order8);
    copy.m_childs.clear();
    EXPECT_EQ(areas.at(town)->m_childs.size(), 1u) << "the copy's lists are its own";

    AdministrativeMerge::UnitUseList uses;
    // A fresh list has one entry per unit, not yet used, and each entry can name the area its unit
    // belongs to.
    AdministrativeMerge::MakeUnitUseList(original.m_smallestUnits, uses);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_FALSE(uses[0].m_used);
    EXPECT_EQ(uses[0].GetAdministrative(), town);
}

TEST_F(AdministrativeMergeTest, PopulationSharesOfSmallestUnits)
{
    const auto country = m_builder->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const auto order8 = m_builder->AddArea(AreaKind::Order8, u"Ulm", country);
    const auto town = m_builder->AddArea(AreaKind::Plain, u"Ulm-Mitte", order8);
    const auto district = m_builder->AddArea(AreaKind::Plain, u"Altstadt", town);
    const auto empty = m_builder->AddArea(AreaKind::Plain, u"Leer", order8);
    std::vector<dbReference<DbSmallestUnit>> units;
    for (const char16_t* key : { u"1", u"2", u"3" })
        units.push_back(m_builder->AddSmallestUnit(town, key));
    // The fourth unit lies in the district, one level below the town. It still counts among the
    // town's units, which is why three listed units are three of four there.
    units.push_back(m_builder->AddSmallestUnit(district, u"4"));
    SetPopulation(town, 1000);
    SetPopulation(empty, 500);

    struct Case {
        const char* name;
        dbReference<DbAdministrative> area;
        size_t listed; // the first units in the list
        int32_t share;
        size_t used;
    };
    // The share is the population times the listed units of the area over all its units: 1000 * 3
    // / 4 = 750. The district has no population of its own, so the town's 1000 and its four units
    // count instead. The order-8 area gets 0, although the town below it has 1000.
    const Case cases[] = {
        { "all four units", town, 4, 1000, 4 },
        // Three of four units share three quarters, not nothing.
        { "three of four units", town, 3, 750, 3 },
        { "none of them", town, 0, 0, 0 },
        { "a district without population takes its parent's share", district, 4, 1000, 4 },
        { "an area with a population and no units gives nothing", empty, 4, 0, 0 },
        { "an order-8 area without population", order8, 4, 0, 0 },
    };
    PlainRules rules;
    for (const Case& c : cases) {
        // Made anew for each case, so that an assertion is reported under the case that raised it.
        // The empty list must not raise one either.
        AssertionRecorder recorder;
        AdministrativeMerge::UnitUseList uses;
        dbArray<dbReference<DbSmallestUnit>> listed;
        for (size_t i = 0; i < c.listed; i++)
            listed.append(units[i]);
        // PopulationShare marks the entries it takes as used, so each case needs a list of its
        // own; a shared one would carry the marks of the case before.
        AdministrativeMerge::MakeUnitUseList(listed, uses);
        EXPECT_EQ(rules.PopulationShare(c.area, uses), c.share) << c.name;
        size_t used = 0;
        for (const AdministrativeMerge::UnitUse& use : uses)
            used += use.m_used ? 1 : 0;
        EXPECT_EQ(used, c.used) << c.name;
        EXPECT_EQ(recorder.Count(), 0u) << c.name;
    }
}

} // namespace administrative_merge_test
