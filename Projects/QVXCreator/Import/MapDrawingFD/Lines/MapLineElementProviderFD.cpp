/*
 * Picks the line features a map layer draws and hands them on as groups of identifiers. GetLines
 * drives the work: the layer's keys switch categories on, boundary and road lines are collected
 * first, and the remaining categories share one class query and one group. Query texts and proxies
 * come from virtual methods that supplier classes override, and AcceptFeature has the last word on
 * every selected record. Proxy and cursor are two views of one position: moving the holder's
 * cursor changes what the proxy reads. AcceptFeature also fills the selected-road map when one is
 * set, so rating a feature can have a side effect.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/MapLineElementProviderFD.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineFeatureProxyFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

const char* const kMapLineElementProviderFDSource = "Import/MapDrawingFD/Lines/MapLineElementProviderFD";

// Gives access to the cursor behind a line proxy, which the interface itself does not offer.
// Callers check the result for null before they use it.
FeatureProxyFD<DbLineFeature>* HolderOf(LineFeatureProxyFI* proxy)
{
    return AsFeatureProxy<DbLineFeature>(proxy);
}

} // namespace

MapLineElementProviderFD::~MapLineElementProviderFD()
{
}

bool MapLineElementProviderFD::IsKeySet(const MapLayerConfigurationLines& layer, int32_t key)
{
    return layer.m_content.HasBooleanValue(key) && layer.m_content.GetBooleanValue(key) != 0;
}

int32_t MapLineElementProviderFD::GetKeyValue(const MapLayerConfigurationLines& layer, int32_t key)
{
    if (layer.m_content.HasInt32Value(key))
        return layer.m_content.GetInt32Value(key);
    // The three limits fall back to -1 because 0 is a real value for them: a maximum road class of
    // 0 still draws class 0 roads, whereas -1 lies below every class and switches the category
    // off.
    return key == kMaxAdministrativeBoundaryOrder || key == kMaxRoadClass || key == kMinSelectedRoadClass ? -1 : 0;
}

bool MapLineElementProviderFD::HasRailways(const MapLayerConfigurationLines& layer)
{
    return IsKeySet(layer, kRailways);
}

bool MapLineElementProviderFD::HasWaterways(const MapLayerConfigurationLines& layer)
{
    // A display class use of 2 turns water lines on by itself, even when the waterways key is not
    // set.
    return GetKeyValue(layer, kWaterDisplayClassUse) == 2 || IsKeySet(layer, kWaterways);
}

bool MapLineElementProviderFD::HasAdministrativeBoundaries(const MapLayerConfigurationLines& layer)
{
    return GetKeyValue(layer, kMaxAdministrativeBoundaryOrder) >= 0;
}

bool MapLineElementProviderFD::HasRoads(const MapLayerConfigurationLines& layer)
{
    return GetKeyValue(layer, kMaxRoadClass) >= 0;
}

bool MapLineElementProviderFD::HasFerries(const MapLayerConfigurationLines& layer)
{
    return IsKeySet(layer, kFerry) || IsKeySet(layer, kCarTrain);
}

bool MapLineElementProviderFD::HasContourLines(const MapLayerConfigurationLines& layer)
{
    return GetKeyValue(layer, kContourLineDistance) > 0;
}

bool MapLineElementProviderFD::HasHikingTrails(const MapLayerConfigurationLines& layer)
{
    return IsKeySet(layer, kHikingTrailsT1) || IsKeySet(layer, kHikingTrailsT3);
}

bool MapLineElementProviderFD::HasWaterCentreLines(const MapLayerConfigurationLines& layer)
{
    return IsKeySet(layer, kMajorWaterCentreLine) || IsKeySet(layer, kMinorWaterCentreLine);
}

bool MapLineElementProviderFD::HasShapePolylines(const MapLayerConfigurationLines& layer)
{
    return IsKeySet(layer, kShapePolylines);
}

int32_t MapLineElementProviderFD::FindFirstLayer(LineFeatureProxyFI* proxy, const LineLayers& layers)
{
    // The last layer is never asked, since it is the answer whenever the others refuse. With three
    // layers only 0 and 1 are tested and 2 is the fallback; with none the loop is skipped and -1
    // comes back.
    const int32_t last = layers.GetNumberOfLayers() - 1;
    for (int32_t i = 0; i < last; i++) {
        int32_t keep = 0;
        if (AcceptFeature(proxy, layers.GetLayer(i), keep) && keep > 0)
            return i;
    }
    return last;
}

bool MapLineElementProviderFD::AddFeatureClasses(uint32_t, WkArrayExtL<int32_t, int32_t>&)
{
    // GetLines ignores this result and looks at the size of the class list instead, so a category
    // without classes simply adds nothing to the query.
    return false;
}

std::string MapLineElementProviderFD::GetBoundaryQuery(int32_t)
{
    return std::string();
}

std::string MapLineElementProviderFD::GetRoadQuery(int32_t, int32_t)
{
    return std::string();
}

LineFeatureProxyFI* MapLineElementProviderFD::NewLineFeatureProxy()
{
    return nullptr;
}

bool MapLineElementProviderFD::IsSelectedRoad(LineFeatureProxyFI*)
{
    return false;
}

// The return value and keep answer different questions: false means there was no record to rate,
// while true with keep 0 means the record was rated and refused. Callers must test both. Example
// with a maximum road class of 5 and a minimum selected class of 3: class 2 is kept, class 4 is
// kept only when IsSelectedRoad agrees, and class 6 is refused unless the controlled access
// exception applies.
bool MapLineElementProviderFD::AcceptFeature(
    LineFeatureProxyFI* proxy, const MapLayerConfigurationLines& layer, int32_t& keep)
{
    FeatureProxyFD<DbLineFeature>* holder = HolderOf(proxy);
    const DbLineFeature* record = holder != nullptr ? holder->m_cursor.get() : nullptr;
    if (record == nullptr) {
        keep = 0;
        return false;
    }
    keep = 1;
    // Only road elements and ferries go through the class rules; a line of another feature class
    // is kept as it is.
    if (record->m_featureClassCode != 4110 && record->m_featureClassCode != 4130)
        return true;
    const int32_t roadClass = proxy->GetRoadClass();
    // With the controlled access key set, a form of way of 1 lifts the maximum class. Such a road
    // still has to pass the selected-road rule below.
    if (GetKeyValue(layer, kMaxRoadClass) < roadClass
        && (record->m_generalAttributes.m_formOfWay != 1 || !IsKeySet(layer, kControlledAccess))) {
        keep = 0;
        return true;
    }
    const int32_t minSelected = GetKeyValue(layer, kMinSelectedRoadClass);
    if (minSelected >= 0 && roadClass >= minSelected)
        keep = IsSelectedRoad(proxy) ? 1 : 0;
    // This limit concerns only the recording, not keep, which is already settled here. Without a
    // value the key reads as 0, so roads above class 0 are then not recorded.
    if (GetKeyValue(layer, kMaxRecordedRoadClass) < roadClass)
        return true;
    if (m_selectedRoads != nullptr && IsSelectedRoad(proxy))
        (*m_selectedRoads)[static_cast<uint32_t>(holder->m_cursor.currentOid())] = 1;
    return true;
}

std::string MapLineElementProviderFD::RoadQuery(const char* classField, int32_t low, int32_t high)
{
    // The condition is wrapped in parentheses so that callers can join further parts with "and" or
    // "or" without changing its meaning.
    std::string text = "(m_featureClassCode in (4110,4130)";
    if (high >= 0) {
        text += std::string(" and m_generalAttributes.") + classField + " in (";
        for (int32_t c = low; c <= high; c++)
            text += (c > 0 ? "," : "") + std::to_string(c);
        text += ")";
    }
    return text + ")";
}

bool MapLineElementProviderFD::HasSelectedName(LineFeatureProxyFI* proxy, const RegionalSettingsManagerFI& manager)
{
    FeatureProxyFD<DbLineFeature>* holder = HolderOf(proxy);
    const DbLineFeature* record = holder != nullptr ? holder->m_cursor.get() : nullptr;
    if (record == nullptr)
        return false;
    // The route numbers are checked against the settings of the line's own country. A country
    // without settings, or a line without selection names, ends in false through the loop
    // condition.
    const RegionalSettingsFI* settings = manager.GetSettingsByISO3(DbTextToZt(record->m_isoCountryCode));
    const WkArrayExtL<RouteNumberInfo>* names = proxy->GetSelectionNames();
    for (int32_t i = 0; settings != nullptr && names != nullptr && i < names->GetSize(); i++) {
        if (settings->ContainsRouteNumber((*names)[i].m_name.GetText()))
            return true;
    }
    return false;
}

int32_t MapLineElementProviderFD::KeepByWaterDisplayClass(
    const MapLayerConfigurationLines& layer, const OptionalInt& displayClass)
{
    // A line is dropped only when all three conditions hold. With a maximum of 3, class 4 gives 0
    // and class 3 gives 1; a line without a display class is kept, and so is every line when the
    // layer does not use display classes.
    return GetKeyValue(layer, kWaterDisplayClassUse) != 0 && displayClass.m_present
            && GetKeyValue(layer, kMaxWaterDisplayClass) < displayClass.m_value
        ? 0
        : 1;
}

// The list must not be empty, or the text would end in an empty "in ()"; GetLines checks this
// before it calls.
std::string MapLineElementProviderFD::GetClassQuery(const WkArrayExtL<int32_t, int32_t>& featureClasses)
{
    std::string text = "m_featureClassCode in (";
    for (int32_t i = 0; i < featureClasses.GetSize(); i++)
        text += (i > 0 ? "," : "") + std::to_string(featureClasses[i]);
    return text + ")";
}

// The text starts with " and", so the query must already hold a condition. An "or" in that
// condition has to stand inside parentheses, otherwise the rectangle would restrict only its last
// part.
void MapLineElementProviderFD::AddAreaRestriction(dbQuery& query) const
{
    if (m_areaFilter == nullptr || !m_areaFilter->m_useBoundingRect)
        return;
    const int32_t* r = m_areaFilter->m_boundingRect;
    query.append(" and m_rect overlaps").add(dbRectangle(r[0], r[1], r[2], r[3]));
}

int32_t MapLineElementProviderFD::SelectAccepted(
    const std::string& text, const MapLayerConfigurationLines& layer, MapFeatureIdList& out)
{
    std::unique_ptr<LineFeatureProxyFI> proxy(NewLineFeatureProxy());
    FeatureProxyFD<DbLineFeature>* holder = HolderOf(proxy.get());
    if (holder == nullptr || text.empty())
        return 0;
    dbQuery query(text.c_str());
    AddAreaRestriction(query);
    // The list may already hold identifiers from the caller, so the result is the growth and not
    // the final size.
    const int32_t before = out.GetSize();
    holder->Reset();
    // A successful select already stands on the first record, hence the do loop: calling next
    // first would skip it.
    if (holder->m_cursor.select(query)) {
        do {
            int32_t keep = 0;
            if (AcceptFeature(proxy.get(), layer, keep) && keep > 0)
                out.Add(static_cast<uint32_t>(holder->m_cursor.currentOid()));
            holder->Reset();
        } while (holder->m_cursor.next() != nullptr);
    }
    return out.GetSize() - before;
}

int32_t MapLineElementProviderFD::GetLines(const MapLayerConfigurationLines& layer, MapLineFeatureGroups& groups)
{
    int32_t total = 0;
    if (HasAdministrativeBoundaries(layer))
        total += CollectBoundaryLines(layer, groups);
    // Remembers where the road group will start, so that the boundary groups before it stay out of
    // the duplicate check. If no road group is added, the loop below has nothing to visit.
    const int32_t roadGroup = groups.GetSize();
    if (HasRoads(layer) || HasFerries(layer))
        total += CollectRoadLines(layer, groups);
    // Ferries and hiking trails are asked for again by class below; a feature that the road group
    // holds already stays out of the other group, or it would become a second edge.
    std::unordered_set<uint32_t> roads;
    for (int32_t g = roadGroup; g < groups.GetSize(); g++) {
        for (int32_t i = 0; i < groups[g].GetSize(); i++)
            roads.insert(groups[g][i]);
    }
    WkArrayExtL<int32_t, int32_t> classes;
    if (HasWaterways(layer))
        AddFeatureClasses(kCategoryWaterways, classes);
    if (HasWaterCentreLines(layer))
        AddFeatureClasses(kCategoryWaterCentreLines, classes);
    if (HasRailways(layer))
        AddFeatureClasses(kCategoryRailways, classes);
    if (HasContourLines(layer))
        AddFeatureClasses(kCategoryContourLines, classes);
    if (HasFerries(layer))
        AddFeatureClasses(kCategoryFerries, classes);
    // Hiking trails are asked for separately only while the maximum road class is below 4, which
    // includes -1 for a layer without roads.
    if (HasHikingTrails(layer) && GetKeyValue(layer, kMaxRoadClass) < 4)
        AddFeatureClasses(kCategoryHikingTrails, classes);
    if (HasShapePolylines(layer))
        AddFeatureClasses(kCategoryShapePolylines, classes);
    if (classes.GetSize() > 0) {
        MapFeatureIdList group;
        SelectAccepted(GetClassQuery(classes), layer, group);
        if (!roads.empty()) {
            // With roads 5 and 7 and a class query that returned 7 and 9, only 9 remains. The
            // order of the query is kept.
            MapFeatureIdList others;
            for (int32_t i = 0; i < group.GetSize(); i++) {
                if (roads.count(group[i]) == 0)
                    others.Add(group[i]);
            }
            group = others;
        }
        if (group.GetSize() > 0) {
            total += group.GetSize();
            groups.Add(group);
        }
    }
    return total;
}

int32_t MapLineElementProviderFD::CollectBoundaryLines(
    const MapLayerConfigurationLines& layer, MapLineFeatureGroups& groups)
{
    if (!HasAdministrativeBoundaries(layer))
        AssertionFailed(kMapLineElementProviderFDSource, 454);
    // The zones are copied out inside a block of their own, so the configuration cursor is gone
    // before the line queries run.
    std::vector<uint32_t> zones;
    {
        dbCursor<DbGDFConfig> configs(dbCursorViewOnly);
        const int count = configs.select();
        if (count != 1)
            AssertionFailed(kMapLineElementProviderFDSource, 458);
        if (count > 0) {
            for (const DbExportZoneEntry& entry : configs->m_exportZoneList)
                zones.push_back(entry.m_zone);
        }
    }
    // Zone 0 stands for no zone restriction, so without configured zones one pass covers all
    // boundary lines.
    if (zones.empty())
        zones.push_back(0);
    const int32_t maxOrder = GetKeyValue(layer, kMaxAdministrativeBoundaryOrder);
    int32_t total = 0;
    for (const uint32_t zone : zones) {
        MapFeatureIdList group;
        SelectDistinctLines(maxOrder, zone, group);
        FilterLines(group, layer);
        if (group.GetSize() > 0) {
            total += group.GetSize();
            groups.Add(group);
            // The query for zone 0 is not limited to a zone, so going on to further zones would
            // collect the same lines again.
            if (zone == 0)
                break;
        } else if (zone == 0) {
            GetLogger()->Print(0x10000080, "Error: export zone is zero and no lines found.");
            AssertionFailed(kMapLineElementProviderFDSource, 509);
            break;
        }
    }
    return total;
}

int32_t MapLineElementProviderFD::SelectDistinctLines(int32_t maxOrder, uint32_t zone, MapFeatureIdList& out)
{
    std::unique_ptr<LineFeatureProxyFI> proxy(NewLineFeatureProxy());
    FeatureProxyFD<DbLineFeature>* holder = HolderOf(proxy.get());
    const std::string text = GetBoundaryQuery(maxOrder);
    if (holder == nullptr || text.empty())
        return 0;
    dbQuery query(text.c_str());
    if (zone != 0)
        query.append(" and m_exportZone= ").add(static_cast<int32_t>(zone));
    AddAreaRestriction(query);
    struct Entry {
        uint32_t m_from;
        uint32_t m_feature;
    };
    // Identifiers are gathered before anything is compared, because the two lambdas below move the
    // same cursor and would lose the position in the query result.
    std::vector<Entry> entries;
    if (holder->m_cursor.select(query)) {
        do {
            entries.push_back(Entry { static_cast<uint32_t>(holder->m_cursor->m_fromPoint.getOid()),
                static_cast<uint32_t>(holder->m_cursor.currentOid()) });
        } while (holder->m_cursor.next() != nullptr);
    }
    if (entries.empty())
        return 0;
    // Sorting by start point brings possible duplicates next to each other, and the stable sort
    // keeps the query order among lines that share a start point.
    std::stable_sort(
        entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.m_from < b.m_from; });
    // The first administrative order of a line; a duplicate without one is reported.
    auto firstOrder = [&](uint32_t feature, int32_t line) {
        holder->MoveTo(dbReference<DbLineFeature>(feature));
        const WkArrayExtL<uint8_t>* orders = proxy->GetAdministrativeOrders();
        if (orders == nullptr || orders->GetSize() == 0) {
            AssertionFailed(kMapLineElementProviderFDSource, line);
            // The largest unsigned value ranks a line without an order behind any real one, as
            // orders are single bytes and reach 255 at most.
            return static_cast<uint32_t>(0xFFFFFFFFu);
        }
        return static_cast<uint32_t>((*orders)[0]);
    };
    // Returns a copy of the points, since loading the second line for the comparison moves the
    // cursor away from the first.
    auto coordsOf = [&](uint32_t feature) {
        const DbLineFeature* record = holder->MoveTo(dbReference<DbLineFeature>(feature));
        return std::vector<DbCoordXYZ>(record->m_coordList.begin(), record->m_coordList.end());
    };
    out.Add(entries[0].m_feature);
    size_t comparison = 0;
    int32_t appended = 0;
    for (size_t i = 1; i < entries.size(); i++) {
        // The start points are compared first, so the coordinates are loaded only for lines that
        // could match at all.
        if (entries[i].m_from == entries[comparison].m_from
            && coordsOf(entries[i].m_feature) == coordsOf(entries[comparison].m_feature)) {
            const uint32_t kept = firstOrder(entries[comparison].m_feature, 409);
            // The duplicate takes the place of the identifier added last when its first order is
            // lower: a kept line of order 8 gives way to one of order 2, while an equal order
            // leaves the earlier line in place.
            if (firstOrder(entries[i].m_feature, 410) < kept)
                out[out.GetSize() - 1] = entries[i].m_feature;
            continue;
        }
        out.Add(entries[i].m_feature);
        comparison = i;
        appended++;
    }
    // The first line is not counted, so a single line gives 0; CollectBoundaryLines therefore goes
    // by the size of the group.
    return appended;
}

int32_t MapLineElementProviderFD::FilterLines(MapFeatureIdList& group, const MapLayerConfigurationLines& layer)
{
    std::unique_ptr<LineFeatureProxyFI> proxy(NewLineFeatureProxy());
    FeatureProxyFD<DbLineFeature>* holder = HolderOf(proxy.get());
    MapFeatureIdList kept;
    // Without a proxy the loop does not run and the group ends up empty rather than unfiltered.
    for (int32_t i = 0; i < group.GetSize() && holder != nullptr; i++) {
        holder->MoveTo(dbReference<DbLineFeature>(group[i]));
        int32_t keep = 0;
        if (AcceptFeature(proxy.get(), layer, keep) && keep > 0)
            kept.Add(group[i]);
    }
    group = kept;
    return group.GetSize();
}

int32_t MapLineElementProviderFD::CollectRoadLines(
    const MapLayerConfigurationLines& layer, MapLineFeatureGroups& groups)
{
    if (!HasRoads(layer) && !HasFerries(layer))
        AssertionFailed(kMapLineElementProviderFDSource, 526);
    // For a layer with ferries but no roads the upper class is -1, which asks for all classes and
    // leaves the choice to AcceptFeature.
    std::string text = GetRoadQuery(0, GetKeyValue(layer, kMaxRoadClass));
    if (IsKeySet(layer, kControlledAccess))
        text = "(" + text + " or m_generalAttributes.m_formOfWay = 1)";
    MapFeatureIdList group;
    SelectAccepted(text, layer, group);
    if (group.GetSize() == 0)
        return 0;
    groups.Add(group);
    return group.GetSize();
}
