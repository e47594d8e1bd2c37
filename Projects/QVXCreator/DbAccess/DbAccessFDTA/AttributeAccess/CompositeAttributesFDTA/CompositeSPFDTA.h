#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// A speed: the "SP" value, "1O", the "7V" direction (the three as unsigned values), "VP", "VT", "1N"
// and the "LD" lane text, which completes it.
class CompositeSPFDTA : public CompositeAttribute {
public:
    CompositeSPFDTA();
    ~CompositeSPFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    uint32_t m_valueSP = 0;
    uint32_t m_value1O = 1;
    uint32_t m_value7V = 1;
    OptionalInt m_valueVP;
    OptionalInt m_valueVT;
    OptionalInt m_value1N;
    GDFName m_nameLD;
};
