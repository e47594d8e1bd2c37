#pragma once

#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/CountrySpecificAdminPostProcessorFDNT.h"

#include <cstdint>
#include <map>
#include <string>

class DbString;
struct DbAdministrativeName;

// The NAVTEQ rules of Australia, state by state: a built-up area that matches an alternative area of
// its marked code and names becomes the central business district (" CBD") and the alternative area
// the greater city ("GREATER "), holding the built-up area's units; built-up areas of equal code and
// names merge into one merged area below the state; built-up areas keep their populations or get the
// share of their order-8 area's population by units. Then the alternative areas get their
// populations.
class AustraliaSpecificAdminPostProcessorFDNT : public CountrySpecificAdminPostProcessorFDNT {
public:
    using CountrySpecificAdminPostProcessorFDNT::CountrySpecificAdminPostProcessorFDNT;
    ~AustraliaSpecificAdminPostProcessorFDNT() override;

    void Process(dbCursor<DbAdministrative>& country) override;

    // The built-up areas of a state: the children of its order-8 children that are not anonymous and
    // neither a country nor an order-8 area, in order.
    static dbArray<dbReference<DbAdministrative>> BuiltUpsOf(dbReference<DbAdministrative> state);
    void SavePopulations(dbReference<DbAdministrative> state);
    void CheckGreaterCities(dbReference<DbAdministrative> state);
    void MergeBuiltUps(dbReference<DbAdministrative> state);
    void RestorePopulations(dbReference<DbAdministrative> state);
    // Each name of the list refers to its text with the affix before (asPrefix) or after it; a new
    // text becomes a string of the old one's language, country, phoneme and transliteration, one
    // string per text in this country.
    void AddAffixToNames(dbArray<DbAdministrativeName>& names, const ZtString& affix, bool asPrefix);

private:
    std::map<std::u16string, dbReference<DbString>> m_affixedNames;
    std::map<oid_t, int32_t> m_savedPopulations; // of the built-up areas of the current state
};
