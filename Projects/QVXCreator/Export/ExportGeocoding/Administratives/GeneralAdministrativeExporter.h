#pragma once

#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/AdministrativeExporter.h"

// The record of an area (kind 1) or a built-up area (kind 3): fixed part without rectangle, names,
// time zone; a built-up area also gets its own street index (the streets of its smallest units
// from the collector the caller gives), a POI table when asked, and city index entries.
class GeneralAdministrativeExporter : public AdministrativeExporter {
public:
    // kind: 1 or 3. False when the area is an order-8 area or a country, or a check failed.
    bool Export(OnBFormatConfigSet* formatConfig, dbReference<DbAdministrative> area,
        const OnBAdministrativeClusterHeader& header, uint32_t kind, const RecordContext& context,
        std::vector<uint8_t>& record);
};
