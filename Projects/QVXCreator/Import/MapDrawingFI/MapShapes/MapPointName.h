#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// A name of a map point or of a map edge: its kind (the name type of an edge's names; 0 for names of
// POIs and public traffic lines), language, text and transliteration (may be empty).
class MapPointName {
public:
    MapPointName() = default;
    MapPointName(const MapPointName&) = default;
    MapPointName& operator=(const MapPointName&) = default;
    virtual ~MapPointName() { }

    uint8_t m_nameKind = 0;
    uint8_t m_languageCode = 0;
    ZtString m_text;
    ZtString m_transliteration;
};
