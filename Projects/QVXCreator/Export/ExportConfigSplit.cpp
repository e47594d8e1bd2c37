// Splitting an export configuration into export jobs. These operations of the export configuration
// live with the export controller, their only caller: they ask the traffic-pattern stage which pattern
// sources the cluster database holds.
#include "Projects/QVXCreator/Configuration/ExportConfig.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/TmcFI/TrafficPatternBuilder.h"
#include "Projects/WkCommon/BinUtils/Directory.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <map>

namespace {

struct SwitchSplit {
    int32_t family; // index into m_subExports
    const char* name;
    const char* suffix;
};

const SwitchSplit kSplits[] = {
    { 0, "ExportStreetFirst", "StreetFirst" },
    { 0, "ExportExtendedPostalCodesUK", "ExtZipsUK" },
    { 0, "ExportPOIIndices", "GeocodingPOIIndices" },
    { 1, "ExportPOIPhoneIndices", "POIPhoneIndices" },
    { 1, "ExportGlobalPOINameIndices", "GlobalPOINameIndices" },
};

} // namespace

ExportConfig ExportConfig::MakeSubExportBase(const ZtString& baseName) const
{
    ExportConfig sub;
    sub.m_outputPath = baseName;
    sub.m_majorVersion = m_majorVersion;
    sub.m_minorVersion = m_minorVersion;
    sub.m_worldRegion = m_worldRegion;
    sub.m_exportZones = m_exportZones;
    sub.m_exportMode = m_exportMode;
    sub.m_exportRoadNames = false;
    sub.m_exportTMC = false;
    sub.m_exportMap = false;
    sub.m_tmcExportOption = 0;
    sub.m_overzoomLastMapLayer = false;
    for (int32_t i = 0; i < sub.m_subExports.GetSize(); i++)
        sub.m_subExports.ElementAt(i)->DisableAll();
    sub.m_isSubExport = true;
    return sub;
}

void ExportConfig::ApplySwitches(
    const ZtString& baseName, WkArray<ExportConfig>& jobs, WkArray<IdPair>& ids, ClusterDbConfig* clusterDbConfig) const
{
    ExportConfig main(*this);
    main.m_outputPath = baseName;
    std::map<uint16_t, ExportConfig> derived;
    auto derivedFor = [&](uint16_t subId) -> ExportConfig& {
        auto found = derived.find(subId);
        if (found == derived.end())
            found = derived.emplace(subId, MakeSubExportBase(baseName)).first;
        return found->second;
    };

    for (const SwitchSplit& split : kSplits) {
        const ModularConfigData& entry = m_subExports[split.family]->GetSwitch(ZtString(split.name));
        if (!entry.IsSet())
            continue;
        main.m_subExports.ElementAt(split.family)->SetSwitch(ZtString(split.name), false);
        // Switches with equal sub-ids share one derived configuration.
        ExportConfig& sub = derivedFor(entry.m_subId);
        MakeSubExportPath(sub, ZtString(split.suffix), ZtString(""));
        sub.m_subExports.ElementAt(split.family)->SetSwitch(ZtString(split.name), true);
        jobs.Add(sub);
        ids.Add(IdPair { entry.m_subId, entry.m_parentSubId });
    }

    const ZtString trafficPattern("ExportTrafficPattern");
    const ModularConfigData& patterns = m_subExports[2]->GetSwitch(trafficPattern);
    if (patterns.IsSet()) {
        main.m_subExports.ElementAt(2)->SetSwitch(trafficPattern, false);
        ExportConfig& sub = derivedFor(patterns.m_subId);
        dbCursor<DbTrafficPattern> cursor;
        if (cursor.select("limit 1") > 0) {
            TrafficPatternBuilder builder;
            builder.SetConfig(clusterDbConfig);
            builder.CollectSources();
            const WkArrayExtL<TrafficPatternSource>& sources = builder.GetSources();
            for (int32_t i = 0; i < sources.GetSize(); i++) {
                ExportConfig job(sub);
                MakeSubExportPath(job, ZtString("TrafficPattern"), sources[i].m_name);
                job.m_subExports.ElementAt(2)->SetSwitch(trafficPattern, true);
                jobs.Add(job);
                ids.Add(IdPair { patterns.m_subId, patterns.m_parentSubId });
            }
        } else {
            GetLogger()->Print(0x10000001, "Warning: no traffic pattern available for export.");
        }
    }

    bool writesSomething = main.m_exportRoadNames || main.m_exportTMC || main.m_exportMap;
    for (int32_t i = 0; i < main.m_subExports.GetSize(); i++)
        writesSomething = writesSomething || main.m_subExports[i]->m_export;
    if (writesSomething) {
        jobs.InsertAt(0, main);
        ids.InsertAt(0, IdPair { 0, 0 });
    }
}

void ExportConfig::MakeSubExportPath(ExportConfig& sub, const ZtString& suffix, const ZtString& extra)
{
    const ZtString& path = sub.m_outputPath;
    int32_t separator = path.LastIndexOf(ZtChar('\\'));
    if (separator < 0)
        separator = path.LastIndexOf(ZtChar('/'));
    // Paths are texts in Windows form; the file layer takes either separator.
    const ZtString folderPart = (extra.IsEmpty() ? suffix : suffix + "_" + extra) + "\\";

    // The name part goes before the extension of the file name; a dot in a folder name or a
    // leading dot of the name is no extension.
    ZtString named = path;
    const int32_t dot = path.LastIndexOf(ZtChar('.'));
    if (dot > 0 && dot > separator + 1)
        named.Insert(dot, ZtString("_") + suffix);
    else
        named.Append(ZtString("_") + suffix);

    if (separator <= 0)
        AssertionFailed("ExportConfig", 466);
    const ZtString folder = named.Left(separator + 1) + folderPart;
    if (!DirectoryExists(folder)) {
        Directory directory;
        directory.CreatePath(folder);
    }
    sub.m_outputPath = named.Left(separator + 1) + folderPart + named.Mid(separator + 1);
}
