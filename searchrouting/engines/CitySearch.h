#pragma once

#include "geometry/base/BBox2D.h"
#include "searchrouting/engines/SearchResults.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>

class SQLConnection;

// What a place search needs of the open map data: its data box and tile level (for the visible
// area's tiles) and its postal code length.
struct CitySearchContext {
    BBox2D dataBox;
    int tileLevel = 12;
    int postalCodeLength = 5;
};

// The place search (kind 3): places by postal code and/or name, or all postal codes of a place
// chosen before (query.placeAreaId >= 0), each postal code of a place its own entry. Typed names are
// bound as parameters, never written into the statement. Reads no further once cancelled() answers
// true and marks the result aborted. Null when there is no connection or a statement does not
// prepare: the request then has no result.
std::unique_ptr<CitySearchResult> doSearchCity(SQLConnection* connection, const SearchQuery& query,
    const CitySearchContext& context, const std::function<bool()>& cancelled);

// The first entry of the area takes the postal code while it has none; otherwise a copy of it with
// the postal code is appended.
void addPostalCode(CitySearchResult& result, std::int32_t areaId, std::int32_t postalCode);

// A typed name as the name index tables hold it: lower case, in the database's 8-bit code page.
QByteArray nameIndexKey(const QString& typed);
