#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceEdgeRecords.h"

#include "Projects/Database/ObjectDb/dbCursor.h"

namespace {

std::u16string Text(const char16_t* text)
{
    return text == nullptr ? std::u16string() : std::u16string(text);
}

} // namespace

void GuidanceEdgeRecords::Load(dbReference<DbGuidanceEdge> reference)
{
    dbCursor<DbGuidanceEdge> edges;
    m_edge = *edges.at(reference);
    m_hasLaneInfo = !m_edge.m_laneInfo.isNull();
    if (m_hasLaneInfo) {
        dbCursor<DbLaneInfo> lanes;
        m_laneInfo = *lanes.at(m_edge.m_laneInfo);
    }
    m_junctionViews.clear();
    dbCursor<DbJunctionView> views;
    for (const dbReference<DbJunctionView>& view : m_edge.m_junctionViews) {
        JunctionView entry;
        entry.m_record = *views.at(view);
        for (const DbJunctionViewAttachment& attachment : entry.m_record.m_mmAttachments)
            entry.m_names.push_back(Text(attachment.m_attachmentName));
        m_junctionViews.push_back(entry);
    }
    m_hasThroughRouteInfo = !m_edge.m_throughRouteInfo.isNull();
    if (m_hasThroughRouteInfo) {
        dbCursor<DbThroughRouteInfo> infos;
        m_throughRouteInfo = *infos.at(m_edge.m_throughRouteInfo);
    }
    m_trafficSignInfos.clear();
    dbCursor<DbTrafficSignInfo> signs;
    for (const dbReference<DbTrafficSignInfo>& sign : m_edge.m_trafficSignInfos) {
        TrafficSign entry;
        entry.m_record = *signs.at(sign);
        entry.m_duration = Text(entry.m_record.m_signDuration);
        entry.m_preWarning = Text(entry.m_record.m_signPreWarning);
        entry.m_validityTime = Text(entry.m_record.m_signValidityTime);
        m_trafficSignInfos.push_back(entry);
    }
    m_hasStraightOn = !m_edge.m_straightOn.isNull();
    if (m_hasStraightOn) {
        dbCursor<DbStraightOn> straight;
        m_straightOn = *straight.at(m_edge.m_straightOn);
    }
}
