#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/GuidanceEdgeProxyFD.h"

#include <cstdint>

class LineFeatureProxyFDNT;

// The guidance edge proxy of NAVTEQ-family data: road class, road category, lanes, ramp, roundabout,
// urban, enhanced geometry, passage, speed limits, grade and controlled access from the line feature
// proxies; a guidance edge is intersection-internal while all its line features belong to a freeway
// intersection (class 4145) with "IT" 3. With Nav2 data (supplier 4) a line of plural junction kind
// 2 outside an intersection counts as a ramp.
class GuidanceEdgeProxyFDNT : public GuidanceEdgeProxyFD {
public:
    // Reads the supplier of the open GDF database.
    explicit GuidanceEdgeProxyFDNT(DbGuidanceEdge* guidanceEdge = nullptr);
    ~GuidanceEdgeProxyFDNT() override;

    // A new owned guidance edge from the proxy's current line feature, entered at entryPoint.
    DbGuidanceEdge* CreateGuidanceEdge(LineFeatureProxyFDNT& lineFeature, dbReference<DbPointFeature> entryPoint);
    // Adds the proxy's current line feature of the same run, entered at entryPoint.
    void AddLineFeature(LineFeatureProxyFDNT& lineFeature, dbReference<DbPointFeature> entryPoint);

    int32_t m_gdfSupplier = 255;

private:
    // Whether the line belongs to an intersection whose "IT" is 3.
    static bool IsIntersectionInternal(const DbLineFeature& line);
    // Nav2: a plural junction of kind 2 outside an intersection is a ramp.
    void ApplyNav2Ramp(const DbLineFeature& line);
};
