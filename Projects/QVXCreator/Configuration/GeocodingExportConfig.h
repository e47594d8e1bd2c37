#pragma once

#include "Projects/QVXCreator/Configuration/BaseSubExportConfig.h"

#include <cstdint>

// The geocoding switches: extended UK postal codes, street-first data and POI indices.
class GeocodingExportConfig : public BaseSubExportConfig {
public:
    GeocodingExportConfig();

    void WriteToRegistry(RegistrySettings& store) const override;
    void ReadFromRegistry(RegistrySettings& store) override;
    bool IsEmpty() const override;
    void SetDefaults() override;
    void LogSettings() const override;
    BaseSubExportConfig* Clone() const override;
    bool ReadFromXml(const XmlAttributes& attributes) override;
    // The main switch and every flag off, for a run reduced to the map.
    void ResetSwitches();

    bool GetExportExtendedPostalCodesUK() const { return GetSwitch(ZtString("ExportExtendedPostalCodesUK")).m_export; }
    void SetExportExtendedPostalCodesUK(bool flag) { SetSwitch(ZtString("ExportExtendedPostalCodesUK"), flag); }
    bool GetExportStreetFirst() const { return GetSwitch(ZtString("ExportStreetFirst")).m_export; }
    void SetExportStreetFirst(bool flag) { SetSwitch(ZtString("ExportStreetFirst"), flag); }
    bool GetExportPOIIndices() const { return GetSwitch(ZtString("ExportPOIIndices")).m_export; }
    void SetExportPOIIndices(bool flag) { SetSwitch(ZtString("ExportPOIIndices"), flag); }
};
