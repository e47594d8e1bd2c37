/*
 * Collects a speed from components at positions 1 to 7, each stored in a member of its own. The
 * first three are converted to unsigned values, the next three are optional integers and the last
 * is a name. A code outside the switch finishes the speed without being consumed.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeSPFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"

CompositeSPFDTA::CompositeSPFDTA() = default;

CompositeSPFDTA::~CompositeSPFDTA() = default;

void CompositeSPFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttributeSP: // "SP"
        // The three unsigned members have no unset state: without their entries, m_valueSP stays 0
        // and m_value1O and m_value7V stay 1, which cannot be told from a delivered 0 or 1.
        if (TakeComponent(1, consumed, finished))
            m_valueSP = SecureCast<uint32_t>(entry.m_valueInt);
        return;
    case kAttribute1O: // "1O"
        if (TakeComponent(2, consumed, finished))
            m_value1O = SecureCast<uint32_t>(entry.m_valueInt);
        return;
    case kAttribute7V: // "7V"
        if (TakeComponent(3, consumed, finished))
            m_value7V = SecureCast<uint32_t>(entry.m_valueInt);
        return;
    case kAttributeVP: // "VP"
        if (TakeComponent(4, consumed, finished))
            m_valueVP.Set(entry.m_valueInt);
        return;
    case kAttributeVT: // "VT"
        if (TakeComponent(5, consumed, finished))
            m_valueVT.Set(entry.m_valueInt);
        return;
    case kAttribute1N: // "1N"
        if (TakeComponent(6, consumed, finished))
            m_value1N.Set(entry.m_valueInt);
        return;
    case kAttributeLD: // "LD"
        TakeName(7, entry, m_nameLD, consumed, finished, true);
        return;
    default:
        finished = true;
        return;
    }
}
