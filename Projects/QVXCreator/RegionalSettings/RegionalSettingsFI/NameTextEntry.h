#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// One name of an administrative area as the country rules hand it out: its text with language and
// transliteration.
class NameTextEntry {
public:
    NameTextEntry() = default;
    NameTextEntry(uint8_t kind, uint8_t languageCode, const ZtString& text, const ZtString& transliteration);
    virtual ~NameTextEntry();

    uint8_t m_kind = 0; // always 0 here
    uint8_t m_languageCode = 0; // language id
    ZtString m_text;
    ZtString m_transliteration;
};
