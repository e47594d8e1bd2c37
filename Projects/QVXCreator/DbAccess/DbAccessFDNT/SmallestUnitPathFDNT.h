#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/SmallestUnitPathFI.h"

// A smallest-unit path of the NAVTEQ family: postal district, order-8 area, built-up area and named
// area.
class SmallestUnitPathFDNT : public SmallestUnitPathFI {
public:
    SmallestUnitPathFDNT(const WkSmartPtr<AdminUnitRef>& postalDistrict, const WkSmartPtr<AdminUnitRef>& order8,
        const WkSmartPtr<AdminUnitRef>& builtUp, const WkSmartPtr<AdminUnitRef>& namedArea);
    ~SmallestUnitPathFDNT() override;

    // The hierarchy of the order-8 area, then a level for the built-up area (its official code as
    // text) and one for the named area (its official code as a negative number).
    void GetOfficialCodeHierarchy(OfficialCodeHierarchyFI& hierarchy) const override;
};
