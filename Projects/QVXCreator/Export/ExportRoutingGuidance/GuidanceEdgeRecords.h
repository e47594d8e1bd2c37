#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbJunctionView.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbThroughRouteInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficSignInfo.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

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

    // The cursors of Load, kept by a caller that loads many guidance edges: the records keep the
    // room of their arrays from one load to the next.
    struct Cursors {
        dbCursor<DbGuidanceEdge> m_edges;
        dbCursor<DbLaneInfo> m_lanes;
        dbCursor<DbJunctionView> m_views;
        dbCursor<DbThroughRouteInfo> m_infos;
        dbCursor<DbTrafficSignInfo> m_signs;
        dbCursor<DbStraightOn> m_straight;
    };

    void Load(dbReference<DbGuidanceEdge> reference);
    void Load(dbReference<DbGuidanceEdge> reference, Cursors& cursors);
};
