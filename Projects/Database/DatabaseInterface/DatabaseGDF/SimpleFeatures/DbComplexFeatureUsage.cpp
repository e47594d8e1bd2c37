/*
 * Describes the element type of the m_usedInComplexFeature arrays, which pairs a complex feature
 * with its class code.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeatureUsage.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"

DB_DESCRIBE(DbComplexFeatureUsage, DB_FIELD(m_featureClassCode), DB_FIELD(m_complexFeature))
