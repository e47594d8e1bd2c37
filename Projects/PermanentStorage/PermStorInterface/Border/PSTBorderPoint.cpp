/*
 * Compares two border points by nodes, edge and then positions in stored order, so the same
 * positions in a different order make the points unequal.
 */
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderPoint.h"

bool PSTBorderPoint::operator==(const PSTBorderPoint& other) const
{
    if (m_node1 != other.m_node1 || m_node2 != other.m_node2 || m_edge != other.m_edge)
        return false;
    if (m_positions.GetSize() != other.m_positions.GetSize())
        return false;
    for (int32_t i = 0; i < m_positions.GetSize(); i++) {
        if (m_positions.GetAt(i) != other.m_positions.GetAt(i))
            return false;
    }
    return true;
}
