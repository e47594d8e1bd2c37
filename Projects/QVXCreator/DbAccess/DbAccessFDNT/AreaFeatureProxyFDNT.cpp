/*
 * Finds the areas and complex features related to an area and builds smallest-unit paths for road
 * elements from them. Relationships lead from a named area (class 3120) or built-up area (3110) to
 * order-8 areas (1119) and postal districts (3136), and the results are intersected with the
 * candidates the caller passes in. The official code hierarchy climbs from an order-8 area through
 * its complex features; a named area first needs the lowest level its order-8 areas share. Most
 * lookups go through the shared GDFLookupCaches, keyed by object id. The proxy must stand on a
 * record before its methods are called.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaNameProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/SmallestUnitPathFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/GDFLookupCaches.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/HierarchyWalk.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OfficialCodeHierarchyFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace {

const char* const kSource = "AreaFeatureProxyFDNT";

// Areas are kept in the class cache when they are used in more relationships than this.
constexpr size_t kClassCacheThreshold = 50;

// Compares the whole text, not a prefix; an entry without a type matches no code.
bool IsCode(const DbFieldEntry& entry, std::u16string_view code)
{
    return entry.m_type != nullptr && code == entry.m_type;
}

// The level above every hierarchy of Great Britain and the Isle of Man.
void InsertGreatBritainLevel(OfficialCodeHierarchyFI& hierarchy)
{
    hierarchy.InsertNamedLevel(
        GDFNameEntry(GDFName(ZtString("Great Britain"), ZtString("ENG")), 44), GDFName(ZtString("9999")));
}

// The related areas of an area from the cache, or from its record's relationships, then cached. Short
// and empty lists are cached too: the record behind them is as long to read (an order-8 area lists
// every road element in it), and the road elements around an area ask for it one after another.
// Each cache serves one relationship code and area class per class of the areas asked.
void RelatedAreasOf(LruCache<AdminUnitRefList>& cache, int32_t areaOid, int32_t relationshipCode, int32_t areaClass,
    AdminUnitRefList& out)
{
    if (cache.Lookup(areaOid, out))
        return;
    dbCursor<DbAreaFeature> cursor(dbCursorViewOnly);
    cursor.setFields("m_usedInRelationship");
    const DbAreaFeature* record = cursor.at(dbReference<DbAreaFeature>(static_cast<oid_t>(areaOid)));
    AreaFeatureProxyFDNT::CollectRelatedAreas(record->m_usedInRelationship, relationshipCode, areaClass, out);
    cache.Insert(areaOid, out);
}

WkSmartPtr<AdminUnitRef> AreaRef(int32_t oid)
{
    return WkSmartPtr<AdminUnitRef>(new AdminUnitRef(AdminUnitRef::kArea, oid));
}

// The four references have the same type, so the compiler does not notice swapped arguments. The
// order is postal district, order-8 area, built-up area, named area, and an empty reference means
// the path lacks that level.
void AddPath(SmallestUnitPathList& paths, const WkSmartPtr<AdminUnitRef>& postalDistrict,
    const WkSmartPtr<AdminUnitRef>& order8, const WkSmartPtr<AdminUnitRef>& builtUp,
    const WkSmartPtr<AdminUnitRef>& namedArea)
{
    paths.Add(WkSmartPtr<SmallestUnitPathFI>(new SmallestUnitPathFDNT(postalDistrict, order8, builtUp, namedArea)));
}

// Returns unsigned long long because the value goes to a %llu format, where the argument type has
// to fit exactly.
unsigned long long ToPointOf(const DbLineFeature& roadElement)
{
    return roadElement.m_toPoint.getOid();
}

} // namespace

AreaFeatureProxyFDNT::AreaFeatureProxyFDNT() = default;

AreaFeatureProxyFDNT::~AreaFeatureProxyFDNT() = default;

// The attribute fields are cleared along with the base state; otherwise an area without one of
// these codes would show the value of the area read before.
void AreaFeatureProxyFDNT::Reset()
{
    FeatureProxyFDNT<DbAreaFeature>::Reset();
    m_textZ.Clear();
    m_valueT.Clear();
    m_valuePlus.Clear();
    m_valueMinus.Clear();
}

// Fills the fields that the getters return after Load. Codes other than these four are ignored,
// and a later entry with the same code replaces the earlier one.
void AreaFeatureProxyFDNT::HandleAttribute(const DbFieldEntry* entry)
{
    if (IsCode(*entry, u"#Z"))
        m_textZ = DbTextToZt(entry->m_valueString);
    else if (IsCode(*entry, u">T"))
        m_valueT.Set(entry->m_valueInt);
    else if (IsCode(*entry, u">+"))
        m_valuePlus.Set(entry->m_valueInt);
    else if (IsCode(*entry, u">-"))
        m_valueMinus.Set(entry->m_valueInt);
}

// Overwrites out in either case, with an empty text when the area has none.
bool AreaFeatureProxyFDNT::GetTextZ(ZtString& out)
{
    Load();
    out = m_textZ;
    return !m_textZ.IsEmpty();
}

OptionalInt AreaFeatureProxyFDNT::GetValueT()
{
    Load();
    return m_valueT;
}

// The result refers to the proxy's own field, so a Reset changes what the caller sees; copy it to
// keep it.
const OptionalInt& AreaFeatureProxyFDNT::GetValuePlus()
{
    Load();
    return m_valuePlus;
}

const OptionalInt& AreaFeatureProxyFDNT::GetValueMinus()
{
    Load();
    return m_valueMinus;
}

// True as soon as one "MD" entry with the value 11 or 12 turns up in a segmented attribute of a
// class 9062 complex feature that contains this area. Areas of classes other than 7110 are turned
// away before any complex is read.
bool AreaFeatureProxyFDNT::HasMarkedComplex9062()
{
    if (m_cursor->m_featureClassCode != 7110)
        return false;
    const dbArray<DbComplexFeatureUsage> usages = m_cursor->m_usedInComplexFeature;
    dbCursor<DbComplexFeature> complexes(dbCursorViewOnly);
    dbCursor<DbSegmentedAttribute> attributes(dbCursorViewOnly);
    for (const DbComplexFeatureUsage& usage : usages) {
        if (usage.m_featureClassCode != 9062 || usage.m_complexFeature.isNull())
            continue;
        const dbArray<dbReference<DbSegmentedAttribute>> references
            = complexes.at(usage.m_complexFeature)->m_segAttributeList;
        for (const dbReference<DbSegmentedAttribute>& reference : references) {
            for (const DbFieldEntry& entry : attributes.at(reference)->m_fieldList) {
                if (IsCode(entry, u"MD") && (entry.m_valueInt == 11 || entry.m_valueInt == 12))
                    return true;
            }
        }
    }
    return false;
}

namespace {

// CollectRelatedAreas, each area's object id handed to add.
template<class Add>
void CollectRelatedAreasTo(
    const dbArray<DbRelationshipUsage>& usedIn, int32_t relationshipCode, int32_t areaClass, const Add& add)
{
    // A road element asks four times and most asks find no relationship of their code: those return
    // before the two cursors' room (about 1.4 KB) is cleared, which took 1.4 % of the geocoding
    // import's samples at 10^6 road elements.
    const auto first = std::find_if(usedIn.begin(), usedIn.end(),
        [relationshipCode](const DbRelationshipUsage& usage) { return usage.m_relationshipCode == relationshipCode; });
    if (first == usedIn.end())
        return;
    GDFLookupCaches& caches = GDFLookupCaches::Instance();
    LruCache<AdminClassInfo>& classes = caches.m_areaClasses;
    // Made when needed.
    std::optional<dbCursor<DbRelationship>> relationships;
    std::optional<dbCursor<DbAreaFeature>> areas;
    // Finds the class of one part from the cheapest source first: the table of class codes, then
    // the class cache, then the area record itself. An area of the wanted class is passed on each
    // time it is met, so one that shares two relationships with the asking area is reported twice.
    auto take = [&](dbReference<DbAreaFeature> part) {
        const int32_t oid = static_cast<int32_t>(part.getOid());
        // Only the class is asked here; this family has no "9X" levels.
        int32_t featureClassCode = 0;
        if (!caches.m_areaClassCodes.Find(part.getOid(), featureClassCode)) {
            AdminClassInfo info;
            if (!classes.Lookup(oid, info)) {
                if (!areas)
                    areas.emplace(dbCursorViewOnly);
                const DbAreaFeature* area = areas->at(part);
                info.m_featureClassCode = area->m_featureClassCode;
                if (area->m_usedInRelationship.size() > kClassCacheThreshold)
                    classes.Insert(oid, info);
            }
            featureClassCode = info.m_featureClassCode;
        }
        if (featureClassCode == areaClass)
            add(oid);
    };
    // Starts at the first match found above, so the usages before it are not looked at again.
    for (auto at = first; at != usedIn.end(); ++at) {
        const DbRelationshipUsage& usage = *at;
        if (usage.m_relationshipCode != relationshipCode)
            continue;
        if (usage.m_relationship.isNull()) {
            WK_ASSERTION_FAILED();
            continue;
        }
        // The area parts of every relationship, read with one select: each read by id here was a
        // search of the table (bench/region_compile at 10^5, callgrind: these asks 952 -> 385 M
        // instructions over both stages, the select 145 M of them).
        const oid_t* begin = nullptr;
        const oid_t* end = nullptr;
        if (caches.m_relationshipAreas.Find(usage.m_relationship.getOid(), begin, end)) {
            for (const oid_t* area = begin; area != end; ++area)
                take(dbReference<DbAreaFeature>(*area));
            continue;
        }
        if (!relationships)
            relationships.emplace(dbCursorViewOnly);
        // The record's own list: the areas are read through another cursor.
        const dbArray<DbFeaturePart>& parts = relationships->at(usage.m_relationship)->m_partList;
        for (const DbFeaturePart& part : parts) {
            // Parts of other categories, and area parts without a reference, are skipped.
            if (part.m_featureCategory == 3 && !part.m_area.isNull())
                take(part.m_area);
        }
    }
}

} // namespace

// Appends to out without clearing it, which FindCommonAncestor uses to gather areas from two
// relationship codes in one list.
void AreaFeatureProxyFDNT::CollectRelatedAreas(
    const dbArray<DbRelationshipUsage>& usedIn, int32_t relationshipCode, int32_t areaClass, AdminUnitRefList& out)
{
    CollectRelatedAreasTo(usedIn, relationshipCode, areaClass, [&out](int32_t oid) { out.Add(AreaRef(oid)); });
}

// Gives plain ids and so creates no reference object per area; AddAreaRefs turns such ids into
// references when they are needed.
void AreaFeatureProxyFDNT::CollectRelatedAreaIds(
    const dbArray<DbRelationshipUsage>& usedIn, int32_t relationshipCode, int32_t areaClass, std::vector<int32_t>& out)
{
    CollectRelatedAreasTo(usedIn, relationshipCode, areaClass, [&out](int32_t oid) { out.push_back(oid); });
}

void AreaFeatureProxyFDNT::AddAreaRefs(const std::vector<int32_t>& ids, AdminUnitRefList& out)
{
    for (int32_t oid : ids)
        out.Add(AreaRef(oid));
}

// Walks both usage lists in step and compares the area parts of their relationships of the code.
// True means that the parts are equal in the same order. False is weaker: it is also the answer
// when a relationship is null or not in the kept table, or when only the order differs. With parts
// {5, 7} on one side and {7, 5} on the other the result is false, so a caller may skip work on
// true but must not take false as proof of a difference.
bool AreaFeatureProxyFDNT::SameRelatedAreas(
    const dbArray<DbRelationshipUsage>& a, const dbArray<DbRelationshipUsage>& b, int32_t relationshipCode)
{
    RelationshipAreas& kept = GDFLookupCaches::Instance().m_relationshipAreas;
    // The area parts of the next relationship of the code from at on: 1, 0 when there is none, -1
    // when they are not known.
    auto next = [&](const dbArray<DbRelationshipUsage>& usedIn, size_t& at, const oid_t*& begin, const oid_t*& end) {
        for (; at < usedIn.size(); ++at) {
            const DbRelationshipUsage& usage = usedIn[at];
            if (usage.m_relationshipCode != relationshipCode)
                continue;
            // Steps past the usage before returning, so the next call goes on behind it.
            ++at;
            return !usage.m_relationship.isNull() && kept.Find(usage.m_relationship.getOid(), begin, end) ? 1 : -1;
        }
        return 0;
    };
    size_t atA = 0;
    size_t atB = 0;
    for (;;) {
        const oid_t* beginA = nullptr;
        const oid_t* endA = nullptr;
        const oid_t* beginB = nullptr;
        const oid_t* endB = nullptr;
        const int foundA = next(a, atA, beginA, endA);
        const int foundB = next(b, atB, beginB, endB);
        // Unequal results mean that one list has run out of relationships before the other.
        if (foundA < 0 || foundB < 0 || foundA != foundB)
            return false;
        if (foundA == 0)
            return true;
        if (!std::equal(beginA, endA, beginB, endB))
            return false;
    }
}

void AreaFeatureProxyFDNT::IntersectRefs(
    const AdminUnitRefList& first, const AdminUnitRefList& second, AdminUnitRefList& out)
{
    IntersectAdminUnitRefs(first, second, out);
}

// Sets the flag of the first candidate equal to ref; candidates and flags run in parallel by
// index. A null reference or one that is not among the candidates is reported, so callers pass
// references that came out of an intersection with the same candidates.
void AreaFeatureProxyFDNT::MarkRef(
    const WkSmartPtr<AdminUnitRef>& ref, const AdminUnitRefList& candidates, WkArrayExtL<bool>& flags)
{
    if (const AdminUnitRef* unit = ref.Get()) {
        for (int32_t i = 0; i < candidates.GetSize() && i < flags.GetSize(); i++) {
            if (candidates[i].Get() != nullptr && *candidates[i].Get() == *unit) {
                flags[i] = true;
                return;
            }
        }
    }
    AssertionFailed(kSource, 588);
}

WkSmartPtr<AdminUnitRef> AreaFeatureProxyFDNT::OwnRef()
{
    return AreaRef(static_cast<int32_t>(m_cursor.currentOid()));
}

// Fills hierarchy with the codes from this area up to the country. An order-8 area climbs through
// the complex feature it belongs to, and a named area continues from the common ancestor of its
// order-8 areas. That search calls back into this method, but just for order-8 areas, which do not
// search for an ancestor, so the recursion ends there.
void AreaFeatureProxyFDNT::GetOfficialCodeHierarchy(OfficialCodeHierarchyFI& hierarchy)
{
    GDFLookupCaches& caches = GDFLookupCaches::Instance();
    const int32_t ownOid = static_cast<int32_t>(m_cursor.currentOid());
    if (caches.m_hierarchies.Lookup(ownOid, hierarchy))
        return;

    // A second proxy on the same record does the reading, so this one keeps its position and
    // loaded values.
    AreaFeatureProxyFDNT area;
    area.MoveTo(m_cursor.currentId());
    AreaNameProxyFDNT complex;
    const int32_t featureClass = area.m_cursor->m_featureClassCode;
    if (featureClass == 1119) {
        GDFName code;
        area.GetOfficialCode(false, code, false);
        if (code.GetText().IsEmpty())
            AssertionFailed(kSource, 155);
        hierarchy.InsertAreaLevel(ownOid, code);
        const dbArray<DbComplexFeatureUsage>& parents = area.m_cursor->m_usedInComplexFeature;
        if (parents.size() != 1)
            AssertionFailed(kSource, 158);
        if (parents.empty() || parents[0].m_complexFeature.isNull()) {
            caches.m_hierarchies.Insert(ownOid, hierarchy);
            return;
        }
        complex.MoveTo(parents[0].m_complexFeature);
    } else if (featureClass == 3120) {
        GDFName code;
        area.GetOfficialCode(true, code, false);
        if (code.GetText().IsEmpty())
            AssertionFailed(kSource, 136);
        hierarchy.InsertAreaLevel(ownOid, code);
        int32_t ancestor = 0;
        GDFNameEntry entry;
        bool named = false;
        // Without an ancestor the hierarchy holds the area's own level alone, and it is not
        // cached.
        if (!area.FindCommonAncestor(ancestor, entry, named))
            return;
        // A named level has no complex feature to climb from, so it closes the hierarchy.
        if (named) {
            hierarchy.InsertNamedLevel(entry, GDFName(ZtString("9999")));
            return;
        }
        complex.MoveTo(dbReference<DbComplexFeature>(static_cast<oid_t>(ancestor)));
    } else {
        AssertionFailed(kSource, 165);
        return;
    }

    // Both branches have left complex on the first feature above the area. The climb inserts
    // levels from the bottom up and stops at a feature without a parent, or at one already
    // visited, which keeps circular data from looping forever.
    VisitedFeatures visited;
    int32_t topClass = 0;
    ZtString topCountry;
    while (true) {
        const oid_t oid = complex.m_cursor.currentOid();
        if (!visited.Visit(VisitedFeatures::kComplex, oid))
            break;
        GDFName code;
        complex.GetOfficialCode(false, code, false);
        if (code.GetText().IsEmpty())
            AssertionFailed(kSource, 174);
        hierarchy.InsertComplexLevel(static_cast<int32_t>(oid), code);
        // Overwritten on each step, so after the loop these two describe the topmost feature
        // reached.
        topClass = complex.m_cursor->m_featureClassCode;
        topCountry = DbTextToZt(complex.m_cursor->m_isoCountryCode);
        const dbArray<DbComplexFeatureUsage>& parents = complex.m_cursor->m_usedInComplexFeature;
        if (parents.empty())
            break;
        if (parents.size() > 1)
            AssertionFailed(kSource, 182);
        if (parents[0].m_complexFeature.isNull()) {
            WK_ASSERTION_FAILED();
            break;
        }
        complex.MoveTo(parents[0].m_complexFeature);
    }
    if (topClass != 1111)
        AssertionFailed(kSource, 188);
    // Comes after the climb because this level stands above the ones inserted so far.
    if (topCountry == ZtString("GBR") || topCountry == ZtString("IMN"))
        InsertGreatBritainLevel(hierarchy);
    caches.m_hierarchies.Insert(ownOid, hierarchy);
}

// Finds the lowest level shared by the hierarchies of all order-8 areas of this named area. The
// result is either a complex feature in complexOid or, with named set, a level without a feature
// in entry. If the codes from the top are 9999, A, B and 9999, A, C, the result is level A; if
// they part right below 9999, it is the named level.
bool AreaFeatureProxyFDNT::FindCommonAncestor(int32_t& complexOid, GDFNameEntry& entry, bool& named)
{
    GDFLookupCaches& caches = GDFLookupCaches::Instance();
    const int32_t ownOid = static_cast<int32_t>(m_cursor.currentOid());
    // Cached entries stand for complex features only, so entry is left untouched here.
    if (const AdminUnitRefList* cached = caches.m_commonAncestors.Find(ownOid)) {
        if (cached->GetSize() != 1)
            AssertionFailed(kSource, 206);
        if (cached->GetSize() > 0 && (*cached)[0].Get() != nullptr) {
            complexOid = (*cached)[0].Get()->m_complex;
            named = false;
            return true;
        }
    }

    // The order-8 areas of the built-up areas in the named area, then its own.
    const dbArray<DbRelationshipUsage> usedIn = m_cursor->m_usedInRelationship;
    AdminUnitRefList builtUps;
    CollectRelatedAreas(usedIn, 1018, 3110, builtUps);
    AdminUnitRefList order8;
    dbCursor<DbAreaFeature> areas(dbCursorViewOnly);
    for (int32_t i = 0; i < builtUps.GetSize(); i++) {
        AdminUnitRefList found;
        const DbAreaFeature* builtUp = areas.at(dbReference<DbAreaFeature>(builtUps[i].Get()->m_area));
        // Reads through cursors of its own, so the record of the built-up area stays in place
        // during the call.
        CollectRelatedAreas(builtUp->m_usedInRelationship, 1007, 1119, found);
        if (found.GetSize() != 1)
            AssertionFailed(kSource, 225);
        if (found.GetSize() > 0)
            order8.Add(found[0]);
    }
    // Adds to the areas found through the built-up areas. An area reached both ways is in the list
    // twice, and its second hierarchy is dropped below.
    CollectRelatedAreas(usedIn, 1009, 1119, order8);

    std::vector<OfficialCodeHierarchyFI> hierarchies;
    for (int32_t i = 0; i < order8.GetSize(); i++) {
        AreaFeatureProxyFDNT area;
        area.MoveTo(dbReference<DbAreaFeature>(order8[i].Get()->m_area));
        OfficialCodeHierarchyFI hierarchy;
        area.GetOfficialCodeHierarchy(hierarchy);
        bool seen = false;
        for (const OfficialCodeHierarchyFI& earlier : hierarchies)
            seen = seen || earlier == hierarchy;
        if (!seen)
            hierarchies.push_back(hierarchy);
    }
    if (hierarchies.empty()) {
        AssertionFailed(kSource, 267);
        return false;
    }

    bool found = false;
    const OfficialCodeHierarchyFI& first = hierarchies.front();
    // The loop has no limit of its own. The first hierarchy is also the first one compared, so
    // running out of its levels clears agree before a code beyond its end is asked for.
    for (int32_t level = 0;; level++) {
        bool agree = true;
        for (const OfficialCodeHierarchyFI& hierarchy : hierarchies) {
            agree = agree && level < hierarchy.GetLevelCount()
                && hierarchy.GetCode(level).GetText() == first.GetCode(level).GetText();
        }
        // The area test matters when there is a single hierarchy, which agrees with itself on
        // every level. With levels 9999, A, B and the area, it stops at index 3 and leaves B as
        // the result.
        if (!agree || first.HasArea(level))
            break;
        // Each agreeing level replaces the one above it, so the deepest one remains, and named
        // tells which kind it was.
        if (first.IsNamedLevel(level)) {
            named = true;
            first.GetNamedEntry(level, entry);
            found = true;
        } else if (first.HasComplex(level)) {
            named = false;
            complexOid = first.GetComplexOid(level);
            found = true;
        } else {
            AssertionFailed(kSource, 288);
        }
    }
    if (!found) {
        // Hierarchies that differ at the top have no common level to go on from.
        WK_ASSERTION_FAILED();
        return false;
    }
    // A named result is not cached, as the cached reference has room for a complex id but not for
    // a name entry; it is worked out again on each call.
    if (!named) {
        AdminUnitRefList ancestor;
        ancestor.Add(WkSmartPtr<AdminUnitRef>(new AdminUnitRef(AdminUnitRef::kComplex, complexOid)));
        caches.m_commonAncestors.Insert(ownOid, ancestor);
    }
    return true;
}

// Appends the paths of a road element in this named area. Each built-up area of the named area
// that is also a candidate leads to its order-8 area and postal districts; without such a built-up
// area the named area's own order-8 area is used. The flags mark the candidates taken up, so that
// the caller can tell them from the rest.
void AreaFeatureProxyFDNT::AppendNamedAreaPaths(const AdminUnitRefList& postalCandidates,
    const AdminUnitRefList& builtUpCandidates, WkArrayExtL<bool>& builtUpFlags,
    const AdminUnitRefList& order8Candidates, WkArrayExtL<bool>& order8Flags, const DbLineFeature& roadElement,
    SmallestUnitPathList& paths)
{
    GDFLookupCaches& caches = GDFLookupCaches::Instance();
    const int32_t ownOid = static_cast<int32_t>(m_cursor.currentOid());
    const WkSmartPtr<AdminUnitRef> self = OwnRef();

    AdminUnitRefList builtUps;
    RelatedAreasOf(caches.m_builtUpAreas, ownOid, 1018, 3110, builtUps);
    AdminUnitRefList matchedBuiltUps;
    IntersectRefs(builtUps, builtUpCandidates, matchedBuiltUps);
    AdminUnitRefList order8;
    RelatedAreasOf(caches.m_order8Areas, ownOid, 1009, 1119, order8);
    AdminUnitRefList matchedOrder8;
    IntersectRefs(order8, order8Candidates, matchedOrder8);

    // Without a built-up area exactly one order-8 area has to match. With none or several, the
    // place is logged and neither a path nor a flag is added.
    if (matchedBuiltUps.GetSize() == 0) {
        if (matchedOrder8.GetSize() != 1) {
            GetLogger()->Print(0x100, "Not exactly one builtup for Named area : ToPoint(%llu)", ToPointOf(roadElement));
            return;
        }
        const WkSmartPtr<AdminUnitRef> area8 = matchedOrder8[0];
        MarkRef(area8, order8Candidates, order8Flags);
        AdminUnitRefList districts;
        // The districts belong to the order-8 area here, while further down they are those of the
        // built-up area, under another relationship code.
        RelatedAreasOf(caches.m_postalDistricts, area8.Get()->m_area, 1009, 3136, districts);
        AdminUnitRefList matchedDistricts;
        IntersectRefs(districts, postalCandidates, matchedDistricts);
        GetLogger()->Print(1, "WARNING: Generating Named Area as BuiltUp ( AreaFeature Oid: %llu).",
            static_cast<unsigned long long>(ownOid));
        // One path per matching district, or a single path without a district when none matches:
        // two districts give two paths, none gives one.
        if (matchedDistricts.GetSize() == 0)
            AddPath(paths, {}, area8, {}, self);
        for (int32_t i = 0; i < matchedDistricts.GetSize(); i++)
            AddPath(paths, matchedDistricts[i], area8, {}, self);
        return;
    }

    for (int32_t b = 0; b < matchedBuiltUps.GetSize(); b++) {
        const WkSmartPtr<AdminUnitRef> builtUp = matchedBuiltUps[b];
        // The flag is set before the order-8 check, so a built-up area that is skipped below still
        // counts as taken up.
        MarkRef(builtUp, builtUpCandidates, builtUpFlags);
        AdminUnitRefList areas8;
        // The same cache as for the named area, with another relationship code. The entries do not
        // mix, because the key is the id of the area asked and an area has one class.
        RelatedAreasOf(caches.m_order8Areas, builtUp.Get()->m_area, 1007, 1119, areas8);
        AdminUnitRefList matched;
        IntersectRefs(areas8, order8Candidates, matched);
        if (matched.GetSize() != 1) {
            GetLogger()->Print(0x100, "Not exactly one order8 for builtup: ToPoint(%llu)", ToPointOf(roadElement));
            AssertionFailed(kSource, 414);
            continue;
        }
        MarkRef(matched[0], order8Candidates, order8Flags);
        AdminUnitRefList districts;
        RelatedAreasOf(caches.m_postalDistricts, builtUp.Get()->m_area, 1018, 3136, districts);
        AdminUnitRefList matchedDistricts;
        IntersectRefs(districts, postalCandidates, matchedDistricts);
        if (matchedDistricts.GetSize() == 0)
            AddPath(paths, {}, matched[0], builtUp, self);
        for (int32_t i = 0; i < matchedDistricts.GetSize(); i++)
            AddPath(paths, matchedDistricts[i], matched[0], builtUp, self);
    }
}

// The counterpart for a built-up area that is itself the smallest unit: the named area level of
// its paths stays empty. Several matching order-8 areas are reported and the first is used; with
// no match nothing is appended or flagged.
void AreaFeatureProxyFDNT::AppendBuiltUpPaths(const AdminUnitRefList& postalCandidates,
    const AdminUnitRefList& order8Candidates, WkArrayExtL<bool>& order8Flags, const DbLineFeature&,
    SmallestUnitPathList& paths)
{
    GDFLookupCaches& caches = GDFLookupCaches::Instance();
    const int32_t ownOid = static_cast<int32_t>(m_cursor.currentOid());
    AdminUnitRefList areas8;
    RelatedAreasOf(caches.m_order8Areas, ownOid, 1007, 1119, areas8);
    AdminUnitRefList matched;
    IntersectRefs(areas8, order8Candidates, matched);
    if (matched.GetSize() != 1)
        AssertionFailed(kSource, 481);
    if (matched.GetSize() == 0)
        return;
    MarkRef(matched[0], order8Candidates, order8Flags);
    AdminUnitRefList districts;
    RelatedAreasOf(caches.m_postalDistricts, ownOid, 1018, 3136, districts);
    AdminUnitRefList matchedDistricts;
    IntersectRefs(districts, postalCandidates, matchedDistricts);
    const WkSmartPtr<AdminUnitRef> self = OwnRef();
    if (matchedDistricts.GetSize() == 0)
        AddPath(paths, {}, matched[0], self, {});
    for (int32_t i = 0; i < matchedDistricts.GetSize(); i++)
        AddPath(paths, matchedDistricts[i], matched[0], self, {});
}

// Makes paths for an order-8 area that is itself the smallest unit. When the area has postal
// districts of its own, only those among the candidates count; when it has none, all candidates
// are taken. With candidates P and Q, an area without districts gets two paths, and an area whose
// one district is R gets a single path without a district.
void AreaFeatureProxyFDNT::AppendOrder8Paths(
    const AdminUnitRefList& postalCandidates, const DbLineFeature&, SmallestUnitPathList& paths)
{
    GDFLookupCaches& caches = GDFLookupCaches::Instance();
    const int32_t ownOid = static_cast<int32_t>(m_cursor.currentOid());
    AdminUnitRefList districts;
    RelatedAreasOf(caches.m_postalDistricts, ownOid, 1009, 3136, districts);
    AdminUnitRefList used;
    if (districts.GetSize() > 0)
        IntersectRefs(districts, postalCandidates, used);
    else
        used.Copy(postalCandidates);
    if (used.GetSize() == 0) {
        // The area's own path, which names nothing but the area, is made once for the road elements
        // that ask for the same area one after another (most of them, in the order of their ids);
        // paths are shared and never changed, as their unit references are. The geocoding import at
        // 10^5 road elements under callgrind: the lines' paths 409 -> 314 M instructions, the
        // edges' walk 1,266 -> 1,199 M (fewer paths to compare and free).
        if (m_order8PathOid != ownOid || m_order8Path.IsNull()) {
            m_order8Path = WkSmartPtr<SmallestUnitPathFI>(new SmallestUnitPathFDNT({}, OwnRef(), {}, {}));
            m_order8PathOid = ownOid;
        }
        paths.Add(m_order8Path);
        return;
    }
    const WkSmartPtr<AdminUnitRef> self = OwnRef();
    if (used.GetSize() > 1)
        GetLogger()->Print(20,
            "Assigning more than One Postal District to an Order8 for a RoadElement. ( %d Postal Districts )",
            static_cast<int>(used.GetSize()));
    // The paths differ in their district alone and share one reference to the area.
    for (int32_t i = 0; i < used.GetSize(); i++)
        AddPath(paths, used[i], self, {}, {});
}
