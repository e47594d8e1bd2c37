#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbAreaFeature;
class DbComplexFeature;
class DbLineFeature;
class DbPointFeature;

// One part of a complex feature or of a relationship; the reference of its category is set.
struct DbFeaturePart {
    uint8_t m_featureCategory = 0; // category: point, line, area or complex feature
    int32_t m_featureId = 0; // id of the part
    dbReference<DbPointFeature> m_point; // the part, if it is a point feature
    dbReference<DbLineFeature> m_line; // the part, if it is a line feature
    dbReference<DbAreaFeature> m_area; // the part, if it is an area feature
    dbReference<DbComplexFeature> m_complex; // the part, if it is a complex feature

    DB_STRUCT_CLASS();
};
