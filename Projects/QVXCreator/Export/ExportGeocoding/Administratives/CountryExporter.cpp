/*
 * Writes a country's record from default fixed values, then its names and time zone, and checks
 * both parts from the finished bytes.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/CountryExporter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrative.h"

#include <algorithm>

bool CountryExporter::Export(OnBFormatConfigSet* formatConfig, dbReference<DbAdministrative> area,
    const OnBAdministrativeClusterHeader& header, std::vector<uint8_t>& record, bool namesSuppressed)
{
    SetUp(formatConfig, area, header);
    if (!m_area.IsCountry() || m_area.IsOrder8()) {
        Fail(__LINE__);
        return false;
    }
    const uint32_t namePosition = OnBAdministrative::GetVariablePosition(0, header.m_extensionSize);
    record.assign(namePosition, 0);
    // Default values rather than FixedValues: the fixed part of kind 0 is all zeros, which the
    // check below relies on.
    OnBAdministrativeValues values;
    OnBAdministrativeWriter::Write(record.data(), values);
    const uint32_t zonePosition = WriteNamesAndTimeZone(record, namePosition, namesSuppressed);
    // Runs after the names are written, so it also catches a name or time zone write that strayed
    // into the header.
    if (!std::all_of(record.begin(), record.begin() + OnBAdministrative::kHeaderSize, [](uint8_t b) { return b == 0; }))
        Fail(__LINE__);
    CheckNamesAndTimeZone(record, namePosition, zonePosition, namesSuppressed);
    return m_failures == 0;
}
