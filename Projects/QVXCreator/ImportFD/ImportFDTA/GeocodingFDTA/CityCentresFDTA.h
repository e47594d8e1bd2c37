#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/GeocodingFI/CityCentreCandidate.h"

#include <cstdint>

class AreaFeatureProxyFDTA;
class ComplexFeatureProxyFDTA;
class DbAdministrative;
class DbPointFeature;
class RegionalSettingsFDTA;

// What a TeleAtlas city-centre search found for an area.
struct CityCentreFDTA {
    DbCoord m_position;
    bool m_found = false;
    bool m_capital = false;
    int32_t m_population = 0;
};

// The city centres of TeleAtlas administrative areas: the city-centre points (classes 7379 and 8000)
// that relationships tie to the area, chosen by an equal name (exact), else by the longest common
// beginning of the names. The points that an area looked at but did not take are remembered for the
// whole run (one process-wide record per point) and handed out at the end by
// ReportLeftoverCityCentres, so that they become built-up or alternative areas. Database errors raise
// dbException.
class CityCentresFDTA {
public:
    // For an area feature: the points of codes 1016, 1006, 9502 and (with the area's names) 1029; the
    // admin reference is the area being built. Without points the centre of the lines of codes 1001,
    // 1003 and 1011, moved onto the routing network (not found).
    static CityCentreFDTA ComputeAreaCityCentre(AreaFeatureProxyFDTA& area, const WkArrayExtL<GDFName>& adminNames,
        const RegionalSettingsFDTA* settings, dbReference<DbAdministrative> admin);
    // For an order-8 area made from a complex feature: the points of codes 1006 and 1029.
    static CityCentreFDTA ComputeComplexOrder8CityCentre(ComplexFeatureProxyFDTA& complexFeature,
        const WkArrayExtL<GDFName>& adminNames, const RegionalSettingsFDTA* settings,
        dbReference<DbAdministrative> admin);
    // The points that no area took: those noted by an area below order 8 through another code than
    // 1006, with their areas (first pair), and those noted through 1006 by an order-8 area, with it
    // (second pair); the others are logged as unused. Forgets every point afterwards.
    static void ReportLeftoverCityCentres(dbArray<dbReference<DbPointFeature>>& pointsOfAreas,
        dbArray<dbReference<DbAdministrative>>& areas, dbArray<dbReference<DbPointFeature>>& pointsOfOrder8s,
        dbArray<dbReference<DbAdministrative>>& order8s);
    // The city-centre points tied to a feature through relationships of the code, appended; with area
    // names a point of class 8000 without population class borrows one from a named point of its place.
    static void CollectCandidates(const dbArray<DbRelationshipUsage>& usedIn, int32_t relationshipCode,
        const WkArrayExtL<GDFName>* areaNames, const RegionalSettingsFDTA* settings,
        CityCentreCandidateList& candidates);
    // Forgets the points noted so far (ReportLeftoverCityCentres does it at its end).
    static void Forget();
};
