#pragma once

#include <cstdint>

// An export zone: its id with the fixed descriptive name that the program's zone table gives it.
// Copied by value; the name is a constant text of the program, never freed.
class DbExportZone {
public:
    DbExportZone() = default;
    // The name from the zone table; an id the table does not know is reported and keeps the empty
    // name.
    explicit DbExportZone(uint32_t id);

    uint32_t m_id = 0;
    const char16_t* m_name = u"";
};
