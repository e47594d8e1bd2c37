/*
 * Constructs attribute type records from id, code and class number, leaving the text empty.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeType.h"

GDFAttributeType::GDFAttributeType(int32_t id, const ZtString& code, int32_t kind)
    : m_code(code)
    , m_id(id)
    , m_text("")
    , m_kind(kind)
{
}

GDFAttributeType::~GDFAttributeType() = default;
