/*
 * Collects one connection from two components, a name at position 1 and a value at position 2.
 * AcceptComponent is not given consumed, so each case sets it once the component is stored.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRJFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeRJFDTA::CompositeRJFDTA() = default;

CompositeRJFDTA::~CompositeRJFDTA() = default;

void CompositeRJFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttributeRJ: // "RJ"
        if (AcceptComponent(1, finished, true, false)) {
            m_nameRJ = GDFName(entry.m_name);
            consumed = true;
        }
        return;
    case kAttribute7A: // "7A"
        if (AcceptComponent(2, finished, true, false)) {
            m_value7A.Set(entry.m_valueInt);
            // Both flags are set because this entry belongs to the connection and is also its
            // last. The default case sets only finished, which leaves the foreign entry unclaimed.
            consumed = true;
            finished = true;
        }
        return;
    default:
        finished = true;
        return;
    }
}
