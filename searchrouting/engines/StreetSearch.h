#pragma once

#include "searchrouting/engines/CitySearch.h"
#include "searchrouting/engines/SearchResults.h"

#include <functional>
#include <memory>

class SQLConnection;

// The street searches: streets by name (kind 4) and streets in a place (kind 5), one row per street
// segment with its place, postal codes, house number range and polyline; with a house number, the
// segments whose side holds it, placed along the segment. Typed names are bound as parameters. Reads
// no further once cancelled() answers true and marks the result aborted. Null without a connection.
std::unique_ptr<searchv5::StreetSearchResult> doSearchStreet(SQLConnection* connection, const SearchQuery& query,
    const CitySearchContext& context, const std::function<bool()>& cancelled);
std::unique_ptr<searchv5::StreetSearchResult> doSearchStreetInCity(SQLConnection* connection, const SearchQuery& query,
    const CitySearchContext& context, const std::function<bool()>& cancelled);
