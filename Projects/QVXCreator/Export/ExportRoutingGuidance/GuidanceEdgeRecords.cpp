/*
 * Collects a guidance edge together with the lane, junction view, through route, traffic sign and
 * straight-on records it refers to. Table::Load packs the edges of one select into shared arrays,
 * and Table::Get rebuilds a single edge from them by id. GuidanceEdgeRecords::Load takes the edge
 * from the caller's table when that holds it and from the edge cursor otherwise, then follows its
 * references with the other cursors. The field list, the flag list and TakeScalarFields have to
 * agree, or an edge from the table would differ from one read by id.
 */
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceEdgeRecords.h"
#include "Projects/QVXCreator/Export/Common/EntryById.h"

#include <algorithm>

namespace {

std::u16string Text(const char16_t* text)
{
    return text == nullptr ? std::u16string() : std::u16string(text);
}

// Every field of a guidance edge but its source line features.
const char* const kGuidanceEdgeFields
    = "m_coordList, m_enhancedGeometry, m_roadClass, m_drawingCategory, m_laneCategory, "
      "m_roundabout, m_ramp, m_urban, m_speedLimits, m_intersectionInternal, m_laneInfo, "
      "m_pluralJunction, m_junctionViews, m_enclosedTrafficArea, m_throughRouteInfo, "
      "m_trafficSignInfos, m_gradeCategory, m_straightOn, m_dynamicSpeedLimitAB, "
      "m_dynamicSpeedLimitBA, m_passageAllowed, m_controlledAccess";

// The flags of a guidance edge, in the bits of Table::Edge::m_flags.
bool DbGuidanceEdge::*const kGuidanceEdgeFlags[] = { &DbGuidanceEdge::m_enhancedGeometry, &DbGuidanceEdge::m_roundabout,
    &DbGuidanceEdge::m_ramp, &DbGuidanceEdge::m_urban, &DbGuidanceEdge::m_intersectionInternal,
    &DbGuidanceEdge::m_pluralJunction, &DbGuidanceEdge::m_enclosedTrafficArea, &DbGuidanceEdge::m_dynamicSpeedLimitAB,
    &DbGuidanceEdge::m_dynamicSpeedLimitBA, &DbGuidanceEdge::m_passageAllowed, &DbGuidanceEdge::m_controlledAccess };
// Bit f belongs to the f-th member of the list: m_enhancedGeometry is bit 0 and m_controlledAccess
// bit 10. Load and Get both go by this position.
const size_t kGuidanceEdgeFlagCount = sizeof(kGuidanceEdgeFlags) / sizeof(kGuidanceEdgeFlags[0]);

// The start is taken before the insertion, since it is the old size: 3 items added to a list of 10
// give first 10 and count 3. An empty list gives count 0.
template<class T> void Append(std::vector<T>& to, const dbArray<T>& items, uint32_t& first, uint32_t& count)
{
    first = static_cast<uint32_t>(to.size());
    count = static_cast<uint32_t>(items.size());
    to.insert(to.end(), items.begin(), items.end());
}
template<class T> void Append(GrowingList<T>& to, const dbArray<T>& items, uint32_t& first, uint32_t& count)
{
    first = static_cast<uint32_t>(to.size());
    count = static_cast<uint32_t>(items.size());
    to.append(items.begin(), items.end());
}

// The guidance edge's single-valued fields, between a record and an entry of the table (the same
// names).
template<class From, class To> void TakeScalarFields(const From& from, To& to)
{
    to.m_laneInfo = from.m_laneInfo;
    to.m_throughRouteInfo = from.m_throughRouteInfo;
    to.m_straightOn = from.m_straightOn;
    to.m_roadClass = from.m_roadClass;
    to.m_drawingCategory = from.m_drawingCategory;
    to.m_laneCategory = from.m_laneCategory;
    to.m_gradeCategory = from.m_gradeCategory;
}

} // namespace

void GuidanceEdgeRecords::Table::Load()
{
    static_assert(kGuidanceEdgeFlagCount <= 16, "the flags fit m_flags");
    *this = Table();
    dbCursor<DbGuidanceEdge> edges;
    // A field missing from this list would be packed without having been asked for from the
    // database.
    edges.setFields(kGuidanceEdgeFields);
    if (!edges.select())
        return;
    // The select already stands on the first record, so it is stored before next is called.
    do {
        const DbGuidanceEdge& record = *edges;
        Edge edge;
        Append(m_coords, record.m_coordList, edge.m_firstCoord, edge.m_coordCount);
        Append(m_speedLimits, record.m_speedLimits, edge.m_firstSpeedLimit, edge.m_speedLimitCount);
        Append(m_junctionViews, record.m_junctionViews, edge.m_firstJunctionView, edge.m_junctionViewCount);
        Append(m_trafficSigns, record.m_trafficSignInfos, edge.m_firstTrafficSign, edge.m_trafficSignCount);
        TakeScalarFields(record, edge);
        // An edge with just m_roundabout and m_urban set gets bits 1 and 3, thus m_flags 10.
        for (size_t f = 0; f < kGuidanceEdgeFlagCount; f++)
            edge.m_flags |= static_cast<uint16_t>((record.*kGuidanceEdgeFlags[f] ? 1u : 0u) << f);
        // Ids and edges grow in step: Get passes both to EntryById, which pairs them by position.
        m_ids.push_back(edges.currentOid());
        m_edges.push_back(edge);
    } while (edges.next() != nullptr);
}

bool GuidanceEdgeRecords::Table::Get(oid_t id, DbGuidanceEdge& to) const
{
    const Edge* found = EntryById(m_ids, m_edges, id);
    if (found == nullptr)
        return false;
    const Edge& edge = *found;
    to.m_coordList.assign(m_coords.data() + edge.m_firstCoord, edge.m_coordCount);
    to.m_speedLimits.assign(m_speedLimits.data() + edge.m_firstSpeedLimit, edge.m_speedLimitCount);
    to.m_junctionViews.assign(m_junctionViews.data() + edge.m_firstJunctionView, edge.m_junctionViewCount);
    to.m_trafficSignInfos.assign(m_trafficSigns.data() + edge.m_firstTrafficSign, edge.m_trafficSignCount);
    TakeScalarFields(edge, to);
    for (size_t f = 0; f < kGuidanceEdgeFlagCount; f++)
        to.*kGuidanceEdgeFlags[f] = (edge.m_flags >> f & 1u) != 0;
    return true;
}

GuidanceEdgeRecords::Cursors::Cursors()
{
    m_edges.setFields(kGuidanceEdgeFields);
}

void GuidanceEdgeRecords::Load(dbReference<DbGuidanceEdge> reference)
{
    // These cursors live for this one call; a loop over many edges should use the other overload
    // with cursors of its own.
    Cursors cursors;
    Load(reference, cursors);
}

void GuidanceEdgeRecords::Load(dbReference<DbGuidanceEdge> reference, Cursors& cursors)
{
    if (cursors.m_table == nullptr || !cursors.m_table->Get(reference.getOid(), m_edge))
        m_edge = *cursors.m_edges.at(reference);
    // Without a reference m_laneInfo keeps what an earlier load left in it, so test the flag
    // before using the record. The same goes for the through route info and the straight-on
    // record.
    m_hasLaneInfo = !m_edge.m_laneInfo.isNull();
    if (m_hasLaneInfo)
        m_laneInfo = *cursors.m_lanes.at(m_edge.m_laneInfo);
    // The object may be loaded again for another edge, whose views must not follow those of the
    // last one.
    m_junctionViews.clear();
    for (const dbReference<DbJunctionView>& view : m_edge.m_junctionViews) {
        JunctionView entry;
        entry.m_record = *cursors.m_views.at(view);
        // Name i belongs to attachment i; a missing text still adds an empty name, which keeps the
        // positions equal.
        for (const DbJunctionViewAttachment& attachment : entry.m_record.m_mmAttachments)
            entry.m_names.push_back(Text(attachment.m_attachmentName));
        m_junctionViews.push_back(entry);
    }
    m_hasThroughRouteInfo = !m_edge.m_throughRouteInfo.isNull();
    if (m_hasThroughRouteInfo)
        m_throughRouteInfo = *cursors.m_infos.at(m_edge.m_throughRouteInfo);
    m_trafficSignInfos.clear();
    for (const dbReference<DbTrafficSignInfo>& sign : m_edge.m_trafficSignInfos) {
        TrafficSign entry;
        entry.m_record = *cursors.m_signs.at(sign);
        entry.m_duration = Text(entry.m_record.m_signDuration);
        entry.m_preWarning = Text(entry.m_record.m_signPreWarning);
        entry.m_validityTime = Text(entry.m_record.m_signValidityTime);
        m_trafficSignInfos.push_back(entry);
    }
    m_hasStraightOn = !m_edge.m_straightOn.isNull();
    if (m_hasStraightOn)
        m_straightOn = *cursors.m_straight.at(m_edge.m_straightOn);
}
