#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZoneEntry.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class AppConfig;
class DbClusterConfig;

// Turns the job's export request into its output files: decides the path of each file and the
// export zones it covers, splits the export configuration into a main file and its sub-files and
// applies the map-only restriction. The blocks of each file are written by the storage-format
// exporters.
class ExportController {
public:
    ExportController() = default;
    virtual ~ExportController();
    ExportController(const ExportController&) = delete;
    ExportController& operator=(const ExportController&) = delete;

    // Not owned.
    void SetJobConfig(AppConfig* job) { m_job = job; }
    // Not owned; null when the cluster database holds no configuration record.
    void SetClusterConfig(DbClusterConfig* record) { m_clusterConfig = record; }

    // 0 on success.
    int32_t Run();

    // The last component of a path: the text after each backslash at a position above 0.
    static ZtString LastComponent(const ZtString& path);

private:
    int32_t ExportFile(const ZtString& path, const ZtString& name);

    AppConfig* m_job = nullptr;
    DbClusterConfig* m_clusterConfig = nullptr;
    WkArray<DbExportZoneEntry> m_zones;
};
