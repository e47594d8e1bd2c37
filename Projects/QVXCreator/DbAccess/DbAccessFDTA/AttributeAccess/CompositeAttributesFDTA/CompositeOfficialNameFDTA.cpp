#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeOfficialNameFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

CompositeOfficialNameFDTA::CompositeOfficialNameFDTA() = default;

CompositeOfficialNameFDTA::~CompositeOfficialNameFDTA() = default;

void CompositeOfficialNameFDTA::Begin(WkArrayExtL<GDFAttributeValue>& others)
{
    int32_t value = 0;
    if (TakeLast(others, kAttribute8D, value))
        m_value8D.Set(value);
    AdvancePosition();
}

void CompositeOfficialNameFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    const GDFAttributeType type = Resolve(entry);
    switch (type.m_id) {
    case kAttributeON: // "ON"
        if (AcceptComponent(2, finished, true, true)) {
            m_name = GDFName(entry.m_name);
            consumed = true;
        }
        return;
    case kAttribute7G: // "7G"
        if (AcceptComponent(3, finished, true, true)) {
            // The nested direction finishes on its own "7G".
            if (!m_part7G.Open(entry, others))
                WK_ASSERTION_FAILED();
            consumed = true;
        }
        return;
    case kAttribute7V: // "7V"
        if (AcceptComponent(3, finished, true, false)) {
            Park(entry, type, others);
            consumed = true;
        }
        return;
    case kAttribute7A: // "7A"
        if (AcceptComponent(4, finished, true, true)) {
            m_value7A.Set(entry.m_valueInt);
            consumed = true;
            finished = true;
        }
        return;
    default:
        finished = true;
        return;
    }
}
