#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7GFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// An alternate name: the "AN" name, qualified by an "8D" side set aside just before it, a nested "7G"
// direction and the "7B" type. "7V" entries before the "7G" are set aside for it.
class CompositeAlternateNameFDTA : public CompositeAttribute {
public:
    CompositeAlternateNameFDTA();
    ~CompositeAlternateNameFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;
    // Takes an "8D" side set aside just before the opening component.
    void Begin(WkArrayExtL<GDFAttributeValue>& others) override;

    OptionalInt m_value8D { 0, true };
    GDFName m_name;
    OptionalInt m_value7B { 1, true };
    Composite7GFDTA m_part7G;
};
