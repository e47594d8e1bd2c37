/*
 * Chooses a set of rules for each country and runs it over that country's administrative areas,
 * followed by the steps common to all countries. Process passes a callback to ForEachCountry; the
 * callback gets its rules from CreateCountryRules, lets them work through an update cursor placed
 * on the country, and then calls RunCommonSteps on the result.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/AdministrativePostProcessorFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/AustraliaSpecificAdminPostProcessorFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/ChinaSpecificAdminPostProcessorFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/DefaultAdminPostProcessorFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/USSpecificAdminPostProcessorFDNT.h"

#include <memory>

namespace {

const uint8_t kPuertoRico = 10;
const uint8_t kUSA = 100;
const uint8_t kAustralia = 210;
const uint8_t kChina = 219;

} // namespace

AdministrativePostProcessorFDNT::~AdministrativePostProcessorFDNT() = default;

CountrySpecificAdminPostProcessorFDNT* AdministrativePostProcessorFDNT::CreateCountryRules(
    uint8_t countryId, AdministrativeHierarchyMap& hierarchyMap)
{
    // Two ids share the US rules. An id without its own case gets the default rules, so the result
    // is never null.
    switch (countryId) {
    case kPuertoRico:
    case kUSA:
        return new USSpecificAdminPostProcessorFDNT(&hierarchyMap);
    case kAustralia:
        return new AustraliaSpecificAdminPostProcessorFDNT(&hierarchyMap);
    case kChina:
        return new ChinaSpecificAdminPostProcessorFDNT(&hierarchyMap);
    default:
        return new DefaultAdminPostProcessorFDNT(&hierarchyMap);
    }
}

void AdministrativePostProcessorFDNT::Process(AdministrativeHierarchyMap& hierarchyMap, PermanentStorage* store)
{
    m_permanentStore = store;
    ForEachCountry("AdministrativePostProcessorFDNT", 67, 73, 77,
        [&](dbReference<DbAdministrative> country, const DbCountryCode& code) {
            std::unique_ptr<CountrySpecificAdminPostProcessorFDNT> rules(CreateCountryRules(code.m_id, hierarchyMap));
            // The test is on the type of the rules, not on the country id: a country given its own
            // class in CreateCountryRules also loses this step, unless that class derives from the
            // default one.
            if (dynamic_cast<DefaultAdminPostProcessorFDNT*>(rules.get()) != nullptr)
                InheritOrder8CityCentres(country);
            dbCursor<DbAdministrative> countryCursor(dbCursorForUpdate);
            countryCursor.at(country);
            rules->Process(countryCursor);
            // The rules object is destroyed here, before the common steps start, and not at the
            // end of the callback.
            rules.reset();
            RunCommonSteps(country, true);
        });
}
