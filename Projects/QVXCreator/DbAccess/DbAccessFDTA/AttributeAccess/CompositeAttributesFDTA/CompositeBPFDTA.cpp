#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeBPFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeBPFDTA::CompositeBPFDTA() = default;

CompositeBPFDTA::~CompositeBPFDTA() = default;

void CompositeBPFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttributeBP: // "BP"
        if (AcceptComponent(1, finished, true, true)) {
            m_valueBP.Set(entry.m_valueInt);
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
    default:
        finished = true;
        return;
    }
}
