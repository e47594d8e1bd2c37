/*
 * Builds a map point around a single name, whose kind and language arrive packed in one 16-bit
 * code, and answers its position.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPoint.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

MapPoint::MapPoint(uint16_t type, int32_t exportZone, int32_t x, int32_t y, uint16_t nameCodes, const ZtString& text,
    const ZtString& transliteration, bool capital)
    : m_type(type)
    , m_capital(capital ? 1 : 0)
    , m_pos(x, y)
{
    m_exportZone = exportZone;
    MapPointName name;
    // A code of 0x0903 gives kind 3 and language 9.
    name.m_nameKind = static_cast<uint8_t>(nameCodes & 0xFF);
    name.m_languageCode = static_cast<uint8_t>(nameCodes >> 8);
    name.m_text = text;
    name.m_transliteration = transliteration;
    m_names.Add(name);
}

MapPoint::~MapPoint()
{
}

IntPoint MapPoint::GetPoint(int32_t index) const
{
    WK_ASSERT(index == 0);
    return m_pos;
}
