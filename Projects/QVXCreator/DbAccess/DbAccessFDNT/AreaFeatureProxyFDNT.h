#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFNameEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/AdminUnitRef.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/SmallestUnitPathFI.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

class OfficialCodeHierarchyFI;

// The NAVTEQ proxy of an area feature: the order-8 areas (1119) and named areas (3120), the built-up
// areas (3110) and postal districts (3136) below them, and map drawing areas. Adds the values of
// "#Z", ">T", ">+" and ">-", the official code hierarchy of order-8 and named areas (with the common
// ancestor of a named area and the "Great Britain" level above GBR and IMN), and the path operations
// that the NAVTEQ line proxy runs for each road element.
//
// Structural surprises of the data are reported to the assertion handler (source
// "AreaFeatureProxyFDNT" with the line numbers of the design) and the operation goes on with the
// first element where one is needed; a walk that lacks the element it needs, or comes back to a
// feature it has passed, ends there. Database errors raise dbException.
class AreaFeatureProxyFDNT : public FeatureProxyFDNT<DbAreaFeature> {
public:
    AreaFeatureProxyFDNT();
    ~AreaFeatureProxyFDNT() override;

    // The levels from the top down to this order-8 or named area, cached per area for the run (a
    // named area under a named level is not cached). The code of a named area is its numeric form.
    void GetOfficialCodeHierarchy(OfficialCodeHierarchyFI& hierarchy) override;
    void Reset() override;
    void HandleAttribute(const DbFieldEntry* entry) override;
    // The "#Z" text; true when it is not empty.
    virtual bool GetTextZ(ZtString& out);

    OptionalInt GetValueT();
    const OptionalInt& GetValuePlus();
    const OptionalInt& GetValueMinus();
    // For class 7110: whether a complex feature of class 9062 that the area belongs to has "MD" 11
    // or 12. False for every other class.
    bool HasMarkedComplex9062();

    // The level shared by all order-8 areas of this named area (those of its built-up areas through
    // 1018 and 1007, and its own through 1009), highest agreement first down to the last agreeing
    // level: a complex feature (complexOid, named false) or a named level (entry, named true). False,
    // after a report, when there is no order-8 area or the hierarchies differ at the top.
    bool FindCommonAncestor(int32_t& complexOid, GDFNameEntry& entry, bool& named);

    // Appends an area reference for every area part of class areaClass of every relationship of the
    // code in usedIn, in order (the asking area is not excluded).
    static void CollectRelatedAreas(
        const dbArray<DbRelationshipUsage>& usedIn, int32_t relationshipCode, int32_t areaClass, AdminUnitRefList& out);
    // CollectRelatedAreas with the areas' object ids appended instead of references, which are
    // made for each.
    static void CollectRelatedAreaIds(const dbArray<DbRelationshipUsage>& usedIn, int32_t relationshipCode,
        int32_t areaClass, std::vector<int32_t>& out);
    // References to the areas of the object ids, appended in order.
    static void AddAreaRefs(const std::vector<int32_t>& ids, AdminUnitRefList& out);
    // True when CollectRelatedAreas of the code collects the same areas of any class from both lists
    // for certain, without collecting them: the relationships of the code, one for one, have the same
    // area parts in the same order among those the lookup caches keep. False when they differ and
    // when that is not known (a relationship not kept, or a null one, which CollectRelatedAreas
    // reports).
    static bool SameRelatedAreas(
        const dbArray<DbRelationshipUsage>& a, const dbArray<DbRelationshipUsage>& b, int32_t relationshipCode);
    // For every element of first, every equal element of second is appended to out.
    static void IntersectRefs(const AdminUnitRefList& first, const AdminUnitRefList& second, AdminUnitRefList& out);
    // Sets the flag of the first candidate equal to ref; reports when there is none.
    static void MarkRef(
        const WkSmartPtr<AdminUnitRef>& ref, const AdminUnitRefList& candidates, WkArrayExtL<bool>& flags);

    // This is a named area of the road element: paths through its built-up areas among the
    // candidates, or through its one order-8 candidate when no built-up area matches.
    void AppendNamedAreaPaths(const AdminUnitRefList& postalCandidates, const AdminUnitRefList& builtUpCandidates,
        WkArrayExtL<bool>& builtUpFlags, const AdminUnitRefList& order8Candidates, WkArrayExtL<bool>& order8Flags,
        const DbLineFeature& roadElement, SmallestUnitPathList& paths);
    // This is a built-up area: the path through its one order-8 candidate, one per postal district.
    // This and AppendOrder8Paths use the current record's id alone: the cursor may read no field.
    void AppendBuiltUpPaths(const AdminUnitRefList& postalCandidates, const AdminUnitRefList& order8Candidates,
        WkArrayExtL<bool>& order8Flags, const DbLineFeature& roadElement, SmallestUnitPathList& paths);
    // This is an order-8 area: one path per postal district (its own among the candidates, or all
    // candidates when it has none), or the area alone.
    void AppendOrder8Paths(
        const AdminUnitRefList& postalCandidates, const DbLineFeature& roadElement, SmallestUnitPathList& paths);

    ZtString m_textZ; // "#Z"
    OptionalInt m_valueT; // ">T"
    OptionalInt m_valuePlus; // ">+"
    OptionalInt m_valueMinus; // ">-"

private:
    WkSmartPtr<AdminUnitRef> OwnRef();

    // The path of the order-8 area of this id without postal districts (AppendOrder8Paths).
    int32_t m_order8PathOid = 0;
    WkSmartPtr<SmallestUnitPathFI> m_order8Path;
};
