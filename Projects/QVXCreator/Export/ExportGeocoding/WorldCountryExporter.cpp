#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"

std::vector<uint8_t> WorldCountryExporter::BuildEntry(
    uint32_t, const ExportConfig&, const ZtString&, OnBAdministrativeClusterHeader&, OnBFormatConfigSet&)
{
    return {};
}
