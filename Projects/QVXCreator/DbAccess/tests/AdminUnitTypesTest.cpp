// The values in which the proxies hand administrative relations to the stages: unit references,
// official code hierarchies, smallest-unit paths, and the lookup caches.
#include "DbAccessTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/SmallestUnitPathFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AdminUnitRefFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/SmallestUnitPathFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/GDFLookupCaches.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LruCache.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OfficialCodeHierarchyFI.h"

namespace admin_unit_types_test {

namespace {

WkSmartPtr<AdminUnitRef> Area(int32_t oid)
{
    return WkSmartPtr<AdminUnitRef>(new AdminUnitRef(AdminUnitRef::kArea, oid));
}

WkSmartPtr<AdminUnitRef> Complex(int32_t oid)
{
    return WkSmartPtr<AdminUnitRef>(new AdminUnitRef(AdminUnitRef::kComplex, oid));
}

GDFName Code(const char* text)
{
    return GDFName(ZtString(text));
}

} // namespace

TEST(OfficialCodeHierarchy, LevelsCodesAndEquality)
{
    OfficialCodeHierarchyFI hierarchy;
    hierarchy.InsertAreaLevel(30, Code("162"));
    hierarchy.InsertComplexLevel(20, Code("09"));
    hierarchy.InsertComplexLevel(10, Code("DE"));
    hierarchy.AppendValueLevel(7, Code("x"));
    hierarchy.InsertNamedLevel(GDFNameEntry(Code("Great Britain"), 44), Code("9999"));
    EXPECT_EQ(Utf8(hierarchy.ToString()), "9999;DE;09;162;x");
    ASSERT_EQ(hierarchy.GetLevelCount(), 5);
    EXPECT_TRUE(hierarchy.IsNamedLevel(0));
    EXPECT_TRUE(hierarchy.HasComplex(1));
    EXPECT_EQ(hierarchy.GetComplexOid(2), 20);
    EXPECT_TRUE(hierarchy.HasArea(3));
    EXPECT_EQ(hierarchy.GetAreaOid(3), 30);
    EXPECT_EQ(hierarchy.GetValue(4), 7);
    GDFNameEntry entry;
    hierarchy.GetNamedEntry(0, entry);
    EXPECT_EQ(entry.m_value, 44);
    EXPECT_EQ(Utf8(entry.m_name.GetText()), "Great Britain");

    // Equal code texts make equal hierarchies, whatever the ids.
    OfficialCodeHierarchyFI other;
    other.AppendNamedLevel(GDFNameEntry(), Code("9999"));
    other.AppendAreaLevel(1, Code("DE"));
    other.AppendAreaLevel(2, Code("09"));
    other.AppendAreaLevel(3, Code("162"));
    other.AppendComplexLevel(4, Code("x"));
    EXPECT_TRUE(other == hierarchy);
    other.AppendValueLevel(0, Code("y"));
    EXPECT_FALSE(other == hierarchy);

    OfficialCodeHierarchyFI copy(hierarchy);
    EXPECT_EQ(Utf8(copy.ToString()), "9999;DE;09;162;x");
    copy.RemoveAll();
    EXPECT_EQ(copy.GetLevelCount(), 0);
    EXPECT_EQ(hierarchy.GetLevelCount(), 5);
}

TEST(OfficialCodeHierarchy, WrongQuestionsAreReported)
{
    OfficialCodeHierarchyFI hierarchy;
    AssertionRecorder assertions;
    hierarchy.InsertAreaLevel(0, Code("zero"));
    EXPECT_EQ(assertions.Count(), 1u);
    hierarchy.InsertComplexLevel(5, Code("top"));
    assertions.Clear();
    EXPECT_EQ(hierarchy.GetAreaOid(0), 0);
    GDFNameEntry entry;
    hierarchy.GetNamedEntry(0, entry);
    EXPECT_EQ(assertions.Count(), 2u);
    assertions.Clear();
    // Outside the hierarchy: reported, nothing read.
    EXPECT_EQ(hierarchy.GetComplexOid(7), 0);
    EXPECT_FALSE(hierarchy.HasArea(-1));
    EXPECT_EQ(Utf8(hierarchy.GetCode(2).GetText()), "");
    EXPECT_EQ(assertions.Count(), 3u);
}

TEST(SmallestUnitPath, KindOfPathAndSmallestUnit)
{
    struct Case {
        WkSmartPtr<AdminUnitRef> order8, builtUp, named;
        bool isNamed, isBuiltUp, isOrder8;
        int32_t smallest;
        size_t reports;
    };
    const WkSmartPtr<AdminUnitRef> none;
    const Case cases[] = {
        { Area(1), none, none, false, false, true, 1, 0 },
        { Complex(2), Area(3), none, false, true, false, 3, 0 },
        { Area(1), Area(3), Area(4), true, false, false, 4, 0 },
        // A named area member holding only a complex id does not make a named area path.
        { Area(1), none, Complex(4), false, false, true, 1, 0 },
        { none, none, none, false, false, true, 0, 2 },
        { none, none, Area(4), true, false, false, 4, 1 },
    };
    for (const Case& c : cases) {
        const SmallestUnitPathFDTA path(c.order8, c.builtUp, c.named);
        AssertionRecorder assertions;
        EXPECT_EQ(path.IsNamedAreaPath(), c.isNamed);
        EXPECT_EQ(path.IsBuiltUpPath(), c.isBuiltUp);
        EXPECT_EQ(path.IsOrder8Path(), c.isOrder8);
        const WkSmartPtr<AdminUnitRef> smallest = path.GetSmallestUnit();
        EXPECT_EQ(smallest.IsNull() ? 0 : smallest->GetOid(), c.smallest);
        EXPECT_EQ(assertions.Count(), c.reports) << c.smallest;
    }
}

TEST(SmallestUnitPath, Equality)
{
    const WkSmartPtr<AdminUnitRef> shared = Area(1);
    const SmallestUnitPathFDNT a(Area(9), shared, Area(2), {});
    const SmallestUnitPathFDNT b(Area(9), Area(1), Area(2), {});
    const SmallestUnitPathFDNT c(Area(9), shared, Complex(2), {});
    const SmallestUnitPathFDNT d(Area(9), shared, Area(2), Area(3));
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(c)) << "kind differs";
    EXPECT_FALSE(a.Equals(d)) << "a member on one side only";

    SmallestUnitPathFDTA withLocality(shared, {}, {});
    withLocality.m_locality = WkSmartPtr<AdminUnitRefFDTA>(AdminUnitRefFDTA::NewLocality(77));
    SmallestUnitPathFDTA sameLocality(Area(1), {}, {});
    sameLocality.m_locality = WkSmartPtr<AdminUnitRefFDTA>(AdminUnitRefFDTA::NewLocality(77));
    SmallestUnitPathFDTA otherLocality(Area(1), {}, {});
    otherLocality.m_locality = WkSmartPtr<AdminUnitRefFDTA>(AdminUnitRefFDTA::NewLocality(78));
    const SmallestUnitPathFDTA noLocality(Area(1), {}, {});
    EXPECT_TRUE(withLocality.Equals(sameLocality));
    EXPECT_FALSE(withLocality.Equals(otherLocality));
    EXPECT_FALSE(withLocality.Equals(noLocality));
    EXPECT_FALSE(noLocality.Equals(withLocality));
    EXPECT_TRUE(noLocality.Equals(SmallestUnitPathFDTA(Area(1), {}, {})));

    AssertionRecorder assertions;
    EXPECT_FALSE(noLocality.EqualsExactly(noLocality));
    EXPECT_FALSE(a.EqualsExactly(b));
    EXPECT_EQ(assertions.Count(), 2u);
}

TEST(LruCache, DropsTheLeastRecentlyUsedBeyondItsCapacity)
{
    LruCache<int32_t> cache(2);
    cache.Insert(1, 10);
    cache.Insert(2, 20);
    cache.Insert(3, 30);
    EXPECT_EQ(cache.GetCount(), 3u) << "capacity + 1 entries";
    int32_t value = 0;
    EXPECT_TRUE(cache.Lookup(1, value)) << "1 becomes the most recent";
    EXPECT_EQ(value, 10);
    cache.Insert(4, 40);
    EXPECT_EQ(cache.Find(2), nullptr);
    EXPECT_EQ(cache.GetCount(), 3u);
    cache.Insert(1, 99);
    EXPECT_EQ(*cache.Find(1), 10) << "a present key stays as it was";
    cache.Insert(5, 50);
    EXPECT_EQ(cache.Find(3), nullptr);
    EXPECT_NE(cache.Find(4), nullptr);
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0u);
}

TEST(GDFLookupCaches, EmptiedWhenTheGdfDatabaseIsOpenedAgain)
{
    GdfFile gdf;
    gdf.Open();
    GDFLookupCaches& caches = GDFLookupCaches::Instance();
    EXPECT_EQ(caches.m_hierarchies.GetCapacity(), 100000u);
    EXPECT_EQ(caches.m_commonAncestors.GetCapacity(), 1000u);
    caches.m_hierarchies.Insert(5, OfficialCodeHierarchyFI());
    caches.m_order8Areas.Insert(5, AdminUnitRefList());
    EXPECT_EQ(GDFLookupCaches::Instance().m_hierarchies.GetCount(), 1u);

    // Another file (or the same one opened again) may give the oid 5 to another feature.
    ProDatabase::GetGDFDatabase().close();
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = gdf.Path();
    parameters.accessType = dbDatabase::dbReadOnly;
    ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(parameters));
    EXPECT_EQ(GDFLookupCaches::Instance().m_hierarchies.GetCount(), 0u);
    EXPECT_EQ(GDFLookupCaches::Instance().m_order8Areas.GetCount(), 0u);

    GDFLookupCaches::Instance().m_postalDistricts.Insert(1, AdminUnitRefList());
    GDFLookupCaches::Instance().ClearAll();
    EXPECT_EQ(GDFLookupCaches::Instance().m_postalDistricts.GetCount(), 0u);
}

} // namespace admin_unit_types_test
