#include "Projects/QVXCreator/Configuration/AppConfig.h"

#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstdlib>

bool g_statusReportFlag = false;
ZtString g_mapDumpFolder;

namespace {

struct BorderDbFile {
    int32_t supplier;
    const char* file;
};

// In slot order; the last two are the fallbacks of codes 0 and 4 on the second share.
const BorderDbFile kBorderDbFiles[12] = {
    { 0, "ConfigNavteq10.xml" },
    { 1, "ConfigTeleatlas10.xml" },
    { 2, "ConfigAND10.xml" },
    { 3, "ConfigLOGIBALL10.xml" },
    { 4, "ConfigNav10.xml" },
    { 5, "ConfigOneStepAhead10.xml" },
    { 7, "ConfigMapScape10.xml" },
    { 8, "ConfigLOGIBALLRouting10.xml" },
    { 9, "ConfigHalvane10.xml" },
    { 16, "ConfigAutoNavi10.xml" },
    { 0, "ConfigNavteq10.xml" },
    { 4, "ConfigNav10.xml" },
};

// The BorderDB folder of a project share (environment variables VENTORA_QVX_SHARE and
// VENTORA_QVX_SHARE_FALLBACK), empty when the share is not configured.
ZtString BorderDbFolder(bool fallback)
{
    const char* share = std::getenv(fallback ? "VENTORA_QVX_SHARE_FALLBACK" : "VENTORA_QVX_SHARE");
    if (share == nullptr || *share == 0)
        return ZtString("");
    ZtString folder = ZtString::FromLocal8Bit(share);
    if (!folder.EndsWith("/") && !folder.EndsWith("\\"))
        folder += "/";
    return folder + "BorderDB/";
}

} // namespace

AppConfig::AppConfig(bool noDefaultPaths)
    : m_noDefaultPaths(noDefaultPaths)
    , m_clusterDbConfig(noDefaultPaths)
{
    Reset();
}

AppConfig::~AppConfig()
{
}

void AppConfig::Reset()
{
    m_mode = ModeCreate;
    m_createClusterDb = true;
    m_export = true;
    m_writeTmcServerSql = false;
    m_writePhonemeXml = false;
    if (!m_noDefaultPaths) {
        for (int32_t slot = 0; slot < 12; slot++) {
            const ZtString folder = BorderDbFolder(slot >= 10);
            if (!folder.IsEmpty())
                m_borderDbConfigPaths[slot] = folder + kBorderDbFiles[slot].file;
        }
    }
    g_statusReportFlag = false;
    m_writeClusterStatistics = false;
    m_writeGdfStatistics = false;
    m_statisticsRoutingEdges = false;
    m_statisticsGeocoding = false;
    m_statisticsPOIs = false;
    m_statisticsAdministratives = false;
    m_statisticsTMC = false;
    m_exportConfig.Reset();
    m_filePathEntry.m_path = ZtString("");
    m_gdfDatabaseList.RemoveAll();
}

int32_t AppConfig::BorderDbSlot(int32_t supplier, bool fallback)
{
    if (fallback)
        return supplier == 0 ? 10 : supplier == 4 ? 11 : -1;
    for (int32_t slot = 0; slot < 10; slot++) {
        if (kBorderDbFiles[slot].supplier == supplier)
            return slot;
    }
    return -1;
}

ZtString AppConfig::GetBorderDbConfigPath(int32_t supplier) const
{
    int32_t slot = BorderDbSlot(supplier, false);
    if (slot < 0) {
        AssertionFailed("AppConfig", 390);
        supplier = 0;
        slot = 0;
    }
    if (supplier == 0 || supplier == 4) {
        const ZtString& first = m_borderDbConfigPaths[slot];
        if (FileExists(first))
            return first;
        return m_borderDbConfigPaths[BorderDbSlot(supplier, true)];
    }
    return m_borderDbConfigPaths[slot];
}
