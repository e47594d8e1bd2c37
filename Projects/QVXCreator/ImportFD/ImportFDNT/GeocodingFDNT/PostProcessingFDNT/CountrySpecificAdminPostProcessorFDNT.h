#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeKeys.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class DbAdministrative;
class DbSmallestUnit;

// One smallest unit of an alternative area while its population is estimated, and whether an area's
// share has taken it already.
class UnitFlagFDNT {
public:
    UnitFlagFDNT() = default;
    UnitFlagFDNT(dbReference<DbSmallestUnit> unit)
        : m_unit(unit)
    {
    }
    virtual ~UnitFlagFDNT() { }

    // The unit's m_administrative; a null unit is reported and gives null.
    dbReference<DbAdministrative> GetAdministrative() const;

    bool m_taken = false;
    dbReference<DbSmallestUnit> m_unit;
};

using UnitFlagsFDNT = WkArrayExtL<UnitFlagFDNT>;

// The base of the NAVTEQ country rules of the administrative post-processing. A rules object lives for
// one country; the post-processor makes it with the handler's hierarchy map and calls Process once.
//
// A merged area is an alternative area made from an area: a copy under a parent, with its official
// code marked by bit 31, holding the smallest units of the areas merged into it; those areas become
// anonymous and keep their own units. Records are written back at once; broken expectations go to
// the assertion handler (source "CountrySpecificAdminPostProcessorFDNT") and the work goes on;
// database errors raise dbException.
class CountrySpecificAdminPostProcessorFDNT {
public:
    explicit CountrySpecificAdminPostProcessorFDNT(AdministrativeHierarchyMap& hierarchyMap);
    virtual ~CountrySpecificAdminPostProcessorFDNT();
    CountrySpecificAdminPostProcessorFDNT(const CountrySpecificAdminPostProcessorFDNT&) = delete;
    CountrySpecificAdminPostProcessorFDNT& operator=(const CountrySpecificAdminPostProcessorFDNT&) = delete;

    // Applies the country's rules to the country-level area.
    virtual void Process(dbReference<DbAdministrative> country) = 0;
    // The share of the area's population that the flagged units hold: with a population, population
    // times the flagged units of its subtree divided by all units of its subtree (those flagged units
    // are marked taken); without one, 0 for an order-8 area, else the share of its parent.
    virtual int32_t PopulationShare(dbReference<DbAdministrative> area, UnitFlagsFDNT& flags);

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

    AdministrativeHierarchyMap& m_hierarchyMap;
};
