/*
 * Turns a flat list into a dense table indexed by type minus first type, which Map reads with a
 * single lookup.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigMapPolygon.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <new>

// A first type above the last makes the range empty, so Map answers 2 for every type.
void OnBFormatConfigMapPolygon::Reset()
{
    m_firstType = 1;
    m_lastType = 0;
    m_defaultValue = 2;
    m_values.clear();
}

bool OnBFormatConfigMapPolygon::SetFromList(const std::vector<uint16_t>& values)
{
    const size_t n = values.size();
    if (n == 0) {
        Reset();
        return true;
    }
    if (n < 5 || n % 2 == 0) {
        Reset();
        AssertionFailed("OnBFormatConfigMapPolygon", 60);
        return false;
    }
    m_firstType = values[0];
    m_lastType = values[1];
    m_defaultValue = values[2];
    // The list 10, 12, 7, 11, 3 gives count 3 and, once the pair (11, 3) is applied, the values 7,
    // 3, 7. With the last type below the first there are no entries and Map returns the default.
    const size_t count = m_lastType >= m_firstType ? static_cast<size_t>(m_lastType - m_firstType) + 1 : 0;
    try {
        m_values.assign(count, m_defaultValue);
    } catch (const std::bad_alloc&) {
        // The range is already set here, so it is reset to agree with the missing table.
        Reset();
        return false;
    }
    for (size_t i = 3; i + 1 < n; i += 2) {
        const uint16_t type = values[i];
        // When a type occurs twice, the later pair wins.
        if (type >= m_firstType && type <= m_lastType)
            m_values[type - m_firstType] = values[i + 1];
    }
    return true;
}

uint16_t OnBFormatConfigMapPolygon::Map(uint16_t type) const
{
    if (type >= m_firstType && type <= m_lastType && static_cast<size_t>(type - m_firstType) < m_values.size())
        return m_values[type - m_firstType];
    return m_defaultValue;
}
