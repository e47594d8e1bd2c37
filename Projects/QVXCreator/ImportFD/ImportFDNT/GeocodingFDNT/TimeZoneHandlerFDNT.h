#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbTimeZone.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include "ZtString/ZtString.h"

class AreaFeatureProxyFDNT;
class AreaNameProxyFDNT;

// The time zones of NAVTEQ administrative areas: the offset ("18", hours with the minutes as the
// first two decimals) and the daylight-saving period, read from the GDF time domain that "VP" names
// when "19" is 1. An area without its own daylight-saving attribute takes the period of the nearest
// administrative unit above it that has one; an area with only the attribute takes the nearest offset
// above it. Each Create inserts one DbTimeZone (or none) and returns its reference.
//
// Unexpected data (a "19" of 2, a wrong parent structure, a date out of range) goes to the assertion
// handler and the work goes on with what was computed. Database errors raise dbException.
class TimeZoneHandlerFDNT {
public:
    // For an order-8 area (class 1119); built-up areas (3110) and other classes get none.
    static dbReference<DbTimeZone> CreateForAreaFeature(AreaFeatureProxyFDNT& areaProxy);
    // For an administrative unit (a complex feature of class 1111 to 1119).
    static dbReference<DbTimeZone> CreateForComplexFeature(AreaNameProxyFDNT& adminProxy);
    // Fills the two dates from a GDF time domain text of one of the forms the supplier uses, tried in
    // a fixed order (the first whose conversions all match decides). False when none matches.
    static bool ParseDSTPeriod(const ZtString& text, DbTimeZoneDate& from, DbTimeZoneDate& to);
};
