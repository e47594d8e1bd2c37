#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"

class CountrySpecificAdminPostProcessorFDNT;

// The administrative post-processing of the NAVTEQ family: for every country of the world record the
// country's rules (US and Puerto Rico, Australia, China, the default rules with the inherited city
// centres of long-haul maps for every other country), then the common steps with minor ids per
// order-8 area.
class AdministrativePostProcessorFDNT : public AdministrativePostProcessorFI {
public:
    AdministrativePostProcessorFDNT() = default;
    ~AdministrativePostProcessorFDNT() override;

    void Process(AdministrativeHierarchyMap& hierarchyMap, PermanentStorage* store) override;

    // The rules of an internal country id, owned by the caller.
    static CountrySpecificAdminPostProcessorFDNT* CreateCountryRules(
        uint8_t countryId, AdministrativeHierarchyMap& hierarchyMap);
};
