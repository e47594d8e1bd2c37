/*
 * Collects a "7D" integer and its lane text, leaving the order check and the text to the base
 * class.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7DFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"

Composite7DFDTA::Composite7DFDTA() = default;

Composite7DFDTA::~Composite7DFDTA() = default;

void Composite7DFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    // True only for an accepted "7D"; an "LD" entry must not overwrite the integer.
    if (ProcessValueWithLaneText(entry, kAttribute7D, m_nameLD, consumed, finished))
        m_value7D.Set(entry.m_valueInt);
}
