#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The centre of a routing edge's rectangle and the edge; m_facts, when not kNoFacts, is the
// position of what the clusterer keeps of the edge (its nodes and guidance edges).
struct EdgeCentre {
    static constexpr uint32_t kNoFacts = 0xFFFFFFFFu;
    int32_t m_x = 0;
    int32_t m_y = 0;
    uint32_t m_edge = 0;
    uint32_t m_facts = kNoFacts;
};

// The routing edges of one country in a layer and export zone, as the clusterer divides them: their
// centres and the union of their rectangles (low x, low y, high x, high y).
class CountryEdgeList {
public:
    // Room for capacity edges is taken at once.
    CountryEdgeList(int32_t country, size_t capacity);
    virtual ~CountryEdgeList();

    // Adds the edge's rectangle (m_rect) and its centre (low + (high - low) / 2 on each axis, truncated).
    void AddEdge(const dbRectangle& edgeRect, uint32_t reference, uint32_t facts = EdgeCentre::kNoFacts);

    int32_t m_rect[4] = { 0, 0, 0, 0 };
    int32_t m_count = 0;
    int32_t m_country = 0; // internal country id; 0 unknown
    std::vector<EdgeCentre> m_items;
};
