/*
 * Builds a place name in two stages: Begin draws on the entries set aside earlier, and
 * ProcessComponent then takes a name at position 2 or a further name at position 3.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositePlaceNameFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositePlaceNameFDTA::CompositePlaceNameFDTA() = default;

CompositePlaceNameFDTA::~CompositePlaceNameFDTA() = default;

void CompositePlaceNameFDTA::Begin(WkArrayExtL<GDFAttributeValue>& others)
{
    // The name is taken before the side: with "8D" and then "5M" set aside, the "8D" is last only
    // once the "5M" is gone.
    TakeLast(others, kAttribute5M, m_name5M);
    int32_t value = 0;
    if (TakeLast(others, kAttribute8D, value))
        m_value8D.Set(value);
    // Both steps are made even if nothing was taken, so the starting position does not depend on
    // what was set aside.
    AdvancePosition();
    AdvancePosition();
}

void CompositePlaceNameFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttribute5M:
        TakeName(2, entry, m_name5M, consumed, finished);
        return;
    case kAttribute5S:
        if (TakeComponent(3, consumed, finished, true))
            m_names5S.Add(GDFName(entry.m_name));
        return;
    default:
        finished = true;
        return;
    }
}
