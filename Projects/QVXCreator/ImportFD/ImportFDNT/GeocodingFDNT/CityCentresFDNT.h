#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/QVXCreator/Import/GeocodingFI/CityCentreCandidate.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class AreaFeatureProxyFDNT;
class RegionalSettingsFDNT;

// What a NAVTEQ city-centre search found for an area (and for a second name).
struct CityCentreFDNT {
    DbCoord m_position;
    int32_t m_population = 0;
    bool m_capital = false;
    bool m_found = false; // a position was found (from a point or computed)
    bool m_foundByName = false; // a point's name equals the area's name
    bool m_isComputed = false; // the position is the centre of the related lines
    bool m_nameMatching = false;
    ZtString m_pointName; // the first name of the chosen point, empty for a computed position
    DbCoord m_secondPosition;
    int32_t m_secondPopulation = 0;
    bool m_secondCapital = false;
    bool m_secondFound = false;
};

// The city centres of NAVTEQ administrative areas: the city-centre points (class 7379) that
// relationships tie to the area, chosen by name (case ignored), else the first one; without any, the
// centre of the area's related lines moved onto the routing network. Database errors raise
// dbException.
class CityCentresFDNT {
public:
    // The points of codes 1016, 9906 and 1006 in this order; the last whose name equals name gives the
    // centre (and the last equal to secondName the second centre), else the first point; without
    // points the computed centre of the lines of codes 1001, 1011 and 1019 (logged).
    static CityCentreFDNT ComputeCityCentre(AreaFeatureProxyFDNT& area, const ZtString& name,
        const ZtString& secondName, const RegionalSettingsFDNT* settings);
    // The points of code 1006: the last whose name equals name, else the first. The name-matching
    // flag is always set.
    static CityCentreFDNT CityCentreByName(
        AreaFeatureProxyFDNT& area, const ZtString& name, const RegionalSettingsFDNT* settings);
    // The city-centre points the area's relationships of the code tie to it, appended.
    static void CollectCandidates(AreaFeatureProxyFDNT& area, int32_t relationshipCode,
        const RegionalSettingsFDNT* settings, CityCentreCandidateList& candidates);
};
