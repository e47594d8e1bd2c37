#pragma once

#include "Projects/WkCommon/UtilProcs/WkObject.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// One entry of a road's name list as the source readers hand it to the stages: a name (route number
// type 0) with its language id, or a route number (language id 0) with its type, and the text with its
// transliteration.
class RoadNameItem : public WkObject {
public:
    RoadNameItem() = default;
    RoadNameItem(uint8_t routeNumberType, uint8_t languageId, const ZtString& text, const ZtString& transliteration)
        : m_routeNumberType(routeNumberType)
        , m_languageId(languageId)
        , m_text(text)
        , m_transliteration(transliteration)
    {
    }

    // All four fields equal.
    bool operator==(const RoadNameItem& other) const
    {
        return m_routeNumberType == other.m_routeNumberType && m_languageId == other.m_languageId
            && m_text == other.m_text && m_transliteration == other.m_transliteration;
    }
    bool operator!=(const RoadNameItem& other) const { return !(*this == other); }

    uint8_t m_routeNumberType = 0; // 0 for a name
    uint8_t m_languageId = 0; // 0 for a route number
    ZtString m_text;
    ZtString m_transliteration;
};
