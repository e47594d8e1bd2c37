/*
 * Shares one set of caches across the process and drops their contents when the database
 * generation changes. The check runs in Instance alone, so callers have to fetch the object again
 * after a reopening.
 */
#include "Projects/QVXCreator/DbAccess/DbGeneral/GDFLookupCaches.h"

#include "Projects/Database/DatabaseInterface/ProDatabase.h"

GDFLookupCaches& GDFLookupCaches::Instance()
{
    static GDFLookupCaches instance;
    const uint64_t generation = ProDatabase::GetGDFDatabase().getGeneration();
    if (generation != instance.m_gdfGeneration) {
        instance.ClearAll();
        // ClearAll leaves these two alone, but their ids lose their meaning with the database.
        instance.m_relationshipAreas.Clear();
        instance.m_areaClassCodes.Clear();
        instance.m_gdfGeneration = generation;
    }
    return instance;
}

void GDFLookupCaches::ClearAll()
{
    m_areaClasses.Clear();
    m_complexClasses.Clear();
    m_order8Areas.Clear();
    m_level8Areas9200.Clear();
    m_builtUpAreas.Clear();
    m_postalDistricts.Clear();
    m_hierarchies.Clear();
    m_level10Paths.Clear();
    m_level9Paths.Clear();
    m_builtUpPaths.Clear();
    m_namedAreaPaths.Clear();
    m_commonAncestors.Clear();
    m_storedNames.Clear();
}
