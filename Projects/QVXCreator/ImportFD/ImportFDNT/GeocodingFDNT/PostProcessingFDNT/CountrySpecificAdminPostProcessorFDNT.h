#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeMerge.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeKeys.h"

#include <cstdint>

class DbAdministrative;
template<class T> class dbCursor;

// The base of the country rules of the NAVTEQ administrative post-processing. A rules object lives
// for one country; the default rules and those of single countries derive from it and supply
// Process. Database errors raise dbException.
class CountrySpecificAdminPostProcessorFDNT {
public:
    // hierarchyMap: the administrative handler's map of official-code hierarchies to areas, which
    // the rules look areas up in; not owned.
    explicit CountrySpecificAdminPostProcessorFDNT(AdministrativeHierarchyMap* hierarchyMap)
        : m_hierarchyMap(hierarchyMap)
    {
    }
    virtual ~CountrySpecificAdminPostProcessorFDNT() { }
    CountrySpecificAdminPostProcessorFDNT(const CountrySpecificAdminPostProcessorFDNT&) = delete;
    CountrySpecificAdminPostProcessorFDNT& operator=(const CountrySpecificAdminPostProcessorFDNT&) = delete;

    // Applies the country's rules to the country's area, on which the cursor stands.
    virtual void Process(dbCursor<DbAdministrative>& country) = 0;

    // The part of an area's population that lives in the listed smallest units: an area with a
    // population gives population x (its units, and its descendants', that the list holds) / (its
    // units), marking those entries used, and 0 when it has no units at all; an order-8 area
    // without population gives 0; any other area without population gives its parent's share (a
    // virtual call, so a country's override applies on the way up; no parent gives 0, reported).
    virtual int32_t PopulationShare(dbReference<DbAdministrative> area, AdministrativeMerge::UnitUseList& units);

protected:
    AdministrativeHierarchyMap* m_hierarchyMap; // not owned
};
