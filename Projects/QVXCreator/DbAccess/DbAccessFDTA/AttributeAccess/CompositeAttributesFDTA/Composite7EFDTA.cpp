/*
 * Collects a "7E" integer and its lane text through the same base routine that checks order and
 * completion.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7EFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"

Composite7EFDTA::Composite7EFDTA() = default;

Composite7EFDTA::~Composite7EFDTA() = default;

void Composite7EFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    // Skipped for "LD", whose text the base has already put into m_nameLD.
    if (ProcessValueWithLaneText(entry, kAttribute7E, m_nameLD, consumed, finished))
        m_value7E.Set(entry.m_valueInt);
}
