#include "mapdata/search/StreetSearchResult.h"

#include "geoobjects/coords/CoordManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

SearchAreaFilter::SearchAreaFilter(const SearchArea* a)
    : area(a)
{
    if (area && area->kind == 3) {
        const P2D middle((area->box.min.x + area->box.max.x) / 2, (area->box.min.y + area->box.max.y) / 2);
        CoordManager::instance()->geoToMap(middle, centre);
        radius = area->radiusInMapUnits();
    }
}

bool SearchAreaFilter::drops(double x, double y) const
{
    if (!area)
        return false;
    if (area->kind == 3) {
        P2D map;
        CoordManager::instance()->geoToMap(P2D(x, y), map);
        return distance(map, centre) > radius;
    }
    if (area->kind == 2)
        return !area->box.contains(P2D(x, y));
    return false;
}

StreetSearchEntry* StreetSearchResult::entry(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return entries[static_cast<size_t>(index)].get();
}

void StreetSearchResult::addName(std::int32_t nameId, const char* name)
{
    if (nameId <= 0 || !name)
        return;
    auto record = std::make_unique<NameRecord>();
    record->id = nameId;
    copySearchText(record->name, name);
    names.push_back(std::move(record));
    nameIds.insert(nameId);
}

void StreetSearchResult::addArea(std::int32_t id, std::int32_t areaId, const char* name)
{
    auto record = std::make_unique<AreaRecord>();
    record->id = id;
    record->areaId = areaId;
    copySearchText(record->name, name);
    areas.push_back(std::move(record));
}

void StreetSearchResult::addStreet(std::int32_t id, std::int32_t nameId, std::int32_t leftStart, std::int32_t leftEnd,
    std::int32_t rightStart, std::int32_t rightEnd, std::int32_t leftArea, std::int32_t rightArea,
    std::int32_t leftPostalCode, std::int32_t rightPostalCode, std::int32_t, double x, double y)
{
    if (!streetIds.insert(id).second)
        return;
    streets.push_back(std::unique_ptr<StreetRow>(new StreetRow { id, nameId, leftStart, leftEnd, rightStart, rightEnd,
        leftArea, rightArea, leftPostalCode, rightPostalCode, x, y, nullptr }));
}

void StreetSearchResult::setStreetShape(std::int32_t streetId, StreetShape* shape)
{
    std::unique_ptr<StreetShape> owned(shape);
    for (auto& row : streets) {
        if (row->id == streetId) {
            row->shape = std::move(owned);
            return;
        }
    }
}

std::string StreetSearchResult::nameIdList() const
{
    std::vector<std::int32_t> ids;
    for (const auto& n : names)
        ids.push_back(n->id);
    return searchIdList(ids);
}

std::string StreetSearchResult::areaIdList() const
{
    std::vector<std::int32_t> ids;
    for (const auto& a : areas)
        ids.push_back(a->areaId);
    return searchIdList(ids);
}

std::string StreetSearchResult::streetIdList() const
{
    std::vector<std::int32_t> ids;
    for (const auto& s : streets)
        ids.push_back(s->id);
    return searchIdList(ids);
}

std::string StreetSearchResult::streetAreaIdList() const
{
    std::vector<std::int32_t> ids;
    const auto addOnce = [&ids](std::int32_t id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    for (const auto& s : streets) {
        if (s->rightArea != s->leftArea)
            addOnce(s->rightArea);
        addOnce(s->leftArea);
    }
    return searchIdList(ids);
}

std::string StreetSearchResult::streetNameIdList() const
{
    std::vector<std::int32_t> ids;
    for (const auto& s : streets)
        if (std::find(ids.begin(), ids.end(), s->nameId) == ids.end())
            ids.push_back(s->nameId);
    return searchIdList(ids);
}

namespace {

// The point at the house number along the street, moved 10 map units to the chosen side and made
// geographic; false when the walk does not reach the distance or the result is (0, 0).
bool interpolate(
    StreetShape& shape, std::int32_t n, std::int32_t low, std::int32_t high, bool left, double& x, double& y)
{
    const double total = shape.length();
    const double d = total * (n - low + 1) / static_cast<double>(high - low + 2);
    double acc = 0.0;
    for (int i = 1; i < shape.getPointCount(); ++i) {
        const P2D a = shape.getPoint(static_cast<unsigned>(i - 1));
        const P2D b = shape.getPoint(static_cast<unsigned>(i));
        const double s = distance(a, b);
        if (s <= 0.0001)
            continue;
        if (acc + s >= d) {
            const double t = (d - acc) / s;
            const V2D dir = b - a;
            V2D side = left ? V2D(-dir.y, dir.x) : V2D(dir.y, -dir.x);
            side = side / side.length();
            const P2D moved(a.x + dir.x * t + side.x * 10.0, a.y + dir.y * t + side.y * 10.0);
            P2D geo;
            CoordManager::instance()->mapToGeo(moved, geo);
            if (geo.x == 0.0 || geo.y == 0.0)
                return false;
            x = geo.x;
            y = geo.y;
            return true;
        }
        acc += s;
    }
    return false;
}

} // namespace

void StreetSearchResult::build(std::int32_t n, const SearchArea* area)
{
    const SearchAreaFilter filter(area);
    for (auto& row : streets) {
        if (filter.drops(row->x, row->y))
            continue;
        std::int32_t low = 0;
        std::int32_t high = 0;
        bool left = true;
        if (n >= 0) {
            std::int32_t start;
            std::int32_t end;
            const bool even = n % 2 == 0;
            if (even ? (row->leftStart != 0 && row->leftStart % 2 == 0) : (row->leftStart % 2 != 0)) {
                start = row->leftStart;
                end = row->leftEnd;
            } else if (even ? (row->rightStart != 0 && row->rightStart % 2 == 0) : (row->rightStart % 2 != 0)) {
                start = row->rightStart;
                end = row->rightEnd;
                left = false;
            } else {
                continue;
            }
            low = std::min(start, end);
            high = std::max(start, end);
            if (n < low || n > high)
                continue;
        }
        auto e = std::make_unique<StreetSearchEntry>();
        e->id = row->id;
        e->houseNumber = n;
        e->x = row->x;
        e->y = row->y;
        bool interpolated = false;
        if (n >= 0 && row->shape && row->shape->getPointCount() >= 1 && row->shape->length() > 1) {
            interpolated = interpolate(*row->shape, n, low, high, left, e->x, e->y);
            if (interpolated)
                formatSearchText(e->houseNumberText, sizeof e->houseNumberText, "%i", n);
        }
        if (!interpolated) {
            if (row->leftStart > 0 && row->leftEnd > 0)
                formatSearchText(e->houseNumberText, sizeof e->houseNumberText, "%i-%i", row->leftStart, row->leftEnd);
            if (row->rightStart > 0 && row->rightEnd > 0) {
                const std::string left = e->houseNumberText;
                if (left.empty())
                    formatSearchText(
                        e->houseNumberText, sizeof e->houseNumberText, "%i-%i", row->rightStart, row->rightEnd);
                else
                    formatSearchText(e->houseNumberText, sizeof e->houseNumberText, "%s/%i-%i", left.c_str(),
                        row->rightStart, row->rightEnd);
            }
        }
        for (const auto& name : names) {
            if (name->id == row->nameId) {
                copySearchText(e->name, name->name);
                break;
            }
        }
        for (const auto& a : areas) {
            if (a->areaId == row->leftArea) {
                copySearchText(e->areaName, a->name);
                break;
            }
        }
        if (row->leftPostalCode == row->rightPostalCode)
            formatSearchText(e->postalCodeText, sizeof e->postalCodeText, "%i", row->leftPostalCode);
        else
            formatSearchText(
                e->postalCodeText, sizeof e->postalCodeText, "%i/%i", row->leftPostalCode, row->rightPostalCode);
        if (row->shape) {
            e->shape = StreetShape(*row->shape);
            e->shape.length();
        }
        entries.push_back(std::move(e));
    }
    streets.clear();
    names.clear();
    areas.clear();
}
