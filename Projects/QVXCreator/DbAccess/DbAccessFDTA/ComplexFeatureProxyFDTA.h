#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFDTA.h"

#include <cstdint>

class OfficialCodeHierarchyFI;

// The TeleAtlas proxy of a complex feature: the administrative areas above the order-8 areas up to
// the country (class 1111), and elsewhere features such as the class-4145 intersections. Adds the unit
// of speed values ("1F"), the values of "4F" and "IT", the official and alternate names, and the walk
// up the administrative tree.
class ComplexFeatureProxyFDTA : public FeatureProxyFDTA<DbComplexFeature> {
public:
    ComplexFeatureProxyFDTA();
    ~ComplexFeatureProxyFDTA() override;

    // "KPH" or "MPH"; a feature without "1F" is logged and answers "KPH". Always true.
    bool GetUnitOfMeasurement(GDFName& out) override;
    // False unless the record's class is 4145 (tested before loading); then true when "4F" was seen,
    // or "IT" with the value 1.
    bool IsFlaggedClass4145() override;
    void Reset() override;
    void OnLoaded() override;
    void HandleAttribute(const DbFieldEntry* entry) override;

    // Fills the hierarchy with one level per complex feature from the country down to this feature,
    // walking up the first "used in complex feature" entry of each. The walk stops with a report at a
    // feature it has already visited (a cycle in the data) and after a report when the top is not a
    // country. Not cached.
    virtual void GetOfficialCodeHierarchy(OfficialCodeHierarchyFI& hierarchy);

    const OptionalInt& GetValue4F();

    GDFName m_unitOfMeasurement; // "KPH" or "MPH" from "1F", else empty
    OptionalInt m_value4F;
    OptionalInt m_valueIT;
};
