#pragma once

#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Configuration/FilePathEntry.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>

// The status flag that the pipeline driver hands to the status reporter with its reports; Reset
// clears it and nothing in the compiler sets it.
extern bool g_statusReportFlag;

// The folder that stages write their debug drawings to: the program's folder followed by
// "mapDump"; the pipeline driver sets it at the start of every run.
extern ZtString g_mapDumpFolder;

// The configuration of one compiler run: the mode, where the databases and outputs lie, which
// optional outputs are written, the cluster-database configuration and the export configuration.
class AppConfig {
public:
    // Run modes of the pipeline driver.
    enum { ModeCreate = 0, ModeTerrainOnly = 1, ModeConnectGDF = 2, ModeBranding = 3, ModeMapOnly = 4 };

    // noDefaultPaths: no default paths of the permanent store's configuration files, and no static
    // configuration read at construction.
    explicit AppConfig(bool noDefaultPaths);
    AppConfig(const AppConfig&) = delete;
    AppConfig& operator=(const AppConfig&) = delete;
    virtual ~AppConfig();

    void Reset();

    // The permanent store's configuration file for a GDF supplier code; for codes 0 and 4 the file on
    // the fallback share when the first one does not exist. Any other unknown code is reported and
    // gives the path of code 0.
    ZtString GetBorderDbConfigPath(int32_t supplier) const;

    int32_t m_mode = ModeCreate;
    ZtString m_profileName;
    ZtString m_clusterDbPath;
    // The cluster database as the output files name it: a command-line run gives the -db path, else
    // "db.dbs" (its private database's path would make every run's file differ). Empty: the path.
    ZtString m_clusterDbName;
    // The cluster database is the run's own and goes with it (a command-line run without -db): the
    // statistics then name no database, as no file of that name remains.
    bool m_clusterDbRemovedAtEnd = false;
    bool m_createClusterDb = true;
    bool m_export = true;
    bool m_writeTmcServerSql = false;
    ZtString m_tmcServerSqlPath;
    bool m_writePhonemeXml = false;
    // The permanent store's configuration files: codes 0, 1, 2, 3, 4, 5, 7, 8, 9, 16, then the
    // fallbacks of codes 0 and 4.
    ZtString m_borderDbConfigPaths[12];
    bool m_noDefaultPaths;
    ClusterDbConfig m_clusterDbConfig;
    ExportConfig m_exportConfig;
    FilePathEntry m_filePathEntry;
    ZtStringArray m_gdfDatabaseList;
    bool m_writeClusterStatistics = false;
    bool m_writeGdfStatistics = false;
    bool m_statisticsRoutingEdges = false;
    bool m_statisticsGeocoding = false;
    bool m_statisticsPOIs = false;
    bool m_statisticsAdministratives = false;
    bool m_statisticsTMC = false;
    ZtString m_statisticsPath;
    ZtString m_trafficPatternStatisticsPath;
    bool m_writeBrandNames = false;

private:
    // The slot of a supplier code in m_borderDbConfigPaths, -1 for a code without a file.
    static int32_t BorderDbSlot(int32_t supplier, bool fallback);
};
