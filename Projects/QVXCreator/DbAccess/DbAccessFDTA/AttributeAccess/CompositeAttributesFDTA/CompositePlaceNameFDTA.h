#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

// A place name of a line or area: the "5M" place name, its side (the "8D" value set aside before it:
// 0 both sides, 1 left, 2 right) and the further names of "5S", the first of which completes it.
class CompositePlaceNameFDTA : public CompositeAttribute {
public:
    CompositePlaceNameFDTA();
    ~CompositePlaceNameFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;
    // Takes a "5M" name and then an "8D" side set aside before the opening component.
    void Begin(WkArrayExtL<GDFAttributeValue>& others) override;

    OptionalInt m_value8D { 0, true };
    GDFName m_name5M;
    WkArrayExtL<GDFName> m_names5S;
};
