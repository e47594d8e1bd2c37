/*
 * Collects a route number and the connecting values that follow it. Where the "RN" name comes from
 * depends on the map release: older data has it as an entry of its own, which Begin takes from the
 * set-aside list or ProcessComponent puts there. The "6W" entry fills the nested route number info
 * directly, and each accepted "6K" appends one value.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRouteNumberConnectingInfoFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/MapRelease.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

CompositeRouteNumberConnectingInfoFDTA::CompositeRouteNumberConnectingInfoFDTA() = default;

CompositeRouteNumberConnectingInfoFDTA::~CompositeRouteNumberConnectingInfoFDTA() = default;

void CompositeRouteNumberConnectingInfoFDTA::Begin(WkArrayExtL<GDFAttributeValue>& others)
{
    // The name goes straight into the nested info. The result is not checked because the "RN"
    // entry is optional, and the position advances either way.
    TakeLast(others, kAttributeRN, m_routeNumberInfo.m_name);
    AdvancePosition();
}

void CompositeRouteNumberConnectingInfoFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    if (OfferToCurrentPart(entry, others, consumed, finished))
        return;
    const GDFAttributeType type = Resolve(entry);
    switch (type.m_id) {
    case kAttributeRN: // "RN", a component only before release 2008.10
        // Release 2008.10 itself already counts as new: there an "RN" finishes this composite and
        // is not consumed.
        if (MapRelease().m_release >= MapRelease::kRelease2008_10) {
            finished = true;
            return;
        }
        if (AcceptComponent(1, finished, true, false)) {
            // The name is not stored yet. It waits in others, the list that is handed to
            // m_routeNumberInfo.Begin when the "6W" arrives.
            Park(entry, type, others);
            consumed = true;
        }
        return;
    case kAttribute6W: // "6W"
        if (AcceptComponent(1, finished, true, true)) {
            if (MapRelease().m_release < MapRelease::kRelease2008_10)
                m_routeNumberInfo.Begin(others);
            // The route number info takes the "6W" alone: it is closed again at once.
            bool infoConsumed = false;
            // The nested flags are kept apart from the caller's, so the info cannot finish this
            // composite. Even a refused "6W" is marked as consumed after the report.
            bool infoFinished = false;
            m_routeNumberInfo.ProcessComponent(entry, others, infoConsumed, infoFinished);
            if (!infoConsumed)
                WK_ASSERTION_FAILED();
            consumed = true;
        }
        return;
    case kAttribute6K: // "6K"
        if (TakeComponent(2, consumed, finished)) {
            OptionalInt value;
            value.Set(entry.m_valueInt);
            m_connectingInfos.Add(value);
        }
        return;
    default:
        finished = true;
        return;
    }
}
