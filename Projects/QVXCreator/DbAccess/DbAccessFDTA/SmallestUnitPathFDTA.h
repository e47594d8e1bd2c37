#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AdminUnitRefFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/SmallestUnitPathFI.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// A smallest-unit path of the TeleAtlas family: order-8 member, built-up (middle) member and named
// area (lowest) member, plus what the line proxy adds for paths made from locality references.
class SmallestUnitPathFDTA : public SmallestUnitPathFI {
public:
    SmallestUnitPathFDTA() = default;
    SmallestUnitPathFDTA(const WkSmartPtr<AdminUnitRef>& order8, const WkSmartPtr<AdminUnitRef>& builtUp,
        const WkSmartPtr<AdminUnitRef>& namedArea);
    ~SmallestUnitPathFDTA() override;

    // From a locality reference: the hierarchy of the order-8 unit. Otherwise that of the order-8
    // unit (kinds 1, 5 an area, kind 2 a complex feature) with a level appended for the built-up and
    // for the named area member, each coded by its first official name.
    void GetOfficialCodeHierarchy(OfficialCodeHierarchyFI& hierarchy) const override;
    // The base comparison, and both locality references empty or both naming the same locality (a
    // path with a locality never equals one without).
    bool Equals(const SmallestUnitPathFI& other) const override;
    // Not supported: reports and returns false.
    bool EqualsExactly(const SmallestUnitPathFDTA& other) const;
    using SmallestUnitPathFI::EqualsExactly;

    bool m_isLocality = false;
    int16_t m_priority = 0;
    WkSmartPtr<AdminUnitRefFDTA> m_locality;
    ZtString m_placeName;
};
