#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// One connection of a route number: the "RJ" name (a repeated "RJ" replaces it) and the "7A" value,
// which completes it.
class CompositeRJFDTA : public CompositeAttribute {
public:
    CompositeRJFDTA();
    ~CompositeRJFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    GDFName m_nameRJ;
    OptionalInt m_value7A;
};
