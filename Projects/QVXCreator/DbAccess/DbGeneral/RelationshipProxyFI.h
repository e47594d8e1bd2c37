#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include "ZtString/ZtStringArray.h"

// The supplier-independent interface through which the import stages read a relationship of the
// GDF database.
class RelationshipProxyFI {
public:
    virtual ~RelationshipProxyFI() { }

    // Whether the relationship applies to the vehicles the map is made for.
    virtual bool IsVehicleTypeAccepted() = 0;
    // The "7C" texts, in order.
    virtual ZtStringArray GetTexts7C() = 0;
    // The value of the family's optional attribute of relationships; absent where the family has none.
    virtual OptionalInt GetOptionalValue() = 0;
    // Whether a "VT" entry names one of the special vehicle types.
    virtual bool HasSpecialVehicleTypes() = 0;
};
