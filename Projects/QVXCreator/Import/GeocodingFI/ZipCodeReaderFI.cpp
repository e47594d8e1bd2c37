#include "Projects/QVXCreator/Import/GeocodingFI/ZipCodeReaderFI.h"

ZipCodeReaderFI::ZipCodeReaderFI(ClusterDbConfig* config, int32_t countryId)
    : m_config(config)
    , m_countryId(countryId)
{
}

ZipCodeReaderFI::~ZipCodeReaderFI() = default;

bool ZipCodeReaderFI::ReadZipCodes()
{
    return true;
}
