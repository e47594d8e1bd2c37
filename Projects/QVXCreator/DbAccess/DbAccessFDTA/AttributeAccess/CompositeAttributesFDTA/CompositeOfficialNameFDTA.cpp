/*
 * Builds an official name in two stages. Begin picks up a side from the entries set aside earlier,
 * then ProcessComponent takes the name, the direction and the type at positions 2, 3 and 4. A code
 * outside the switch finishes the composite without being consumed.
 */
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
    // The step is made whether or not a side was found, so the "ON" name at position 2 follows in
    // both cases. Without a side, m_value8D keeps its initial state.
    AdvancePosition();
}

void CompositeOfficialNameFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    const GDFAttributeType type = Resolve(entry);
    switch (type.m_id) {
    case kAttributeON: // "ON"
        TakeName(2, entry, m_name, consumed, finished);
        return;
    case kAttribute7G: // "7G"
    case kAttribute7V: // "7V"
        // Both codes go to the nested direction, which is given this composite and position 3 so
        // that they keep their place in the outer order.
        m_part7G.TakeAsPartOf(*this, 3, entry, type, others, consumed, finished);
        return;
    case kAttribute7A: // "7A"
        if (TakeComponent(4, consumed, finished, true))
            m_value7A.Set(entry.m_valueInt);
        return;
    default:
        finished = true;
        return;
    }
}
