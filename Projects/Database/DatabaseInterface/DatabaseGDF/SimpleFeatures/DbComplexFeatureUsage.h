#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbComplexFeature;

// A complex feature of which a feature is a part.
struct DbComplexFeatureUsage {
    int32_t m_featureClassCode = 0; // class of the complex feature
    dbReference<DbComplexFeature> m_complexFeature; // the complex feature

    DB_STRUCT_CLASS();
};
