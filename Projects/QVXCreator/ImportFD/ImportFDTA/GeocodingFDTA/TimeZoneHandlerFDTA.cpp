/*
 * Creates time zone records from the offset that an administrative area or unit carries itself.
 * Both entry points check that their proxy stands on a record, apply their feature class rule and
 * end in OffsetZone, which inserts the record. A null reference means that no time zone was made.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/TimeZoneHandlerFDTA.h"

#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"
#include "Projects/QVXCreator/Import/GeocodingFI/TimeZoneValues.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// An absent offset gives a null reference, whereas a present offset of 0 still gives a record.
// Each call with an offset inserts a new one; equal offsets are not shared.
dbReference<DbTimeZone> OffsetZone(const OptionalDouble& offset)
{
    if (!offset.m_present)
        return dbReference<DbTimeZone>();
    DbTimeZone zone;
    zone.m_timeOffset = TimeOffsetMinutes(offset.m_value);
    zone.m_hasDST = false;
    return insert(zone);
}

} // namespace

dbReference<DbTimeZone> TimeZoneHandlerFDTA::CreateForAreaFeature(AreaFeatureProxyFDTA& areaProxy)
{
    const DbAreaFeature* record = areaProxy.m_cursor.get();
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return dbReference<DbTimeZone>();
    }
    const int32_t featureClass = record->m_featureClassCode;
    const dbArray<DbComplexFeatureUsage> usedIn = record->m_usedInComplexFeature;
    const OptionalDouble offset = *areaProxy.GetTimeZone();
    const OptionalInt dst = *areaProxy.GetValue19();
    if (featureClass != 1119) {
        if (offset.m_present || dst.m_present)
            WK_ASSERTION_FAILED();
        return dbReference<DbTimeZone>();
    }
    // The result is not used: the zone depends on the area's own offset alone.
    AdministrativeParentOf(usedIn);
    return OffsetZone(offset);
}

dbReference<DbTimeZone> TimeZoneHandlerFDTA::CreateForComplexFeature(ComplexFeatureProxyFDTA& adminProxy)
{
    const DbComplexFeature* record = adminProxy.m_cursor.get();
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return dbReference<DbTimeZone>();
    }
    // Class 1111 is the one class whose parent is not looked up.
    if (record->m_featureClassCode != 1111)
        AdministrativeParentOf(record->m_usedInComplexFeature);
    return OffsetZone(*adminProxy.GetTimeZone());
}
