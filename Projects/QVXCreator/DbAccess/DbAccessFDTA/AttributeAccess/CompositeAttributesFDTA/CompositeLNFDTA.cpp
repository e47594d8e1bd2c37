/*
 * Hands each entry to the inherited ProcessValueWithLaneText, together with the "LN" code and the
 * lane text member, and stores the entry's integer only when that call returns true.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeLNFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"

CompositeLNFDTA::CompositeLNFDTA() = default;

CompositeLNFDTA::~CompositeLNFDTA() = default;

void CompositeLNFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    if (ProcessValueWithLaneText(entry, kAttributeLN, m_nameLD, consumed, finished))
        m_valueLN.Set(entry.m_valueInt);
}
