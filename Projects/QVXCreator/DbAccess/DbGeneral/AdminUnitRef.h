#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"
#include "Projects/WkCommon/WkContainer/WkSmartPtr.h"

#include <cstdint>

// A reference to one administrative unit of the GDF database: an area feature (kind 1) or a complex
// feature (kind 2). The path operations of the area proxies also give the kinds 3, 4 and 5 to the
// references they make for their own area.
class AdminUnitRef {
public:
    enum Kind { kNone = 0, kArea = 1, kComplex = 2 };

    AdminUnitRef() = default;
    // A reference to an area feature (kArea) or a complex feature (kComplex).
    AdminUnitRef(Kind kind, int32_t oid)
        : m_area(kind == kArea ? oid : 0)
        , m_complex(kind == kComplex ? oid : 0)
        , m_kind(kind)
    {
    }
    AdminUnitRef(const AdminUnitRef&) = default;
    AdminUnitRef& operator=(const AdminUnitRef&) = default;
    virtual ~AdminUnitRef() { }

    // The area id when it is not 0, else the complex id.
    int32_t GetOid() const { return m_area != 0 ? m_area : m_complex; }

    // Equal kind and both ids.
    bool operator==(const AdminUnitRef& other) const
    {
        return m_kind == other.m_kind && m_area == other.m_area && m_complex == other.m_complex;
    }
    bool operator!=(const AdminUnitRef& other) const { return !(*this == other); }

    int32_t m_area = 0; // DbAreaFeature oid, 0 when none
    int32_t m_complex = 0; // DbComplexFeature oid, 0 when none
    int32_t m_kind = kNone;
};

// References as the related-feature searches hand them out; the objects are shared.
using AdminUnitRefList = WkArrayExtL<WkSmartPtr<AdminUnitRef>>;

// The feature oids that the path operations have covered during one search for a road element.
using AdminUnitMarks = WkMapExtL<int32_t, int32_t, bool, bool>;

// Appends to out, for every element of first in order, every element of second that equals it (by
// AdminUnitRef equality). Null elements are passed over.
void IntersectAdminUnitRefs(const AdminUnitRefList& first, const AdminUnitRefList& second, AdminUnitRefList& out);
