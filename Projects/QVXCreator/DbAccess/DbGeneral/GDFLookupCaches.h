#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/AdminUnitRef.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/AreaClassCodes.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LruCache.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OfficialCodeHierarchyFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RelationshipAreas.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/SmallestUnitPathFI.h"

#include <cstdint>

// What the related-feature searches need to know of an area or complex feature.
struct AdminClassInfo {
    bool m_in9204 = false; // takes part in a relationship of code 9204
    uint8_t m_level9X = 255; // the "9X" level, 255 when none
    int32_t m_featureClassCode = 0;
};

// The process-wide lookup caches of the GDF readers, keyed by feature oid: the same areas are asked
// again for every road element around them. The caches describe one GDF database: they are emptied
// whenever the GDF database has been opened again since they were last used, so that a later file
// (whose oids mean other features) never answers from an earlier one.
class GDFLookupCaches {
public:
    // The process-wide object, created on first use, emptied first when the GDF database was
    // (re)opened or closed since the last call.
    static GDFLookupCaches& Instance();
    // Empties all thirteen caches, destroying their values; the relationship areas and the area
    // class codes stay.
    void ClearAll();

    LruCache<AdminClassInfo> m_areaClasses { 100 };
    LruCache<AdminClassInfo> m_complexClasses { 100 };
    LruCache<AdminUnitRefList> m_order8Areas { 100 };
    LruCache<AdminUnitRefList> m_level8Areas9200 { 100 }; // class-9200 areas of level 8
    LruCache<AdminUnitRefList> m_builtUpAreas { 100 };
    LruCache<AdminUnitRefList> m_postalDistricts { 100 };
    LruCache<OfficialCodeHierarchyFI> m_hierarchies { 100000 };
    LruCache<SmallestUnitPathList> m_level10Paths { 100 };
    LruCache<SmallestUnitPathList> m_level9Paths { 100 };
    LruCache<SmallestUnitPathList> m_builtUpPaths { 100 };
    LruCache<SmallestUnitPathList> m_namedAreaPaths { 100 };
    LruCache<AdminUnitRefList> m_commonAncestors { 1000 }; // one complex reference per named area
    // Read once for the GDF database, emptied only when another is opened: the geocoding import
    // empties the caches at each country.
    RelationshipAreas m_relationshipAreas;
    // Likewise the class codes of the area features.
    AreaClassCodes m_areaClassCodes;
    // Stored names with their junction words shortened (RoadElemGeocodingInfoFI), by DbName oid:
    // the lines of a street share its names.
    LruCache<GDFName> m_storedNames { 1000 };

private:
    GDFLookupCaches() = default;
    GDFLookupCaches(const GDFLookupCaches&) = delete;
    GDFLookupCaches& operator=(const GDFLookupCaches&) = delete;

    uint64_t m_gdfGeneration = 0; // of the GDF database whose features the caches describe
};
