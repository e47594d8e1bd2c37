#pragma once

#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/CountrySpecificAdminPostProcessorFDNT.h"

#include <vector>

// The NAVTEQ rules of the USA and Puerto Rico: units of an order-8 area move to the built-up area
// that has a unit of the same postal code; built-up areas go into the merged twin of their marked
// code below their state, or built-up areas of one code merge into a new merged area there. Then the
// alternative areas get their populations, the share of an order-8 area being 0.
class USSpecificAdminPostProcessorFDNT : public CountrySpecificAdminPostProcessorFDNT {
public:
    using CountrySpecificAdminPostProcessorFDNT::CountrySpecificAdminPostProcessorFDNT;
    ~USSpecificAdminPostProcessorFDNT() override;

    void Process(dbCursor<DbAdministrative>& country) override;
    int32_t PopulationShare(dbReference<DbAdministrative> area, AdministrativeMerge::UnitUseList& units) override;

    // Moves each unit of the order-8 area to the area of the first unit of its children with the same
    // postal code (with that unit's alternative areas); returns the number of units that stay.
    int32_t AssignUnitsByPostalCode(dbReference<DbAdministrative> order8);
    // Merges the built-up area into the area e0;e1;<marked code> below its state when there is one.
    bool MergeIntoExistingTwin(dbReference<DbAdministrative> builtUp);
    // Merges the later entries of the list with entry i's official code, with entry i, into a new
    // merged area below the state, flagging them.
    void MergeEqualCodes(const dbArray<dbReference<DbAdministrative>>& list, std::vector<bool>& flags, size_t i);
};
