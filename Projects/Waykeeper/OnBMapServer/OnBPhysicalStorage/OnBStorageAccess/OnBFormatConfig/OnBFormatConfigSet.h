#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigGeneral.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigGeocoding.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigGuidance.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigMap.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigPOI.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRoadName.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigShared.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigTrafficPattern.h"

// The layout parameters of all blocks of a QVX file, grouped by block kind into nine
// sub-configurations. Each is created with its defaults on first request (the shared one at
// construction) and kept; the set drops its references, in slot order, when it is destroyed.
// Readers take the set and read the fields directly.
class OnBFormatConfigSet {
public:
    OnBFormatConfigSet();
    virtual ~OnBFormatConfigSet();
    OnBFormatConfigSet(const OnBFormatConfigSet&) = delete;
    OnBFormatConfigSet& operator=(const OnBFormatConfigSet&) = delete;

    OnBFormatConfigRouting* GetRoutingConfig();
    OnBFormatConfigGuidance* GetGuidanceConfig();
    OnBFormatConfigMap* GetMapConfig();
    OnBFormatConfigGeneral* GetGeneralConfig();
    OnBFormatConfigRoadName* GetRoadNameConfig();
    OnBFormatConfigPOI* GetPOIConfig();
    OnBFormatConfigGeocoding* GetGeocodingConfig();
    OnBFormatConfigTrafficPattern* GetTrafficPatternConfig();
    OnBFormatConfigShared* GetSharedConfig();

    // Whether a slot holds its sub-configuration yet (never creates it).
    bool HasRoutingConfig() const { return m_routing != nullptr; }
    bool HasGuidanceConfig() const { return m_guidance != nullptr; }
    bool HasRoadNameConfig() const { return m_roadName != nullptr; }
    bool HasPOIConfig() const { return m_poi != nullptr; }
    bool HasGeocodingConfig() const { return m_geocoding != nullptr; }
    bool HasGeneralConfig() const { return m_general != nullptr; }

private:
    OnBFormatConfigRouting* m_routing = nullptr;
    OnBFormatConfigGuidance* m_guidance = nullptr;
    OnBFormatConfigMap* m_map = nullptr;
    OnBFormatConfigGeneral* m_general = nullptr;
    OnBFormatConfigRoadName* m_roadName = nullptr;
    OnBFormatConfigPOI* m_poi = nullptr;
    OnBFormatConfigGeocoding* m_geocoding = nullptr;
    OnBFormatConfigTrafficPattern* m_trafficPattern = nullptr;
    OnBFormatConfigShared* m_shared = nullptr;
};
