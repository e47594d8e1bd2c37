#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFDNT.h"

// The NAVTEQ proxy of a complex feature: the administrative units above the order-8 and named areas,
// the freeway intersections (class 4145) and the 3-D landmarks. Adds the unit name of "+U".
class AreaNameProxyFDNT : public FeatureProxyFDNT<DbComplexFeature> {
public:
    AreaNameProxyFDNT();
    ~AreaNameProxyFDNT() override;

    // The "+U" name; true when its text is not empty.
    bool GetUnitOfMeasurement(GDFName& out) override;
    // True for class 4145 with "IT" present and 1.
    bool IsFlaggedClass4145() override;
    void Reset() override;
    void HandleAttribute(const DbFieldEntry* entry) override;

    GDFName m_unitName; // "+U", the last one
};
