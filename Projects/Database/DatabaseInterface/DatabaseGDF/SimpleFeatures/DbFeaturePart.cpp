/*
 * Describes the part record that complex features and relationships hold in their m_partList
 * arrays.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbFeaturePart.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbAreaFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"

// All four references are described although a part has one category, so m_featureCategory tells a
// reader which to follow.
DB_DESCRIBE(DbFeaturePart, DB_FIELD(m_featureCategory), DB_FIELD(m_featureId), DB_FIELD(m_point), DB_FIELD(m_line),
    DB_FIELD(m_area), DB_FIELD(m_complex))
