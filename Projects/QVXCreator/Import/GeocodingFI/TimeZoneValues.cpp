/*
 * Converts hour-and-minute decimals to minutes and finds a feature's administrative parent, both
 * without keeping state.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/TimeZoneValues.h"

#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cmath>

int16_t TimeOffsetMinutes(double value)
{
    // Truncation keeps the sign on both parts: -3.30 splits into -3 and -0.30, hence -180 - 30 =
    // -210.
    const double hours = std::trunc(value);
    // Rounding is needed because 5.30 - 5 is slightly below 0.30 in binary.
    const double minutes = std::round((value - hours) * 100.0);
    const double total = std::round(hours * 60.0) + minutes;
    return SecureCast<int16_t>(SecureCast<int32_t>(total));
}

dbReference<DbComplexFeature> AdministrativeParentOf(const dbArray<DbComplexFeatureUsage>& usedIn)
{
    if (usedIn.size() != 1)
        WK_ASSERTION_FAILED();
    if (usedIn.empty())
        return dbReference<DbComplexFeature>();
    const int32_t featureClass = usedIn[0].m_featureClassCode;
    if (featureClass < 1111 || featureClass > 1119)
        WK_ASSERTION_FAILED();
    return usedIn[0].m_complexFeature;
}
