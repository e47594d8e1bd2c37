/*
 * Builds, copies and resets an export configuration together with its three sub-export
 * configurations. These are held in one array in a fixed order that the typed getters rely on,
 * since they cast by position. Construction fills the array but leaves the block switches off, and
 * Reset then turns on the defaults. Copying clones the sub-exports, so an export job can change
 * its switches without touching the configuration it came from.
 */
#include "Projects/QVXCreator/Configuration/ExportConfig.h"

ExportConfig::ExportConfig()
{
    // The order must match the indices 0, 1 and 2 in the getters: static_cast checks nothing at
    // run time, so a swap would yield a pointer of the wrong type.
    m_subExports.Add(WkSmartPtr<BaseSubExportConfig>(new GeocodingExportConfig()));
    m_subExports.Add(WkSmartPtr<BaseSubExportConfig>(new POIExportConfig()));
    m_subExports.Add(WkSmartPtr<BaseSubExportConfig>(new RoutingGuidanceExportConfig()));
}

ExportConfig::ExportConfig(const ExportConfig& other)
{
    *this = other;
}

ExportConfig& ExportConfig::operator=(const ExportConfig& other)
{
    if (&other == this)
        return *this;
    m_exportMode = other.m_exportMode;
    m_outputPath = other.m_outputPath;
    m_outputFolder = other.m_outputFolder;
    m_exportZones = other.m_exportZones;
    m_exportRoadNames = other.m_exportRoadNames;
    m_exportTMC = other.m_exportTMC;
    m_exportMap = other.m_exportMap;
    m_tmcExportOption = other.m_tmcExportOption;
    m_worldRegion = other.m_worldRegion;
    m_majorVersion = other.m_majorVersion;
    m_minorVersion = other.m_minorVersion;
    m_isSubExport = other.m_isSubExport;
    CloneSubExports(other);
    m_brandingInputLocation = other.m_brandingInputLocation;
    m_carriedValue = other.m_carriedValue;
    m_brandingOutputLocation = other.m_brandingOutputLocation;
    m_overzoomLastMapLayer = other.m_overzoomLastMapLayer;
    m_mediaBlockForPOIs = other.m_mediaBlockForPOIs;
    m_brandName = other.m_brandName;
    m_carriedOptions = other.m_carriedOptions;
    return *this;
}

ExportConfig::~ExportConfig()
{
}

void ExportConfig::CloneSubExports(const ExportConfig& other)
{
    // Copies never share switch lists.
    m_subExports.RemoveAll();
    for (int32_t i = 0; i < other.m_subExports.GetSize(); i++) {
        const BaseSubExportConfig* sub = other.m_subExports[i].Get();
        // A null entry is kept as a null entry, so the ones behind it do not move to another
        // index.
        m_subExports.Add(WkSmartPtr<BaseSubExportConfig>(sub != nullptr ? sub->Clone() : nullptr));
    }
}

// Paths, zones, region, versions and branding keep their values; only the switches and options go
// back to defaults.
void ExportConfig::Reset()
{
    m_exportMode = ExportSingleFile;
    m_exportRoadNames = true;
    m_exportTMC = true;
    m_exportMap = true;
    m_tmcExportOption = 0;
    m_overzoomLastMapLayer = false;
    m_mediaBlockForPOIs = false;
    for (int32_t i = 0; i < m_subExports.GetSize(); i++) {
        if (!m_subExports[i].IsNull())
            m_subExports.ElementAt(i)->SetDefaults();
    }
    m_carriedOptions.m_first = true;
    m_carriedOptions.m_second = true;
}

GeocodingExportConfig* ExportConfig::GetGeocodingExportConfig() const
{
    return static_cast<GeocodingExportConfig*>(m_subExports.GetAt(0).Get());
}

POIExportConfig* ExportConfig::GetPOIExportConfig() const
{
    return static_cast<POIExportConfig*>(m_subExports.GetAt(1).Get());
}

RoutingGuidanceExportConfig* ExportConfig::GetRoutingGuidanceExportConfig() const
{
    return static_cast<RoutingGuidanceExportConfig*>(m_subExports.GetAt(2).Get());
}
