// The administrative structure of a TeleAtlas GDF database read through the complex and area proxies:
// official code hierarchies, related features and the smallest-unit paths through an area.
#include "DbAccessTestSupport.h"

#include "Projects/Database/Fixtures/GdfAdminFixtures.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/SmallestUnitPathFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/GDFLookupCaches.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OfficialCodeHierarchyFI.h"

#include <functional>

namespace admin_hierarchy_fdta_test {

namespace {

// Each test gets its own TeleAtlas admin database, opened read-only as the global GDF database
// from which the proxies read. Expected and found units are compared as "kind:oid" text, because
// the same area can appear in a path under different kinds.
class AdminFDTA : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fixture = BuildGdfAdminFixtureFDTA(m_folder.file("admin.dbs"));
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = m_folder.file("admin.dbs");
        parameters.accessType = dbDatabase::dbReadOnly;
        ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(parameters));
    }
    // Closes the database before the temporary folder, a member, is destroyed.
    void TearDown() override { ProDatabase::GetGDFDatabase().close(); }

    int32_t Oid(dbAnyReference reference) const { return static_cast<int32_t>(reference.getOid()); }
    WkSmartPtr<AdminUnitRef> AreaRef(dbReference<DbAreaFeature> area) const
    {
        return WkSmartPtr<AdminUnitRef>(new AdminUnitRef(AdminUnitRef::kArea, Oid(area)));
    }
    // kind:oid of a reference, "-" for none.
    static std::string Describe(const WkSmartPtr<AdminUnitRef>& ref)
    {
        return ref.IsNull() ? "-" : std::to_string(ref->m_kind) + ":" + std::to_string(ref->GetOid());
    }
    // Gives the order-8, built-up and named area members in this order; the postal district is
    // left out.
    std::string Describe(const SmallestUnitPathFI& path) const
    {
        return Describe(path.m_order8) + " " + Describe(path.m_builtUp) + " " + Describe(path.m_namedArea);
    }
    // The kind is given by the caller and not taken from the feature: level8 is expected as kind 1
    // when it was a candidate and as kind 5 when the level walk reached it.
    std::string Unit(int32_t kind, dbAnyReference reference) const
    {
        return std::to_string(kind) + ":" + std::to_string(reference.getOid());
    }

    TempFolder m_folder { "dbaccess-admin" };
    GdfAdminFixtureFDTA m_fixture;
};

} // namespace

TEST_F(AdminFDTA, ComplexHierarchyRunsCountryFirst)
{
    // The field cycles is how often the message about a returning walk must be logged, which is
    // apart from the number of failed assertions. The county, state and country rows are the same
    // chain entered at different depths.
    struct Case {
        dbReference<DbComplexFeature> feature;
        const char* codes;
        size_t reports;
        int cycles;
    } cases[] = { { m_fixture.county, "DE;09;162", 0, 0 }, { m_fixture.country, "DE", 0, 0 },
        { m_fixture.state, "DE;09", 0, 0 },
        // cycleB lies in cycleA, which lies in cycleB: the walk stops where it came from.
        { m_fixture.cycleB, "CA;CB", 2, 1 } };
    ComplexFeatureProxyFDTA proxy;
    for (const Case& c : cases) {
        proxy.MoveTo(c.feature);
        LogLines log;
        AssertionRecorder assertions;
        OfficialCodeHierarchyFI hierarchy;
        proxy.GetOfficialCodeHierarchy(hierarchy);
        EXPECT_EQ(Utf8(hierarchy.ToString()), c.codes);
        EXPECT_EQ(assertions.Count(), c.reports) << c.codes;
        // The message names the feature the walk came back to, here cycleB, where it also started.
        // The other rows expect a count of 0.
        EXPECT_EQ(log.Count("Error: Administrative hierarchy returns to feature "
                      + std::to_string(Oid(m_fixture.cycleB)) + "; walk stopped."),
            c.cycles);
        // The last level is the feature itself, so it must be a complex one.
        EXPECT_TRUE(hierarchy.HasComplex(hierarchy.GetLevelCount() - 1));
    }
    EXPECT_EQ(GDFLookupCaches::Instance().m_hierarchies.GetCount(), 0u) << "complex walks are not cached";
}

TEST_F(AdminFDTA, AreaHierarchies)
{
    // The field areaLevels counts the levels that hold an area; the upper ones can be complex
    // features. In "DE;09;162;L8;L9;L10" the first three are complex and the last three are areas,
    // hence 3.
    struct Case {
        dbReference<DbAreaFeature> area;
        const char* codes;
        int areaLevels;
        size_t reports;
        int32_t lastLine; // of the last report
    };
    // Rows whose walk does not reach the country keep the levels found so far and expect two
    // reports. A last line of 0 goes with no report.
    const Case cases[] = {
        { m_fixture.order8A, "DE;09;162;09162000", 1, 0, 0 },
        { m_fixture.level10, "DE;09;162;L8;L9;L10", 3, 0, 0 },
        // An area of another class ends the walk; no country on top.
        { m_fixture.level10Order9, "L10b", 1, 2, 142 },
        { m_fixture.orphan, "O", 1, 2, 142 },
        { m_fixture.orphan9200, "Q", 1, 2, 142 },
        // The walk comes back to cycleA and stops there.
        { m_fixture.inCycle, "CB;CA;Z", 1, 2, 142 },
    };
    AreaFeatureProxyFDTA proxy;
    for (const Case& c : cases) {
        proxy.MoveTo(c.area);
        AssertionRecorder assertions;
        LogLines log;
        OfficialCodeHierarchyFI hierarchy;
        proxy.GetOfficialCodeHierarchy(hierarchy);
        EXPECT_EQ(Utf8(hierarchy.ToString()), c.codes);
        // Stops the test before an empty hierarchy would make the last index -1.
        ASSERT_GT(hierarchy.GetLevelCount(), 0);
        const int32_t last = hierarchy.GetLevelCount() - 1;
        // The area asked for must be the lowest level, also where the walk above it was cut short.
        EXPECT_EQ(hierarchy.GetAreaOid(last), Oid(c.area));
        int areaLevels = 0;
        for (int32_t level = 0; level <= last; level++)
            areaLevels += hierarchy.HasArea(level) ? 1 : 0;
        EXPECT_EQ(areaLevels, c.areaLevels) << c.codes;
        EXPECT_EQ(assertions.Count(), c.reports) << c.codes;
        EXPECT_EQ(assertions.LastLine(), c.lastLine) << c.codes;
    }
    // One entry for each of the six rows, including those that were reported. The areas passed on
    // the way up, such as level8 and level9, get no entry of their own.
    EXPECT_EQ(GDFLookupCaches::Instance().m_hierarchies.GetCount(), 6u);
}

TEST_F(AdminFDTA, AreaHierarchiesComeFromTheCacheTheSecondTime)
{
    AreaFeatureProxyFDTA proxy;
    proxy.MoveTo(m_fixture.order8A);
    OfficialCodeHierarchyFI first;
    proxy.GetOfficialCodeHierarchy(first);
    EXPECT_EQ(GDFLookupCaches::Instance().m_hierarchies.GetCount(), 1u);

    // What the cache holds answers: a planted entry shows that nothing is read again.
    OfficialCodeHierarchyFI planted;
    // The planted level is nothing the database could yield for level10, whose real codes are
    // "DE;09;162;L8;L9;L10". Getting it back proves that the answer came from the cache.
    planted.AppendComplexLevel(1, GDFName(ZtString("planted")));
    GDFLookupCaches::Instance().m_hierarchies.Insert(Oid(m_fixture.level10), planted);
    proxy.MoveTo(m_fixture.level10);
    OfficialCodeHierarchyFI second;
    proxy.GetOfficialCodeHierarchy(second);
    EXPECT_EQ(Utf8(second.ToString()), "planted");

    // The entry for the first area must still be found under its own oid after another area was
    // planted.
    proxy.MoveTo(m_fixture.order8A);
    OfficialCodeHierarchyFI again;
    proxy.GetOfficialCodeHierarchy(again);
    EXPECT_EQ(Utf8(again.ToString()), "DE;09;162;09162000");
}

// An order-8 area gives 255, which is outside the levels 8 to 10 with which the path test calls
// AppendLevelPaths.
TEST_F(AdminFDTA, LevelOf9X)
{
    AreaFeatureProxyFDTA proxy;
    proxy.MoveTo(m_fixture.level10);
    EXPECT_EQ(proxy.GetLevel9X(), 10);
    proxy.MoveTo(m_fixture.order8A);
    EXPECT_EQ(proxy.GetLevel9X(), 255);
}

TEST_F(AdminFDTA, RelatedFeatureFilters)
{
    // A value of -1 switches a filter off. The first row, with all three off, finds three units,
    // and the next rows narrow that set: class 1119 leaves order8B, part index 1 leaves order8B
    // and level8, level 8 leaves level8, and part index 2 with class 1113 leaves the county.
    struct Case {
        int32_t code, level, partIndex, featureClass;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // The probe itself and the area in a 9204 relationship are never among them.
        { 1001, -1, -1, -1, { Unit(1, m_fixture.order8B), Unit(2, m_fixture.county), Unit(1, m_fixture.level8) } },
        { 1001, -1, -1, 1119, { Unit(1, m_fixture.order8B) } },
        { 1001, -1, 1, -1, { Unit(1, m_fixture.order8B), Unit(1, m_fixture.level8) } },
        { 1001, 8, -1, -1, { Unit(1, m_fixture.level8) } },
        { 1001, -1, 2, 1113, { Unit(2, m_fixture.county) } },
        { 1003, -1, -1, -1, { Unit(1, m_fixture.order8A) } },
        { 9503, -1, -1, -1, {} },
    };
    // FindRelatedFeatures is static and works on an oid and a list of relationship usages, so a
    // plain cursor on the probe is enough and no proxy is needed.
    dbCursor<DbAreaFeature> probe;
    probe.at(m_fixture.probe);
    for (const Case& c : cases) {
        AdminUnitRefList found;
        AreaFeatureProxyFDTA::FindRelatedFeatures(
            probe.currentOid(), probe->m_usedInRelationship, c.code, found, c.level, c.partIndex, c.featureClass);
        std::vector<std::string> units;
        for (int32_t i = 0; i < found.GetSize(); i++)
            units.push_back(Describe(found[i]));
        // The units must also come in the expected order, not just be the same set.
        EXPECT_EQ(units, c.expected) << c.code << " " << c.level << " " << c.partIndex << " " << c.featureClass;
        // The side comes from the "8D" of the relationship.
        if (c.featureClass == 1119 && c.code == 1001) {
            // The cast is unchecked: it relies on FindRelatedFeatures filling the list with
            // AdminUnitRefFDTA objects.
            EXPECT_EQ(static_cast<const AdminUnitRefFDTA*>(found[0].Get())->m_side, 2);
        }
    }
}

TEST_F(AdminFDTA, PathsThroughAnArea)
{
    // The candidate lists are shared by all rows. The lambdas capture them by reference, so they
    // must outlive the loop that runs the rows.
    AdminUnitRefList order8;
    order8.Add(AreaRef(m_fixture.order8A));
    order8.Add(AreaRef(m_fixture.order8B));
    AdminUnitRefList level8;
    level8.Add(AreaRef(m_fixture.level8));
    const std::string o8A = Unit(1, m_fixture.order8A);
    const std::string o8B = Unit(1, m_fixture.order8B);

    // The append methods take different arguments, so each row wraps its own call in a function.
    // The loop supplies the placed proxy, an empty set of marks and an empty path list. The marked
    // areas are the complete set expected, not a selection.
    struct Case {
        const char* name;
        std::function<void(AreaFeatureProxyFDTA&, AdminUnitMarks&, SmallestUnitPathList&)> run;
        dbReference<DbAreaFeature> area;
        std::vector<std::string> paths;
        std::vector<dbReference<DbAreaFeature>> marked;
    };
    // Handed to AppendPathsVia9503 as the lowest unit, it must turn up in the named area member of
    // the resulting path.
    const WkSmartPtr<AdminUnitRef> lowest = AreaRef(m_fixture.orphan);
    // In the level rows the walk goes upwards and the path is filled from the top: from level 10
    // the order-8 member takes level8, the built-up member level9 and the named area member
    // level10 itself. Through an order-9 area, that area (kind 3) stands in the middle and order8A
    // on top. From level 9 there are just two units, so the named area stays empty.
    const Case cases[] = {
        { "own", [](AreaFeatureProxyFDTA& p, AdminUnitMarks&, SmallestUnitPathList& out) { p.AppendOwnPath(out); },
            m_fixture.order8A, { o8A + " - -" }, {} },
        { "9503",
            [&](AreaFeatureProxyFDTA& p, AdminUnitMarks& marks, SmallestUnitPathList& out) {
                p.AppendPathsVia9503(order8, marks, out, lowest);
            },
            m_fixture.order9, { o8A + " " + Unit(3, m_fixture.order9) + " " + Unit(1, m_fixture.orphan) },
            { m_fixture.order8A } },
        { "1007 and 9203",
            [&](AreaFeatureProxyFDTA& p, AdminUnitMarks& marks, SmallestUnitPathList& out) {
                // Starts as false, so the true expected afterwards must have been set by the call.
                bool unique = false;
                p.AppendPathsVia1007And9203(order8, level8, marks, out, unique);
                EXPECT_TRUE(unique);
            },
            m_fixture.builtUp,
            { o8A + " " + Unit(4, m_fixture.builtUp) + " -",
                Unit(1, m_fixture.level8) + " " + Unit(4, m_fixture.builtUp) + " -" },
            { m_fixture.order8A, m_fixture.level8 } },
        { "level 10 up to level 8",
            [&](AreaFeatureProxyFDTA& p, AdminUnitMarks& marks, SmallestUnitPathList& out) {
                // An empty chain means that the walk starts at this area, with no lower level
                // already passed.
                AdminUnitRefList chain;
                p.AppendLevelPaths(10, marks, order8, chain, out);
            },
            m_fixture.level10,
            { Unit(5, m_fixture.level8) + " " + Unit(5, m_fixture.level9) + " " + Unit(5, m_fixture.level10) },
            { m_fixture.level10, m_fixture.level9, m_fixture.level8 } },
        { "level 10 through its order-9 area",
            [&](AreaFeatureProxyFDTA& p, AdminUnitMarks& marks, SmallestUnitPathList& out) {
                AdminUnitRefList chain;
                p.AppendLevelPaths(10, marks, order8, chain, out);
            },
            m_fixture.level10Order9, { o8A + " " + Unit(3, m_fixture.order9) + " " + Unit(5, m_fixture.level10Order9) },
            { m_fixture.level10Order9, m_fixture.order9, m_fixture.order8A } },
        { "level 9 on its order-8 area",
            [&](AreaFeatureProxyFDTA& p, AdminUnitMarks& marks, SmallestUnitPathList& out) {
                AdminUnitRefList chain;
                p.AppendLevelPaths(9, marks, order8, chain, out);
            },
            m_fixture.level9Order8, { o8B + " " + Unit(5, m_fixture.level9Order8) + " -" },
            { m_fixture.level9Order8, m_fixture.order8B } },
    };
    for (const Case& c : cases) {
        AreaFeatureProxyFDTA proxy;
        proxy.MoveTo(c.area);
        AdminUnitMarks marks;
        SmallestUnitPathList paths;
        AssertionRecorder assertions;
        c.run(proxy, marks, paths);
        std::vector<std::string> described;
        for (int32_t i = 0; i < paths.GetSize(); i++)
            described.push_back(Describe(*paths[i]));
        EXPECT_EQ(described, c.paths) << c.name;
        // Together with the look-ups below, the equal count shows that nothing else was marked.
        EXPECT_EQ(marks.GetCount(), static_cast<int32_t>(c.marked.size())) << c.name;
        for (const dbReference<DbAreaFeature>& area : c.marked) {
            bool marked = false;
            // Lookup must find an entry and that entry must be true; it runs first, so marked is
            // read after it was filled.
            EXPECT_TRUE(marks.Lookup(Oid(area), marked) && marked) << c.name;
        }
        EXPECT_EQ(assertions.Count(), 0u) << c.name;
    }

    // A chain longer than two is reported and treated as empty.
    AreaFeatureProxyFDTA proxy;
    proxy.MoveTo(m_fixture.level8);
    AdminUnitRefList chain;
    // Three units are one more than a path can take besides its order-8 member. With the chain
    // treated as empty, level8 stands alone in that member and the other two are "-".
    for (int i = 0; i < 3; i++)
        chain.Add(AreaRef(m_fixture.orphan));
    AdminUnitMarks marks;
    SmallestUnitPathList paths;
    AssertionRecorder assertions;
    proxy.AppendLevelPaths(8, marks, order8, chain, paths);
    // Stops the test if there is no path, before paths[0] is read.
    ASSERT_EQ(paths.GetSize(), 1);
    EXPECT_EQ(Describe(*paths[0]), Unit(5, m_fixture.level8) + " - -");
    // A fixed source line again, so it has to follow when the reporting statement moves.
    EXPECT_EQ(assertions.LastLine(), 324);
}

TEST_F(AdminFDTA, HierarchyOfAPath)
{
    const WkSmartPtr<AdminUnitRef> builtUp = AreaRef(m_fixture.builtUp);
    WkSmartPtr<AdminUnitRef> level8(new AdminUnitRef(AdminUnitRef::kArea, Oid(m_fixture.level8)));
    // The reference is made as an area, so that the oid is held as an area id, and then gets the
    // kind 5 that the level walk gives such units. That is why this one is not const.
    level8->m_kind = 5;
    const WkSmartPtr<AdminUnitRef> county(new AdminUnitRef(AdminUnitRef::kComplex, Oid(m_fixture.county)));
    // The first row appends the built-up area's "Altstadt" and then "L9" to the four codes of
    // order8A. The county row has a complex feature in the order-8 place, and its hierarchy ends
    // there. The last row has the same built-up area as the first, but the locality flag keeps
    // "Altstadt" out.
    struct Case {
        SmallestUnitPathFDTA path;
        bool locality;
        const char* codes;
    } cases[] = {
        { SmallestUnitPathFDTA(AreaRef(m_fixture.order8A), builtUp, AreaRef(m_fixture.level9)), false,
            "DE;09;162;09162000;Altstadt;L9" },
        { SmallestUnitPathFDTA(level8, {}, {}), false, "DE;09;162;L8" },
        { SmallestUnitPathFDTA(county, {}, {}), false, "DE;09;162" },
        // A path from a locality takes the hierarchy of its unit only.
        { SmallestUnitPathFDTA(AreaRef(m_fixture.order8A), builtUp, {}), true, "DE;09;162;09162000" },
    };
    // Not const, because the locality flag is set on the path of the row itself.
    for (Case& c : cases) {
        c.path.m_isLocality = c.locality;
        OfficialCodeHierarchyFI hierarchy;
        // A level put in beforehand must be gone from the result, which shows that the call starts
        // the hierarchy anew.
        hierarchy.AppendValueLevel(1, GDFName(ZtString("stale")));
        AssertionRecorder assertions;
        c.path.GetOfficialCodeHierarchy(hierarchy);
        EXPECT_EQ(Utf8(hierarchy.ToString()), c.codes);
    }
}

// The class of a related area is cached only when the area is used in many relationships. The two
// areas sit on either side of the limit: 50 usages must not lead to an entry, 51 must.
TEST(FindRelatedFeatures, KeepsTheClassOfBusyFeaturesOnly)
{
    GdfFile gdf;
    GdfAreaDef def;
    def.featureClassCode = 1119;
    def.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
    const dbReference<DbAreaFeature> asking = gdf.Builder().AddArea(def);
    const dbReference<DbAreaFeature> busy = gdf.Builder().AddArea(def);
    const dbReference<DbAreaFeature> quiet = gdf.Builder().AddArea(def);
    // This relationship counts as well: with the 49 below, the quiet area reaches 50, and the last
    // one added brings the busy area alone to 51.
    gdf.Builder().AddRelationship(1001, { GdfPart::Of(asking), GdfPart::Of(busy), GdfPart::Of(quiet) });
    // 51 relationships in all for the busy area, 50 for the quiet one.
    for (int i = 0; i < 49; i++)
        gdf.Builder().AddRelationship(7000, { GdfPart::Of(busy), GdfPart::Of(quiet) });
    gdf.Builder().AddRelationship(7000, { GdfPart::Of(busy) });
    gdf.Open();

    dbCursor<DbAreaFeature> cursor;
    cursor.at(asking);
    AdminUnitRefList found;
    AreaFeatureProxyFDTA::FindRelatedFeatures(
        cursor.currentOid(), cursor->m_usedInRelationship, 1001, found, -1, -1, 1119);
    // Both areas are found; how busy an area is decides about the caching and not about the
    // result.
    EXPECT_EQ(found.GetSize(), 2);
    LruCache<AdminClassInfo>& classes = GDFLookupCaches::Instance().m_areaClasses;
    // A single entry also rules out one for the quiet area; the next check shows whose it is.
    ASSERT_EQ(classes.GetCount(), 1u);
    EXPECT_NE(classes.Find(static_cast<int32_t>(busy.getOid())), nullptr);

    // A class filter that the busy area does not pass keeps it out of the cache.
    GDFLookupCaches::Instance().ClearAll();
    // Emptied, as the caches were, so that the sizes below speak of the second call alone.
    found.RemoveAll();
    // All three areas are of class 1119, so a filter on 1120 lets none through, and even the busy
    // area must leave no entry.
    AreaFeatureProxyFDTA::FindRelatedFeatures(
        cursor.currentOid(), cursor->m_usedInRelationship, 1001, found, -1, -1, 1120);
    EXPECT_EQ(found.GetSize(), 0);
    EXPECT_EQ(GDFLookupCaches::Instance().m_areaClasses.GetCount(), 0u);
}

} // namespace admin_hierarchy_fdta_test
