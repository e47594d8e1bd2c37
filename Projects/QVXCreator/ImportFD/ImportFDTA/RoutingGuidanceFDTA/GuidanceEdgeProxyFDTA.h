#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/GuidanceEdgeProxyFD.h"

class LineFeatureProxyFDTA;

// The guidance edge proxy of TeleAtlas-family data: road class and category, form-of-way flags
// (roundabout 4, ramp 10, enclosed traffic area 6 and 7), urban, passage, dynamic speed limits turned
// to the guidance edge, speed limits and controlled access. A line inside an intersection (a class-4145
// feature that is no flagged freeway intersection) makes the guidance edge intersection-internal;
// plural junctions are kept while all the run's lines are plural junctions.
class GuidanceEdgeProxyFDTA : public GuidanceEdgeProxyFD {
public:
    explicit GuidanceEdgeProxyFDTA(DbGuidanceEdge* guidanceEdge = nullptr);
    ~GuidanceEdgeProxyFDTA() override;

    // A new owned guidance edge from the proxy's current line feature, entered at entryPoint.
    DbGuidanceEdge* CreateGuidanceEdge(LineFeatureProxyFDTA& lineFeature, dbReference<DbPointFeature> entryPoint);
    // Adds the proxy's current line feature of the same run, entered at entryPoint.
    void AddLineFeature(LineFeatureProxyFDTA& lineFeature, dbReference<DbPointFeature> entryPoint);

    // Whether the line belongs to an intersection (class 4145) that the intersection proxy does not
    // flag as a freeway intersection.
    static bool IsInsideIntersection(const DbLineFeature& line, ComplexFeatureProxyFDTA& intersections);

private:
    ComplexFeatureProxyFDTA m_intersections;
};
