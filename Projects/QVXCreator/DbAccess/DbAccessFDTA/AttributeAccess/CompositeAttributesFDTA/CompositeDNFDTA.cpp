#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeDNFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeDNFDTA::CompositeDNFDTA() = default;

CompositeDNFDTA::~CompositeDNFDTA() = default;

void CompositeDNFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttributeDN: // "DN"
        if (AcceptComponent(1, finished, true, true)) {
            m_valueDN = entry.m_valueInt == 1;
                m_presentDN = true;
            consumed = true;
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
