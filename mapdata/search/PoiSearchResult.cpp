#include "mapdata/search/PoiSearchResult.h"

#include "mapdata/search/StreetSearchResult.h"

#include <cstring>

PoiSearchEntry* PoiSearchResult::entry(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return entries[static_cast<size_t>(index)].get();
}

void PoiSearchResult::addEntry(PoiSearchEntry* e)
{
    if (e)
        entries.emplace_back(e);
}

void PoiSearchResult::addArea(std::int32_t id, std::int32_t areaId, const char* name)
{
    auto record = std::make_unique<AreaRecord>();
    record->id = id;
    record->areaId = areaId;
    copySearchText(record->name, name);
    areas.push_back(std::move(record));
}

void PoiSearchResult::addPostalCode(std::int32_t areaId, std::int32_t postalCode)
{
    postalCodes.emplace_back(areaId, postalCode);
}

std::string PoiSearchResult::postalCodeAreaIdList() const
{
    std::vector<std::int32_t> ids;
    for (const auto& pair : postalCodes)
        ids.push_back(pair.first);
    return searchIdList(ids);
}

std::string PoiSearchResult::areaIdList() const
{
    std::vector<std::int32_t> ids;
    for (const auto& a : areas)
        ids.push_back(a->areaId);
    return searchIdList(ids);
}

std::string PoiSearchResult::entryAreaIdList() const
{
    std::vector<std::int32_t> ids;
    for (const auto& e : entries)
        if (e->areaId > 0)
            ids.push_back(e->areaId);
    return searchIdList(ids);
}

void PoiSearchResult::filterByBox(const BBox2D& box)
{
    for (size_t i = entries.size(); i-- > 0;)
        if (!box.contains(P2D(entries[i]->x, entries[i]->y)))
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
}

void PoiSearchResult::build(const SearchArea* area)
{
    const SearchAreaFilter filter(area);
    for (size_t i = entries.size(); i-- > 0;)
        if (filter.drops(entries[i]->x, entries[i]->y))
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));

    for (auto& e : entries) {
        e->areaName[0] = '\0';
        if (e->areaId <= 0)
            continue;
        for (const auto& a : areas) {
            if (a->areaId != e->areaId)
                continue;
            copySearchText(e->areaName, a->name);
            for (const auto& pair : postalCodes) {
                if (pair.first == a->areaId) {
                    formatSearchText(e->postalCodeText, sizeof e->postalCodeText, "%i", pair.second);
                    break;
                }
            }
            break;
        }
    }

    for (size_t i = entries.size(); i-- > 0;) {
        const PoiSearchEntry& e = *entries[i];
        if (e.type != 4 && e.type != 5)
            continue;
        for (size_t j = 0; j < entries.size(); ++j) {
            const PoiSearchEntry& other = *entries[j];
            if (j == i || (other.type != 5 && other.type != 4444))
                continue;
            if (std::strcmp(other.postalCodeText, e.postalCodeText) == 0 && std::strcmp(other.name, e.name) == 0) {
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    postalCodes.clear();
    areas.clear();
}
