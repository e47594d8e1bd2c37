/*
 * Gives the POI sub-export its two index switches and its main switch, and resets the POI master
 * type with the defaults. The base class handles the switch list, and the overrides add the main
 * switch under the POI names.
 */
#include "Projects/QVXCreator/Configuration/POIExportConfig.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

POIExportConfig::POIExportConfig()
{
    AddSwitch(ZtString("ExportPOIPhoneIndices"));
    AddSwitch(ZtString("ExportGlobalPOINameIndices"));
}

void POIExportConfig::WriteToRegistry(RegistrySettings& store) const
{
    BaseSubExportConfig::WriteToRegistry(store);
    WriteMainSwitch(store, "ExportPOI");
}

void POIExportConfig::ReadFromRegistry(RegistrySettings& store)
{
    BaseSubExportConfig::ReadFromRegistry(store);
    ReadMainSwitch(store, "ExportPOI");
}

bool POIExportConfig::IsEmpty() const
{
    return !m_export && SwitchesOff();
}

void POIExportConfig::SetDefaults()
{
    BaseSubExportConfig::SetDefaults();
    // The base class does not know this field, so it is reset here.
    m_poiMasterType = 0;
}

void POIExportConfig::LogSettings() const
{
    BaseSubExportConfig::LogSettings();
    LogMainSwitch("Exporting POIs: %s");
}

BaseSubExportConfig* POIExportConfig::Clone() const
{
    return new POIExportConfig(*this);
}

bool POIExportConfig::ReadFromXml(const XmlAttributes& attributes)
{
    return ReadMainSwitch(attributes, "poi");
}

// Leaves the master type and the sub-ids alone; just the flags are cleared.
void POIExportConfig::ResetSwitches()
{
    m_export = false;
    for (int32_t i = 0; i < m_switches.GetSize(); i++)
        m_switches.ElementAt(i).m_export = false;
    if (!IsEmpty())
        AssertionFailed("POIExportConfig", 123);
}
