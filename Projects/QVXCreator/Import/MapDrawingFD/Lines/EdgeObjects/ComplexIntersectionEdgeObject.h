#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/EdgeObjects/EdgeObject.h"

#include <cstdint>

// The walker through a complex intersection (class 4145): the intersection becomes one point, its
// centre, and an edge passes from one exit to another. Its internal lines stay unmerged and no edge
// starts at them, so they are never drawn.
class ComplexIntersectionEdgeObject : public EdgeObject {
public:
    // Adds the centre in front of the edge or behind it; no feature is merged.
    void AppendGeometry(bool front) override;
    // The last unmerged exit of the intersection that is itself in no intersection (0 or 1 entries);
    // the end node moves to that exit's junction. met counts the group members among those exits.
    int32_t GetCandidates(MapFeatureIdList& candidates, int32_t* met) override;
    void Start(bool) override { }
    // Chooses the intersection of the current feature with the most parts, and its centre.
    void Init() override;
    bool CanStartEdge() override { return false; }
    bool NeedsRating() override { return false; }

    // The position of the intersection's point in a relationship 1029 (the last such relationship),
    // else the mean of the corners of its lines' rectangles, else its last point part; (0, 0) when it
    // has none of them. A relationship point at x and y 0 counts as none.
    static void ComputeCentre(uint32_t complex, int32_t& x, int32_t& y);

    int32_t m_centre[3] = { 0, 0, 0 }; // x, y, 0 in map units
    uint32_t m_intersection = 0; // 0: none found
};
