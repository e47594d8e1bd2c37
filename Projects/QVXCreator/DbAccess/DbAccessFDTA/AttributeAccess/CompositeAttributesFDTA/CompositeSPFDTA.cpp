#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeSPFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"

CompositeSPFDTA::CompositeSPFDTA() = default;

CompositeSPFDTA::~CompositeSPFDTA() = default;

void CompositeSPFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttributeSP: // "SP"
        if (AcceptComponent(1, finished, true, true)) {
            m_valueSP = SecureCast<uint32_t>(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttribute1O: // "1O"
        if (AcceptComponent(2, finished, true, true)) {
            m_value1O = SecureCast<uint32_t>(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttribute7V: // "7V"
        if (AcceptComponent(3, finished, true, true)) {
            m_value7V = SecureCast<uint32_t>(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttributeVP: // "VP"
        if (AcceptComponent(4, finished, true, true)) {
            m_valueVP.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttributeVT: // "VT"
        if (AcceptComponent(5, finished, true, true)) {
            m_valueVT.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttribute1N: // "1N"
        if (AcceptComponent(6, finished, true, true)) {
            m_value1N.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttributeLD: // "LD"
        if (AcceptComponent(7, finished, true, true)) {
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
