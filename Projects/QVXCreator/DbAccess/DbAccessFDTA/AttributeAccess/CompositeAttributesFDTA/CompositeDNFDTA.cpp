/*
 * Collects a yes/no value and a direction, in that order; the "7V" closes the composite at once,
 * even when no "DN" came before it.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeDNFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeDNFDTA::CompositeDNFDTA() = default;

CompositeDNFDTA::~CompositeDNFDTA() = default;

void CompositeDNFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttributeDN: // "DN"
        if (TakeComponent(1, consumed, finished)) {
            m_valueDN = entry.m_valueInt == 1;
            // Tells a "DN" with a value other than 1 from a missing one, as m_valueDN is false in
            // both cases.
            m_presentDN = true;
        }
        return;
    case kAttribute7V: // "7V"
        if (TakeComponent(2, consumed, finished, true))
            m_value7V.Set(entry.m_valueInt);
        return;
    default:
        finished = true;
        return;
    }
}
