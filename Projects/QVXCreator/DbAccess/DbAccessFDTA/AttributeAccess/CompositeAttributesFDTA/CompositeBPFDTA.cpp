/*
 * Collects three integers in the order "BP", "VT", "VP", with gaps allowed. None of them sets
 * finished when taken, so even after "VP" the end shows only at the next entry, which is not
 * consumed.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeBPFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"

CompositeBPFDTA::CompositeBPFDTA() = default;

CompositeBPFDTA::~CompositeBPFDTA() = default;

void CompositeBPFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttributeBP: // "BP"
        if (TakeComponent(1, consumed, finished))
            m_valueBP.Set(entry.m_valueInt);
        return;
    case kAttributeVT: // "VT"
        // In "BP", "VT", "VT" the second "VT" is refused, as 3 is expected by then, and the first
        // value is kept.
        if (TakeComponent(2, consumed, finished))
            m_valueVT.Set(entry.m_valueInt);
        return;
    case kAttributeVP: // "VP"
        if (TakeComponent(3, consumed, finished))
            m_valueVP.Set(entry.m_valueInt);
        return;
    default:
        finished = true;
        return;
    }
}
