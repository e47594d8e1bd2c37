#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbJunctionView.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbThroughRouteInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficSignInfo.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/WkContainer/GrowingList.h"

#include <cstdint>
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

    // Every guidance edge of the database as Load reads it, the table read with one select in the
    // order of ids and kept for the block: a copy from here replaces a read by id. The lists of all
    // edges lie one after the other.
    class Table {
    public:
        // Reads the table (dbException on database errors).
        void Load();
        // The edge into to (its source line features untouched); false when the table was not
        // given it.
        bool Get(oid_t id, DbGuidanceEdge& to) const;

    private:
        struct Edge {
            uint32_t m_firstCoord = 0;
            uint32_t m_coordCount = 0;
            uint32_t m_firstSpeedLimit = 0;
            uint32_t m_speedLimitCount = 0;
            uint32_t m_firstJunctionView = 0;
            uint32_t m_junctionViewCount = 0;
            uint32_t m_firstTrafficSign = 0;
            uint32_t m_trafficSignCount = 0;
            dbReference<DbLaneInfo> m_laneInfo;
            dbReference<DbThroughRouteInfo> m_throughRouteInfo;
            dbReference<DbStraightOn> m_straightOn;
            uint8_t m_roadClass = 0;
            int8_t m_drawingCategory = 0;
            uint8_t m_laneCategory = 0;
            uint8_t m_gradeCategory = 0;
            uint16_t m_flags = 0; // kGuidanceEdgeFlags, bit i the i-th
        };
        GrowingList<oid_t> m_ids; // ascending, as the select gives them
        GrowingList<Edge> m_edges;
        GrowingList<DbCoord> m_coords;
        std::vector<DbGuidanceSpeedLimit> m_speedLimits; // of arrays of their own
        GrowingList<dbReference<DbJunctionView>> m_junctionViews;
        GrowingList<dbReference<DbTrafficSignInfo>> m_trafficSigns;
    };

    // The cursors of Load, kept by a caller that loads many guidance edges: the records keep the
    // room of their arrays from one load to the next. Of a guidance edge every field but its source
    // line features is read (no guidance record takes them).
    struct Cursors {
        Cursors();
        // The edges read ahead, not owned; null: each read by id.
        const Table* m_table = nullptr;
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
