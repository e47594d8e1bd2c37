/*
 * Stores a "TR" or a "7V" entry as an integer, at positions 1 and 2. Both are taken with the last
 * argument true, so either one completes the composite when it is accepted. Any other code
 * finishes it too, but is not consumed.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeTRFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeTRFDTA::CompositeTRFDTA() = default;

CompositeTRFDTA::~CompositeTRFDTA() = default;

void CompositeTRFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttributeTR: // "TR"
        if (TakeComponent(1, consumed, finished, true))
            m_valueTR.Set(entry.m_valueInt);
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
