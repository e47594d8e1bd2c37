#pragma once

#include "geometry/base/BBox2D.h"
#include "mapdata/shapes/StreetShape.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// The answers of the search engine, one type per request kind; the caller that fetches an answer
// owns it. Names are the street tables' 8-bit texts.

struct CitySearchEntry {
    std::int32_t id = 0;
    QByteArray name;
    std::int32_t postalCode = 0;
    double longitude = 0, latitude = 0;
};
// Kind 3.
struct CitySearchResult {
    bool aborted = false;
    std::vector<CitySearchEntry> entries;
    int count() const { return static_cast<int>(entries.size()); }
};

// The street and POI answers live in their own namespace: the feature layer's search records of
// mapdata/search carry the same class names.
namespace searchv5 {

struct StreetSearchEntry {
    std::int32_t id = 0;
    QByteArray streetName;
    QByteArray houseNumbers; // "%i", "%i-%i" or "%s/%i-%i"
    QByteArray placeName;
    QByteArray postalCode; // "%i" or "%i/%i"
    std::int32_t houseNumber = -1;
    double longitude = 0, latitude = 0;
    StreetShape shape;
};
// Kinds 4 and 5.
struct StreetSearchResult {
    bool aborted = false;
    std::vector<StreetSearchEntry> entries;
    int count() const { return static_cast<int>(entries.size()); }
};

// One POI found (apart from the feature layer's own PoiSearchEntry of mapdata/search).
struct PoiSearchResultEntry {
    std::int32_t id = 0;
    QByteArray name;
    QByteArray categoryName;
    QByteArray postalCode;
    QByteArray placeName;
    double longitude = 0, latitude = 0;
    std::int32_t category = 0;
};
// Kind 6.
struct PoiSearchResult {
    bool aborted = false;
    std::vector<PoiSearchResultEntry> entries;
    std::vector<std::int32_t> areaIds; // the area of each entry, as the POI table gives it
    int count() const { return static_cast<int>(entries.size()); }
};

} // namespace searchv5

struct FastCityEntry {
    std::int32_t boundaryId = 0;
    QByteArray name;
    std::int32_t areaId = 0;
    std::vector<std::int32_t> postalCodes;
};
// Kind 7.
struct FastCityResult {
    std::vector<FastCityEntry> entries;
};

struct FastStreetEntry {
    std::int32_t nameId = 0;
    QByteArray name;
};
// Kind 8.
struct FastStreetResult {
    std::vector<FastStreetEntry> entries;
};

// One candidate of kind 9: number is its running number in the result (from 1), postalCode the
// postal code the list shows in front of the place name; a street candidate has the street as its
// second line and the typed house number (-1 for none).
struct FastCityAndStreetEntry {
    std::int32_t number = 0;
    std::int32_t postalCode = 0;
    QByteArray name;
    bool hasSecondLine = false;
    QByteArray secondLine;
    std::int32_t houseNumber = -1;
    double longitude = 0, latitude = 0;
};
// Kind 9: the type-ahead candidates of places and streets.
struct FastCityAndStreetResult {
    std::vector<FastCityAndStreetEntry> entries;
};

// What a search is asked with; the kinds use the fields their query names.
struct SearchQuery {
    QByteArray placeText;
    QByteArray streetText;
    QByteArray poiText;
    QByteArray categories; // identifiers joined by commas
    std::int32_t placeAreaId = -1;
    std::int32_t streetNameId = -1;
    bool inArea = false;
    BBox2D area;
};
