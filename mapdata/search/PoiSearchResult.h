#pragma once

#include "mapdata/search/SearchRecords.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The container of a POI or place search: the engine adds the entries it found and the names and
// postal codes of their areas; build drops what lies outside the search area, names each entry's
// area and removes place entries that repeat another of the same name and postal code. Filled by a
// search worker, read by the GUI thread after the hand-over; no lock. Nothing is reported.
class PoiSearchResult {
public:
    PoiSearchResult() = default;
    PoiSearchResult(const PoiSearchResult&) = delete;
    PoiSearchResult& operator=(const PoiSearchResult&) = delete;

    int count() const { return static_cast<int>(entries.size()); }
    // The entry, or null when the index is not below count.
    PoiSearchEntry* entry(int index) const;
    // Appends the entry and takes it.
    void addEntry(PoiSearchEntry* entry);
    void addArea(std::int32_t id, std::int32_t areaId, const char* name);
    void addPostalCode(std::int32_t areaId, std::int32_t postalCode);

    std::string postalCodeAreaIdList() const;
    std::string areaIdList() const;
    // The entries' area ids above 0, in entry order, repeats included.
    std::string entryAreaIdList() const;
    // Removes the entries whose position the box does not contain.
    void filterByBox(const BBox2D& box);

    // Drops the entries outside the area (may be null), gives each entry its area's name and postal
    // code, removes repeated places (a "Gemeinde" or "Ortsteil" equal in name and postal code to an
    // "Ortsteil" or a type-4444 entry), then frees the areas and postal codes.
    void build(const SearchArea* area);

    bool finished = false;
    std::int32_t durationMs = 0;
    // Set from the GUI thread to stop the search that fills the result; read by its worker.
    std::atomic<bool> cancelled { false };

private:
    struct AreaRecord {
        std::int32_t id;
        std::int32_t areaId;
        char name[80];
    };

    std::vector<std::pair<std::int32_t, std::int32_t>> postalCodes; // (area id, postal code)
    std::vector<std::unique_ptr<AreaRecord>> areas;
    std::vector<std::unique_ptr<PoiSearchEntry>> entries;
};
