#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZoneEntry.h"
#include "Projects/QVXCreator/Configuration/BaseSubExportConfig.h"
#include "Projects/QVXCreator/Configuration/GeocodingExportConfig.h"
#include "Projects/QVXCreator/Configuration/POIExportConfig.h"
#include "Projects/QVXCreator/Configuration/RoutingGuidanceExportConfig.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"
#include "Projects/WkCommon/WkContainer/WkSmartPtr.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class ClusterDbConfig;

// What the compiler writes into its output files, and how one compilation is split into several
// output files: whole-block switches here, finer switches in the three sub-export configurations.
class ExportConfig {
public:
    // Export modes.
    enum { ExportSingleFile = 0, ExportFilePerZone = 1, ExportZoneList = 2 };

    // A (sub-id, parent sub-id) pair of an export job.
    struct IdPair {
        uint32_t m_subId;
        uint32_t m_parentSubId;
    };

    // Two flags and a value carried along with the configuration (the flags are set by Reset).
    struct CarriedOptions {
        bool m_first = false;
        bool m_second = false;
        int32_t m_value = 0;
    };

    ExportConfig();
    ExportConfig(const ExportConfig& other);
    ExportConfig& operator=(const ExportConfig& other);
    virtual ~ExportConfig();

    // The defaults of a run; the owner calls it right after construction.
    void Reset();

    // Splits this configuration into export jobs: the main job (when it still writes something) and
    // one job per switch that is set, grouped by sub-id. Appends the jobs and their id pairs.
    void ApplySwitches(const ZtString& baseName, WkArray<ExportConfig>& jobs, WkArray<IdPair>& ids,
        ClusterDbConfig* clusterDbConfig) const;
    // Moves the output path of sub into a folder named after suffix (and extra) next to it and adds
    // "_" + suffix to the file name; creates that folder.
    static void MakeSubExportPath(ExportConfig& sub, const ZtString& suffix, const ZtString& extra);

    GeocodingExportConfig* GetGeocodingExportConfig() const;
    POIExportConfig* GetPOIExportConfig() const;
    RoutingGuidanceExportConfig* GetRoutingGuidanceExportConfig() const;

    int32_t m_exportMode = ExportSingleFile;
    ZtString m_outputPath;
    ZtString m_outputFolder;
    WkArray<DbExportZoneEntry> m_exportZones;
    bool m_exportRoadNames = false;
    bool m_exportTMC = false;
    bool m_exportMap = false;
    uint8_t m_tmcExportOption = 0;
    int32_t m_worldRegion = 0;
    int32_t m_majorVersion = 0;
    int32_t m_minorVersion = 0;
    bool m_isSubExport = false;
    // [0] geocoding, [1] POIs, [2] routing and guidance.
    WkArray<WkSmartPtr<BaseSubExportConfig>> m_subExports;
    ZtString m_brandingInputLocation;
    int32_t m_carriedValue = -1;
    ZtString m_brandingOutputLocation;
    bool m_overzoomLastMapLayer = false;
    bool m_mediaBlockForPOIs = false;
    ZtString m_brandName;
    CarriedOptions m_carriedOptions;

private:
    void CloneSubExports(const ExportConfig& other);
    // A derived configuration for a sub-export of this one.
    ExportConfig MakeSubExportBase(const ZtString& baseName) const;
};
