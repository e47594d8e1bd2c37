#pragma once

#include "mapdata/search/SearchRecords.h"
#include "mapdata/shapes/StreetShape.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A street found by an address search: the street's name, its area's name, postal codes, a house
// number text and a position (on the street at the house number when one was asked for), with a
// copy of the street's polyline.
struct StreetSearchEntry {
    std::int32_t id = 0;
    char name[255] = {};
    char houseNumberText[20] = {};
    char areaName[80] = {};
    char postalCodeText[15] = {};
    std::int32_t houseNumber = -1;
    double x = 0.0; // geographic
    double y = 0.0;
    StreetShape shape; // empty when the street had none
};

// The container an address search fills in stages (names, areas, street rows, polylines), asking it
// for identifier lists for its next queries, and that build then turns into one entry per street
// that passes the area and house-number filters. Filled by a search worker, read by the GUI thread
// after the hand-over; no lock. Nothing is reported: rows without names or areas give empty texts.
class StreetSearchResult {
public:
    StreetSearchResult() = default;
    StreetSearchResult(const StreetSearchResult&) = delete;
    StreetSearchResult& operator=(const StreetSearchResult&) = delete;

    int count() const { return static_cast<int>(entries.size()); }
    // The entry, or null when the index is not below count.
    StreetSearchEntry* entry(int index) const;

    // Ignored for an id of 0 or less or a null text.
    void addName(std::int32_t nameId, const char* name);
    bool containsName(std::int32_t nameId) const { return nameIds.count(nameId) != 0; }
    void addArea(std::int32_t id, std::int32_t areaId, const char* name);
    // Ignored when the street id was added before. The flags word is not kept.
    void addStreet(std::int32_t id, std::int32_t nameId, std::int32_t leftStart, std::int32_t leftEnd,
        std::int32_t rightStart, std::int32_t rightEnd, std::int32_t leftArea, std::int32_t rightArea,
        std::int32_t leftPostalCode, std::int32_t rightPostalCode, std::int32_t flags, double x, double y);
    // Gives the shape to the first street row of that id; deleted when there is none.
    void setStreetShape(std::int32_t streetId, StreetShape* shape);

    std::string nameIdList() const;
    std::string areaIdList() const;
    std::string streetIdList() const;
    // The distinct areas of the rows: per row its right area (when it differs from the left), then
    // its left area, each once.
    std::string streetAreaIdList() const;
    std::string streetNameIdList() const;

    // Makes the entries for the house number (-1 for none) and the area (may be null) and frees the
    // rows, names and areas; a second build adds nothing.
    void build(std::int32_t houseNumber, const SearchArea* area);

    std::int32_t durationMs = 0;
    bool finished = false;
    // Set from the GUI thread to stop the search that fills the result; read by its worker.
    std::atomic<bool> cancelled { false };

private:
    struct StreetRow {
        std::int32_t id, nameId, leftStart, leftEnd, rightStart, rightEnd, leftArea, rightArea, leftPostalCode,
            rightPostalCode;
        double x, y;
        std::unique_ptr<StreetShape> shape;
    };
    struct AreaRecord {
        std::int32_t id;
        std::int32_t areaId;
        char name[80];
    };
    struct NameRecord {
        std::int32_t id;
        char name[256];
    };

    std::set<std::int32_t> nameIds;
    std::set<std::int32_t> streetIds;
    std::vector<std::unique_ptr<StreetSearchEntry>> entries;
    std::vector<std::unique_ptr<StreetRow>> streets;
    std::vector<std::unique_ptr<AreaRecord>> areas;
    std::vector<std::unique_ptr<NameRecord>> names;
};

// The centre and radius of a kind-3 search area in map coordinates, and whether a geographic
// position lies outside it (or, for kind 2, outside the box). Other kinds keep everything.
class SearchAreaFilter {
public:
    explicit SearchAreaFilter(const SearchArea* area);
    bool drops(double x, double y) const;

private:
    const SearchArea* area;
    P2D centre;
    double radius = 0.0;
};
