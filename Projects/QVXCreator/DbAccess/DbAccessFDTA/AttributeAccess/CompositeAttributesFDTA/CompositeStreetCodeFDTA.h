#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// A street code: the "4O" name, qualified by an "8D" side set aside just before it. Any other code is
// a fault of the data: it is reported, and the composite neither takes it nor ends.
class CompositeStreetCodeFDTA : public CompositeAttribute {
public:
    CompositeStreetCodeFDTA();
    ~CompositeStreetCodeFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;
    // Takes an "8D" side set aside just before the opening component.
    void Begin(WkArrayExtL<GDFAttributeValue>& others) override;

    OptionalInt m_value8D { 0, true };
    GDFName m_name;
};
