#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// An RDS-TMC reference: the "RD" location text, an optional second name ("6K", from the text) and
// the "1L" value.
class CompositeRDFDTA : public CompositeAttribute {
public:
    CompositeRDFDTA();
    ~CompositeRDFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    GDFName m_name;
    GDFName m_name6K;
    OptionalInt m_value1L;
    bool m_has6K = false;
};
