#pragma once

#include "searchrouting/engines/CitySearch.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SQLConnection;
class SQLDataSet;
class SQLPreparedCommand;

// What the searches of the search tables share: id lists written from integers only, typed names
// bound to the statement's one parameter, rows read until the search is cancelled.

// The ids joined by "," (an empty list gives an empty text, so IN () matches nothing).
std::string idList(const std::vector<std::int32_t>& ids);
// The ids of the tiles of the context's level that cover the box.
std::string tileIdList(const BBox2D& box, const CitySearchContext& context);
// The box spanned by the geographic positions of the map box's corners.
BBox2D geographicBox(const BBox2D& mapBox);
// The rows of the statement (kept in command), name bound to its one parameter when given; null
// when the statement does not prepare.
std::unique_ptr<SQLDataSet> openRows(SQLConnection* connection, std::unique_ptr<SQLPreparedCommand>& command,
    const std::string& sql, const QByteArray* name);
// Runs the statement, name bound to its one parameter when given, and hands on each row until
// cancelled() answers true (and, with a row limit above 0, for at most that many rows and one);
// false when the statement does not prepare.
bool readRows(SQLConnection* connection, const std::string& sql, const QByteArray* name,
    const std::function<bool()>& cancelled, const std::function<void(SQLDataSet&)>& row, int rowLimit = 0);
// A text column cut to a field of that many bytes (one kept for the end mark).
QByteArray textField(SQLDataSet& row, int column, int field);
