#include "Projects/QVXCreator/Export/ExportController.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Export/SingleExporter.h"
#include "Projects/WkCommon/BinUtils/Directory.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <string>

namespace {

const uint32_t kGeneralCode = 0x10000001;
// A failed export is a verification error and a user message (shown on the console).
const uint32_t kFailureCode = 0x10001080;

std::string Latin1(const ZtString& text)
{
    const ZtByteArray bytes = text.ToLatin1();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

} // namespace

ExportController::~ExportController()
{
}

ZtString ExportController::ZoneFileName(uint32_t zone, const char16_t* name)
{
    ZtString safe;
    const ZtString text = name != nullptr ? ZtString(name) : ZtString();
    for (int32_t i = 0; i < text.GetLength(); i++) {
        const char16_t unit = text.GetAt(i).Unicode();
        const bool kept = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')
            || (unit >= u'0' && unit <= u'9') || unit == u'_' || unit == u'-';
        safe.Append(ZtChar(kept ? unit : u'_'));
    }
    // A name of nothing but replaced characters says nothing: the zone's number names the file.
    bool meaningful = false;
    for (int32_t i = 0; i < safe.GetLength() && !meaningful; i++)
        meaningful = safe.GetAt(i).Unicode() != u'_';
    if (!meaningful)
        safe = ZtString::FromNumber(zone);
    return safe;
}

ZtString ExportController::LastComponent(const ZtString& path)
{
    ZtString name = path;
    // Paths of this system may use "/" as well: the name follows the last one.
    const int32_t slash = name.LastIndexOf(ZtChar('/'));
    if (slash >= 0)
        name = name.Mid(slash + 1);
    for (int32_t backslash = name.IndexOf(ZtChar('\\')); backslash > 0; backslash = name.IndexOf(ZtChar('\\')))
        name = name.Mid(backslash + 1);
    return name;
}

int32_t ExportController::Run()
{
    if (m_job == nullptr)
        AssertionFailed("ExportController", 69);
    if (m_clusterConfig == nullptr)
        AssertionFailed("ExportController", 70);
    if (m_job == nullptr || m_clusterConfig == nullptr)
        return -1;

    const ExportConfig& config = m_job->m_exportConfig;
    switch (config.m_exportMode) {
    case ExportConfig::ExportSingleFile:
        m_zones.RemoveAll();
        return ExportFile(config.m_outputPath, LastComponent(config.m_outputPath));
    case ExportConfig::ExportFilePerZone: {
        const ZtString name = LastComponent(config.m_outputFolder);
        Directory directory;
        directory.CreatePath(config.m_outputFolder);
        // A run that writes no file must not pass as done.
        if (m_clusterConfig->m_exportZoneList.size() == 0) {
            GetLogger()->Print(
                kFailureCode, "ERROR: No export zone to write into %s!", Latin1(config.m_outputFolder).c_str());
            return SingleExporter::ResultFailed;
        }
        int32_t result = 0;
        for (size_t i = 0; i < m_clusterConfig->m_exportZoneList.size(); i++) {
            const DbExportZoneEntry& zone = m_clusterConfig->m_exportZoneList[i];
            m_zones.RemoveAll();
            m_zones.Add(zone);
            const int32_t fileResult
                = ExportFile(config.m_outputFolder + "/" + ZoneFileName(zone.m_zone, zone.m_name) + ".qvx", name);
            if (fileResult != 0)
                result = fileResult;
        }
        return result;
    }
    case ExportConfig::ExportZoneList:
        m_zones = config.m_exportZones;
        return ExportFile(config.m_outputPath, LastComponent(config.m_outputPath));
    default:
        AssertionFailed("ExportController", 145);
        return 0;
    }
}

int32_t ExportController::ExportFile(const ZtString& path, const ZtString& name)
{
    WkArray<ExportConfig> jobs;
    WkArray<ExportConfig::IdPair> ids;
    m_job->m_exportConfig.ApplySwitches(path, jobs, ids, &m_job->m_clusterDbConfig);

    if (m_job->m_mode == AppConfig::ModeMapOnly) {
        GetLogger()->Print(kGeneralCode, "%s", "");
        LogIndentedLine(kGeneralCode, u'-', 0, 50);
        GetLogger()->Print(kGeneralCode, "Modifying export configuration internally to export MAP only");
        LogIndentedLine(kGeneralCode, u'-', 0, 50);
        for (int32_t i = 0; i < jobs.GetSize(); i++) {
            ExportConfig& job = jobs.ElementAt(i);
            job.m_exportMap = true;
            job.m_exportRoadNames = false;
            job.m_exportTMC = false;
            job.GetRoutingGuidanceExportConfig()->m_export = false;
            job.GetGeocodingExportConfig()->ResetSwitches();
            job.GetPOIExportConfig()->ResetSwitches();
        }
    }
    if (jobs.GetSize() != ids.GetSize())
        AssertionFailed("ExportController", 191);
    if (jobs.GetSize() == 0) {
        GetLogger()->Print(kFailureCode, "ERROR: Nothing to export into %s!", Latin1(path).c_str());
        return SingleExporter::ResultFailed;
    }
    int32_t result = 0;
    for (int32_t i = 0; i < jobs.GetSize(); i++) {
        SingleExporter exporter(m_job->m_clusterDbName.IsEmpty() ? m_job->m_clusterDbPath : m_job->m_clusterDbName);
        exporter.SetExportZones(&m_zones);
        if (i < ids.GetSize())
            exporter.SetSubIds(ids[i].m_subId, ids[i].m_parentSubId);
        exporter.SetClusterConfig(m_clusterConfig);
        const int32_t fileResult = exporter.Export(jobs[i], name);
        if (fileResult != 0)
            result = fileResult;
    }
    return result;
}
