#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/EdgeObjects/EdgeObject.h"

// The walker over a complex road (class 4140, such as the two carriageways of a divided road): the
// whole complex road goes into the edge at once and counts as one piece of line, so candidates that
// all belong to one complex road collapse into one.
class ComplexRoadEdgeObject : public EdgeObject {
public:
    // Adds the chain of the complex road through the current feature, then marks every part of the
    // complex road in the group, and the connectors that touch it at both ends, as merged into the
    // edge.
    void AppendGeometry(bool front) override;
    // The base candidates; when all of two or more belong to the complex road of the first one, only
    // the first.
    int32_t GetCandidates(MapFeatureIdList& candidates, int32_t* met) override;
    // From the side of the first feature, to the end of the chain of lines of its complex road (any
    // line at a node counts, merged or not; nothing is merged).
    void Start(bool toSide) override;

    // Whether two different parts of the complex feature touch the line's two ends (a part meeting
    // both ends counts for the first only).
    static bool TouchesAtBothEnds(uint32_t complex, uint32_t line);
};
