#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

#include <cstdint>

// The direction of a name or route number: a "7V" validity set aside before it (taken back by Begin,
// 1 when there is none) and the "7G" value. Opened as a nested part on its "7G" component.
class Composite7GFDTA : public CompositeAttribute {
public:
    Composite7GFDTA();
    ~Composite7GFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;
    // Takes a "7V" validity set aside just before the opening component.
    void Begin(WkArrayExtL<GDFAttributeValue>& others) override;
    // Begin, then the opening "7G" component; true when the part finished on it.
    bool Open(const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others);
    // Takes a "7V" or "7G" component of owner at position: a "7V" is set aside for this part (the
    // owner's position stays), a "7G" opens the part, which must finish on it (else it is reported).
    void TakeAsPartOf(CompositeAttribute& owner, uint32_t position, const DbFieldEntry& entry,
        const GDFAttributeType& type, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished);

    OptionalInt m_value7V { 1, true };
    OptionalInt m_value7G;
};
