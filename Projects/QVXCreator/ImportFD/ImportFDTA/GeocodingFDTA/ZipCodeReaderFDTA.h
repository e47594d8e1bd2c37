#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/ZipCodeReaderFI.h"

// The extended postal code reader of the TeleAtlas family.
class ZipCodeReaderFDTA : public ZipCodeReaderFI {
public:
    ZipCodeReaderFDTA(ClusterDbConfig* config, int32_t countryId);
    ~ZipCodeReaderFDTA() override;
};
