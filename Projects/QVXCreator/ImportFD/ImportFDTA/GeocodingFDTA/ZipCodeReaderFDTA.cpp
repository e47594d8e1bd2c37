#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/ZipCodeReaderFDTA.h"

ZipCodeReaderFDTA::ZipCodeReaderFDTA(ClusterDbConfig* config, int32_t countryId)
    : ZipCodeReaderFI(config, countryId)
{
}

ZipCodeReaderFDTA::~ZipCodeReaderFDTA() = default;
