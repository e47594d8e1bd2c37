#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"

#include <cstdint>

// The numbers of the components "2J", "2K" and "2L" of a TeleAtlas point feature, taken in this order
// (positions 1 to 3); "2L" completes the composite, any other code ends it without being taken. Held
// by value in lists (copied bytewise when a list grows).
class CompositeValueTripleFDTA : public CompositeAttribute {
public:
    ~CompositeValueTripleFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    int32_t m_value2J = 0;
    bool m_has2J = false;
    int32_t m_value2K = 0;
    bool m_has2K = false;
    int32_t m_value2L = 0;
    bool m_has2L = false;
};
