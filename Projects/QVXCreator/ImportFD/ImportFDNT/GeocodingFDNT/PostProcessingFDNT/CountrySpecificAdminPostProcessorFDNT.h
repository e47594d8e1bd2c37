#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeMerge.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeKeys.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class DbAdministrative;
template<class T> class dbCursor;

// The base of the country rules of the NAVTEQ administrative post-processing. A rules object lives
// for one country; the default rules and those of single countries derive from it and supply
// Process.
//
// A merged area is an alternative area made from an area: a copy under a parent, with its official
// code marked by bit 31, holding the smallest units of the areas merged into it; those areas become
// anonymous and keep their own units. Records are written back at once (the rules read the country
// through its reference, since merged areas may join its children meanwhile); broken expectations go
// to the assertion handler (source "CountrySpecificAdminPostProcessorFDNT") and the work goes on;
// database errors raise dbException.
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

    // A merged area made from an order-8 area: under the source's parent, an alternative area with the
    // parent's hierarchy and the source's marked code, holding the units of the source's subtree.
    dbReference<DbAdministrative> CreateMergedArea(dbReference<DbAdministrative> source);
    // A merged area made from a built-up area: under the one area whose hierarchy is codes[0];codes[1],
    // with the hierarchy codes[0];codes[1];codes[2]. Null, with a report, when there is no such parent.
    dbReference<DbAdministrative> CreateMergedArea(dbReference<DbAdministrative> source, const ZtString codes[3]);
    // Every alternative area of the country without population gets the shares of the areas its units
    // lie in; the capital flag of such an area moves to it.
    void EstimateAlternativePopulations(dbReference<DbAdministrative> country);

protected:
    // Inserts the merged copy of the source under the parent with the hierarchy and the units of the
    // source's subtree, and lists it with the parent.
    static dbReference<DbAdministrative> InsertMergedArea(const DbAdministrative& source,
        dbReference<DbAdministrative> sourceRef, dbReference<DbAdministrative> parent, const ZtString& hierarchy);
    // Sets m_isAnonymouse of the area and writes it.
    static void MakeAnonymous(dbReference<DbAdministrative> area);
    // The target takes the source's city centre with its validity and name match (in memory).
    static void TakeCityCentre(DbAdministrative& target, const DbAdministrative& source);

    AdministrativeHierarchyMap* m_hierarchyMap; // not owned
};
