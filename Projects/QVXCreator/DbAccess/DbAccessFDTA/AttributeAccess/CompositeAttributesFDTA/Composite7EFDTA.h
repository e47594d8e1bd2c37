/*
 * Offers the collected "7E" data as public fields, which ProcessComponent fills entry by entry; a
 * field whose component did not come keeps its default.
 */
#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// The "7E" value with its "LD" lane text, which completes it.
class Composite7EFDTA : public CompositeAttribute {
public:
    Composite7EFDTA();
    ~Composite7EFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    // Stays unset when "LD" arrives first.
    OptionalInt m_value7E;
    GDFName m_nameLD;
};
