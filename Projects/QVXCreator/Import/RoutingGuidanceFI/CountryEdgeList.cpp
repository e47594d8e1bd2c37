/*
 * Collects one country's edges one at a time, growing their common rectangle and listing the
 * centres that the clusterer later sorts and halves.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/CountryEdgeList.h"

#include <algorithm>

CountryEdgeList::CountryEdgeList(int32_t country, size_t capacity)
    : m_country(country)
{
    m_items.reserve(capacity);
}

CountryEdgeList::~CountryEdgeList() = default;

void CountryEdgeList::AddEdge(const dbRectangle& edgeRect, uint32_t reference, uint32_t facts)
{
    const dbRectangle rect = edgeRect.normalized();
    const int32_t lowX = rect.boundary[dbRectangle::minX];
    const int32_t lowY = rect.boundary[dbRectangle::minY];
    const int32_t highX = rect.boundary[dbRectangle::maxX];
    const int32_t highY = rect.boundary[dbRectangle::maxY];
    // The first edge replaces the zero rectangle, because a union with it would stretch the extent
    // to the origin.
    if (m_count == 0) {
        m_rect[0] = lowX;
        m_rect[1] = lowY;
        m_rect[2] = highX;
        m_rect[3] = highY;
    } else {
        m_rect[0] = std::min(m_rect[0], lowX);
        m_rect[1] = std::min(m_rect[1], lowY);
        m_rect[2] = std::max(m_rect[2], highX);
        m_rect[3] = std::max(m_rect[3], highY);
    }
    EdgeCentre centre;
    // The difference is taken in 64 bits because it can exceed int32_t: -2000000000 and 2000000000
    // give the centre 0.
    centre.m_x = static_cast<int32_t>(lowX + (static_cast<int64_t>(highX) - lowX) / 2);
    centre.m_y = static_cast<int32_t>(lowY + (static_cast<int64_t>(highY) - lowY) / 2);
    centre.m_edge = reference;
    centre.m_facts = facts;
    m_items.push_back(centre);
    m_count++;
}
