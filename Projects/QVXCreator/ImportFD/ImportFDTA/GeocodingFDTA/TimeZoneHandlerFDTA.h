#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbTimeZone.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

class AreaFeatureProxyFDTA;
class ComplexFeatureProxyFDTA;

// The time zones of TeleAtlas administrative areas: the offset only ("TZ"), without daylight-saving
// time and without taking anything from the units above. Order-8 areas (class 1119) and the
// administrative units get one when they carry the offset; any other area class must carry no time
// zone attribute (reported). Wrong parent structures go to the assertion handler; database errors
// raise dbException.
class TimeZoneHandlerFDTA {
public:
    static dbReference<DbTimeZone> CreateForAreaFeature(AreaFeatureProxyFDTA& areaProxy);
    static dbReference<DbTimeZone> CreateForComplexFeature(ComplexFeatureProxyFDTA& adminProxy);
};
