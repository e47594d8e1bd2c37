#pragma once

#include "Projects/QVXCreator/Configuration/BaseSubExportConfig.h"

#include <cstdint>

// The POI switches: telephone indices and global POI name indices, and the POI master type.
class POIExportConfig : public BaseSubExportConfig {
public:
    POIExportConfig();

    void WriteToRegistry(RegistrySettings& store) const override;
    void ReadFromRegistry(RegistrySettings& store) override;
    bool IsEmpty() const override;
    void SetDefaults() override;
    void LogSettings() const override;
    BaseSubExportConfig* Clone() const override;
    bool ReadFromXml(const XmlAttributes& attributes) override;
    // The main switch and every flag off, for a run reduced to the map.
    void ResetSwitches();

    bool GetExportPOIPhoneIndices() const { return GetSwitch(ZtString("ExportPOIPhoneIndices")).m_export; }
    void SetExportPOIPhoneIndices(bool flag) { SetSwitch(ZtString("ExportPOIPhoneIndices"), flag); }
    bool GetExportGlobalPOINameIndices() const { return GetSwitch(ZtString("ExportGlobalPOINameIndices")).m_export; }
    void SetExportGlobalPOINameIndices(bool flag) { SetSwitch(ZtString("ExportGlobalPOINameIndices"), flag); }

    // The POI master type; the command line stores its value v as v * 65536 + 65535.
    uint32_t m_poiMasterType = 0;
};
