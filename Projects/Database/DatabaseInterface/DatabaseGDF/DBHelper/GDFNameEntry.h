#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"

#include <cstdint>

// A name with an integer value, for polymorphic containers of names.
class GDFNameEntry {
public:
    GDFNameEntry() = default;
    GDFNameEntry(const GDFName& name, int32_t value) : m_value(value), m_name(name) {}
    GDFNameEntry(const GDFNameEntry&) = default;
    GDFNameEntry& operator=(const GDFNameEntry&) = default;
    virtual ~GDFNameEntry() {}

    int32_t m_value = 0; // the value
    GDFName m_name; // the name
};
