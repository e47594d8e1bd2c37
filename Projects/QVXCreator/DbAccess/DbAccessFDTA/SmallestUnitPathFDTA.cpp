/*
 * Builds the official code hierarchy of a path and compares paths. The features are read through
 * short-lived proxies on the stack, which MoveTo must position before a getter is called. A path
 * from a locality takes its levels from the order-8 unit alone; another path starts with that unit
 * and appends up to two area levels below it.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/SmallestUnitPathFDTA.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OfficialCodeHierarchyFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// Fills the hierarchy from the unit of an order-8 member: an area (kinds 1 and 5) or a complex
// feature (kind 2); other kinds add nothing.
void FillFromOrder8(const AdminUnitRef& unit, OfficialCodeHierarchyFI& hierarchy)
{
    if (unit.m_kind == 2) {
        ComplexFeatureProxyFDTA complex;
        complex.MoveTo(dbReference<DbComplexFeature>(unit.m_complex));
        complex.GetOfficialCodeHierarchy(hierarchy);
    } else if (unit.m_kind == 1 || unit.m_kind == 5) {
        AreaFeatureProxyFDTA area;
        area.MoveTo(dbReference<DbAreaFeature>(unit.m_area));
        area.GetOfficialCodeHierarchy(hierarchy);
    }
}

// Appends a level for an area member, coded by the area's first official name (or by its text alone).
void AppendNamedAreaLevel(const WkSmartPtr<AdminUnitRef>& member, OfficialCodeHierarchyFI& hierarchy, bool textOnly)
{
    const AdminUnitRef* unit = member.Get();
    if (unit == nullptr || unit->m_area == 0)
        return;
    AreaFeatureProxyFDTA area;
    area.MoveTo(dbReference<DbAreaFeature>(unit->m_area));
    // The names belong to the proxy's cached values, so area must stay alive and unmoved while
    // they are read.
    const WkArrayExtL<GDFName>* names = area.GetOfficialNames();
    GDFName code;
    if (names->GetSize() == 0)
        WK_ASSERTION_FAILED();
    else
        code = (*names)[0];
    if (!code.IsValid())
        WK_ASSERTION_FAILED();
    hierarchy.AppendAreaLevel(unit->m_area, textOnly ? GDFName(code.GetText()) : code);
}

} // namespace

// The first base argument is an empty reference, and m_isLocality stays false, so a path built
// here takes the branch that appends levels unless the caller sets the flag.
SmallestUnitPathFDTA::SmallestUnitPathFDTA(const WkSmartPtr<AdminUnitRef>& order8,
    const WkSmartPtr<AdminUnitRef>& builtUp, const WkSmartPtr<AdminUnitRef>& namedArea)
    : SmallestUnitPathFI(WkSmartPtr<AdminUnitRef>(), order8, builtUp, namedArea)
{
}

SmallestUnitPathFDTA::~SmallestUnitPathFDTA() = default;

void SmallestUnitPathFDTA::GetOfficialCodeHierarchy(OfficialCodeHierarchyFI& hierarchy) const
{
    // Emptied before the checks, so that a call that fails leaves no levels from an earlier use.
    hierarchy.RemoveAll();
    const AdminUnitRef* order8 = m_order8.Get();
    if (order8 == nullptr) {
        WK_ASSERTION_FAILED();
        return;
    }
    if (m_isLocality) {
        // The city centre's unit: an area or, for any other kind, a complex feature.
        if (order8->m_kind == 1) {
            AreaFeatureProxyFDTA area;
            area.MoveTo(dbReference<DbAreaFeature>(order8->m_area));
            area.GetOfficialCodeHierarchy(hierarchy);
        } else if (order8->m_complex != 0) {
            ComplexFeatureProxyFDTA complex;
            complex.MoveTo(dbReference<DbComplexFeature>(order8->m_complex));
            complex.GetOfficialCodeHierarchy(hierarchy);
        } else {
            WK_ASSERTION_FAILED();
        }
        return;
    }
    FillFromOrder8(*order8, hierarchy);
    // The order matters: levels are appended from the top down, so the middle unit has to come
    // before the lowest.
    AppendNamedAreaLevel(m_builtUp, hierarchy, true);
    AppendNamedAreaLevel(m_namedArea, hierarchy, false);
}

bool SmallestUnitPathFDTA::Equals(const SmallestUnitPathFI& other) const
{
    if (!SmallestUnitPathFI::Equals(other))
        return false;
    // A path of another class gives null here and counts as one without a locality. It can thus
    // still equal this path when m_locality is empty.
    const SmallestUnitPathFDTA* path = dynamic_cast<const SmallestUnitPathFDTA*>(&other);
    const AdminUnitRefFDTA* mine = m_locality.Get();
    const AdminUnitRefFDTA* theirs = path ? path->m_locality.Get() : nullptr;
    if (mine == nullptr || theirs == nullptr)
        return mine == theirs;
    return mine->m_locality == theirs->m_locality;
}

bool SmallestUnitPathFDTA::EqualsExactly(const SmallestUnitPathFDTA& other) const
{
    // The qualified name is needed: a plain call would choose this same overload again and recurse
    // without end.
    return SmallestUnitPathFI::EqualsExactly(other);
}
