#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocality.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbAreaFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"

#include <functional>
#include <string>

class GdfFixtureBuilder;

// Small GDF databases of administrative areas, one per supplier family, as the source readers walk
// them: complex features up to the country, the areas below them and the relationships between
// areas. Each builder writes a new file at path (through GdfFixtureBuilder; the GDF database is closed
// afterwards) and gives the references of its features. Official codes are given in the comments.

// The TeleAtlas family: official codes are "OC" entries naming a DbName; area levels of class 9200
// come from "9X"; relationship 2400 leads from an area (part 0) to the unit above it (part 1).
struct GdfAdminFixtureFDTA {
    dbReference<DbComplexFeature> country; // 1111 "DE", iso "DEU", unit "1F" 1
    dbReference<DbComplexFeature> state; // 1112 "09", in country
    dbReference<DbComplexFeature> county; // 1113 "162", in state
    dbReference<DbAreaFeature> order8A; // 1119 "09162000", in county
    dbReference<DbAreaFeature> order8B; // 1119 "09162001", in county
    dbReference<DbAreaFeature> order9; // 1120 "09162100", 9503 to order8A
    dbReference<DbAreaFeature> level8; // 9200 "9X" 8, "L8", 2400 to county
    dbReference<DbAreaFeature> level9; // 9200 "9X" 9, "L9", 2400 to level8
    dbReference<DbAreaFeature> level10; // 9200 "9X" 10, "L10", 2400 to level9
    dbReference<DbAreaFeature> level10Order9; // 9200 "9X" 10, "L10b", 2400 to order9 only
    dbReference<DbAreaFeature> level9Order8; // 9200 "9X" 9, "L9b", 2400 to order8B only
    dbReference<DbAreaFeature> builtUp; // 3110 named "Altstadt", 1007 to order8A, 9203 to level8
    dbReference<DbAreaFeature> probe; // 1119 "P" in county; relationships: 1001 (order8B, county; "8D" 2),
                                      // 1001 (level8), 1003 (order8A), 1001 (in9204)
    dbReference<DbAreaFeature> in9204; // 1119 "X", also in a relationship 9204
    dbReference<DbAreaFeature> orphan; // 1119 "O", in no complex feature
    dbReference<DbAreaFeature> orphan9200; // 9200 "9X" 8, "Q", without relationship 2400
    dbReference<DbComplexFeature> cycleA; // 1112 "CA", part of cycleB
    dbReference<DbComplexFeature> cycleB; // 1112 "CB", part of cycleA
    dbReference<DbAreaFeature> inCycle; // 1119 "Z", in cycleA
};
// more, when given, adds features of the test's own (roads and their relationships to the areas)
// before the file is closed.
GdfAdminFixtureFDTA BuildGdfAdminFixtureFDTA(
    const std::string& path, const std::function<void(GdfFixtureBuilder&, const GdfAdminFixtureFDTA&)>& more = nullptr);

// The NAVTEQ family: official codes are "OC" texts; built-up areas lie in order-8 areas through
// 1007, named areas hold built-up areas through 1018 and order-8 areas through 1009, postal districts
// belong to order-8 areas through 1009 and to built-up areas through 1018.
struct GdfAdminFixtureFDNT {
    dbReference<DbComplexFeature> country; // 1111 "276", iso "DEU"
    dbReference<DbComplexFeature> state; // 1112 "9"
    dbReference<DbComplexFeature> countyA; // 1113 "91", in state
    dbReference<DbComplexFeature> countyB; // 1113 "92", in state
    dbReference<DbAreaFeature> order8A1; // 1119 "9162000", in countyA; postal districts postal1, postal2
    dbReference<DbAreaFeature> order8A2; // 1119 "9163000", in countyA
    dbReference<DbAreaFeature> order8B; // 1119 "9184000", in countyB; no postal districts
    dbReference<DbAreaFeature> builtUpA; // 3110 "1001", in order8A1; postal district postal1
    dbReference<DbAreaFeature> builtUpB; // 3110 "1002", in order8B
    dbReference<DbAreaFeature> postal1; // 3136 "80331"
    dbReference<DbAreaFeature> postal2; // 3136 "80333"
    dbReference<DbAreaFeature> postal3; // 3136 "80335", of no area
    dbReference<DbAreaFeature> named; // 3120 "00123": built-ups builtUpA and builtUpB, order-8 area order8A2
    dbReference<DbComplexFeature> greatBritain; // 1111 "826", iso "GBR"
    dbReference<DbComplexFeature> gbCounty; // 1113 "E1", in greatBritain
    dbReference<DbAreaFeature> gbOrder8; // 1119 "E100", in gbCounty
    dbReference<DbComplexFeature> isleOfMan; // 1111 "833", iso "IMN"
    dbReference<DbAreaFeature> imnOrder8; // 1119 "IM1", in isleOfMan
    dbReference<DbAreaFeature> namedGbImn; // 3120 "77": order-8 areas gbOrder8 and imnOrder8
    dbReference<DbComplexFeature> cycleA; // 1112 "1", part of cycleB
    dbReference<DbComplexFeature> cycleB; // 1112 "2", part of cycleA
    dbReference<DbAreaFeature> inCycle; // 1119 "3", in cycleA
};
GdfAdminFixtureFDNT BuildGdfAdminFixtureFDNT(
    const std::string& path, const std::function<void(GdfFixtureBuilder&, const GdfAdminFixtureFDNT&)>& more = nullptr);

// The geocoding fixtures: named administrative areas of both families with their city-centre points,
// time zones and postal codes, as the geocoding stage builds its hierarchy from them. Positions are
// Mercator units; every area is a small square of its own.

// The NAVTEQ family. Official codes are "OC" texts, names "ON"; time offsets "18", daylight saving
// "19" with the time domain "VP"; population "$P", capital flag "$T" with the orders "$O".
struct GdfGeocodingFixtureFDNT {
    dbReference<DbComplexFeature> country; // 1111 "276" "Deutschland", DEU, "+U" KPH, 1.00 with daylight saving
    dbReference<DbComplexFeature> state; // 1112 "9" "Bayern"
    dbReference<DbComplexFeature> county; // 1113 "91" "Oberbayern"
    dbReference<DbAreaFeature> order8; // 1119 "9162000" "München", offset 1.00
    dbReference<DbAreaFeature> order8B; // 1119 "9163000" "Freising", no city-centre point
    dbReference<DbAreaFeature> unnamedOrder8; // 1119 "9164000" without names
    dbReference<DbAreaFeature> builtUp; // 3110 "1001" "Schwabing", in order8
    dbReference<DbAreaFeature> builtUpB; // 3110 "1002" "Haidhausen", in order8
    dbReference<DbAreaFeature> named; // 3120 "00123" "Isarvorstadt"
    dbReference<DbAreaFeature> postal; // 3136 "80331", postal name "PS" "80331"
    dbReference<DbPointFeature> munichCentre; // 7379 "MÜNCHEN" (1006 to order8), population 1300000, capital order 1
    dbReference<DbPointFeature> schwabingCentre; // 7379 "Schwabing" (1016 to builtUp)
    dbReference<DbPointFeature> haidhausenCentre; // 7379 "Haidhausen" (1016 to builtUpB)
    dbReference<DbComplexFeature> unitedKingdom; // 1111 "826" "United Kingdom", GBR, "+U" MPH
    dbReference<DbComplexFeature> gbCounty; // 1113 "E1" "London"
    dbReference<DbAreaFeature> gbOrder8; // 1119 "E100" "Greater London"
    dbReference<DbAreaFeature> cityOfLondon; // 3110 "2001" "London", centre "london" (capital order 0)
    dbReference<DbAreaFeature> westminster; // 3110 "2002" "Westminster", centre "Westminster" (capital order 0)
    dbReference<DbComplexFeature> france; // 1111 "250" "France", FRA, "+U" "KMH"
    dbReference<DbAreaFeature> frOrder8; // 1119 "75056" "Paris", in france
};
GdfGeocodingFixtureFDNT BuildGdfGeocodingFixtureFDNT(const std::string& path,
    const std::function<void(GdfFixtureBuilder&, const GdfGeocodingFixtureFDNT&)>& more = nullptr);

// The TeleAtlas family. Official codes are "OC" names, names "ON"; time offsets "TZ"; population
// classes "6B".
struct GdfGeocodingFixtureFDTA {
    dbReference<DbComplexFeature> country; // 1111 "DE" "Deutschland", DEU, offset 1.00
    dbReference<DbComplexFeature> state; // 1112 "09" "Bayern"
    dbReference<DbComplexFeature> county; // 1113 "162" "Oberbayern"
    dbReference<DbAreaFeature> order8; // 1119 "09162000" "München", offset 1.00
    dbReference<DbAreaFeature> berlin; // 1119 "09162001" "Berlin", centres "Berlin-Mitte" and "Bern" (1016)
    dbReference<DbAreaFeature> hidden; // 1119 "$1" "Versteckt": makes no area
    dbReference<DbPointFeature> munichCentre; // 7379 "München" (1006 to order8), population class 2
    dbReference<DbPointFeature> stray; // 7379 "Laim" (1016 to order8), taken by no area
    dbReference<DbPointFeature> pasing; // 7379 "Pasing" (1006 to order8), taken by no area
    dbReference<DbComplexFeature> usa; // 1111 "US" "United States", USA
    dbReference<DbComplexFeature> usState; // 1112 "06" "California"
    dbReference<DbAreaFeature> usOrder8; // 1119 "06075" "San Francisco"
    dbReference<DbPointFeature> usCentre; // 7379 "San Francisco" (1006 to usOrder8)
    dbReference<DbLocality> localityA; // "Mission", centre point usCentre
    dbReference<DbLocality> localityB; // "Noe Valley"
    dbReference<DbLocality> localityC; // "Castro"
};
GdfGeocodingFixtureFDTA BuildGdfGeocodingFixtureFDTA(const std::string& path,
    const std::function<void(GdfFixtureBuilder&, const GdfGeocodingFixtureFDTA&)>& more = nullptr);
