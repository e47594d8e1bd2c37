#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// Toll: the "TR" value, which completes it (a "7V" validity, 1 when there is none, would come second).
class CompositeTRFDTA : public CompositeAttribute {
public:
    CompositeTRFDTA();
    ~CompositeTRFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    OptionalInt m_valueTR;
    OptionalInt m_value7V { 1, true };
};
