/*
 * Turns a line feature into a MapEdge and extends it over neighbouring lines that can be drawn as
 * one. CreateMapEdge derives type and attributes from the feature class and hands over: roads go
 * to MergeRoadFeatures, which grows both ends with EdgeObject walkers and consults
 * RateLineFeatureMerging, classes 1199 and 4210 go to ChainLineFeatures, and class 4310 to
 * AddSingleLineFeature. They share m_currentEdge as the edge being filled and m_assignment as the
 * record of merged lines, so the factory's proxy factory, selected roads and assignment map must
 * be set before CreateMapEdge is called.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/MapEdgeFactoryFD.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/EdgeObjects/ComplexIntersectionEdgeObject.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/EdgeObjects/ComplexRoadEdgeObject.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationLines.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/RoadNameItem.h"

#include <memory>

namespace {

const char* const kMapEdgeFactoryFDSource = "Import/MapDrawingFD/Lines/MapEdgeFactoryFD";
const uint32_t kMapEdgeFactoryFDErrorCode = 0x10000080;

// Cluster keys of a line layer read here.
enum ClusterKey { kSimplifyComplexRoads = 0, kSimplifyComplexIntersections = 1, kRouteNumbersOnly = 2 };

bool ClusterKeySet(const MapLayerConfigurationLines& layer, int32_t key)
{
    return layer.m_cluster.GetBooleanValue(key) != 0;
}

// The record is reached through the proxy's own cursor, so it belongs to the line the proxy stands
// on now; fetch it again after each MoveTo. Null when the proxy is not of the expected kind or
// stands on no record.
const DbLineFeature* RecordOf(LineFeatureProxyFI& proxy)
{
    FeatureProxyFD<DbLineFeature>* holder = AsFeatureProxy<DbLineFeature>(&proxy);
    return holder != nullptr ? holder->m_cursor.get() : nullptr;
}

uint32_t OidOf(LineFeatureProxyFI& proxy)
{
    FeatureProxyFD<DbLineFeature>* holder = AsFeatureProxy<DbLineFeature>(&proxy);
    return holder != nullptr ? static_cast<uint32_t>(holder->m_cursor.currentOid()) : 0;
}

bool IsSelected(const MapSelectedRoadMap* selectedRoads, uint32_t line)
{
    uint8_t value = 0;
    // Being in the map is what counts; the stored value is not looked at. Without a map no line is
    // selected.
    return selectedRoads != nullptr && selectedRoads->Lookup(line, value);
}

bool UsedInIntersection(const DbLineFeature& line)
{
    for (size_t i = 0; i < line.m_usedInComplexFeature.length(); i++) {
        if (line.m_usedInComplexFeature[i].m_featureClassCode == 4145)
            return true;
    }
    return false;
}

} // namespace

MapEdgeFactoryFD::MapEdgeFactoryFD() = default;

// The caller owns the proxy. It is returned even when the move to the line fails, so callers check
// RecordOf before they use it.
LineFeatureProxyFI* MapEdgeFactoryFD::NewLineProxy(uint32_t lineFeatureId) const
{
    if (m_proxyFactory == nullptr)
        return nullptr;
    LineFeatureProxyFI* proxy = m_proxyFactory->CreateLineFeatureProxy();
    if (proxy != nullptr)
        MoveTo(*proxy, lineFeatureId);
    return proxy;
}

bool MapEdgeFactoryFD::MoveTo(LineFeatureProxyFI& proxy, uint32_t lineFeatureId)
{
    FeatureProxyFD<DbLineFeature>* holder = AsFeatureProxy<DbLineFeature>(&proxy);
    return holder != nullptr && holder->MoveTo(dbReference<DbLineFeature>(lineFeatureId)) != nullptr;
}

// Replaces the contents of out and keeps the order of the proxy's names, on which NamesEqual
// relies.
void MapEdgeFactoryFD::GetDisplayNames(LineFeatureProxyFI& proxy, bool routeNumbersOnly, NameList& out)
{
    WkArrayExtL<RoadNameItem> names;
    proxy.GetDisplayNames(names, routeNumbersOnly);
    out.RemoveAll();
    for (int32_t i = 0; i < names.GetSize(); i++) {
        MapPointName name;
        name.m_nameKind = names[i].m_routeNumberType;
        name.m_languageCode = names[i].m_languageId;
        name.m_text = names[i].m_text;
        name.m_transliteration = names[i].m_transliteration;
        out.Add(name);
    }
}

int32_t MapEdgeFactoryFD::FirstOrder(LineFeatureProxyFI& proxy)
{
    const WkArrayExtL<uint8_t>* orders = proxy.GetAdministrativeOrders();
    // -1 stands for a line without orders and stays distinct from the valid order 0.
    return orders != nullptr && orders->GetSize() > 0 ? (*orders)[0] : -1;
}

MapEdge* MapEdgeFactoryFD::CreateMapEdge(uint32_t lineFeatureId, const MapLayerConfigurationLines& layer)
{
    if (m_selectedRoads == nullptr)
        AssertionFailed(kMapEdgeFactoryFDSource, 78);
    if (m_assignment == nullptr)
        AssertionFailed(kMapEdgeFactoryFDSource, 79);
    // Cleared first, so that a missing record or a feature class without a case below returns null
    // and not the edge of the previous call.
    m_currentEdge = nullptr;
    // This proxy stays on the start line throughout; the merging methods open proxies or cursors
    // of their own, so record remains usable while the edge is set up.
    std::unique_ptr<LineFeatureProxyFI> proxy(NewLineProxy(lineFeatureId));
    const DbLineFeature* record = proxy ? RecordOf(*proxy) : nullptr;
    if (record == nullptr)
        return nullptr;
    const int32_t featureClass = record->m_featureClassCode;
    const uint32_t exportZone = record->m_exportZone;
    switch (featureClass) {
    case 1199: {
        // A boundary line always carries its order (the boundary query selects by it); one without is
        // reported and drawn as a national boundary rather than read past the empty list.
        const int32_t order = FirstOrder(*proxy);
        if (order < 0)
            AssertionFailed(kMapEdgeFactoryFDSource, 236);
        else if (order > 1)
            AssertionFailed(kMapEdgeFactoryFDSource, 241);
        m_currentEdge = new MapEdge(order == 0 ? 9 : 11, static_cast<int32_t>(exportZone));
        m_currentEdge->m_countryCode = static_cast<uint32_t>(proxy->GetCountryId());
        ChainLineFeatures(lineFeatureId, layer);
        break;
    }
    case 4110:
    case 4130: {
        const DbGeneralAttributes& general = record->m_generalAttributes;
        const int32_t mapClass = proxy->GetMapClass();
        uint16_t type = static_cast<uint16_t>(mapClass);
        // Map class 7 is split by ferry type: 2 and 3 give edge type 22, the rest 21. Any other
        // map class is used as the type unchanged.
        if (mapClass == 7) {
            if (featureClass != 4130) {
                AssertionFailed(kMapEdgeFactoryFDSource, 125);
            } else if (general.m_ferryType == 2 || general.m_ferryType == 3) {
                type = 22;
            } else {
                if (general.m_ferryType != 1)
                    AssertionFailed(kMapEdgeFactoryFDSource, 118);
                type = 21;
            }
        }
        MapEdge* edge = new MapEdge(type, static_cast<int32_t>(exportZone));
        edge->m_countryCode = static_cast<uint32_t>(proxy->GetCountryId());
        // Toll, tunnel, paving, season restriction and selection are compared again in
        // RateLineFeatureMerging, so a rated neighbour agrees with them. Lane category and full
        // digitisation are not compared and come from the start line alone.
        edge->m_attributes[0] = proxy->IsToll() ? 1 : 0;
        edge->m_attributes[1] = general.m_laneCategory;
        edge->m_attributes[3] = proxy->IsTunnel() ? 1 : 0;
        edge->m_attributes[5] = general.m_fullyDigitized != 0 ? 1 : 0;
        edge->m_attributes[6] = general.m_paved == 0 ? 1 : 0;
        edge->m_attributes[7] = general.m_passengerCarFlow.m_seasonRestricted != 0 ? 1 : 0;
        edge->m_attributes[8] = IsSelected(m_selectedRoads, lineFeatureId) ? 1 : 0;
        GetDisplayNames(*proxy, ClusterKeySet(layer, kRouteNumbersOnly), edge->m_names);
        m_currentEdge = edge;
        if (!MergeRoadFeatures(lineFeatureId, layer)) {
            // Deleting is possible because MergeRoadFeatures returns false only before its first
            // AppendGeometry call, when no entry of m_assignment points to the edge yet. A new
            // failure return after that call would leave dangling pointers in the map.
            delete m_currentEdge;
            m_currentEdge = nullptr;
        }
        break;
    }
    case 4210:
    case 4310: {
        m_currentEdge = new MapEdge(featureClass == 4210 ? 8 : 10, static_cast<int32_t>(exportZone));
        m_currentEdge->m_countryCode = static_cast<uint32_t>(proxy->GetCountryId());
        GetDisplayNames(*proxy, false, m_currentEdge->m_names);
        if (featureClass == 4210)
            ChainLineFeatures(lineFeatureId, layer);
        else
            AddSingleLineFeature(lineFeatureId, layer);
        break;
    }
    default:
        break;
    }
    return m_currentEdge;
}

// The caller owns the walker. entryNode is the node at which the edge reaches the line, and
// AppendGeometry runs away from it.
EdgeObject* MapEdgeFactoryFD::CreateEdgeObject(
    uint32_t lineFeatureId, uint32_t entryNode, const MapLayerConfigurationLines& layer)
{
    const bool roads = ClusterKeySet(layer, kSimplifyComplexRoads);
    const bool intersections = ClusterKeySet(layer, kSimplifyComplexIntersections);
    MapFeatureIdList complexes;
    EdgeObject* object = nullptr;
    // Intersections are tested first, so with both keys set a line that belongs to a complex
    // intersection and a complex road gets the intersection walker.
    if (intersections && EdgeObject::CollectComplexFeatureIds(lineFeatureId, 4145, complexes) > 0)
        object = new ComplexIntersectionEdgeObject();
    else if (roads && EdgeObject::CollectComplexFeatureIds(lineFeatureId, 4140, complexes) > 0)
        object = new ComplexRoadEdgeObject();
    else
        object = new PlainEdgeObject();
    object->m_currentFeature = lineFeatureId;
    object->m_firstFeature = lineFeatureId;
    object->m_endNode = entryNode;
    object->m_edge = m_currentEdge;
    object->m_proxyFactory = m_proxyFactory;
    object->m_assignment = m_assignment;
    // Init comes after the fields because it may depend on the current feature, as the choice of
    // an intersection does.
    object->Init();
    return object;
}

// Lays down the start line or its complex road, then grows the edge at the from side (pass 0,
// points in front) and at the to side (pass 1, points behind). Returns false when no edge can
// start here; meeting no neighbour still counts as success.
bool MapEdgeFactoryFD::MergeRoadFeatures(uint32_t lineFeatureId, const MapLayerConfigurationLines& layer)
{
    if (m_proxyFactory == nullptr) {
        AssertionFailed(kMapEdgeFactoryFDSource, 279);
        return false;
    }
    std::unique_ptr<LineFeatureProxyFI> current(m_proxyFactory->CreateLineFeatureProxy());
    std::unique_ptr<LineFeatureProxyFI> candidate(m_proxyFactory->CreateLineFeatureProxy());
    if (!current || !candidate || !MoveTo(*current, lineFeatureId))
        return false;
    const bool routeNumbersOnly = ClusterKeySet(layer, kRouteNumbersOnly);
    bool namesTaken = false;

    // Entering at the from point makes the first points run from there to the to point, so the
    // front of the edge is the from side. The two passes below depend on that.
    const uint32_t fromPoint = static_cast<uint32_t>(RecordOf(*current)->m_fromPoint.getOid());
    std::unique_ptr<EdgeObject> start(CreateEdgeObject(lineFeatureId, fromPoint, layer));
    // A line inside a simplified intersection stops here and gets no edge of its own; an edge
    // coming from outside passes through the intersection instead.
    if (!start->CanStartEdge())
        return false;
    start->AppendGeometry(false);

    NameList names;
    MapFeatureIdList candidates;
    for (int32_t pass = 0; pass < 2; pass++) {
        // walker is the object at the edge's growing end; owned holds it unless it is the start's.
        EdgeObject* walker = start.get();
        std::unique_ptr<EdgeObject> owned;
        // Moves the start walker to the end that this pass extends. It adds no points, since the
        // start's geometry is already in the edge.
        start->Start(pass == 1);
        MoveTo(*current, walker->m_currentFeature);
        for (;;) {
            candidates.RemoveAll();
            const int32_t count = walker->GetCandidates(candidates, nullptr);
            if (count != 1) {
                const bool roads = ClusterKeySet(layer, kSimplifyComplexRoads);
                const bool intersections = ClusterKeySet(layer, kSimplifyComplexIntersections);
                // Several candidates are a fork and end the pass, unless a simplify key is set and
                // they all lead into the same complex feature, which is then entered through the
                // first of them.
                if ((!roads && !intersections) || count < 2)
                    break;
                // With both keys set only intersections are tested here; candidates of one complex
                // road are already reduced to one by ComplexRoadEdgeObject::GetCandidates when
                // that walker is the current one.
                if (!AllInSameComplexFeature(candidates, intersections ? 4145 : 4140))
                    break;
            }
            const uint32_t next = candidates[0];
            MoveTo(*candidate, next);
            // Read before the step, because assigning owned below destroys the previous walker.
            // The start walker is never put into owned and so survives for pass 1.
            const uint32_t node = walker->m_endNode;
            std::unique_ptr<EdgeObject> stepped(CreateEdgeObject(next, node, layer));
            walker = stepped.get();
            owned = std::move(stepped);
            // An intersection walker skips rating and names, so the edge passes through it
            // whatever its internal lines carry.
            if (walker->NeedsRating()) {
                if (!RateLineFeatureMerging(*current, *candidate, layer))
                    break;
                const DbLineFeature* record = RecordOf(*candidate);
                // The names set in CreateMapEdge are provisional, since the start line may be an
                // unnamed piece of an intersection. The first rated line outside intersections
                // supplies the final ones, for both passes; after that each rated line must match
                // them exactly.
                if (namesTaken) {
                    GetDisplayNames(*candidate, routeNumbersOnly, names);
                    if (!NamesEqual(names, m_currentEdge->m_names))
                        break;
                } else if (record != nullptr && !UsedInIntersection(*record)) {
                    GetDisplayNames(*candidate, routeNumbersOnly, m_currentEdge->m_names);
                    namesTaken = true;
                }
            }
            // Only now are points added and lines marked as merged; every break above leaves the
            // edge as it was.
            walker->AppendGeometry(pass == 0);
            // The walker may have moved along a whole complex road, so the next rating compares
            // against the line it ended on and not against the one it entered by.
            MoveTo(*current, walker->m_currentFeature);
        }
    }
    return true;
}

bool MapEdgeFactoryFD::RateLineFeatureMerging(
    LineFeatureProxyFI& current, LineFeatureProxyFI& candidate, const MapLayerConfigurationLines& layer)
{
    const DbLineFeature* a = RecordOf(current);
    const DbLineFeature* b = RecordOf(candidate);
    if (a == nullptr || b == nullptr)
        return false;
    // Class and export zone must agree for every kind of line; the checks below only narrow this
    // further.
    if (a->m_featureClassCode != b->m_featureClassCode || a->m_exportZone != b->m_exportZone)
        return false;
    const int32_t featureClass = a->m_featureClassCode;
    // The map class is asked of the classes that have one only (the proxies report any other).
    if ((featureClass == 4110 || featureClass == 4130) && current.GetMapClass() != candidate.GetMapClass())
        return false;
    switch (featureClass) {
    case 4110:
    case 4130: {
        const bool selectedA = IsSelected(m_selectedRoads, OidOf(current));
        const bool selectedB = IsSelected(m_selectedRoads, OidOf(candidate));
        if (current.IsTunnel() != candidate.IsTunnel() || current.GetCountryId() != candidate.GetCountryId()
            || current.IsToll() != candidate.IsToll()
            || a->m_generalAttributes.m_paved != b->m_generalAttributes.m_paved
            || a->m_generalAttributes.m_passengerCarFlow.m_seasonRestricted
                != b->m_generalAttributes.m_passengerCarFlow.m_seasonRestricted
            || selectedA != selectedB)
            return false;
        const bool routeNumbersOnly = ClusterKeySet(layer, kRouteNumbersOnly);
        NameList namesA;
        NameList namesB;
        GetDisplayNames(current, routeNumbersOnly, namesA);
        GetDisplayNames(candidate, routeNumbersOnly, namesB);
        // Lines inside intersections often matter only as links, so an empty name list there is no
        // obstacle: a named road and an unnamed line used in an intersection pass, two different
        // names do not, and neither does an unnamed line outside intersections next to a named
        // one.
        return NamesEqual(namesA, namesB) || (namesA.GetSize() == 0 && UsedInIntersection(*a))
            || (namesB.GetSize() == 0 && UsedInIntersection(*b));
    }
    case 1199: {
        const int32_t orderA = FirstOrder(current);
        const int32_t orderB = FirstOrder(candidate);
        if (orderA < 0 || orderB < 0) {
            AssertionFailed(kMapEdgeFactoryFDSource, 602);
            return false;
        }
        return orderA == orderB;
    }
    case 4210:
    case 4310:
    case 7500:
        return true;
    default:
        GetLogger()->Print(kMapEdgeFactoryFDErrorCode,
            "MapEdgeFactoryFD::RateLineFeatureMerging: Invalid line feature class code %u.",
            static_cast<uint32_t>(featureClass));
        return false;
    }
}

void MapEdgeFactoryFD::ChainLineFeatures(uint32_t lineFeatureId, const MapLayerConfigurationLines&)
{
    std::unique_ptr<LineFeatureProxyFI> proxy(NewLineProxy(lineFeatureId));
    const DbLineFeature* record = proxy ? RecordOf(*proxy) : nullptr;
    if (record == nullptr)
        return;
    // Copied out now, because continues moves the same proxy to other lines and record no longer
    // describes the start afterwards.
    const uint32_t startZone = record->m_exportZone;
    const int32_t startOrder = FirstOrder(*proxy);

    PlainEdgeObject walker;
    walker.m_currentFeature = walker.m_firstFeature = lineFeatureId;
    walker.m_endNode = static_cast<uint32_t>(record->m_fromPoint.getOid());
    walker.m_edge = m_currentEdge;
    walker.m_proxyFactory = m_proxyFactory;
    walker.m_assignment = m_assignment;
    walker.Init();
    walker.Start(false);

    // Whether the chain may go on into the feature: the start's export zone and first order.
    auto continues = [&](uint32_t next) {
        const DbLineFeature* line = MoveTo(*proxy, next) ? RecordOf(*proxy) : nullptr;
        if (line == nullptr || line->m_exportZone != startZone)
            return false;
        const int32_t order = FirstOrder(*proxy);
        // A missing order on either side matches everything, so lines without orders are chained
        // by export zone alone. The comparison is with the start line, not with the previous one.
        return startOrder == -1 || order == -1 || order == startOrder;
    };

    // Back to the beginning of the chain, adding nothing; a closed ring stops before the start.
    MapFeatureIdList candidates;
    int32_t met = 0;
    for (;;) {
        candidates.RemoveAll();
        // Two candidates and two met mean the current line and one neighbour, both unmerged. With
        // a third group line at the node met is 3, which ends the walk even if that line is
        // already merged.
        if (walker.GetCandidates(candidates, &met) != 2 || met != 2)
            break;
        uint32_t next = candidates[0];
        if (next == walker.m_currentFeature)
            next = candidates[1];
        else if (candidates[1] != walker.m_currentFeature)
            AssertionFailed(kMapEdgeFactoryFDSource, 487);
        // In a ring of a, b and c started at b, the walk goes back over a to c and stops there;
        // the forward walk then adds c, a and b, each once.
        if (next == lineFeatureId || !continues(next))
            break;
        walker.AdvanceTo(next, true);
    }

    // Forward, each feature adding its points behind the edge.
    for (;;) {
        walker.AppendGeometry(false);
        candidates.RemoveAll();
        // The current line is merged by now, so one candidate with two met is the plain
        // continuation. In a closed ring no candidate is left and the chain ends.
        if (walker.GetCandidates(candidates, &met) != 1 || met != 2)
            break;
        if (!continues(candidates[0]))
            break;
        // The end node is not crossed, as AppendGeometry has already moved it to the node where
        // the next line begins.
        walker.AdvanceTo(candidates[0], false);
    }
}

void MapEdgeFactoryFD::AddSingleLineFeature(uint32_t lineFeatureId, const MapLayerConfigurationLines&)
{
    dbCursor<DbLineFeature> cursor(dbCursorViewOnly);
    const DbLineFeature* record = cursor.at(dbReference<DbLineFeature>(lineFeatureId));
    if (record == nullptr || m_currentEdge == nullptr)
        return;
    // The points go in as stored, without a walker, and the line is then marked as merged so that
    // no later edge takes it up.
    m_currentEdge->AppendPoints(record->m_coordList, false);
    if (m_assignment != nullptr)
        (*m_assignment)[lineFeatureId] = m_currentEdge;
}

// Each candidate is represented by its complex feature with the most parts, and all must have the
// same one. A candidate without any feature of the class makes the answer false at once.
bool MapEdgeFactoryFD::AllInSameComplexFeature(const MapFeatureIdList& candidates, int32_t complexFeatureClass)
{
    MapFeatureIdList chosen;
    MapFeatureIdList complexes;
    dbCursor<DbComplexFeature> cursor(dbCursorViewOnly);
    for (int32_t i = 0; i < candidates.GetSize(); i++) {
        if (EdgeObject::CollectComplexFeatureIds(candidates[i], complexFeatureClass, complexes) == 0)
            return false;
        uint32_t best = 0;
        size_t most = 0;
        for (int32_t j = 0; j < complexes.GetSize(); j++) {
            const DbComplexFeature* record = cursor.at(dbReference<DbComplexFeature>(complexes[j]));
            const size_t parts = record != nullptr ? record->m_partList.length() : 0;
            // The test for 0 accepts the first feature even if its record is missing and counts no
            // parts. Equal sizes keep the earlier one: part counts 3, 5, 5 choose the second.
            if (best == 0 || parts > most) {
                best = complexes[j];
                most = parts;
            }
        }
        chosen.Add(best);
    }
    if (chosen.GetSize() == 0) {
        AssertionFailed(kMapEdgeFactoryFDSource, 786);
        return false;
    }
    for (int32_t i = 1; i < chosen.GetSize(); i++) {
        if (chosen[i] != chosen[0])
            return false;
    }
    return true;
}

// Compares position by position, so the same names in a different order count as different. Two
// empty lists are equal, which lets unnamed roads merge.
bool MapEdgeFactoryFD::NamesEqual(const NameList& names, const NameList& other)
{
    if (names.GetSize() != other.GetSize())
        return false;
    for (int32_t i = 0; i < names.GetSize(); i++) {
        const MapPointName& a = names[i];
        const MapPointName& b = other[i];
        if (a.m_nameKind != b.m_nameKind || a.m_languageCode != b.m_languageCode || a.m_text != b.m_text
            || a.m_transliteration != b.m_transliteration)
            return false;
    }
    return true;
}
