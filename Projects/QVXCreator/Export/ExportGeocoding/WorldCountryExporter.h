#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeClusterWriter.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

class ExportConfig;
class OnBFormatConfigSet;

// Builds one country's entry of the world cluster block from the country record; it may change
// the administrative cluster header record. Its entries land with the geocoding export; until then
// a country's entry is empty.
class WorldCountryExporter {
public:
    virtual ~WorldCountryExporter() {}
    // country: the database reference of the country record.
    virtual std::vector<uint8_t> BuildEntry(uint32_t country, const ExportConfig& config, const ZtString& key,
        OnBAdministrativeClusterHeader& header, OnBFormatConfigSet& formatConfig);
};
