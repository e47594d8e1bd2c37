#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/AdminUnitRef.h"

#include <cstdint>

// A reference to an administrative unit of the TeleAtlas family, with the side on which it applies
// (the "8D" value of the relationship through which it was found, or the side of a locality
// reference) and, for a reference made from a locality reference, the locality (kind 0).
class AdminUnitRefFDTA : public AdminUnitRef {
public:
    AdminUnitRefFDTA(Kind kind, int32_t oid)
        : AdminUnitRef(kind, oid)
    {
    }
    // A reference to a DbLocality: kind 0, both ids 0.
    static AdminUnitRefFDTA* NewLocality(int32_t localityOid)
    {
        AdminUnitRefFDTA* ref = new AdminUnitRefFDTA(kNone, 0);
        ref->m_locality = localityOid;
        return ref;
    }

    int32_t m_side = 0;
    int32_t m_locality = 0; // DbLocality oid, 0 when none
};
