#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZoneEntry.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class AppConfig;
class DbClusterConfig;

// Turns the job's export request into its output files: decides the path of each file and the
// export zones it covers, splits the export configuration into a main file and its sub-files and
// applies the map-only restriction, and writes each file through a single exporter.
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

    // Mode 0 writes the output file, mode 1 one file per export zone of the cluster database into
    // the output folder, mode 2 one file for the job's zone list. 0 on success, otherwise the last
    // non-zero result of a file (-8 when a file cannot be created, -9 when writing it failed); -1
    // when the job or the cluster configuration is missing.
    int32_t Run();

    // The file name (without ".qvx") of a zone in mode 1: the zone's name with every character
    // other than a letter, digit, "_" or "-" replaced by "_", so that a name from the input never
    // leads outside the output folder; the zone's number when nothing of the name is left.
    static ZtString ZoneFileName(uint32_t zone, const char16_t* name);

    // The last component of a path: the text after the last "/", then after each backslash at a
    // position above 0 (a leading backslash stays).
    static ZtString LastComponent(const ZtString& path);

private:
    int32_t ExportFile(const ZtString& path, const ZtString& name);

    AppConfig* m_job = nullptr;
    DbClusterConfig* m_clusterConfig = nullptr;
    WkArray<DbExportZoneEntry> m_zones;
};
