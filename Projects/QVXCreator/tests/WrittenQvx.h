#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Export/SingleExporter.h"

#include <filesystem>
#include <string>

// Writes a QVX file with the writer (of the branding tests and the fuzz target's seeds): the map's
// format configuration in the metadata block, which ends the file. The export's result, 0 when
// the file was written.
inline int32_t WriteMapFormatQvx(const std::string& path)
{
    ExportConfig config;
    config.Reset();
    config.m_exportRoadNames = false;
    config.m_exportTMC = false;
    config.m_exportMap = true;
    for (int32_t i = 0; i < config.m_subExports.GetSize(); i++)
        config.m_subExports.ElementAt(i)->DisableAll();
    config.m_outputPath = ZtString::FromUtf8(path.c_str());
    DbClusterConfig cluster;
    cluster.m_numRoutingLayers = 3;
    cluster.m_supplier = 1;
    WkArray<DbExportZoneEntry> zones;
    SingleExporter exporter(ZtString("cluster.dbs"));
    exporter.SetClusterConfig(&cluster);
    exporter.SetExportZones(&zones);
    return exporter.Export(config, ZtString::FromUtf8(std::filesystem::path(path).filename().c_str()));
}
