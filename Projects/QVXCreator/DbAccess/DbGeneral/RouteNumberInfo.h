#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"

#include <cstdint>

// One route number of a feature: its value (class or type, as the family fills it), a flag, the
// route number itself and an additional name (a direction letter or the like).
class RouteNumberInfo {
public:
    int32_t m_value = 0;
    bool m_flag = false;
    GDFName m_name;
    GDFName m_additionalName;

    // The same object, or all four members equal (names by GDFName equality).
    bool operator==(const RouteNumberInfo& other) const
    {
        return this == &other
            || (m_value == other.m_value && m_flag == other.m_flag && m_name == other.m_name
                && m_additionalName == other.m_additionalName);
    }
    bool operator!=(const RouteNumberInfo& other) const { return !(*this == other); }
};
