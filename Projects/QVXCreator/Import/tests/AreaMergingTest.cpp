// Area merging: the merging classes of a layer's area features and the sets handed out, through a
// supplier manager that merges water areas (feature class 4310).
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFactoryFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapMergingManagerFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationAreas.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapMergingManagerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapMergingManagerFDTA.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace area_merging_test {

namespace {

// Merges the areas of class 4310 and 7120; 7120 compares no names.
class WaterMerging : public MapMergingManagerFD {
public:
    // The test class decides two questions per feature: whether it may merge at all, and whether
    // names count when it does. Classes 1111 and 1112 in the tests below answer false here and so
    // end up as single features.
    bool IsMergeable(AreaFeatureProxyFI* feature) override { return Class(feature) == 4310 || Class(feature) == 7120; }
    bool IgnoreNames(AreaFeatureProxyFI* feature) override { return Class(feature) == 7120; }

    // Reads the feature class from the record behind the proxy's cursor. The proxy must stand on a
    // DbAreaFeature, since the cast and the dereference are done without a check.
    static int32_t Class(AreaFeatureProxyFI* feature)
    {
        return AsFeatureProxy<DbAreaFeature>(feature)->m_cursor.get()->m_featureClassCode;
    }
};

class AreaMerging : public ::testing::Test {
protected:
    // Adds one area to the GDF database and its oid to m_ids. The position in m_ids is the index
    // the tests use for the area, so the order of the Area() calls fixes the numbers in the
    // expected sets. The tests call it before m_gdf.Open().
    uint32_t Area(int32_t featureClass, const std::vector<const char16_t*>& names, uint32_t zone = 1,
        const std::vector<const char16_t*>& alternates = {})
    {
        GdfAreaDef area;
        area.featureClassCode = featureClass;
        area.exportZone = zone;
        area.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
        // Each name becomes an "ON" attribute of its own; an empty list gives an area without any
        // name.
        for (const char16_t* name : names)
            area.attributes.push_back(m_gdf.Attr({ GdfAttributeField { u"ON", 0, u"", m_gdf.Name(name) } }));
        // Alternates use the type "AN", so two areas can agree in their "ON" names and still
        // differ in their full set of names, as areas 0 and 8 of the first test do.
        for (const char16_t* name : alternates)
            area.attributes.push_back(m_gdf.Attr({ GdfAttributeField { u"AN", 0, u"", m_gdf.Name(name) } }));
        const uint32_t id = m_gdf.Builder().AddArea(area).getOid();
        m_ids.Add(id);
        return id;
    }
    // The sets in order, each as the indices of its features in the order they were added.
    std::vector<std::vector<int>> Sets(MapMergingManagerFD& manager)
    {
        std::vector<std::vector<int>> sets;
        // The bound of 100 ends the loop even if the manager never hands out an empty set; a fault
        // then shows as a failed comparison and not as a hanging test.
        for (int guard = 0; guard < 100; guard++) {
            MapFeatureIdList set;
            EXPECT_TRUE(manager.GetNextMergeSet(set));
            // An empty set with a true result is the normal end of the sequence, so the return
            // value alone does not tell the caller when to stop.
            if (set.GetSize() == 0)
                break;
            sets.emplace_back();
            // Translates oids back to indices, keeping the order in which the manager lists the
            // features. An oid that is not in m_ids adds nothing, so it would show up as a set
            // that is too short or empty.
            for (int32_t i = 0; i < set.GetSize(); i++) {
                for (int32_t k = 0; k < m_ids.GetSize(); k++) {
                    if (m_ids[k] == set[i])
                        sets.back().push_back(k);
                }
            }
        }
        return sets;
    }

    GdfFile m_gdf { GdfSupplierFamily::TeleAtlas };
    MapFeatureIdList m_ids;
    FeatureProxyFactoryFDTA m_proxies;
    MapLayerConfigurationAreas m_areas;
};

} // namespace

// Counts two levels of grouping. The 9 areas give 1 single feature (1) and 4 merging classes: 0,
// 2, 4, 8 together, then 3, then 5, then 6 and 7. Handing out splits the first class, because area
// 8 has an additional alternative name, so 6 sets come out of 5 groups.
TEST_F(AreaMerging, PartsOfOneLakeBecomeOneSet)
{
    Area(4310, { u"Ammersee" }); // 0
    Area(1111, { u"Wald" }); // 1: not mergeable
    Area(4310, { u"Ammersee" }); // 2
    Area(4310, { u"Starnberger See" }); // 3: another name
    Area(4310, { u"Ammersee" }); // 4
    Area(4310, { u"Ammersee" }, 2); // 5: another export zone
    Area(7120, {}); // 6: two unnamed parts, names ignored
    Area(7120, { u"Moor" }); // 7
    Area(4310, { u"Ammersee" }, 1, { u"Ammer" }); // 8: same class, an alternative name more
    m_gdf.Open();
    // Has to exist before Init(), which writes the two summary lines checked below.
    LogCapture log;
    WaterMerging manager;
    manager.SetProxyFactory(&m_proxies);
    ASSERT_TRUE(manager.Init(m_ids, &m_areas));
    EXPECT_TRUE(log.Has("Initializing merging manager with 9 area features ..."));
    EXPECT_TRUE(log.Has("     => 4 merging classes, 1 single features"));
    std::vector<std::vector<int>> sets = Sets(manager);
    // Only the place of the single feature is fixed. The order among the merged sets is left open,
    // which is why they are compared as a std::set next.
    EXPECT_EQ(sets.front(), std::vector<int> { 1 }) << "single features come first";
    const std::set<std::vector<int>> got(sets.begin(), sets.end());
    // The inner vectors are not sorted, so this also demands that the members of a set come in the
    // order they were added: 0, 2, 4 and not 4, 2, 0.
    EXPECT_EQ(got, (std::set<std::vector<int>> { { 1 }, { 0, 2, 4 }, { 8 }, { 3 }, { 5 }, { 6, 7 } }));
    // The std::set above would swallow a set handed out twice; the plain count catches that.
    EXPECT_EQ(sets.size(), 6u);
    EXPECT_FALSE(log.Mentions("seems to have skipped"));
}

// Four independent blocks, each with a manager of its own, share the three areas: the wording of
// the summary, the base class, an oid that cannot be read, and a call before Init().
TEST_F(AreaMerging, SummaryUnreadableFeaturesAndTheBase)
{
    Area(4310, { u"See" });
    Area(1111, {});
    Area(1112, {});
    m_gdf.Open();
    {
        LogCapture log;
        WaterMerging manager;
        manager.SetProxyFactory(&m_proxies);
        ASSERT_TRUE(manager.Init(m_ids, &m_areas));
        // One mergeable area already forms a merging class, and the noun follows the count: "1
        // merging class" here, "4 merging classes" in the test before.
        EXPECT_TRUE(log.Has("     => 1 merging class, 2 single features"));
    }
    {
        // The base merges nothing: every feature alone, in the layer's order.
        MapMergingManagerFD manager;
        manager.SetProxyFactory(&m_proxies);
        ASSERT_TRUE(manager.Init(m_ids, &m_areas));
        EXPECT_EQ(Sets(manager), (std::vector<std::vector<int>> { { 0 }, { 1 }, { 2 } }));
    }
    {
        LogCapture log;
        MapFeatureIdList ids;
        ids.Add(m_ids[0]);
        // No area was added under this oid. A single unreadable feature makes Init() fail as a
        // whole, although the first id in the list is readable.
        ids.Add(987654);
        WaterMerging manager;
        manager.SetProxyFactory(&m_proxies);
        EXPECT_FALSE(manager.Init(ids, &m_areas));
        EXPECT_TRUE(log.Mentions("could not access area feature with oid 987654."));
    }
    {
        AssertionRecorder assertions;
        WaterMerging manager;
        MapFeatureIdList set;
        // Without Init() the call still returns true with an empty set, which looks just like the
        // end of a sequence. Only the recorded assertion tells the two apart, so the recorder must
        // be alive before the call.
        EXPECT_TRUE(manager.GetNextMergeSet(set));
        EXPECT_EQ(set.GetSize(), 0);
        EXPECT_EQ(assertions.Count(), 1u) << "asked before Init";
    }
}

// The merging rules of the two families, each case a few areas and the sets they form.
namespace {

// Filled by position in the case tables, so the field order matters: { 7120, { u"Forst" }, 1, -1,
// 20000 } is section 1, no water type, x = 20000. Trailing fields may be left out and take their
// defaults.
struct RuleArea {
    int32_t featureClass;
    std::vector<const char16_t*> names;
    int32_t section = 1; // dataset section number (1 or 2)
    int32_t waterType = -1; // -1: no "WT"
    int32_t x = 0; // left edge of a 10-unit square
};

// Runs one case from start to end: builds a fresh database, initialises the merging manager of the
// family, and collects its sets in a sorted form that can be compared directly with the table.
std::vector<std::vector<int>> SetsOfRule(GdfSupplierFamily family, int32_t layerId, const std::vector<RuleArea>& areas)
{
    GdfFile gdf(family);
    // The builder returns the number of the added section, and that number is used for section 2
    // of a case; section 1 is addressed by the literal 1.
    const int32_t second = gdf.Builder().AddDatasetSection(1, 2);
    MapFeatureIdList ids;
    for (const RuleArea& area : areas) {
        // Chosen anew for each area, before its attributes and the area itself are added, so that
        // a case can mix sections in any order.
        gdf.Builder().UseSection(area.section == 2 ? second : 1);
        GdfAreaDef def;
        def.featureClassCode = area.featureClass;
        def.boundary = { { area.x, 0, 0 }, { area.x + 10, 0, 0 }, { area.x + 10, 10, 0 }, { area.x, 0, 0 } };
        for (const char16_t* name : area.names)
            def.attributes.push_back(gdf.Attr({ GdfAttributeField { u"ON", 0, u"", gdf.Name(name) } }));
        // Only a negative value leaves "WT" out; 0 would be written as a real water type.
        if (area.waterType >= 0) {
            GdfAttributeField field;
            field.type = u"WT";
            field.valueInt = area.waterType;
            def.attributes.push_back(gdf.Attr({ field }));
        }
        ids.Add(gdf.Builder().AddArea(def).getOid());
    }
    gdf.Open();
    // Unlike WaterMerging above, the family managers get no SetProxyFactory() call, and Init() is
    // still expected to succeed.
    std::unique_ptr<MapMergingManagerFD> manager;
    if (family == GdfSupplierFamily::Navteq)
        manager.reset(new MapMergingManagerFDNT());
    else
        manager.reset(new MapMergingManagerFDTA());
    MapLayerConfigurationAreas layer;
    // The layer id takes part in the rule: the same two built-up areas merge on layer 3 but stay
    // apart on layer 6 in the second family.
    layer.SetLayerId(layerId);
    std::vector<std::vector<int>> sets;
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void.
    EXPECT_TRUE(manager->Init(ids, &layer));
    for (int guard = 0; guard < 100; guard++) {
        MapFeatureIdList set;
        EXPECT_TRUE(manager->GetNextMergeSet(set));
        if (set.GetSize() == 0)
            break;
        sets.emplace_back();
        for (int32_t i = 0; i < set.GetSize(); i++) {
            for (int32_t k = 0; k < ids.GetSize(); k++) {
                if (ids[k] == set[i])
                    sets.back().push_back(k);
            }
        }
        // Members first, then the list of sets, since the outer order compares the members. Handed
        // out as { 2 }, { 1, 0 }, the result becomes { 0, 1 }, { 2 }.
        std::sort(sets.back().begin(), sets.back().end());
    }
    std::sort(sets.begin(), sets.end());
    return sets;
}

} // namespace

// Water merges only with water type 1 here: two "Meer" pieces of type 1 join, two "See" areas of
// type 2 do not. A piece without a name stays out of the named set, and 9057 does not join 3110
// despite the same name.
TEST(AreaMergingRules, FirstFamilyMergesBuiltUpAreasAndOceanWithinASection)
{
    struct Case {
        const char* name;
        std::vector<RuleArea> areas;
        std::vector<std::vector<int>> sets;
    };
    const Case cases[] = {
        { "built-up areas of one name and section", { { 3110, { u"Au" } }, { 9057, { u"Au" } }, { 3110, { u"Au" } } },
            { { 0, 2 }, { 1 } } },
        { "built-up areas in two sections", { { 3110, { u"Au" } }, { 3110, { u"Au" }, 2 } }, { { 0 }, { 1 } } },
        { "lakes stay single", { { 4310, { u"See" }, 1, 2 }, { 4310, { u"See" }, 1, 2 } }, { { 0 }, { 1 } } },
        { "ocean pieces", { { 4310, { u"Meer" }, 1, 1 }, { 4310, { u"Meer" }, 1, 1 }, { 4310, {}, 1, 1 } },
            { { 0, 1 }, { 2 } } },
        { "woods stay single", { { 7120, { u"Forst" } }, { 7120, { u"Forst" } } }, { { 0 }, { 1 } } },
    };
    for (const Case& test : cases)
        EXPECT_EQ(SetsOfRule(GdfSupplierFamily::Navteq, 3, test.areas), test.sets) << test.name;
}

TEST(AreaMergingRules, SecondFamilyMergesNearbyAreasOfOneKind)
{
    // 25 km at the equator is about 25000 Mercator units: a square at x = 40000 lies beyond it.
    struct Case {
        const char* name;
        int32_t layer;
        std::vector<RuleArea> areas;
        std::vector<std::vector<int>> sets;
    };
    // In the forest case the third part is about 20000 units from the second, within the limit,
    // yet stays alone because it is 40000 from the first. Nearness is thus not passed on from
    // member to member. For water, a missing type (-1) counts as different from type 1.
    const Case cases[] = {
        { "built-up areas of any name on layer 3", 3, { { 3110, { u"Au" } }, { 3110, { u"Bach" } } }, { { 0, 1 } } },
        { "built-up areas by name on layer 6", 6, { { 3110, { u"Au" } }, { 3110, { u"Bach" } } }, { { 0 }, { 1 } } },
        { "water types must agree", 3, { { 4310, { u"See" }, 1, -1 }, { 4310, { u"See" }, 1, 1 } }, { { 0 }, { 1 } } },
        { "equal water types", 3, { { 4310, { u"See" }, 1, 2 }, { 4310, { u"See" }, 1, 2 } }, { { 0, 1 } } },
        { "a far part of the forest", 3,
            { { 7120, { u"Forst" } }, { 7120, { u"Forst" }, 1, -1, 20000 }, { 7120, { u"Forst" }, 1, -1, 40000 } },
            { { 0, 1 }, { 2 } } },
    };
    for (const Case& test : cases)
        EXPECT_EQ(SetsOfRule(GdfSupplierFamily::TeleAtlas, test.layer, test.areas), test.sets) << test.name;
}

} // namespace area_merging_test
