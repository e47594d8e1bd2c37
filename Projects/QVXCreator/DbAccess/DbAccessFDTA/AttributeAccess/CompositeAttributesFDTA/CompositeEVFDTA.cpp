#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeEVFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeEVFDTA::CompositeEVFDTA() = default;

CompositeEVFDTA::~CompositeEVFDTA() = default;

void CompositeEVFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttributeEV: // "EV"
        if (AcceptComponent(1, finished, true, true)) {
            m_valueEV.Set(entry.m_valueInt);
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
