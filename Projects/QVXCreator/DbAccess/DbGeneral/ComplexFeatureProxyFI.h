#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"

class GDFName;

// The supplier-independent interface through which the import stages read a complex feature (the area
// names of the NAVTEQ family, the complex features of the TeleAtlas family) of the GDF database.
class ComplexFeatureProxyFI {
public:
    virtual ~ComplexFeatureProxyFI() { }

    // The unit of speed values ("KPH" or "MPH") of a country feature.
    virtual bool GetUnitOfMeasurement(GDFName& out) = 0;
    // The feature's official code, as text or (asNumber) as the text of a negative number; with
    // preferName the first official name instead (TeleAtlas family).
    virtual void GetOfficialCode(bool asNumber, GDFName& out, bool preferName) = 0;
    // Whether a feature of class 4145 is flagged as an intersection.
    virtual bool IsFlaggedClass4145() = 0;
    virtual const OptionalDouble* GetTimeZone() = 0;
    virtual const OptionalInt* GetValue19() = 0;
    virtual const OptionalInt* GetValueVP() = 0;
};
