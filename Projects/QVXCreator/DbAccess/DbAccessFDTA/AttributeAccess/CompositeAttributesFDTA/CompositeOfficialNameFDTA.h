#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7GFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// An official name: the "ON" name, qualified by an "8D" side set aside just before it, a nested "7G"
// direction and the "7A" type, which completes it. "7V" entries before the "7G" are set aside for it.
class CompositeOfficialNameFDTA : public CompositeAttribute {
public:
    CompositeOfficialNameFDTA();
    ~CompositeOfficialNameFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;
    // Takes an "8D" side set aside just before the opening component.
    void Begin(WkArrayExtL<GDFAttributeValue>& others) override;

    OptionalInt m_value8D { 0, true };
    GDFName m_name;
    Composite7GFDTA m_part7G;
    OptionalInt m_value7A { 1, true };
};
