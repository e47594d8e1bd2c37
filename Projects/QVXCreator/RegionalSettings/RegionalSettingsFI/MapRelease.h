#pragma once

#include <cstdint>

// The release of the source map data, read from the configuration record of the cluster database:
// major content version << 16 | minor content version. Rules compare it as an unsigned number with
// constants such as 0x07D8000A (release 2008.10).
class MapRelease {
public:
    static constexpr uint32_t kRelease2008_10 = 0x07D8000A;
    static constexpr uint32_t kRelease2010_2 = 0x07DA0002;

    // Reads the single DbClusterConfig record of the open cluster database. A selection of no or of
    // several records is reported to the assertion handler; the values are then those of the first
    // record, or of a default record (release 0, supplier 255) when there is none. Database errors
    // raise dbException.
    MapRelease();

    uint32_t m_release = 0;
    uint32_t m_supplier = 255;
};
