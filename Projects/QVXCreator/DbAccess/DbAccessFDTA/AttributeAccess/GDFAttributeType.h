#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// A TeleAtlas attribute code with its numeric id (0 for a code outside the resolver's table) and the
// class number given with it (8 for the four-character codes).
class GDFAttributeType {
public:
    GDFAttributeType() = default;
    GDFAttributeType(int32_t id, const ZtString& code, int32_t kind);
    virtual ~GDFAttributeType();

    ZtString m_code;
    int32_t m_id = 0;
    ZtString m_text; // empty for every entry of the table
    int32_t m_kind = 0;
};
