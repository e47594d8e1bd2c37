/*
 * Builds a street code in two stages: Begin picks up an optional side from the entries set aside
 * earlier, and ProcessComponent then takes the name at position 2, which also completes the
 * composite.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeStreetCodeFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

CompositeStreetCodeFDTA::CompositeStreetCodeFDTA() = default;

CompositeStreetCodeFDTA::~CompositeStreetCodeFDTA() = default;

void CompositeStreetCodeFDTA::Begin(WkArrayExtL<GDFAttributeValue>& others)
{
    int32_t value = 0;
    // The side is set only if one was found; otherwise m_value8D keeps its initial state. The
    // position advances in both cases, so the name follows at position 2 either way.
    if (TakeLast(others, kAttribute8D, value))
        m_value8D.Set(value);
    AdvancePosition();
}

void CompositeStreetCodeFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttribute4O: // "4O"
        TakeName(2, entry, m_name, consumed, finished, true);
        return;
    default:
        // Only its one component may follow the opening of this composite.
        WK_ASSERTION_FAILED();
        return;
    }
}
