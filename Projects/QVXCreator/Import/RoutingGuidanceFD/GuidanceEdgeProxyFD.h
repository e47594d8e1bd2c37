#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbGeneralSpeedLimit.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <memory>

class DbLineFeature;
class DbPointFeature;
class LineFeatureProxyFI;

// Builds one guidance edge in memory from a run of line features whose guidance attributes agree:
// the line features with their sense, the shape points in running order, and (in the supplier
// classes) the road class, categories, flags and speed limits with their validity times. The road
// import starts it with the run's first line feature, adds the others, then stores the record.
//
// Inconsistent source values go to the assertion handler and the stated defaults apply; a time
// domain that no pattern reads is logged ("Could not parse time domain %s") and its limit dropped.
class GuidanceEdgeProxyFD {
public:
    // Works on guidanceEdge (may be null) without owning it.
    explicit GuidanceEdgeProxyFD(DbGuidanceEdge* guidanceEdge = nullptr);
    virtual ~GuidanceEdgeProxyFD();
    GuidanceEdgeProxyFD(const GuidanceEdgeProxyFD&) = delete;
    GuidanceEdgeProxyFD& operator=(const GuidanceEdgeProxyFD&) = delete;

    // Nothing to finish for a guidance edge.
    virtual void Finish();

    // Drops an owned record and works on guidanceEdge without owning it.
    void SetGuidanceEdge(DbGuidanceEdge* guidanceEdge);
    DbGuidanceEdge* GetGuidanceEdge() const { return m_guidanceEdge; }

    // Appends the line feature's speed limits, converted: limits above 255 are skipped, the direction
    // is turned to the guidance edge (by the sense of its last line feature), the types mapped (9 to
    // 11 dropped), and the time domain of a time-dependent limit parsed.
    void SetSpeedLimits(const dbArray<DbGeneralSpeedLimit>& speedLimits);

    // Reads a GDF time domain text by the six patterns of the speed limits: daymask (bit 0 Monday to
    // bit 6 Sunday; 127 every day) and the periods of the day. False when no pattern reads it.
    static bool ParseTimeDomain(const ZtString& text, uint8_t& daymask, dbArray<DbValidityPeriod>& periods);

protected:
    // A new owned record (the default values of the record class) in place of the current one, begun
    // with the run's first line feature (AppendLineFeature) and what both families take from it: road
    // class, drawing category (the road category), urban, roundabout (form of way 4). Returns along.
    bool StartGuidanceEdge(LineFeatureProxyFI& proxy, const DbLineFeature& line, dbReference<DbPointFeature> entryPoint,
        bool removeRepeated);
    // Appends the line feature with its sense (along when entered at its from point) and its points
    // (reversed when against); with removeRepeated, consecutive equal points of the whole list go.
    // Returns along.
    bool AppendLineFeature(const DbLineFeature& line, dbReference<DbPointFeature> entryPoint, bool removeRepeated);

    DbGuidanceEdge* m_guidanceEdge = nullptr;
    bool m_ownsGuidanceEdge = false;

private:
    std::unique_ptr<DbGuidanceEdge> m_ownedGuidanceEdge;
};
