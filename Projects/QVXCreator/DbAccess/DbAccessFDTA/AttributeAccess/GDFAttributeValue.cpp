/*
 * Builds undecoded attribute entries by copying the type, the name and the three values into their
 * fields.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

GDFAttributeValue::GDFAttributeValue(
    const GDFAttributeType& type, const GDFName& name, int32_t value, int32_t value2, uint8_t flag)
    : m_type(type)
    , m_name(name)
    , m_value(value)
    , m_value2(value2)
    , m_flag(flag)
{
}

GDFAttributeValue::~GDFAttributeValue() = default;
