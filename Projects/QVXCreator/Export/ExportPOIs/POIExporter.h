#pragma once

#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"

class ExportConfig;

// Writes the POI block and its indexes (index slots 300..308, 320..328) and the POI media block
// (metadata keys 3, 4, 7, 8, 160). Its blocks land with the POI export.
class POIExporter : public BlockExporterBase {
public:
    POIExporter() = default;
    ~POIExporter() override { }

    // "Creating POI index pass 1".
    virtual BoundingRect CreateIndexPass1();
    virtual void Export(const ExportConfig& config, CountryMap& countries);
    // "Exporting media block for POI ...".
    virtual void ExportMediaBlock(OnBFormatConfigSet& formatConfig, const WkArray<DbExportZoneEntry>& zones, File& file,
        OnBStorageMetaDataController& metaData, const ExportConfig& config);
    // "Creating POI index pass 2".
    virtual void CreateIndexPass2();
};
