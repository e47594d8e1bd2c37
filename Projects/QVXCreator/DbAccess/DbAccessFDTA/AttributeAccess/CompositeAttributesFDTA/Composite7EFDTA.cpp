#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7EFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

Composite7EFDTA::Composite7EFDTA() = default;

Composite7EFDTA::~Composite7EFDTA() = default;

void Composite7EFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttribute7E: // "7E"
        if (AcceptComponent(1, finished, true, true)) {
            m_value7E.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttributeLD: // "LD"
        if (AcceptComponent(2, finished, true, true)) {
            m_nameLD = GDFName(entry.m_name);
            consumed = true;
            finished = true;
        }
        return;
    default:
        finished = true;
        return;
    }
}
