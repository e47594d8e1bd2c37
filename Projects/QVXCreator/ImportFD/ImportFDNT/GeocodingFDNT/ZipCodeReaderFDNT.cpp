#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/ZipCodeReaderFDNT.h"

ZipCodeReaderFDNT::ZipCodeReaderFDNT(ClusterDbConfig* config, int32_t countryId)
    : ZipCodeReaderFI(config, countryId)
{
}

ZipCodeReaderFDNT::~ZipCodeReaderFDNT() = default;
