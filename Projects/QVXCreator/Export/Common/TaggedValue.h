#pragma once

#include <cstdint>

// One 32-bit value held by a small object (the value lists of the index builders).
class TaggedValue {
public:
    explicit TaggedValue(uint32_t value = 0)
        : m_value(value)
    {
    }
    virtual ~TaggedValue() { }

    uint32_t m_value;
};
