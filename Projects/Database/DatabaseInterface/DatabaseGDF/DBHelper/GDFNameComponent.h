#pragma once

#include <cstdint>

// A name component of a source name: the values of the segmented-attribute fields "NT", "NO" and
// "NC" that belong together.
class GDFNameComponent {
public:
    GDFNameComponent() = default;
    GDFNameComponent(const GDFNameComponent&) = default;
    GDFNameComponent& operator=(const GDFNameComponent&) = default;
    virtual ~GDFNameComponent() {}

    int32_t m_valueNT = 0; // value of the "NT" field
    int32_t m_valueNO = 0; // value of the "NO" field
    int32_t m_valueNC = 0; // value of the "NC" field
};
