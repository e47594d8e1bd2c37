// The administrative structure of a NAVTEQ GDF database read through the area proxies: official code
// hierarchies with the common ancestor of named areas and the Great Britain level, and the paths a
// road element takes through named, built-up and order-8 areas.
#include "DbAccessTestSupport.h"

#include "Projects/Database/Fixtures/GdfAdminFixtures.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaNameProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/SmallestUnitPathFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/GDFLookupCaches.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OfficialCodeHierarchyFI.h"

namespace admin_hierarchy_fdnt_test {

namespace {

// Each test gets its own NAVTEQ admin database, opened read-only as the global GDF database. The
// proxies are given no database, so it must be open before the first MoveTo. The helpers turn
// units and paths into text, so that a failed comparison prints the oids on both sides.
class AdminFDNT : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fixture = BuildGdfAdminFixtureFDNT(m_folder.file("admin.dbs"));
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = m_folder.file("admin.dbs");
        parameters.accessType = dbDatabase::dbReadOnly;
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(parameters));
    }
    // Runs before the members are destroyed, so the database is closed while m_folder still
    // exists.
    void TearDown() override { ProDatabase::GetGDFDatabase().close(); }

    static int32_t Oid(dbAnyReference reference) { return static_cast<int32_t>(reference.getOid()); }
    // Each call makes a new object, so two references to one area differ as pointers and can match
    // by value alone.
    static WkSmartPtr<AdminUnitRef> Ref(dbReference<DbAreaFeature> area)
    {
        return WkSmartPtr<AdminUnitRef>(new AdminUnitRef(AdminUnitRef::kArea, Oid(area)));
    }
    static AdminUnitRefList Refs(std::initializer_list<dbReference<DbAreaFeature>> areas)
    {
        AdminUnitRefList list;
        for (const dbReference<DbAreaFeature>& area : areas)
            list.Add(Ref(area));
        return list;
    }
    static std::string Describe(const WkSmartPtr<AdminUnitRef>& ref)
    {
        return ref.IsNull() ? "-" : std::to_string(ref->GetOid());
    }
    // postal district, order-8, built-up and named area of a path.
    static std::string Describe(const SmallestUnitPathFI& path)
    {
        // The order of the four fields is fixed here and must stay the same as the order of
        // arguments given to Units in the expected paths.
        return Describe(path.m_postalDistrict) + " " + Describe(path.m_order8) + " " + Describe(path.m_builtUp) + " "
            + Describe(path.m_namedArea);
    }
    // Builds the expected text of a path in the format of Describe. A null reference becomes "-",
    // which is why the tables write {} for an empty member: postal district 5 and order-8 area 9
    // without the other two give "5 9 - -".
    static std::string Units(std::initializer_list<dbAnyReference> units)
    {
        std::string text;
        for (const dbAnyReference& unit : units)
            text += (text.empty() ? "" : " ") + (unit.isNull() ? std::string("-") : std::to_string(unit.getOid()));
        return text;
    }
    // Keeps the order of the paths, so comparing the result checks their number and sequence as
    // well as their units.
    static std::vector<std::string> Describe(const SmallestUnitPathList& paths)
    {
        std::vector<std::string> described;
        for (int32_t i = 0; i < paths.GetSize(); i++)
            described.push_back(Describe(*paths[i]));
        return described;
    }

    TempFolder m_folder { "dbaccess-admin" };
    GdfAdminFixtureFDNT m_fixture;
};

} // namespace

TEST_F(AdminFDNT, Hierarchies)
{
    // The codes run from the top level down to the area's own level. The cached flag tells whether
    // the look-up caches must hold a hierarchy under the area's oid after the call, and reports is
    // the number of failed assertions expected during it.
    struct Case {
        dbReference<DbAreaFeature> area;
        const char* codes;
        bool cached;
        size_t reports;
    };
    // The named area's codes go from the state (9) straight to its own, with no county between.
    // The area in the cycle is reported twice, yet its hierarchy is still built and cached. The
    // built-up area yields no level, one report and no cache entry.
    const Case cases[] = {
        { m_fixture.order8A1, "276;9;91;9162000", true, 0 },
        // The order-8 areas of its built-up areas lie in two counties: the state is the common level.
        { m_fixture.named, "276;9;-2147483525", true, 0 },
        { m_fixture.gbOrder8, "9999;826;E1;E100", true, 0 },
        { m_fixture.imnOrder8, "9999;833;IM1", true, 0 },
        // Great Britain and the Isle of Man share only the level above them, which stands for no feature.
        { m_fixture.namedGbImn, "9999;-2147483571", false, 0 },
        { m_fixture.inCycle, "2;1;3", true, 2 },
        { m_fixture.builtUpA, "", false, 1 },
    };
    AreaFeatureProxyFDNT proxy;
    for (const Case& c : cases) {
        proxy.MoveTo(c.area);
        LogLines log;
        // Made anew for each row and after MoveTo, so the count belongs to the one hierarchy call.
        AssertionRecorder assertions;
        OfficialCodeHierarchyFI hierarchy;
        proxy.GetOfficialCodeHierarchy(hierarchy);
        EXPECT_EQ(Utf8(hierarchy.ToString()), c.codes);
        EXPECT_EQ(GDFLookupCaches::Instance().m_hierarchies.Find(Oid(c.area)) != nullptr, c.cached) << c.codes;
        EXPECT_EQ(assertions.Count(), c.reports) << c.codes;
        // The row without levels would otherwise ask for index -1. For "276;9;91;9162000" there
        // are four levels, and index 3 must carry the oid of the area that was asked for.
        if (hierarchy.GetLevelCount() > 0) {
            EXPECT_EQ(hierarchy.GetAreaOid(hierarchy.GetLevelCount() - 1), Oid(c.area));
        }
    }

    // The table above leaves this area's hierarchy in the cache, so the name, language code and
    // complex flag are checked on a hierarchy that may have come from there.
    proxy.MoveTo(m_fixture.gbOrder8);
    OfficialCodeHierarchyFI british;
    proxy.GetOfficialCodeHierarchy(british);
    GDFNameEntry entry;
    // Level 0 is the one with code 9999, which stands for no feature but has a named entry; level
    // 1, code 826, must be a complex feature.
    british.GetNamedEntry(0, entry);
    EXPECT_EQ(entry.m_value, 44);
    EXPECT_EQ(Utf8(entry.m_name.GetText()), "Great Britain");
    EXPECT_EQ(Utf8(entry.m_name.GetLanguageCode()), "ENG");
    EXPECT_TRUE(british.HasComplex(1));
}

// FindCommonAncestor answers in one of two forms: a complex feature's oid with named set to false,
// or a name entry with named set to true. The test takes one area of each form and checks that the
// first alone leaves an entry in m_commonAncestors.
TEST_F(AdminFDNT, CommonAncestorIsCachedWhenItIsAComplexFeature)
{
    AreaFeatureProxyFDNT proxy;
    proxy.MoveTo(m_fixture.named);
    int32_t complex = 0;
    GDFNameEntry entry;
    // Starts as the opposite of the expected answer, so the check fails if the call does not write
    // it.
    bool named = true;
    EXPECT_TRUE(proxy.FindCommonAncestor(complex, entry, named));
    EXPECT_FALSE(named);
    EXPECT_EQ(complex, Oid(m_fixture.state));
    const AdminUnitRefList* cached = GDFLookupCaches::Instance().m_commonAncestors.Find(Oid(m_fixture.named));
    ASSERT_NE(cached, nullptr);
    // The ancestor is stored as a list of references, here with the state's oid as the complex id
    // of the first.
    EXPECT_EQ((*cached)[0]->m_complex, Oid(m_fixture.state));

    proxy.MoveTo(m_fixture.namedGbImn);
    // The first call left named false, so true must come from this call.
    EXPECT_TRUE(proxy.FindCommonAncestor(complex, entry, named));
    EXPECT_TRUE(named);
    EXPECT_EQ(entry.m_value, 44);
    EXPECT_EQ(GDFLookupCaches::Instance().m_commonAncestors.Find(Oid(m_fixture.namedGbImn)), nullptr);
}

TEST_F(AdminFDNT, PathsOfARoadElement)
{
    // An empty line: the areas and candidate lists of each row are what tell the cases apart.
    const DbLineFeature road;
    // One row is one call of the append method for its kind. The candidate lists are the units on
    // offer to the area, and entry i of a flag list tells whether candidate i must be marked as
    // used. An empty flag list checks nothing.
    struct Case {
        const char* name;
        dbReference<DbAreaFeature> area;
        int kind; // 0 named area, 1 built-up area, 2 order-8 area
        AdminUnitRefList postal, builtUps, order8;
        std::vector<std::string> paths;
        std::vector<bool> builtUpFlags, order8Flags;
        std::string logged;
        size_t reports;
    };
    const auto& f = m_fixture;
    // The oid is known only after the fixture is built, so the expected warning is put together at
    // run time.
    const std::string namedOid = std::to_string(Oid(f.named));
    // In the first row the named area gets one path per built-up area: A brings order8A1 and
    // postal1, B brings order8B and no postal district, although postal3 is on offer. All built-up
    // and order-8 candidates are therefore marked. In the second row there is no built-up
    // candidate, so the path joins the named area directly to order8A2; order8B stays unmarked,
    // postal1 is not used, and a warning is logged.
    const Case cases[] = {
        { "named area through its built-up areas", f.named, 0, Refs({ f.postal1, f.postal3 }),
            Refs({ f.builtUpA, f.builtUpB }), Refs({ f.order8A1, f.order8B }),
            { Units({ f.postal1, f.order8A1, f.builtUpA, f.named }), Units({ {}, f.order8B, f.builtUpB, f.named }) },
            { true, true }, { true, true }, "", 0 },
        { "named area as built-up", f.named, 0, Refs({ f.postal1 }), Refs({}), Refs({ f.order8A2, f.order8B }),
            { Units({ {}, f.order8A2, {}, f.named }) }, {}, { true, false },
            "WARNING: Generating Named Area as BuiltUp ( AreaFeature Oid: " + namedOid + ").", 0 },
        { "named area without its units", f.named, 0, Refs({}), Refs({}), Refs({ f.order8B }), {}, {}, { false },
            "Not exactly one builtup for Named area : ToPoint(0)", 0 },
        { "built-up area", f.builtUpA, 1, Refs({ f.postal1, f.postal2 }), Refs({}), Refs({ f.order8B, f.order8A1 }),
            { Units({ f.postal1, f.order8A1, f.builtUpA, {} }) }, {}, { false, true }, "", 0 },
        { "built-up area outside the candidates", f.builtUpB, 1, Refs({}), Refs({}), Refs({ f.order8A1 }), {}, {},
            { false }, "", 1 },
        { "order-8 area with postal districts", f.order8A1, 2, Refs({ f.postal1, f.postal2, f.postal3 }), Refs({}),
            Refs({}), { Units({ f.postal1, f.order8A1, {}, {} }), Units({ f.postal2, f.order8A1, {}, {} }) }, {}, {},
            "Assigning more than One Postal District to an Order8 for a RoadElement. ( 2 Postal Districts )", 0 },
        { "order-8 area takes every candidate", f.order8B, 2, Refs({ f.postal1, f.postal2, f.postal3 }), Refs({}),
            Refs({}),
            { Units({ f.postal1, f.order8B, {}, {} }), Units({ f.postal2, f.order8B, {}, {} }),
                Units({ f.postal3, f.order8B, {}, {} }) },
            {}, {}, "Assigning more than One Postal District to an Order8 for a RoadElement. ( 3 Postal Districts )",
            0 },
        { "order-8 area alone", f.order8B, 2, Refs({}), Refs({}), Refs({}), { Units({ {}, f.order8B, {}, {} }) }, {},
            {}, "", 0 },
    };
    for (const Case& c : cases) {
        // Several rows ask about the same area with other candidates, so a row must not be
        // answered from what an earlier one left in the caches.
        GDFLookupCaches::Instance().ClearAll();
        AreaFeatureProxyFDNT proxy;
        proxy.MoveTo(c.area);
        WkArrayExtL<bool> builtUpFlags;
        // The flag arrays run parallel to the candidate lists and must have their size before the
        // call.
        builtUpFlags.SetSize(c.builtUps.GetSize());
        WkArrayExtL<bool> order8Flags;
        order8Flags.SetSize(c.order8.GetSize());
        SmallestUnitPathList paths;
        LogLines log;
        AssertionRecorder assertions;
        // Built-up areas take no built-up candidates, and order-8 areas take postal districts
        // only; the rows leave the lists that are not passed empty.
        if (c.kind == 0)
            proxy.AppendNamedAreaPaths(c.postal, c.builtUps, builtUpFlags, c.order8, order8Flags, road, paths);
        else if (c.kind == 1)
            proxy.AppendBuiltUpPaths(c.postal, c.order8, order8Flags, road, paths);
        else
            proxy.AppendOrder8Paths(c.postal, road, paths);
        EXPECT_EQ(Describe(paths), c.paths) << c.name;
        for (size_t i = 0; i < c.builtUpFlags.size(); i++)
            EXPECT_EQ(builtUpFlags[static_cast<int32_t>(i)], c.builtUpFlags[i]) << c.name;
        for (size_t i = 0; i < c.order8Flags.size(); i++)
            EXPECT_EQ(order8Flags[static_cast<int32_t>(i)], c.order8Flags[i]) << c.name;
        // A row without a text leaves the log unchecked; it does not claim that nothing was
        // logged.
        if (!c.logged.empty()) {
            EXPECT_EQ(log.Count(c.logged), 1) << c.name;
        }
        EXPECT_EQ(assertions.Count(), c.reports) << c.name;
    }
}

// One proxy moved from area to area, as the line proxy's is: each ask gives the paths of the area it
// stands on, with the postal districts of that ask.
TEST_F(AdminFDNT, Order8PathsOfOneProxyMovedFromAreaToArea)
{
    const DbLineFeature road;
    const auto& f = m_fixture;
    struct Ask {
        dbReference<DbAreaFeature> area;
        AdminUnitRefList postal;
        std::vector<std::string> paths;
    };
    // Asks repeat an area, change it and come back to it. Ask 3 gives order8B the district
    // postal2, and ask 4 must again give a path without one, so a path kept from the ask before
    // may not be handed out unchanged.
    const Ask asks[] = {
        { f.order8A1, Refs({}), { Units({ {}, f.order8A1, {}, {} }) } },
        { f.order8A1, Refs({}), { Units({ {}, f.order8A1, {}, {} }) } },
        { f.order8B, Refs({}), { Units({ {}, f.order8B, {}, {} }) } },
        { f.order8B, Refs({ f.postal2 }), { Units({ f.postal2, f.order8B, {}, {} }) } },
        { f.order8B, Refs({}), { Units({ {}, f.order8B, {}, {} }) } },
        { f.order8A1, Refs({ f.postal1 }), { Units({ f.postal1, f.order8A1, {}, {} }) } },
        { f.order8A1, Refs({}), { Units({ {}, f.order8A1, {}, {} }) } },
    };
    // Done once and not inside the loop, so that whatever one ask leaves in the caches is there
    // for the next.
    GDFLookupCaches::Instance().ClearAll();
    AreaFeatureProxyFDNT proxy;
    size_t index = 0;
    for (const Ask& ask : asks) {
        proxy.MoveTo(ask.area);
        SmallestUnitPathList paths;
        proxy.AppendOrder8Paths(ask.postal, road, paths);
        EXPECT_EQ(Describe(paths), ask.paths) << "ask " << index;
        index++;
    }
}

// Marking a reference that is missing from the candidate list must leave the flags alone and
// report the failure.
TEST_F(AdminFDNT, MarkingAReferenceThatIsNoCandidate)
{
    WkArrayExtL<bool> flags;
    flags.SetSize(1);
    AssertionRecorder assertions;
    AreaFeatureProxyFDNT::MarkRef(Ref(m_fixture.postal1), Refs({ m_fixture.postal2 }), flags);
    EXPECT_FALSE(flags[0]);
    // Compared with a fixed line number, so moving the reporting statement within its source means
    // changing this value too.
    EXPECT_EQ(assertions.LastLine(), 588);
}

TEST_F(AdminFDNT, HierarchyOfAPath)
{
    // The expected codes are the four of order8A1, then one for the built-up area and one for the
    // named area, six levels with the named area at index 5. The postal district adds no level.
    const SmallestUnitPathFDNT path(
        Ref(m_fixture.postal1), Ref(m_fixture.order8A1), Ref(m_fixture.builtUpA), Ref(m_fixture.named));
    OfficialCodeHierarchyFI hierarchy;
    path.GetOfficialCodeHierarchy(hierarchy);
    EXPECT_EQ(Utf8(hierarchy.ToString()), "276;9;91;9162000;1001;-2147483525");
    EXPECT_EQ(hierarchy.GetAreaOid(5), Oid(m_fixture.named));

    const SmallestUnitPathFDNT order8Only({}, Ref(m_fixture.order8B), {}, {});
    // Uses the object that still holds six levels; four codes afterwards show that the call
    // replaces the content and does not append to it.
    order8Only.GetOfficialCodeHierarchy(hierarchy);
    EXPECT_EQ(Utf8(hierarchy.ToString()), "276;9;92;9184000");
}

TEST(AreaFeatureProxyFDNT, OwnAttributes)
{
    // One definition is altered between the calls, so each area gets what it holds at that moment:
    // the third area differs from the second in its class, 7111, and keeps the ">-" field.
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfAreaDef def;
    def.featureClassCode = 7110;
    def.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
    def.attributes = { gdf.Attr({ Field(u"#Z", 0, u"GC"), Field(u">T", 4), Field(u">+", 5), Field(u"#Y", 0, u"PA") }) };
    const dbReference<DbAreaFeature> marked = gdf.Builder().AddArea(def);
    def.attributes = { gdf.Attr({ Field(u">-", 6) }) };
    const dbReference<DbAreaFeature> unmarked = gdf.Builder().AddArea(def);
    def.featureClassCode = 7111;
    const dbReference<DbAreaFeature> otherClass = gdf.Builder().AddArea(def);
    // Both areas are parts of the same 9062 feature with MD 12, yet only the one of class 7110
    // must count as marked, so the area's own class matters too.
    gdf.Builder().AddComplexFeature(
        9062, { GdfPart::Of(marked), GdfPart::Of(otherClass) }, { gdf.Attr({ Field(u"MD", 12) }) });
    gdf.Builder().AddComplexFeature(9062, { GdfPart::Of(unmarked) }, { gdf.Attr({ Field(u"MD", 5) }) });
    gdf.Builder().AddComplexFeature(9063, { GdfPart::Of(unmarked) }, { gdf.Attr({ Field(u"MD", 11) }) });
    gdf.Open();

    AreaFeatureProxyFDNT proxy;
    proxy.MoveTo(marked);
    ZtString text;
    EXPECT_TRUE(proxy.GetTextZ(text));
    EXPECT_EQ(Utf8(text), "GC");
    EXPECT_EQ(proxy.GetValueT().m_value, 4);
    EXPECT_TRUE(proxy.GetValuePlus().m_present);
    EXPECT_FALSE(proxy.GetValueMinus().m_present);
    EXPECT_TRUE(proxy.HasMarkedComplex9062());

    proxy.MoveTo(unmarked);
    // The text still holds "GC" from the area before, so the failing call must empty it.
    EXPECT_FALSE(proxy.GetTextZ(text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(proxy.GetValueMinus().m_value, 6);
    EXPECT_FALSE(proxy.GetValueT().m_present);
    EXPECT_FALSE(proxy.HasMarkedComplex9062()) << "MD 11 belongs to a complex feature of another class";

    proxy.MoveTo(otherClass);
    EXPECT_FALSE(proxy.HasMarkedComplex9062());
}

TEST(AreaNameProxyFDNT, UnitNameAndIntersectionFlag)
{
    GdfFile gdf(GdfSupplierFamily::Navteq);
    // The first row has two "+U" fields and expects the second. The others vary one condition
    // each: IT 1 on class 4145 sets the flag, IT 2 does not even with a "4F" field, and IT 1 on
    // class 4146 does not either.
    struct Case {
        int32_t featureClass;
        std::vector<GdfAttributeField> fields;
        const char* unit;
        bool flagged;
    } cases[] = { { 1111, { Field(u"+U", 0, u"KPH"), Field(u"+U", 0, u"MPH") }, "MPH", false },
        { 4145, { Field(u"IT", 1) }, "", true }, { 4145, { Field(u"IT", 2), Field(u"4F", 1) }, "", false },
        { 4146, { Field(u"IT", 1) }, "", false } };
    std::vector<dbReference<DbComplexFeature>> features;
    // Added in the order of the rows, so features[i] belongs to cases[i].
    for (const Case& c : cases)
        features.push_back(gdf.Builder().AddComplexFeature(c.featureClass, {}, { gdf.Attr(c.fields) }));
    gdf.Open();

    AreaNameProxyFDNT proxy;
    for (size_t i = 0; i < features.size(); i++) {
        proxy.MoveTo(features[i]);
        // A new name for each feature, so that no unit remains from the one before.
        GDFName unit;
        // The expected return value follows from the text: true where the row names a unit, false
        // where its text is empty.
        EXPECT_EQ(proxy.GetUnitOfMeasurement(unit), *cases[i].unit != 0) << i;
        EXPECT_EQ(Utf8(unit.GetText()), cases[i].unit);
        EXPECT_EQ(proxy.IsFlaggedClass4145(), cases[i].flagged) << i;
    }
}

} // namespace admin_hierarchy_fdnt_test
