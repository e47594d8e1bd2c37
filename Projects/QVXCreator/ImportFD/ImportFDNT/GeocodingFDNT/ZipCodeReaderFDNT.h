#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/ZipCodeReaderFI.h"

// The extended postal code reader of the NAVTEQ family.
class ZipCodeReaderFDNT : public ZipCodeReaderFI {
public:
    ZipCodeReaderFDNT(ClusterDbConfig* config, int32_t countryId);
    ~ZipCodeReaderFDNT() override;
};
