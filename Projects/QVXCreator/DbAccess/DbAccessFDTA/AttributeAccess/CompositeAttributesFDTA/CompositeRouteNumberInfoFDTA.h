#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7GFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRJFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// A route number: its "6W" type, the "RN" number, the "RV" name, the "1K" value, a nested "7G" direction
// and any number of "RJ" connections, each collected by an item of its own.
class CompositeRouteNumberInfoFDTA : public CompositeAttribute {
public:
    CompositeRouteNumberInfoFDTA();
    ~CompositeRouteNumberInfoFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    OptionalInt m_value6W;
    GDFName m_name;
    GDFName m_nameRV;
    OptionalInt m_value1K;
    Composite7GFDTA m_part7G;
    WkArrayExtL<CompositeRJFDTA> m_items;
};
