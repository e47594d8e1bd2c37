#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/AdminUnitRef.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkSmartPtr.h"

class OfficialCodeHierarchyFI;

// The administrative units a road element lies in: an order-8 area (or complex feature), and where
// the data has them a built-up area, a named area and a postal district. Each member is a shared
// reference and may be empty. The supplier families derive their own paths, which know how to build
// the official code hierarchy that follows from the units.
//
// Failed checks go to the assertion handler; an empty member is tested, never dereferenced.
class SmallestUnitPathFI {
public:
    SmallestUnitPathFI() = default;
    SmallestUnitPathFI(const WkSmartPtr<AdminUnitRef>& postalDistrict, const WkSmartPtr<AdminUnitRef>& order8,
        const WkSmartPtr<AdminUnitRef>& builtUp, const WkSmartPtr<AdminUnitRef>& namedArea);
    virtual ~SmallestUnitPathFI();

    // True when the named area member holds an area id (the order-8 member must then hold one id).
    virtual bool IsNamedAreaPath() const;
    // True when there is no named area but the built-up member holds an area id.
    virtual bool IsBuiltUpPath() const;
    // True when neither the named area nor the built-up member holds an area id.
    virtual bool IsOrder8Path() const;
    // The named area member, else the built-up member, else the order-8 member (as the Is...Path
    // tests decide); an empty reference, after a report, when the path has no order-8 member.
    virtual WkSmartPtr<AdminUnitRef> GetSmallestUnit() const;
    virtual void GetOfficialCodeHierarchy(OfficialCodeHierarchyFI& hierarchy) const = 0;
    // Not supported: reports and returns false.
    virtual bool EqualsExactly(const SmallestUnitPathFI& other) const;
    // Each of the four members equals the other path's: both empty, the same object, or equal values.
    virtual bool Equals(const SmallestUnitPathFI& other) const;

    WkSmartPtr<AdminUnitRef> m_postalDistrict; // NAVTEQ family only
    WkSmartPtr<AdminUnitRef> m_namedArea;
    WkSmartPtr<AdminUnitRef> m_builtUp;
    WkSmartPtr<AdminUnitRef> m_order8;

protected:
    // Reports an order-8 member that is empty or holds neither id.
    void CheckOrder8() const;
};

using SmallestUnitPathList = WkArrayExtL<WkSmartPtr<SmallestUnitPathFI>>;

// Both empty, the same object, or equal AdminUnitRef values.
bool SameAdminUnit(const WkSmartPtr<AdminUnitRef>& a, const WkSmartPtr<AdminUnitRef>& b);
