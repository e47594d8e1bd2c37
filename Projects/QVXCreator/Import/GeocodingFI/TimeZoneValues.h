#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeatureUsage.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbComplexFeature;

// What the time zone handlers of both families share.

// The minutes of a time offset attribute whose integer part is hours and whose first two decimals are
// minutes: 1.00 gives 60, 5.30 gives 330, -3.30 gives -210 (each part rounded, halves away from
// zero). A value beyond 16 bits is reported and cut.
int16_t TimeOffsetMinutes(double value);

// The administrative unit (a complex feature of class 1111 to 1119) of which a feature is a part. A
// feature that is part of other than one complex feature, or of one of another class, is reported;
// the first listed is taken (null when there is none).
dbReference<DbComplexFeature> AdministrativeParentOf(const dbArray<DbComplexFeatureUsage>& usedIn);
