#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// A dynamic speed limit: whether the "DN" value is 1, and its "7V" validity direction, which completes it.
class CompositeDNFDTA : public CompositeAttribute {
public:
    CompositeDNFDTA();
    ~CompositeDNFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    bool m_valueDN = false;
    bool m_presentDN = false;
    OptionalInt m_value7V;
};
