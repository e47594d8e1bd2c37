#pragma once

#include "searchrouting/engines/CitySearch.h"
#include "searchrouting/engines/SearchResults.h"

#include <functional>
#include <memory>

class SQLConnection;

// The POI search (kind 6): POIs of the listed sub-types, by name, in the places of a postal code
// and/or place name, each with its category name, place and postal code. The sub-type list is read
// as integers and written back as such; typed names are bound as parameters. Reads no further once
// cancelled() answers true and marks the result aborted. Null without a connection.
std::unique_ptr<searchv5::PoiSearchResult> doSearchPOI(SQLConnection* connection, const SearchQuery& query,
    const CitySearchContext& context, const std::function<bool()>& cancelled);

// The integers of a comma-separated list, written back joined by "," (anything else dropped).
std::string integerList(const QByteArray& list);
