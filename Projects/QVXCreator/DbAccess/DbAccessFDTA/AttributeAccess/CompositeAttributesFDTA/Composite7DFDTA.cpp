#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7DFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

Composite7DFDTA::Composite7DFDTA() = default;

Composite7DFDTA::~Composite7DFDTA() = default;

void Composite7DFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttribute7D: // "7D"
        if (AcceptComponent(1, finished, true, true)) {
            m_value7D.Set(entry.m_valueInt);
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
