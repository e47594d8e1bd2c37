/*
 * Keeps one table of geocoding constants and uses it three ways: Generate stores it through the
 * metadata controller, Check compares a format configuration with it, and GetValue looks up a
 * single key. The table is matched to kKeys and m_fields by position alone, so a value that moves
 * must move in step with its key.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingConfigGenerator.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// In the field order of OnBFormatConfigGeocoding::kKeys.
const uint8_t kValues[OnBFormatConfigGeocoding::kFieldCount]
    = { 1, 1, 22, 6, 2, 2, 21, 2, 2, 1, 34, 34, 84, 18, 2, 2, 1, 15, 5, 13, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 7, 7 };

} // namespace

void GeocodingConfigGenerator::Generate(OnBStorageMetaDataController& controller)
{
    for (int i = 0; i < OnBFormatConfigGeocoding::kFieldCount; i++)
        controller.SetUInt8(OnBFormatConfigGeocoding::kKeys[i], kValues[i]);
}

bool GeocodingConfigGenerator::Check(OnBFormatConfigSet& set)
{
    if (!set.HasGeocodingConfig()) {
        AssertionFailed("GeocodingConfigGenerator", 60);
        return false;
    }
    const OnBFormatConfigGeocoding& geocoding = *set.GetGeocodingConfig();
    bool ok = true;
    for (int i = 0; i < OnBFormatConfigGeocoding::kFieldCount; i++) {
        if (geocoding.m_fields[i] != kValues[i]) {
            // The number names the field: a mismatch in field 12 is reported as 112. The loop goes
            // on, so one call reports all mismatches.
            AssertionFailed("GeocodingConfigGenerator", 100 + i);
            ok = false;
        }
    }
    return ok;
}

// A result of 0 does not prove that the key is unknown, because fields 20 to 27 hold 0 themselves.
unsigned GeocodingConfigGenerator::GetValue(unsigned key)
{
    const int field = OnBFormatConfigGeocoding::FieldOf(key);
    return field < 0 ? 0 : kValues[field];
}
