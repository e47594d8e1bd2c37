#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeTRFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeTRFDTA::CompositeTRFDTA() = default;

CompositeTRFDTA::~CompositeTRFDTA() = default;

void CompositeTRFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttributeTR: // "TR"
        if (AcceptComponent(1, finished, true, true)) {
            m_valueTR.Set(entry.m_valueInt);
            consumed = true;
            finished = true;
        }
        return;
    case kAttribute7V: // "7V"
        if (AcceptComponent(2, finished, true, true)) {
            m_value7V.Set(entry.m_valueInt);
            consumed = true;
            finished = true;
        }
        return;
    default:
        finished = true;
        return;
    }
}
