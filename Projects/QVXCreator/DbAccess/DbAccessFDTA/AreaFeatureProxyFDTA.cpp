/*
 * Reads the attributes of an area and uses its relationships to find the administrative units
 * around it. FindRelatedFeatures is the search under everything else: the hierarchy walk uses it
 * to climb to the top, and the path methods use it to find the order-8, order-9 and class-9200
 * areas of a smallest-unit path. The path methods work on the record the cursor stands on, so the
 * proxy must be moved to an area first; they add to the marks and paths that the caller owns.
 * Class information, longer result lists and finished hierarchies are shared between proxies
 * through GDFLookupCaches.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AdminUnitRefFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeResolverFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/SmallestUnitPathFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/GDFLookupCaches.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/HierarchyWalk.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OfficialCodeHierarchyFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string_view>

namespace {

const char* const kAreaFeatureProxyFDTASource = "AreaFeatureProxyFDTA";

// Related features are cached when they are used in more relationships than this.
constexpr size_t kClassCacheThreshold = 50;
// Lists of related areas are cached when they are longer than this.
constexpr int32_t kListCacheThreshold = 5;

// The integer value of the last field entry with the code among the segmented attributes, or
// fallback when there is none.
int32_t LastValueOf(
    const dbArray<dbReference<DbSegmentedAttribute>>& attributes, std::u16string_view code, int32_t fallback)
{
    const dbArray<dbReference<DbSegmentedAttribute>> references = attributes;
    dbCursor<DbSegmentedAttribute> cursor(dbCursorViewOnly);
    int32_t value = fallback;
    for (const dbReference<DbSegmentedAttribute>& reference : references) {
        for (const DbFieldEntry& entry : cursor.at(reference)->m_fieldList) {
            // The loop does not stop at a match, so the last entry wins: values 8 and then 9 give
            // 9. The null test has to come first because a string view cannot be compared with a
            // null pointer.
            if (entry.m_type != nullptr && code == entry.m_type)
                value = entry.m_valueInt;
        }
    }
    return value;
}

// The class information of an area or complex feature read from its record; count gives the
// number of relationships the feature takes part in.
template<class R> AdminClassInfo ReadClassInfo(oid_t oid, size_t& count)
{
    dbCursor<R> cursor(dbCursorViewOnly);
    const R* record = cursor.at(dbReference<R>(oid));
    AdminClassInfo info;
    info.m_featureClassCode = record->m_featureClassCode;
    // The list is ordered by relationship code: the last code below 9205 tells whether 9204 is there.
    const dbArray<DbRelationshipUsage>& usedIn = record->m_usedInRelationship;
    count = usedIn.size();
    // Scanning from the end skips the codes above 9204. With 1007, 9204, 9503 the scan passes 9503
    // and stops at 9204, giving true; with 1007, 9203 it stops at 9203 and gives false. This holds
    // only while the list is sorted.
    for (size_t i = usedIn.size(); i > 0; i--) {
        if (usedIn[i - 1].m_relationshipCode < 9205) {
            info.m_in9204 = usedIn[i - 1].m_relationshipCode == 9204;
            break;
        }
    }
    // 255 stands for a missing level, so such a feature passes a level filter only when that
    // filter is -1.
    info.m_level9X = static_cast<uint8_t>(LastValueOf(record->m_segAttributeList, u"9X", 255));
    return info;
}

template<class R> AdminClassInfo ClassInfoOf(LruCache<AdminClassInfo>& cache, oid_t oid, int32_t featureClass)
{
    AdminClassInfo info;
    if (cache.Lookup(static_cast<int32_t>(oid), info))
        return info;
    size_t count = 0;
    info = ReadClassInfo<R>(oid, count);
    // Only features of the wanted class that take part in 51 or more relationships are stored. The
    // entry holds the class code itself, so it also serves later searches that filter by another
    // class.
    if ((featureClass == -1 || featureClass == info.m_featureClassCode) && count > kClassCacheThreshold)
        cache.Insert(static_cast<int32_t>(oid), info);
    return info;
}

SmallestUnitPathFI* NewPath(const WkSmartPtr<AdminUnitRef>& order8, const WkSmartPtr<AdminUnitRef>& middle,
    const WkSmartPtr<AdminUnitRef>& lowest)
{
    return new SmallestUnitPathFDTA(order8, middle, lowest);
}

} // namespace

AreaFeatureProxyFDTA::AreaFeatureProxyFDTA() = default;

AreaFeatureProxyFDTA::~AreaFeatureProxyFDTA() = default;

void AreaFeatureProxyFDTA::Reset()
{
    FeatureProxyFDTA<DbAreaFeature>::Reset();
    m_placeComposites.RemoveAll();
    m_level9X = 255;
    m_valuePK.Clear();
}

// Both name lists are merged here and not in HandleAttribute, because the merge needs the lists to
// be complete.
void AreaFeatureProxyFDTA::OnLoaded()
{
    MergeTransliteratedNames(m_officialNames);
    MergeTransliteratedNames(m_alternateNames);
}

uint8_t AreaFeatureProxyFDTA::GetLevel9X()
{
    Load();
    return m_level9X;
}

void AreaFeatureProxyFDTA::HandleAttribute(const DbFieldEntry* entry)
{
    // An open composite gets the first chance at every entry. Only what it does not take reaches
    // the switch, so this test must stay ahead of it.
    if (OfferToCurrentComposite(*entry))
        return;
    GDFAttributeType type;
    AttributeResolverFDTA::GetInstance().GetAttribute(DbTextToZt(entry->m_type), type);
    switch (type.m_id) {
    case kAttributeAN:
        AddAlternateName(entry);
        break;
    case kAttributeON:
        AddOfficialName(entry);
        break;
    case kAttribute5M: {
        // No composite is open here: one that refuses an entry is finished.
        m_placeComposites.SetSize(m_placeComposites.GetSize() + 1);
        // The composite is started directly in its array element, which is why the array grows
        // first. When the start fails, the report is made and the new element stays in the array.
        if (!StartComposite(&m_placeComposites[m_placeComposites.GetSize() - 1], *entry))
            AssertionFailed(kAreaFeatureProxyFDTASource, 172);
        break;
    }
    case kAttribute9X:
        m_level9X = static_cast<uint8_t>(entry->m_valueInt);
        break;
    default:
        // "PK" is stored twice: as a typed value for GetValuePK and, like every entry without a
        // case of its own, in the list of other attributes.
        if (entry->m_type != nullptr && std::u16string_view(entry->m_type) == u"PK")
            m_valuePK.Set(entry->m_valueInt);
        m_otherAttributes.Add(MakeAttributeValue(*entry, type));
        break;
    }
}

OptionalInt AreaFeatureProxyFDTA::GetValuePK()
{
    Load();
    return m_valuePK;
}

// Results are added to out, which is not cleared here. The search does not use the proxy's own
// cursor, so it works for any feature whose usage list is passed in.
void AreaFeatureProxyFDTA::FindRelatedFeatures(oid_t askingOid, const dbArray<DbRelationshipUsage>& usedIn,
    int32_t relationshipCode, AdminUnitRefList& out, int32_t level, int32_t partIndex, int32_t featureClass)
{
    GDFLookupCaches& caches = GDFLookupCaches::Instance();
    const dbArray<DbRelationshipUsage> usages = usedIn;
    dbCursor<DbRelationship> relationships(dbCursorViewOnly);
    for (const DbRelationshipUsage& usage : usages) {
        if (usage.m_relationshipCode != relationshipCode)
            continue;
        if (usage.m_relationship.isNull()) {
            WK_ASSERTION_FAILED();
            continue;
        }
        const DbRelationship* relationship = relationships.at(usage.m_relationship);
        // The side belongs to the relationship, so every reference made from its parts carries the
        // same value, 0 when there is no "8D".
        const int32_t side = LastValueOf(relationship->m_segAttributeList, u"8D", 0);
        const dbArray<DbFeaturePart> parts = relationship->m_partList;
        for (size_t j = 0; j < parts.size(); j++) {
            const DbFeaturePart& part = parts[j];
            AdminUnitRef::Kind kind;
            oid_t oid;
            if (part.m_featureCategory == 3) {
                kind = AdminUnitRef::kArea;
                oid = part.m_area.getOid();
            } else if (part.m_featureCategory == 4) {
                kind = AdminUnitRef::kComplex;
                oid = part.m_complex.getOid();
            } else {
                // Parts of other categories are skipped but still count for the index. With the
                // parts point, area, area, a partIndex of 1 accepts the first area.
                continue;
            }
            if (oid == askingOid)
                continue;
            if (oid == 0) {
                WK_ASSERTION_FAILED();
                continue;
            }
            const AdminClassInfo info = kind == AdminUnitRef::kArea
                ? ClassInfoOf<DbAreaFeature>(caches.m_areaClasses, oid, featureClass)
                : ClassInfoOf<DbComplexFeature>(caches.m_complexClasses, oid, featureClass);
            // A filter of -1 accepts everything, but the 9204 exclusion applies whatever the
            // filters are.
            const bool accepted = (featureClass == -1 || featureClass == info.m_featureClassCode)
                && (partIndex == -1 || static_cast<size_t>(partIndex) == j) && (level == -1 || level == info.m_level9X)
                && !info.m_in9204;
            if (!accepted)
                continue;
            AdminUnitRefFDTA* ref = new AdminUnitRefFDTA(kind, static_cast<int32_t>(oid));
            ref->m_side = side;
            out.Add(WkSmartPtr<AdminUnitRef>(ref));
        }
    }
}

// Callers should pass an empty hierarchy: on a cache miss nothing is cleared here, the levels are
// added to what is there, and the whole is then cached under this area's oid.
void AreaFeatureProxyFDTA::GetOfficialCodeHierarchy(OfficialCodeHierarchyFI& hierarchy)
{
    GDFLookupCaches& caches = GDFLookupCaches::Instance();
    const int32_t ownOid = static_cast<int32_t>(m_cursor.currentOid());
    if (caches.m_hierarchies.Lookup(ownOid, hierarchy))
        return;

    // The climb uses proxies of its own, so this proxy stays on its area.
    AreaFeatureProxyFDTA area;
    area.MoveTo(m_cursor.currentId());
    ComplexFeatureProxyFDTA complex;
    VisitedFeatures visited;
    bool inComplexStage = false;
    int32_t topClass = 0;
    while (true) {
        if (!inComplexStage) {
            const oid_t oid = area.m_cursor.currentOid();
            // Coming back to a feature already passed ends the climb, which keeps circular
            // relationships from looping forever. Areas and complex features are recorded under
            // separate kinds.
            if (!visited.Visit(VisitedFeatures::kArea, oid))
                break;
            const int32_t featureClass = area.m_cursor->m_featureClassCode;
            if (featureClass == 1119) {
                GDFName code;
                area.GetOfficialCode(false, code, false);
                if (!code.IsValid())
                    AssertionFailed(kAreaFeatureProxyFDTASource, 78);
                hierarchy.InsertAreaLevel(static_cast<int32_t>(oid), code);
                const dbArray<DbComplexFeatureUsage>& parents = area.m_cursor->m_usedInComplexFeature;
                // Exactly one parent is expected. With two, the report is made and the first is
                // followed; with none, the walk ends after this level.
                if (parents.size() != 1)
                    AssertionFailed(kAreaFeatureProxyFDTASource, 81);
                if (parents.empty() || parents[0].m_complexFeature.isNull())
                    break;
                complex.MoveTo(parents[0].m_complexFeature);
                inComplexStage = true;
            } else if (featureClass == 9200) {
                GDFName code;
                area.GetOfficialCode(false, code, false);
                if (!code.IsValid())
                    AssertionFailed(kAreaFeatureProxyFDTASource, 89);
                hierarchy.InsertAreaLevel(static_cast<int32_t>(oid), code);
                AdminUnitRefList above;
                // The unit above is looked for at index 1 of the 2400 relationships, with any
                // class and level. If several are found, the first is followed.
                FindRelatedFeatures(oid, area.m_cursor->m_usedInRelationship, 2400, above, -1, 1, -1);
                if (above.GetSize() == 0) {
                    AssertionFailed(kAreaFeatureProxyFDTASource, 95);
                    break;
                }
                const AdminUnitRef* next = above[0].Get();
                if (next->m_kind == AdminUnitRef::kArea) {
                    area.MoveTo(dbReference<DbAreaFeature>(next->m_area));
                } else {
                    complex.MoveTo(dbReference<DbComplexFeature>(next->m_complex));
                    inComplexStage = true;
                }
            } else {
                // Any other class stops the walk. Starting from an area of class 3110, for
                // example, no level is added, topClass stays 0, and the check at the end reports
                // as well.
                AssertionFailed(kAreaFeatureProxyFDTASource, 114);
                break;
            }
        } else {
            const oid_t oid = complex.m_cursor.currentOid();
            if (!visited.Visit(VisitedFeatures::kComplex, oid))
                break;
            GDFName code;
            complex.GetOfficialCode(false, code, false);
            if (!code.IsValid())
                AssertionFailed(kAreaFeatureProxyFDTASource, 123);
            hierarchy.InsertComplexLevel(static_cast<int32_t>(oid), code);
            // Overwritten at each step, so after the loop it holds the class of the highest
            // complex feature reached.
            topClass = complex.m_cursor->m_featureClassCode;
            const dbArray<DbComplexFeatureUsage>& parents = complex.m_cursor->m_usedInComplexFeature;
            if (parents.empty())
                break;
            if (parents[0].m_complexFeature.isNull()) {
                WK_ASSERTION_FAILED();
                break;
            }
            complex.MoveTo(parents[0].m_complexFeature);
        }
    }
    // A walk that ended early is stored too, so a later cache hit returns the same levels without
    // repeating the reports.
    caches.m_hierarchies.Insert(ownOid, hierarchy);
    if (topClass != 1111)
        AssertionFailed(kAreaFeatureProxyFDTASource, 142);
}

WkSmartPtr<AdminUnitRef> AreaFeatureProxyFDTA::OwnRef(int32_t kind)
{
    // The reference is created as an area so that the oid is stored as an area id, and only then
    // gets the kind that tells its role: 3 for the area reached through 9503, 4 for 1007 and 9203,
    // 5 for a class-9200 area in the climb.
    AdminUnitRefFDTA* ref = new AdminUnitRefFDTA(AdminUnitRef::kArea, static_cast<int32_t>(m_cursor.currentOid()));
    ref->m_kind = kind;
    return WkSmartPtr<AdminUnitRef>(ref);
}

void AreaFeatureProxyFDTA::Mark(AdminUnitMarks& marks, const WkSmartPtr<AdminUnitRef>& ref)
{
    // Marks are only ever set, so they add up over all calls that share the map; an empty
    // reference is ignored.
    if (const AdminUnitRef* unit = ref.Get())
        marks[unit->GetOid()] = true;
}

void AreaFeatureProxyFDTA::RelatedOrder8(int32_t relationshipCode, AdminUnitRefList& out)
{
    LruCache<AdminUnitRefList>& cache = GDFLookupCaches::Instance().m_order8Areas;
    const int32_t oid = static_cast<int32_t>(m_cursor.currentOid());
    if (cache.Lookup(oid, out))
        return;
    FindRelatedFeatures(oid, m_cursor->m_usedInRelationship, relationshipCode, out, -1, -1, 1119);
    if (out.GetSize() > kListCacheThreshold)
        cache.Insert(oid, out);
}

void AreaFeatureProxyFDTA::AppendOwnPath(SmallestUnitPathList& paths)
{
    paths.Add(WkSmartPtr<SmallestUnitPathFI>(NewPath(OwnRef(AdminUnitRef::kArea), {}, {})));
}

void AreaFeatureProxyFDTA::AppendPathsVia9503(const AdminUnitRefList& candidates, AdminUnitMarks& marks,
    SmallestUnitPathList& paths, const WkSmartPtr<AdminUnitRef>& lowest)
{
    AdminUnitRefList found;
    RelatedOrder8(9503, found);
    AdminUnitRefList taken;
    // Only order-8 areas that the caller also offers as candidates lead to a path. If none match,
    // neither marks nor paths change.
    IntersectAdminUnitRefs(found, candidates, taken);
    for (int32_t i = 0; i < taken.GetSize(); i++) {
        Mark(marks, taken[i]);
        paths.Add(WkSmartPtr<SmallestUnitPathFI>(NewPath(taken[i], OwnRef(3), lowest)));
    }
}

void AreaFeatureProxyFDTA::AppendPathsVia1007And9203(const AdminUnitRefList& order8Candidates,
    const AdminUnitRefList& candidates9200, AdminUnitMarks& marks, SmallestUnitPathList& paths, bool& unique)
{
    unique = true;
    AdminUnitRefList order8;
    RelatedOrder8(1007, order8);
    // Uniqueness is judged on what was found, before the candidates are applied. Two areas found
    // with only one among the candidates still give false, and so does one area found through two
    // relationships.
    if (order8.GetSize() > 1)
        unique = false;

    AdminUnitRefList level8;
    LruCache<AdminUnitRefList>& cache = GDFLookupCaches::Instance().m_level8Areas9200;
    const int32_t oid = static_cast<int32_t>(m_cursor.currentOid());
    if (!cache.Lookup(oid, level8)) {
        FindRelatedFeatures(oid, m_cursor->m_usedInRelationship, 9203, level8, 8, -1, 9200);
        if (level8.GetSize() > kListCacheThreshold)
            cache.Insert(oid, level8);
    }
    // The two searches are judged separately: one order-8 area and one level-8 area leave unique
    // true, although both may yield a path.
    if (level8.GetSize() > 1)
        unique = false;

    AdminUnitRefList taken;
    IntersectAdminUnitRefs(order8, order8Candidates, taken);
    // Both intersections collect into the same list, so the order-8 matches get their paths before
    // the class-9200 ones.
    IntersectAdminUnitRefs(level8, candidates9200, taken);
    for (int32_t i = 0; i < taken.GetSize(); i++) {
        Mark(marks, taken[i]);
        paths.Add(WkSmartPtr<SmallestUnitPathFI>(NewPath(taken[i], OwnRef(4), {})));
    }
}

// Each call handles one level and passes the climb on to a proxy for the parent. The level drops
// by one each time, so a start at 10 needs at most two further calls. The chain must be empty at
// the start, since its length decides the shape of the path.
void AreaFeatureProxyFDTA::AppendLevelPaths(int32_t level, AdminUnitMarks& marks, const AdminUnitRefList& candidates,
    AdminUnitRefList& chain, SmallestUnitPathList& paths)
{
    const WkSmartPtr<AdminUnitRef> self = OwnRef(5);
    Mark(marks, self);
    const oid_t oid = m_cursor.currentOid();

    if (level == 8) {
        WkSmartPtr<AdminUnitRef> middle;
        WkSmartPtr<AdminUnitRef> lowest;
        // The chain is filled from below. A climb from level 10 arrives with the level-10 area at
        // index 0 and the level-9 area at index 1, giving the path (8, 9, 10); a climb from level
        // 9 arrives with one entry, giving (8, 9) and no lowest member.
        if (chain.GetSize() == 2) {
            middle = chain[1];
            lowest = chain[0];
        } else if (chain.GetSize() == 1) {
            middle = chain[0];
        } else if (chain.GetSize() > 2) {
            AssertionFailed(kAreaFeatureProxyFDTASource, 324);
        }
        paths.Add(WkSmartPtr<SmallestUnitPathFI>(NewPath(self, middle, lowest)));
        return;
    }
    // For any other level no path is appended, though the area has already been marked.
    if (level != 9 && level != 10)
        return;

    AdminUnitRefList parents;
    FindRelatedFeatures(oid, m_cursor->m_usedInRelationship, 2400, parents, level - 1, 1, 9200);
    if (parents.GetSize() > 0 && parents[0].Get()->m_area != 0) {
        // This area must join the chain before the parent runs, because the parent reads the chain
        // when it builds the path.
        chain.Add(self);
        AreaFeatureProxyFDTA parent;
        parent.MoveTo(dbReference<DbAreaFeature>(parents[0].Get()->m_area));
        parent.AppendLevelPaths(level - 1, marks, candidates, chain, paths);
        return;
    }

    int32_t line = 373;
    if (level == 10) {
        AdminUnitRefList order9;
        // A level-10 area without a class-9200 parent may hang below an order-9 area instead. That
        // area then supplies the order-8 members through 9503, with this area as the lowest
        // member.
        FindRelatedFeatures(oid, m_cursor->m_usedInRelationship, 2400, order9, -1, 1, 1120);
        if (order9.GetSize() > 1)
            AssertionFailed(kAreaFeatureProxyFDTASource, 348);
        if (order9.GetSize() > 0 && order9[0].Get()->m_area != 0) {
            Mark(marks, order9[0]);
            AreaFeatureProxyFDTA area9;
            area9.MoveTo(dbReference<DbAreaFeature>(order9[0].Get()->m_area));
            area9.AppendPathsVia9503(candidates, marks, paths, self);
            // The climb ends here even when no candidate matched, so the order-8 search below runs
            // only when no order-9 area was found.
            return;
        }
        line = 362;
    }
    // The climb ends at an order-8 area.
    AdminUnitRefList order8;
    FindRelatedFeatures(oid, m_cursor->m_usedInRelationship, 2400, order8, -1, 1, 1119);
    // Several order-8 areas are reported and the first is used; none is reported too, and then no
    // path is added.
    if (order8.GetSize() != 1)
        AssertionFailed(kAreaFeatureProxyFDTASource, line);
    if (order8.GetSize() == 0)
        return;
    Mark(marks, order8[0]);
    paths.Add(WkSmartPtr<SmallestUnitPathFI>(NewPath(order8[0], self, {})));
}
