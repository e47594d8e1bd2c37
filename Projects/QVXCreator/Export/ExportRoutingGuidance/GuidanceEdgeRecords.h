#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbJunctionView.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbThroughRouteInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficSignInfo.h"

#include <string>
#include <vector>

// A guidance edge with the guidance records it refers to, read once for all its sub-edges (and
// again for the read-back). The records' texts are copied: a cursor keeps them only until it reads
// the next record. Database errors raise dbException.
struct GuidanceEdgeRecords {
    struct JunctionView {
        DbJunctionView m_record;
        std::vector<std::u16string> m_names; // of the attachments
    };
    struct TrafficSign {
        DbTrafficSignInfo m_record;
        std::u16string m_duration;
        std::u16string m_preWarning;
        std::u16string m_validityTime;
    };

    DbGuidanceEdge m_edge;
    bool m_hasLaneInfo = false;
    DbLaneInfo m_laneInfo;
    std::vector<JunctionView> m_junctionViews;
    bool m_hasThroughRouteInfo = false;
    DbThroughRouteInfo m_throughRouteInfo;
    std::vector<TrafficSign> m_trafficSignInfos;
    bool m_hasStraightOn = false;
    DbStraightOn m_straightOn;

    void Load(dbReference<DbGuidanceEdge> reference);
};
