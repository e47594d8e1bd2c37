#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFDNT.h"

#include "ZtString/ZtStringArray.h"

#include <cstdint>
#include <utility>

// The NAVTEQ proxy of a relationship: the "#3", "&V" and "&T" values, the "7C" texts, whether a "VT"
// entry names a special vehicle type, and the validity direction that a segmented attribute without
// field entries gives by its direction character ("+" or "-"). A "VT" value of no known kind is
// reported to the assertion handler (source "RelationshipProxyFDNT") and the load goes on. Database
// errors raise dbException.
class RelationshipProxyFDNT : public FeatureProxyFDNT<DbRelationship> {
public:
    RelationshipProxyFDNT();
    ~RelationshipProxyFDNT() override;

    // Always true in this family; nothing is loaded.
    bool IsVehicleTypeAccepted() override;
    ZtStringArray GetTexts7C() override;
    // The "7T" value.
    OptionalInt GetOptionalValue() override;
    bool HasSpecialVehicleTypes() override;

    void Reset() override;
    void HandleAttribute(const DbFieldEntry* entry) override;
    void HandleEmptySegmentedAttribute(const DbSegmentedAttribute* attribute) override;

    // "&V" 1 seen.
    virtual bool IsFlagAmpV();

    OptionalInt GetValueHash3();
    OptionalInt GetValueAmpT();
    // The direction (true for "+") and whether one was given.
    std::pair<uint8_t, uint8_t> GetDirection();

    OptionalInt m_valueHash3; // "#3"
    bool m_flagAmpV = false; // "&V" 1
    OptionalInt m_valueAmpT; // "&T" 1 or 2
    bool m_direction = false;
    bool m_directionPresent = false;
    ZtStringArray m_texts7C;
    bool m_specialVehicleType = false; // "VT" 13, 15, 16, 17, 20, 21 or 25
};
