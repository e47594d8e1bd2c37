#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceEdgeRecords.h"

namespace {

std::u16string Text(const char16_t* text)
{
    return text == nullptr ? std::u16string() : std::u16string(text);
}

} // namespace

void GuidanceEdgeRecords::Load(dbReference<DbGuidanceEdge> reference)
{
    Cursors cursors;
    Load(reference, cursors);
}

void GuidanceEdgeRecords::Load(dbReference<DbGuidanceEdge> reference, Cursors& cursors)
{
    m_edge = *cursors.m_edges.at(reference);
    m_hasLaneInfo = !m_edge.m_laneInfo.isNull();
    if (m_hasLaneInfo)
        m_laneInfo = *cursors.m_lanes.at(m_edge.m_laneInfo);
    m_junctionViews.clear();
    for (const dbReference<DbJunctionView>& view : m_edge.m_junctionViews) {
        JunctionView entry;
        entry.m_record = *cursors.m_views.at(view);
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
