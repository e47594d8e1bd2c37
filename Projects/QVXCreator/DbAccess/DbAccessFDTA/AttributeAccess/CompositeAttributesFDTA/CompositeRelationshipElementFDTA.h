#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRouteNumberInfoFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

// One destination element of a TeleAtlas relationship (a sign): the order numbers "4J" (which opens
// it) and "4K", the "4M" value, then in any order the names of "4G", "4E", "4I", "9D" and "6T" (a
// later one of a code replaces an earlier one), the "4H" pictogram and a route number info opened
// by "6W" (which collects until it finishes), and the "6K" connection information, which completes
// the element. Any other component ends it.
class CompositeRelationshipElementFDTA : public CompositeAttribute {
public:
    CompositeRelationshipElementFDTA();
    ~CompositeRelationshipElementFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    OptionalInt m_value4J;
    OptionalInt m_value4K;
    OptionalInt m_value4M { 0, true };
    CompositeRouteNumberInfoFDTA m_routeNumberInfo;
    GDFName m_name4G;
    GDFName m_name4E;
    GDFName m_name4I;
    GDFName m_name9D;
    GDFName m_name6T;
    OptionalInt m_value4H;
    OptionalInt m_value6K { 0, true };
};
