#pragma once

#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/AdministrativeExporter.h"

// The record of a country (kind 0): 18 + E zero bytes but for its kind, its name list and, in a
// cluster with time zones, its time zone record.
class CountryExporter : public AdministrativeExporter {
public:
    // Writes and reads back the record of area in record (with namesSuppressed an empty name list
    // and no time zone). False when the area is no country, or is an order-8 area, or the record
    // does not read back (each reported).
    bool Export(OnBFormatConfigSet* formatConfig, dbReference<DbAdministrative> area,
        const OnBAdministrativeClusterHeader& header, std::vector<uint8_t>& record, bool namesSuppressed = false);
};
