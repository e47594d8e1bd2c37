/*
 * Gives the geocoding sub-export its switches, its main switch and the names these are stored
 * under. Reading, writing and logging run the base class's part first and then handle the main
 * switch under its own name.
 */
#include "Projects/QVXCreator/Configuration/GeocodingExportConfig.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

GeocodingExportConfig::GeocodingExportConfig()
{
    // The accessors in the header look switches up by these texts, so a name has to be changed in
    // both places.
    AddSwitch(ZtString("ExportExtendedPostalCodesUK"));
    AddSwitch(ZtString("ExportStreetFirst"));
    AddSwitch(ZtString("ExportPOIIndices"));
}

void GeocodingExportConfig::WriteToRegistry(RegistrySettings& store) const
{
    BaseSubExportConfig::WriteToRegistry(store);
    WriteMainSwitch(store, "ExportGeoCoder");
}

void GeocodingExportConfig::ReadFromRegistry(RegistrySettings& store)
{
    BaseSubExportConfig::ReadFromRegistry(store);
    ReadMainSwitch(store, "ExportGeoCoder");
}

bool GeocodingExportConfig::IsEmpty() const
{
    return !m_export && SwitchesOff();
}

void GeocodingExportConfig::SetDefaults()
{
    BaseSubExportConfig::SetDefaults();
}

void GeocodingExportConfig::LogSettings() const
{
    BaseSubExportConfig::LogSettings();
    LogMainSwitch("Exporting GeoCoder: %s");
}

BaseSubExportConfig* GeocodingExportConfig::Clone() const
{
    return new GeocodingExportConfig(*this);
}

bool GeocodingExportConfig::ReadFromXml(const XmlAttributes& attributes)
{
    return ReadMainSwitch(attributes, "geocoding");
}

void GeocodingExportConfig::ResetSwitches()
{
    m_export = false;
    // Clears the flags only; the sub-ids of the switches stay as they were.
    for (int32_t i = 0; i < m_switches.GetSize(); i++)
        m_switches.ElementAt(i).m_export = false;
    if (!IsEmpty())
        AssertionFailed("GeocodingExportConfig", 124);
}
