#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7FFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

Composite7FFDTA::Composite7FFDTA() = default;

Composite7FFDTA::~Composite7FFDTA() = default;

void Composite7FFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttribute7F: // "7F"
        if (AcceptComponent(1, finished, true, true)) {
            m_value7F.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttributeVT: // "VT"
        if (AcceptComponent(2, finished, true, true)) {
            m_valueVT.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttributeVP: // "VP"
        if (AcceptComponent(3, finished, true, true)) {
            m_valueVP.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttributeLD: // "LD"
        if (AcceptComponent(4, finished, true, true)) {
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
