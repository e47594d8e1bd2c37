#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// The "BP" value with its "VT" vehicle type and "VP" validity period.
class CompositeBPFDTA : public CompositeAttribute {
public:
    CompositeBPFDTA();
    ~CompositeBPFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    OptionalInt m_valueBP;
    OptionalInt m_valueVT;
    OptionalInt m_valueVP;
};
