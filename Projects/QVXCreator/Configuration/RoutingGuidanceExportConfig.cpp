/*
 * Gives the routing and guidance sub-export its traffic pattern switch and its main switch.
 * Storing and logging go through the base class first, then the main switch follows under its own
 * name.
 */
#include "Projects/QVXCreator/Configuration/RoutingGuidanceExportConfig.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

RoutingGuidanceExportConfig::RoutingGuidanceExportConfig()
{
    AddSwitch(ZtString("ExportTrafficPattern"));
}

void RoutingGuidanceExportConfig::WriteToRegistry(RegistrySettings& store) const
{
    BaseSubExportConfig::WriteToRegistry(store);
    WriteMainSwitch(store, "ExportRoutingGuidance");
}

void RoutingGuidanceExportConfig::ReadFromRegistry(RegistrySettings& store)
{
    BaseSubExportConfig::ReadFromRegistry(store);
    ReadMainSwitch(store, "ExportRoutingGuidance");
}

bool RoutingGuidanceExportConfig::IsEmpty() const
{
    // Traffic patterns alone keep the configuration from being empty, even with the main switch
    // off.
    return !m_export && SwitchesOff();
}

void RoutingGuidanceExportConfig::SetDefaults()
{
    BaseSubExportConfig::SetDefaults();
}

void RoutingGuidanceExportConfig::LogSettings() const
{
    BaseSubExportConfig::LogSettings();
    LogMainSwitch("Exporting Routing Guidance: %s");
}

BaseSubExportConfig* RoutingGuidanceExportConfig::Clone() const
{
    // The caller takes over the new object; ExportConfig puts it straight into a smart pointer.
    return new RoutingGuidanceExportConfig(*this);
}

bool RoutingGuidanceExportConfig::ReadFromXml(const XmlAttributes& attributes)
{
    return ReadMainSwitch(attributes, "routing_guidance");
}
