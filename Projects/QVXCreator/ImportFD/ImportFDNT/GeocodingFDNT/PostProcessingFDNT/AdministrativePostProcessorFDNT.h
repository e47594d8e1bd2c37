#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"

// The administrative post-processing of the NAVTEQ family.
class AdministrativePostProcessorFDNT : public AdministrativePostProcessorFI {
public:
    AdministrativePostProcessorFDNT() = default;
    ~AdministrativePostProcessorFDNT() override;
};
