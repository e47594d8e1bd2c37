/*
 * Sorts a path by its most specific unit that holds an area id, trying the named area, the
 * built-up area and the order-8 member in turn. HoldsArea makes that choice in the Is...Path tests
 * and in GetSmallestUnit, so one test is true for a given path. CheckOrder8 reports a bad order-8
 * member but does not change the answer.
 */
#include "Projects/QVXCreator/DbAccess/DbGeneral/SmallestUnitPathFI.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// A reference with only a complex feature id counts as holding no area.
bool HoldsArea(const WkSmartPtr<AdminUnitRef>& ref)
{
    return !ref.IsNull() && ref.Get()->m_area != 0;
}

} // namespace

bool SameAdminUnit(const WkSmartPtr<AdminUnitRef>& a, const WkSmartPtr<AdminUnitRef>& b)
{
    // Equal pointers include two empty references, so past the next test both can be dereferenced.
    if (a.Get() == b.Get())
        return true;
    if (a.IsNull() || b.IsNull())
        return false;
    return *a.Get() == *b.Get();
}

// All four parameters have one type, so swapped arguments still compile; their order differs from
// that of the members.
SmallestUnitPathFI::SmallestUnitPathFI(const WkSmartPtr<AdminUnitRef>& postalDistrict,
    const WkSmartPtr<AdminUnitRef>& order8, const WkSmartPtr<AdminUnitRef>& builtUp,
    const WkSmartPtr<AdminUnitRef>& namedArea)
    : m_postalDistrict(postalDistrict)
    , m_namedArea(namedArea)
    , m_builtUp(builtUp)
    , m_order8(order8)
{
}

SmallestUnitPathFI::~SmallestUnitPathFI() = default;

void SmallestUnitPathFI::CheckOrder8() const
{
    const AdminUnitRef* order8 = m_order8.Get();
    if (order8 == nullptr || (order8->m_area == 0 && order8->m_complex == 0))
        WK_ASSERTION_FAILED();
}

bool SmallestUnitPathFI::IsNamedAreaPath() const
{
    if (!HoldsArea(m_namedArea))
        return false;
    CheckOrder8();
    return true;
}

bool SmallestUnitPathFI::IsBuiltUpPath() const
{
    if (HoldsArea(m_namedArea) || !HoldsArea(m_builtUp))
        return false;
    CheckOrder8();
    return true;
}

bool SmallestUnitPathFI::IsOrder8Path() const
{
    if (HoldsArea(m_namedArea) || HoldsArea(m_builtUp))
        return false;
    CheckOrder8();
    return true;
}

WkSmartPtr<AdminUnitRef> SmallestUnitPathFI::GetSmallestUnit() const
{
    if (HoldsArea(m_namedArea))
        return m_namedArea;
    if (HoldsArea(m_builtUp))
        return m_builtUp;
    if (m_order8.IsNull())
        WK_ASSERTION_FAILED();
    return m_order8;
}

bool SmallestUnitPathFI::EqualsExactly(const SmallestUnitPathFI&) const
{
    WK_ASSERTION_FAILED();
    return false;
}

bool SmallestUnitPathFI::Equals(const SmallestUnitPathFI& other) const
{
    return SameAdminUnit(m_postalDistrict, other.m_postalDistrict) && SameAdminUnit(m_namedArea, other.m_namedArea)
        && SameAdminUnit(m_builtUp, other.m_builtUp) && SameAdminUnit(m_order8, other.m_order8);
}
