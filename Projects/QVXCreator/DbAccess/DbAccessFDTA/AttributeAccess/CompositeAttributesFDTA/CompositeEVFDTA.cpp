/*
 * Hands each entry to the inherited ProcessValueWithLaneText, together with the "EV" code and the
 * lane text member, and stores the entry's integer only when that call returns true.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeEVFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"

CompositeEVFDTA::CompositeEVFDTA() = default;

CompositeEVFDTA::~CompositeEVFDTA() = default;

void CompositeEVFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    if (ProcessValueWithLaneText(entry, kAttributeEV, m_nameLD, consumed, finished))
        m_valueEV.Set(entry.m_valueInt);
}
