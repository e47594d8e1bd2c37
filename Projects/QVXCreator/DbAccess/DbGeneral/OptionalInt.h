#pragma once

#include <cstdint>

// A cached attribute value of a proxy or composite: absent is value 0 and present false.
struct OptionalInt {
    int32_t m_value = 0;
    bool m_present = false;

    void Set(int32_t value)
    {
        m_value = value;
        m_present = true;
    }
    void Clear()
    {
        m_value = 0;
        m_present = false;
    }
};

// The same for a floating-point value: absent is 0.0 and present false.
struct OptionalDouble {
    double m_value = 0.0;
    bool m_present = false;

    void Set(double value)
    {
        m_value = value;
        m_present = true;
    }
    void Clear()
    {
        m_value = 0.0;
        m_present = false;
    }
};
