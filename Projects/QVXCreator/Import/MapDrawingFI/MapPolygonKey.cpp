/*
 * Compares two area keys member by member, the plain numbers before the names. Names must agree in
 * order too. Equal keys hash alike, because HashKey uses two of the compared rectangle sides.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapPolygonKey.h"

bool MapPolygonKey::operator==(const MapPolygonKey& other) const
{
    if (m_firstX != other.m_firstX || m_firstY != other.m_firstY || m_exportZone != other.m_exportZone
        || m_rect.left != other.m_rect.left || m_rect.top != other.m_rect.top || m_rect.right != other.m_rect.right
        || m_rect.bottom != other.m_rect.bottom || m_names.GetSize() != other.m_names.GetSize())
        return false;
    for (int32_t i = 0; i < m_names.GetSize(); i++) {
        if (!(m_names[i] == other.m_names[i]))
            return false;
    }
    return true;
}
