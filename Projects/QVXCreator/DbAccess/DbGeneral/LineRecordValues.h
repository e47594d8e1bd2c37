#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class DbComplexFeature;
class DbLineFeature;

// Answers of the line proxies of both families that come from the record alone.

// Appends the complex features of the class of which the line is a part, in the record's order.
void CollectComplexFeatures(
    const DbLineFeature& line, int32_t featureClassCode, WkArrayExtL<dbReference<DbComplexFeature>>& features);
