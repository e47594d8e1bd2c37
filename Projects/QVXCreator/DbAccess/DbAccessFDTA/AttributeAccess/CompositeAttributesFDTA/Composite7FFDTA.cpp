/*
 * Collects up to three integers and a closing lane text, each code having a fixed position from 1
 * to 4. Any of them may be missing, but none may repeat or come late.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7FFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"

Composite7FFDTA::Composite7FFDTA() = default;

Composite7FFDTA::~Composite7FFDTA() = default;

void Composite7FFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    // For "7F", "VP", "VT" the "VP" raises the next expected position to 4, so the "VT" at 2 is
    // refused: finished is set, consumed stays false and m_valueVT stays unset.
    switch (Resolve(entry).m_id) {
    case kAttribute7F: // "7F"
        if (TakeComponent(1, consumed, finished))
            m_value7F.Set(entry.m_valueInt);
        return;
    case kAttributeVT: // "VT"
        if (TakeComponent(2, consumed, finished))
            m_valueVT.Set(entry.m_valueInt);
        return;
    case kAttributeVP: // "VP"
        if (TakeComponent(3, consumed, finished))
            m_valueVP.Set(entry.m_valueInt);
        return;
    case kAttributeLD: // "LD"
        TakeName(4, entry, m_nameLD, consumed, finished, true);
        return;
    default:
        finished = true;
        return;
    }
}
