#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

class GDFName;
class OfficialCodeHierarchyFI;

// The supplier-independent interface through which the import stages read an area feature of the
// GDF database.
class AreaFeatureProxyFI {
public:
    virtual ~AreaFeatureProxyFI() { }

    // Fills the hierarchy with one level per administrative unit from the country down to the area.
    virtual void GetOfficialCodeHierarchy(OfficialCodeHierarchyFI& hierarchy) = 0;
    // The postal code name ("PS"); false when the feature has none.
    virtual bool GetNamePS(GDFName& out) = 0;
    virtual void GetOfficialCode(bool asNumber, GDFName& out, bool preferName) = 0;
    virtual const OptionalDouble* GetTimeZone() = 0;
    virtual const OptionalInt* GetValue19() = 0;
    virtual const OptionalInt* GetValueVP() = 0;
};
