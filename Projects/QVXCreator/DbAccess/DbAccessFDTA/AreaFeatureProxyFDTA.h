#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositePlaceNameFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/AdminUnitRef.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/SmallestUnitPathFI.h"

#include <cstdint>

class OfficialCodeHierarchyFI;

// The TeleAtlas proxy of an area feature: the order-8 (1119) and order-9 (1120) areas, the built-up
// areas (3110) and the class-9200 areas whose "9X" gives them a level 8, 9 or 10. Besides the cached
// attributes it builds the official code hierarchy of an area (through the process-wide caches),
// searches the features related to any feature through GDF relationships, and appends the
// smallest-unit paths that run through its area for the line proxy.
//
// Structural surprises of the data are reported to the assertion handler (source
// "AreaFeatureProxyFDTA" with the line numbers of the design) and the operation goes on where it can;
// a walk that lacks the element it needs, or comes back to a feature it has passed, ends there.
// Database errors raise dbException.
class AreaFeatureProxyFDTA : public FeatureProxyFDTA<DbAreaFeature> {
public:
    AreaFeatureProxyFDTA();
    ~AreaFeatureProxyFDTA() override;

    // The levels from the country down to this area: area levels for the area and the class-9200
    // areas above it (through relationship 2400), then complex levels up to the top. Cached per area
    // for the run (and copied from the cache on later calls).
    void GetOfficialCodeHierarchy(OfficialCodeHierarchyFI& hierarchy) override;
    void Reset() override;
    void OnLoaded() override;
    void HandleAttribute(const DbFieldEntry* entry) override;

    // The "9X" level, 255 when absent.
    uint8_t GetLevel9X();
    // The park type of a park (class 7170), "PK".
    OptionalInt GetValuePK();

    // Appends a reference (kind 1 area, kind 2 complex feature, carrying the relationship's "8D" value
    // as its side) for every area and complex part of every relationship of the code in usedIn that
    // passes the filters (-1 accepts all): its class, its index in the relationship, its "9X" level.
    // The asking feature itself and features taking part in a 9204 relationship are left out. A
    // feature may come several times, once per relationship.
    static void FindRelatedFeatures(oid_t askingOid, const dbArray<DbRelationshipUsage>& usedIn,
        int32_t relationshipCode, AdminUnitRefList& out, int32_t level, int32_t partIndex, int32_t featureClass);

    // One path whose order-8 member is this area.
    void AppendOwnPath(SmallestUnitPathList& paths);
    // For every order-8 area of this area (relationship 9503) among the candidates: marks it and
    // appends a path (the candidate, this area with kind 3, lowest).
    void AppendPathsVia9503(const AdminUnitRefList& candidates, AdminUnitMarks& marks, SmallestUnitPathList& paths,
        const WkSmartPtr<AdminUnitRef>& lowest);
    // For every order-8 area (relationship 1007) and every class-9200 area of level 8 (relationship
    // 9203) of this area among the candidates: marks it and appends a path (the candidate, this area
    // with kind 4). unique becomes false when either search found more than one.
    void AppendPathsVia1007And9203(const AdminUnitRefList& order8Candidates, const AdminUnitRefList& candidates9200,
        AdminUnitMarks& marks, SmallestUnitPathList& paths, bool& unique);
    // This area is a class-9200 area of the level (8, 9 or 10); chain holds the lower class-9200 areas
    // already visited. Climbs through relationship 2400 to level 8 and appends the path found there,
    // or the path through the order-9 or order-8 area where the climb ends.
    void AppendLevelPaths(int32_t level, AdminUnitMarks& marks, const AdminUnitRefList& candidates,
        AdminUnitRefList& chain, SmallestUnitPathList& paths);

    WkArrayExtL<CompositePlaceNameFDTA> m_placeComposites; // one per "5M", in order
    uint8_t m_level9X = 255;
    OptionalInt m_valuePK;

private:
    WkSmartPtr<AdminUnitRef> OwnRef(int32_t kind);
    void Mark(AdminUnitMarks& marks, const WkSmartPtr<AdminUnitRef>& ref);
    // The order-8 areas of this area through a relationship, from the shared cache or searched (and
    // cached when more than 5).
    void RelatedOrder8(int32_t relationshipCode, AdminUnitRefList& out);
};
