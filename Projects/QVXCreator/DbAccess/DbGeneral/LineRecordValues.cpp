/*
 * Filters the complex feature usages of a line record by class code and adds the matching
 * references to the caller's list without emptying it first.
 */
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineRecordValues.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"

void CollectComplexFeatures(
    const DbLineFeature& line, int32_t featureClassCode, WkArrayExtL<dbReference<DbComplexFeature>>& features)
{
    for (const DbComplexFeatureUsage& usage : line.m_usedInComplexFeature) {
        if (usage.m_featureClassCode == featureClassCode)
            features.Add(usage.m_complexFeature);
    }
}
