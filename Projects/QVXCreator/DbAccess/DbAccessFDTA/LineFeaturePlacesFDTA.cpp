// The places of the TeleAtlas line proxy: the administrative units a line lies in, as smallest-unit
// paths with the place names of their side.
#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocality.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AdminUnitRefFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/PointFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/SmallestUnitPathFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/GDFLookupCaches.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

// The side of a related unit: the "8D" value of the relationship it was found through.
int32_t SideOf(const WkSmartPtr<AdminUnitRef>& ref)
{
    // A null reference, or a unit that is no AdminUnitRefFDTA, makes the cast give null. The
    // result is then 0, which CollectPlaceNameItems takes as both sides, so such a unit gets the
    // place names of the whole line.
    const AdminUnitRefFDTA* unit = dynamic_cast<const AdminUnitRefFDTA*>(ref.Get());
    return unit ? unit->m_side : 0;
}

// Marks are kept by OID, so two reference objects for the same unit share one mark. Null
// references are passed over, because MarkCachedPaths hands in path members without checking them.
void MarkUnit(AdminUnitMarks& marks, const WkSmartPtr<AdminUnitRef>& ref)
{
    if (const AdminUnitRef* unit = ref.Get())
        marks[unit->GetOid()] = true;
}

bool IsMarked(AdminUnitMarks& marks, const WkSmartPtr<AdminUnitRef>& ref)
{
    // A unit counts as marked only when its OID has an entry and that entry is true; a null
    // reference is never marked.
    bool marked = false;
    const AdminUnitRef* unit = ref.Get();
    return unit != nullptr && marks.Lookup(unit->GetOid(), marked) && marked;
}

// The paths of a cache hit cover their order-8 and middle members: later steps skip those units.
void MarkCachedPaths(AdminUnitMarks& marks, const SmallestUnitPathList& paths)
{
    for (int32_t i = 0; i < paths.GetSize(); i++) {
        if (const SmallestUnitPathFI* path = paths[i].Get()) {
            MarkUnit(marks, path->m_order8);
            MarkUnit(marks, path->m_builtUp);
        }
    }
}

void AppendAll(SmallestUnitPathList& to, const SmallestUnitPathList& from)
{
    for (int32_t i = 0; i < from.GetSize(); i++)
        to.Add(from[i]);
}

// The side of a locality reference: "L" left (1), "R" right (2), else both (0).
int32_t LocalitySide(int8_t side)
{
    if (side == 'L')
        return 1;
    if (side == 'R')
        return 2;
    return 0;
}

} // namespace

void LineFeatureProxyFDTA::GetOrder8Areas(AdminUnitRefList& areas)
{
    AreaFeatureProxyFDTA::FindRelatedFeatures(
        m_cursor.currentOid(), m_cursor->m_usedInRelationship, 1001, areas, -1, -1, 1119);
}

void LineFeatureProxyFDTA::GetBuiltUpAreas(AdminUnitRefList& areas)
{
    AreaFeatureProxyFDTA::FindRelatedFeatures(
        m_cursor.currentOid(), m_cursor->m_usedInRelationship, 1011, areas, -1, -1, 3110);
}

// The level goes where GetOrder8Areas and GetBuiltUpAreas pass -1. AppendRelatedAreaPaths calls
// this once each for the levels 10, 9 and 8.
void LineFeatureProxyFDTA::GetRelatedFeatures9200(AdminUnitRefList& areas, int32_t level)
{
    AreaFeatureProxyFDTA::FindRelatedFeatures(
        m_cursor.currentOid(), m_cursor->m_usedInRelationship, 1003, areas, level, -1, 9200);
}

bool LineFeatureProxyFDTA::HasPlaceNames()
{
    Load();
    for (int32_t i = 0; i < m_placeNameItems.GetSize(); i++) {
        if (m_placeNameItems[i].m_names5S.GetSize() > 0)
            return true;
    }
    return false;
}

// An item applies when either side is 0 or both are equal: for side 1, items with "8D" 0 or 1 are
// taken and those with 2 are left out. The pointers lead into m_placeNameItems, so they must not
// be used after Reset or after anything else that changes that list.
void LineFeatureProxyFDTA::CollectPlaceNameItems(int32_t side, WkArrayExtL<const CompositePlaceNameFDTA*>& items)
{
    Load();
    for (int32_t i = 0; i < m_placeNameItems.GetSize(); i++) {
        const int32_t itemSide = m_placeNameItems[i].m_value8D.m_value;
        if (side == 0 || itemSide == 0 || itemSide == side)
            items.Add(&m_placeNameItems[i]);
    }
}

void LineFeatureProxyFDTA::ApplyPlaceNames(
    const WkArrayExtL<const CompositePlaceNameFDTA*>& items, SmallestUnitPathList& paths)
{
    // Without items the paths stay as they are, including a place name they already hold. That
    // differs from items whose texts are all empty, where each path is replaced by a copy with its
    // name cleared.
    if (items.GetSize() == 0 || paths.GetSize() == 0)
        return;
    // The names go into copies, because the path objects are held by smart pointers and the path
    // caches may hold the same ones; writing to them could give this line's names to other lines.
    // Two paths and three items, one of them with an empty text, give four paths.
    SmallestUnitPathList result;
    for (int32_t p = 0; p < paths.GetSize(); p++) {
        const SmallestUnitPathFDTA* path = dynamic_cast<const SmallestUnitPathFDTA*>(paths[p].Get());
        // A path of another type is reported and then missing from the output, since the result
        // replaces the whole list at the end.
        if (path == nullptr) {
            WK_ASSERTION_FAILED();
            continue;
        }
        bool named = false;
        for (int32_t i = 0; i < items.GetSize(); i++) {
            const ZtString text = items[i]->m_name5M.GetText();
            if (text.IsEmpty())
                continue;
            SmallestUnitPathFDTA* copy = new SmallestUnitPathFDTA(*path);
            copy->m_placeName = text;
            result.Add(WkSmartPtr<SmallestUnitPathFI>(copy));
            named = true;
        }
        // A path for which no item had a text is still kept once, without a name, so that the unit
        // itself is not lost.
        if (!named) {
            SmallestUnitPathFDTA* copy = new SmallestUnitPathFDTA(*path);
            copy->m_placeName.Clear();
            result.Add(WkSmartPtr<SmallestUnitPathFI>(copy));
        }
    }
    paths.Copy(result);
}

void LineFeatureProxyFDTA::GetSmallestUnitPaths(SmallestUnitPathList& paths, int32_t& flag)
{
    const ZtString iso = DbTextToZt(m_cursor->m_isoCountryCode);
    if (iso == "USA" || iso == "CAN") {
        AppendLocalityPaths(paths);
        flag = 1;
    } else {
        AppendRelatedAreaPaths(paths);
    }
}

// Lines in the USA and Canada lie in the units of the city centres of their localities.
void LineFeatureProxyFDTA::AppendLocalityPaths(SmallestUnitPathList& paths)
{
    // The caller's list may already hold paths, so only growth beyond this count shows that the
    // line added some of its own.
    const int32_t countBefore = paths.GetSize();
    const dbArray<DbLocalityReference> references = m_cursor->m_localityReferences;
    dbCursor<DbLocality> localities(dbCursorViewOnly);
    for (const DbLocalityReference& reference : references) {
        const DbLocality* locality = localities.at(reference.m_locality);
        if (locality->m_cityCentre.isNull()) {
            GetLogger()->Print(0x10000100, "Do not have CityCentre on Locality with OID:%d",
                static_cast<int>(reference.m_locality.getOid()));
            // A priority 1 reference without a city centre ends the loop: the references after it
            // are not read, while paths added before it stay. With any other priority only this
            // reference is passed over.
            if (reference.m_priority == 1)
                break;
            continue;
        }
        PointFeatureProxyFDTA cityCentre;
        cityCentre.MoveTo(locality->m_cityCentre);
        const WkSmartPtr<AdminUnitRef> unit(cityCentre.GetAdminUnitOf1006());
        const int32_t side = LocalitySide(reference.m_side);
        AdminUnitRefFDTA* localityRef
            = AdminUnitRefFDTA::NewLocality(static_cast<int32_t>(reference.m_locality.getOid()));
        localityRef->m_side = side;
        // The side is set before the object is shared. From here on the smart pointer holds it,
        // and all paths of this reference point to the same locality object.
        const WkSmartPtr<AdminUnitRefFDTA> sharedLocality(localityRef);

        WkArrayExtL<const CompositePlaceNameFDTA*> items;
        CollectPlaceNameItems(side, items);
        // Here the place names decide how many paths there are: a reference on side 1, with items
        // of the sides 0, 1 and 2, gives two paths. Without a matching item the reference adds
        // nothing, and an item with an empty text still gives a path, unlike in ApplyPlaceNames.
        for (int32_t i = 0; i < items.GetSize(); i++) {
            SmallestUnitPathFDTA* path = new SmallestUnitPathFDTA(unit, {}, {});
            path->m_isLocality = true;
            path->m_priority = reference.m_priority;
            path->m_locality = sharedLocality;
            path->m_placeName = items[i]->m_name5M.GetText();
            paths.Add(WkSmartPtr<SmallestUnitPathFI>(path));
        }
    }
    // This is also reached when the references have city centres but no place name item matches
    // their sides.
    if (paths.GetSize() == countBefore) {
        GetLogger()->Print(0x10000100, "Do not have valid LocalityReference on LineFeature with OID:%d",
            static_cast<int>(m_cursor.currentOid()));
    }
}

// Lines elsewhere lie in the areas related to them: the class-9200 areas of levels 10 to 8, the
// built-up, named and order-8 areas. Each start feature adds its own paths; what one start feature
// covers is marked, so that the later steps do not build its path again. The paths found from a
// start feature are cached for the many lines around it.
void LineFeatureProxyFDTA::AppendRelatedAreaPaths(SmallestUnitPathList& paths)
{
    const oid_t ownOid = m_cursor.currentOid();
    const dbArray<DbRelationshipUsage> usedIn = m_cursor->m_usedInRelationship;
    AdminUnitRefList order8;
    GetOrder8Areas(order8);
    AdminUnitRefList named;
    AreaFeatureProxyFDTA::FindRelatedFeatures(ownOid, usedIn, 9501, named, -1, -1, 1120);
    AdminUnitRefList builtUp;
    GetBuiltUpAreas(builtUp);
    AdminUnitRefList level10;
    AdminUnitRefList level9;
    AdminUnitRefList level8;
    GetRelatedFeatures9200(level10, 10);
    GetRelatedFeatures9200(level9, 9);
    GetRelatedFeatures9200(level8, 8);

    GDFLookupCaches& caches = GDFLookupCaches::Instance();
    // One set of marks serves all the steps below, so their order matters: a start feature that an
    // earlier step has marked is skipped by the later steps that check. The marks last for this
    // call only.
    AdminUnitMarks marks;
    // The paths of one start feature, with the place names of its side, to the output.
    auto emit = [&](const WkSmartPtr<AdminUnitRef>& start, SmallestUnitPathList& found) {
        // This changes the list it is given, so each loop must insert its paths into the cache
        // before calling it. Otherwise the cache would hold paths with the place names of this
        // line and hand them to the next one.
        WkArrayExtL<const CompositePlaceNameFDTA*> items;
        CollectPlaceNameItems(SideOf(start), items);
        ApplyPlaceNames(items, found);
        AppendAll(paths, found);
    };
    auto areaOf = [](const WkSmartPtr<AdminUnitRef>& ref) { return dbReference<DbAreaFeature>(ref->m_area); };

    // Level 10 runs first and its starts are not checked against the marks; a level 9 start that
    // is marked by then is skipped. Each level has its own cache, because both are keyed by the
    // OID of the start alone.
    for (int32_t level = 10; level >= 9; level--) {
        const AdminUnitRefList& starts = level == 10 ? level10 : level9;
        LruCache<SmallestUnitPathList>& cache = level == 10 ? caches.m_level10Paths : caches.m_level9Paths;
        for (int32_t i = 0; i < starts.GetSize(); i++) {
            const WkSmartPtr<AdminUnitRef>& start = starts[i];
            if (level == 9 && IsMarked(marks, start))
                continue;
            SmallestUnitPathList found;
            // A hit saves the walk through the areas, but also skips the marking that goes with
            // it, so the marks are set from the cached paths instead.
            if (cache.Lookup(start->GetOid(), found)) {
                MarkCachedPaths(marks, found);
            } else {
                AreaFeatureProxyFDTA area;
                area.MoveTo(areaOf(start));
                AdminUnitRefList chain;
                area.AppendLevelPaths(level, marks, order8, chain, found);
                cache.Insert(start->GetOid(), found);
            }
            emit(start, found);
        }
    }

    // Built-up areas are not checked against the marks, so each one adds its paths even if an
    // earlier step came across it. They come before the level 8, named and order-8 loops, which
    // skip what is marked here.
    for (int32_t i = 0; i < builtUp.GetSize(); i++) {
        const WkSmartPtr<AdminUnitRef>& start = builtUp[i];
        SmallestUnitPathList found;
        if (caches.m_builtUpPaths.Lookup(start->GetOid(), found)) {
            MarkCachedPaths(marks, found);
        } else {
            AreaFeatureProxyFDTA area;
            area.MoveTo(areaOf(start));
            // The call gets this flag by reference and can clear it. The paths then still go to
            // the output of this line, but are not cached for others.
            bool unique = true;
            area.AppendPathsVia1007And9203(order8, level8, marks, found, unique);
            if (unique)
                caches.m_builtUpPaths.Insert(start->GetOid(), found);
        }
        emit(start, found);
    }

    // Only level 8 areas that are still unmarked start a walk here. No cache is used, so the walk
    // is made anew for each line.
    for (int32_t i = 0; i < level8.GetSize(); i++) {
        const WkSmartPtr<AdminUnitRef>& start = level8[i];
        if (IsMarked(marks, start))
            continue;
        SmallestUnitPathList found;
        AreaFeatureProxyFDTA area;
        area.MoveTo(areaOf(start));
        AdminUnitRefList chain;
        area.AppendLevelPaths(8, marks, order8, chain, found);
        emit(start, found);
    }

    // Named areas follow the same pattern with a cache of their own. A marked start is skipped
    // before the cache is asked, so it adds no paths even if some are cached for it.
    for (int32_t i = 0; i < named.GetSize(); i++) {
        const WkSmartPtr<AdminUnitRef>& start = named[i];
        if (IsMarked(marks, start))
            continue;
        SmallestUnitPathList found;
        if (caches.m_namedAreaPaths.Lookup(start->GetOid(), found)) {
            MarkCachedPaths(marks, found);
        } else {
            AreaFeatureProxyFDTA area;
            area.MoveTo(areaOf(start));
            area.AppendPathsVia9503(order8, marks, found, WkSmartPtr<AdminUnitRef>());
            caches.m_namedAreaPaths.Insert(start->GetOid(), found);
        }
        emit(start, found);
    }

    // The order-8 areas come last as a fallback: one that no earlier step has marked gets a path
    // of its own, without a search through further relationships in this loop.
    for (int32_t i = 0; i < order8.GetSize(); i++) {
        const WkSmartPtr<AdminUnitRef>& start = order8[i];
        if (IsMarked(marks, start))
            continue;
        SmallestUnitPathList found;
        // A complex feature is referred to by m_complex instead of m_area, so no area proxy can be
        // moved to it. Its path is built directly from the unit, with the other two members left
        // empty. The new reference is not given a side; the place names still follow the side of
        // the start.
        if (start->m_kind == AdminUnitRef::kComplex) {
            WkSmartPtr<AdminUnitRef> complex(new AdminUnitRefFDTA(AdminUnitRef::kComplex, start->m_complex));
            found.Add(WkSmartPtr<SmallestUnitPathFI>(new SmallestUnitPathFDTA(complex, {}, {})));
        } else {
            AreaFeatureProxyFDTA area;
            area.MoveTo(areaOf(start));
            area.AppendOwnPath(found);
        }
        emit(start, found);
    }
}
