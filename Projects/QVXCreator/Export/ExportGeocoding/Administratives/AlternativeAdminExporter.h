#pragma once

#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/AdministrativeExporter.h"

// The record of an alternative administrative: its fixed part (full 16-bit parent index, rectangle),
// the references of its smallest units (cluster id of each unit's administrative and the unit's
// number), 36 + E zero bytes, its names and a POI table when asked. No time zone record.
class AlternativeAdminExporter : public AdministrativeExporter {
public:
    bool Export(OnBFormatConfigSet* formatConfig, dbReference<DbAdministrative> area,
        const OnBAdministrativeClusterHeader& header, const RecordContext& context, std::vector<uint8_t>& record);
};
