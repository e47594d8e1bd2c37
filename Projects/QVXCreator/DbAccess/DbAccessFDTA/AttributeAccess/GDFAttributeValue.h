#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeType.h"

#include <cstdint>

// An attribute that a proxy keeps without decoding it: its type, a name and three values.
class GDFAttributeValue {
public:
    GDFAttributeValue() = default;
    GDFAttributeValue(const GDFAttributeType& type, const GDFName& name, int32_t value, int32_t value2, uint8_t flag);
    virtual ~GDFAttributeValue();

    GDFAttributeType m_type;
    GDFName m_name;
    int32_t m_value = 0;
    int32_t m_value2 = 0;
    uint8_t m_flag = 0;
};
