/*
 * Collects a route number whose components have positions 1 to 6. An open connection gets each
 * entry first; the switch then stores plain values and names, passes direction codes to the nested
 * direction, or starts a new connection. A code outside the switch finishes the route number
 * without being consumed.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRouteNumberInfoFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

CompositeRouteNumberInfoFDTA::CompositeRouteNumberInfoFDTA() = default;

CompositeRouteNumberInfoFDTA::~CompositeRouteNumberInfoFDTA() = default;

void CompositeRouteNumberInfoFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    // The offer must come before the switch: the "7A" that completes an "RJ" connection has no
    // case below and would finish the whole route number.
    if (OfferToCurrentPart(entry, others, consumed, finished))
        return;
    const GDFAttributeType type = Resolve(entry);
    switch (type.m_id) {
    case kAttribute6W: // "6W"
        if (TakeComponent(1, consumed, finished))
            m_value6W.Set(entry.m_valueInt);
        return;
    case kAttributeRN: // "RN"
        TakeName(2, entry, m_name, consumed, finished);
        return;
    case kAttributeRV: // "RV"
        TakeName(3, entry, m_nameRV, consumed, finished);
        return;
    case kAttribute1K: // "1K"
        if (TakeComponent(4, consumed, finished))
            m_value1K.Set(entry.m_valueInt);
        return;
    case kAttribute7G: // "7G"
    case kAttribute7V: // "7V"
        m_part7G.TakeAsPartOf(*this, 5, entry, type, others, consumed, finished);
        return;
    case kAttributeRJ: // "RJ"
        if (AcceptComponent(6, finished, true, false)) {
            // The array grows first, so that the connection collects in its stored element and not
            // in a copy. With two items present, the size becomes 3 and the item at index 2 is
            // opened.
            m_items.SetSize(m_items.GetSize() + 1);
            bool partFinished = false;
            OpenPart(m_items[m_items.GetSize() - 1], entry, others, partFinished);
            consumed = true;
        }
        return;
    default:
        finished = true;
        return;
    }
}
