#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRouteNumberInfoFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

// A route number with its connecting information: the route number info opened by "6W" (which
// takes only that component) followed by any number of "6K" values. Data released before 2008.10
// gives the route number itself as a plain "RN" entry: just before the composite (Begin takes it over)
// or as its first component (set aside for later). Any other component ends the composite.
//
// The release is read from the configuration record of the open cluster database (MapRelease);
// database errors raise dbException. A route number info that refuses its "6W" is reported.
class CompositeRouteNumberConnectingInfoFDTA : public CompositeAttribute {
public:
    CompositeRouteNumberConnectingInfoFDTA();
    ~CompositeRouteNumberConnectingInfoFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;
    // Takes the name of a plain "RN" entry set aside just before the opening component.
    void Begin(WkArrayExtL<GDFAttributeValue>& others) override;

    CompositeRouteNumberInfoFDTA m_routeNumberInfo;
    WkArrayExtL<OptionalInt> m_connectingInfos; // the "6K" values, in order
};
