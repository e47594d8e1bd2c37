/*
 * Computes which turns at a junction are allowed, given the bearings of its edges and which of
 * them are divided. All edges must be added before Compute, which sorts them and fills a square
 * table by sorted position; IsAllowed then maps edge indexes to those positions. An edge added
 * later would change the row width that IsAllowed uses.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/DividedJunctionFDNT.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <cmath>

int CompareByBearing(const DividedJunctionFDNT::Entry* a, const DividedJunctionFDNT::Entry* b)
{
    if (std::isnan(a->m_bearing) || std::isnan(b->m_bearing))
        return 1;
    if (a->m_bearing < b->m_bearing)
        return -1;
    return a->m_bearing == b->m_bearing ? 0 : 1;
}

DividedJunctionFDNT::~DividedJunctionFDNT() = default;

void DividedJunctionFDNT::AddEdge(int32_t edgeIndex, double bearing, bool divided)
{
    m_entries.emplace_back(edgeIndex, bearing, divided);
}

void DividedJunctionFDNT::Compute(bool leftHand)
{
    WK_ASSERT(!m_hasTable);
    const int32_t n = static_cast<int32_t>(m_entries.size());
    m_table.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 1);
    m_hasTable = true;
    // A merge sort: it stays within bounds even when a bearing that is not a number makes the order
    // inconsistent.
    std::stable_sort(m_entries.begin(), m_entries.end(),
        [](const Entry& a, const Entry& b) { return CompareByBearing(&a, &b) < 0; });
    // Adding n - 1 modulo n steps one position down without going negative. With four entries, the
    // turn from 0 to 2 passes position 1 with leftHand and position 3 without it. The two end
    // positions are not tested, so a divided edge does not block turns merely by being their start
    // or end.
    const int32_t step = leftHand ? 1 : n - 1;
    for (int32_t i = 0; i < n; i++) {
        for (int32_t j = 0; j < n; j++) {
            for (int32_t k = (i + step) % n; k != j; k = (k + step) % n) {
                if (m_entries[static_cast<size_t>(k)].m_divided) {
                    m_table[static_cast<size_t>(i * n + j)] = 0;
                    break;
                }
            }
        }
    }
}

// Sorting has moved the entries, so an edge index no longer equals its position.
int32_t DividedJunctionFDNT::PositionOf(int32_t edgeIndex) const
{
    for (size_t i = 0; i < m_entries.size(); i++) {
        if (m_entries[i].m_edgeIndex == edgeIndex)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool DividedJunctionFDNT::IsAllowed(int32_t fromEdgeIndex, int32_t toEdgeIndex) const
{
    const int32_t from = PositionOf(fromEdgeIndex);
    const int32_t to = PositionOf(toEdgeIndex);
    if (from < 0 || to < 0 || !m_hasTable) {
        WK_ASSERTION_FAILED();
        return true;
    }
    return m_table[static_cast<size_t>(from) * m_entries.size() + static_cast<size_t>(to)] != 0;
}
