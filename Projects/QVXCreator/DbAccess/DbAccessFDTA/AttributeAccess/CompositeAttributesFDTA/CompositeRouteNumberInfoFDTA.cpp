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
    if (OfferToCurrentPart(entry, others, consumed, finished))
        return;
    const GDFAttributeType type = Resolve(entry);
    switch (type.m_id) {
    case kAttribute6W: // "6W"
        if (AcceptComponent(1, finished, true, true)) {
            m_value6W.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttributeRN: // "RN"
        if (AcceptComponent(2, finished, true, true)) {
            m_name = GDFName(entry.m_name);
            consumed = true;
        }
        return;
    case kAttributeRV: // "RV"
        if (AcceptComponent(3, finished, true, true)) {
            m_nameRV = GDFName(entry.m_name);
            consumed = true;
        }
        return;
    case kAttribute1K: // "1K"
        if (AcceptComponent(4, finished, true, true)) {
            m_value1K.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttribute7G: // "7G"
        if (AcceptComponent(5, finished, true, true)) {
            // The nested direction finishes on its own "7G".
            if (!m_part7G.Open(entry, others))
                WK_ASSERTION_FAILED();
            consumed = true;
        }
        return;
    case kAttribute7V: // "7V"
        if (AcceptComponent(5, finished, true, false)) {
            Park(entry, type, others);
            consumed = true;
        }
        return;
    case kAttributeRJ: // "RJ"
        if (AcceptComponent(6, finished, true, false)) {
            m_items.SetSize(m_items.GetSize() + 1);
            m_currentPart = &m_items[m_items.GetSize() - 1];
            bool partConsumed = false;
            bool partFinished = false;
            m_currentPart->ProcessComponent(entry, others, partConsumed, partFinished);
            if (partFinished)
                m_currentPart = nullptr;
            consumed = true;
        }
        return;
    default:
        finished = true;
        return;
    }
}
