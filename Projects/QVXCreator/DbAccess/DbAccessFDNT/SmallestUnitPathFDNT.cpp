/*
 * Builds the list of official codes for a path by taking the levels of the order-8 area first and
 * then appending the built-up area and the named area beneath them. Each area is read through a
 * temporary proxy, so the path itself keeps nothing but its references. The postal district is
 * passed to the base class and adds no level here.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/SmallestUnitPathFDNT.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OfficialCodeHierarchyFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

void AppendAreaLevel(const WkSmartPtr<AdminUnitRef>& member, bool asNumber, OfficialCodeHierarchyFI& hierarchy)
{
    const AdminUnitRef* unit = member.Get();
    // A path may lack this member, so a null reference or an area id of 0 adds no level and is not
    // reported.
    if (unit == nullptr || unit->m_area == 0)
        return;
    AreaFeatureProxyFDNT area;
    area.MoveTo(dbReference<DbAreaFeature>(unit->m_area));
    GDFName code;
    area.GetOfficialCode(asNumber, code, false);
    // An empty code is reported, but the level is still appended, so the area keeps its place in
    // the hierarchy.
    if (code.GetText().IsEmpty())
        WK_ASSERTION_FAILED();
    hierarchy.AppendAreaLevel(unit->m_area, code);
}

} // namespace

SmallestUnitPathFDNT::SmallestUnitPathFDNT(const WkSmartPtr<AdminUnitRef>& postalDistrict,
    const WkSmartPtr<AdminUnitRef>& order8, const WkSmartPtr<AdminUnitRef>& builtUp,
    const WkSmartPtr<AdminUnitRef>& namedArea)
    : SmallestUnitPathFI(postalDistrict, order8, builtUp, namedArea)
{
}

SmallestUnitPathFDNT::~SmallestUnitPathFDNT() = default;

void SmallestUnitPathFDNT::GetOfficialCodeHierarchy(OfficialCodeHierarchyFI& hierarchy) const
{
    hierarchy.RemoveAll();
    const AdminUnitRef* order8 = m_order8.Get();
    // Without an order-8 area the upper levels are missing, yet the two lower members are still
    // appended below.
    if (order8 == nullptr || order8->m_area == 0) {
        WK_ASSERTION_FAILED();
    } else {
        AreaFeatureProxyFDNT area;
        area.MoveTo(dbReference<DbAreaFeature>(order8->m_area));
        area.GetOfficialCodeHierarchy(hierarchy);
    }
    AppendAreaLevel(m_builtUp, false, hierarchy);
    AppendAreaLevel(m_namedArea, true, hierarchy);
}
