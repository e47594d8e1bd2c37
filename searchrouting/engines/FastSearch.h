#pragma once

#include "searchrouting/engines/CitySearch.h"
#include "searchrouting/engines/SearchResults.h"

#include <functional>
#include <memory>

class SQLConnection;

// The type-ahead searches: places for a typed place text (kind 7), street names for a typed street,
// within one area when one is given (kind 8), and places or streets with their postal codes for a
// typed address "place, street" (kind 9). Each reads at most 51 rows of its main statement; typed
// names are bound as parameters. Null when there is no connection, when the main statement does not
// prepare, or (kinds 7 and 8) when cancelled() answered true: the request then has no result.
std::unique_ptr<FastCityResult> doFastSearchCity(SQLConnection* connection, const SearchQuery& query,
    const CitySearchContext& context, const std::function<bool()>& cancelled);
std::unique_ptr<FastStreetResult> doFastSearchStreet(
    SQLConnection* connection, const SearchQuery& query, const std::function<bool()>& cancelled);
std::unique_ptr<FastCityAndStreetResult> doFastSearchCityAndStreet(
    SQLConnection* connection, const SearchQuery& query, const CitySearchContext& context);
