#pragma once

#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/AdministrativeExporter.h"

// The record of an order-8 area (kind 2): its fixed part with the rectangle, the offset array of its
// smallest-unit records (which go to the cluster's second part), its names, time zone and POI table;
// its units feed the area's street index and the postal codes, its names the city index.
class Order8Exporter : public AdministrativeExporter {
public:
    // unitRecords receives one record per smallest unit (CollectSmallestUnits order). False when a
    // check failed (each reported).
    bool Export(OnBFormatConfigSet* formatConfig, dbReference<DbAdministrative> area,
        const OnBAdministrativeClusterHeader& header, const RecordContext& context, std::vector<uint8_t>& record,
        std::vector<std::vector<uint8_t>>& unitRecords);
};
