#pragma once

#include "geometry/base/BBox2D.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An item of the search windows that carries one text.
class NamedItem {
public:
    virtual ~NamedItem() = default;
    // A copy of the text.
    QString name() const { return text; }
    void setName(const QString& value) { text = value; }

protected:
    QString text;
};

// The search options of a POI, place or address search: the kind of area filter (2 inside the box,
// 3 within the radius around the box's centre, anything else none), the box in geographic
// coordinates, the radius in kilometres as the item's text, and the POI sub-types searched for.
class SearchArea : public NamedItem {
public:
    std::int32_t kind = 0;
    BBox2D box;
    std::vector<std::int32_t> poiSubTypes;

    // The radius in map units (metres): the text as a number (C locale, the whole text) times 1000;
    // 0 for a text that is no number.
    double radiusInMapUnits() const;
    // The sub-types in list order as "7,12,30"; the empty text for none.
    QString poiSubTypeListText() const;
};

// A POI or place that a search engine found; the POI and place search result owns it.
struct PoiSearchEntry {
    std::int32_t id = 0; // the place's boundary id or the POI's feature id
    std::int32_t kind = 0; // 1 place, 2 POI
    char name[255] = {};
    char typeLabel[20] = {};
    char categoryName[20] = {};
    char postalCodeText[10] = {};
    char areaName[80] = {};
    std::int32_t areaId = -1;
    double x = 0.0; // geographic
    double y = 0.0;
    // The POI type, or a place's administrative level (1 "Land" ... 5 "Ortsteil").
    std::int32_t type = 0;
};

// Copies the text into the field, cut to its size with the terminator; a null text empties it.
void copySearchText(char* field, std::size_t size, const char* text);
template<std::size_t N> void copySearchText(char (&field)[N], const char* text)
{
    copySearchText(field, N, text);
}
// Formats into the field, cut to its size with the terminator.
void formatSearchText(char* field, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// "12,7,40": the numbers in order, the first with "%i" and the others with ",%i"; empty for none.
std::string searchIdList(const std::vector<std::int32_t>& ids);
