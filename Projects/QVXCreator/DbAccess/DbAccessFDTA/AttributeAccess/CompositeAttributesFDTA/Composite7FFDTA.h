#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// A lane group: the "7F" direction, the "VT" vehicle type, the "VP" validity period and the "LD" lane
// text, which completes it.
class Composite7FFDTA : public CompositeAttribute {
public:
    Composite7FFDTA();
    ~Composite7FFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    OptionalInt m_value7F;
    OptionalInt m_valueVT;
    OptionalInt m_valueVP;
    GDFName m_nameLD;
};
