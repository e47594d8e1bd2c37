/*
 * Gathers one integer value and one lane text from separate entries. ProcessComponent is the only
 * method here that fills them, and the results are public members, read directly.
 */
#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// The "LN" value with its "LD" lane text, which completes it.
class CompositeLNFDTA : public CompositeAttribute {
public:
    CompositeLNFDTA();
    ~CompositeLNFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    OptionalInt m_valueLN;
    GDFName m_nameLD;
};
