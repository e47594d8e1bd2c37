/*
 * Declares the sub-export configuration for routing and guidance, whose one switch of its own is
 * kept in the base class's list and reached by name.
 */
#pragma once

#include "Projects/QVXCreator/Configuration/BaseSubExportConfig.h"

#include <cstdint>

// The routing and guidance switches: traffic patterns.
class RoutingGuidanceExportConfig : public BaseSubExportConfig {
public:
    RoutingGuidanceExportConfig();

    void WriteToRegistry(RegistrySettings& store) const override;
    void ReadFromRegistry(RegistrySettings& store) override;
    bool IsEmpty() const override;
    void SetDefaults() override;
    void LogSettings() const override;
    BaseSubExportConfig* Clone() const override;
    bool ReadFromXml(const XmlAttributes& attributes) override;

    // The text must equal the one the constructor passes to AddSwitch.
    bool GetExportTrafficPattern() const { return GetSwitch(ZtString("ExportTrafficPattern")).m_export; }
    void SetExportTrafficPattern(bool flag) { SetSwitch(ZtString("ExportTrafficPattern"), flag); }
};
