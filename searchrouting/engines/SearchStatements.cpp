/*
 * Writes id lists for SQL texts and runs prepared statements for the searches of the search
 * tables. readRows() opens its statement through openRows() and asks the cancel function before it
 * hands on each row, so a long result can be left midway. It answers true then too, so a caller
 * that needs all rows must ask again whether it was cancelled.
 */
#include "searchrouting/engines/SearchStatements.h"

#include "geoobjects/coords/CoordManager.h"
#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/tiles/TreeId.h"

#include <memory>

std::string idList(const std::vector<std::int32_t>& ids)
{
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i)
        text += (i ? "," : "") + std::to_string(ids[i]);
    return text;
}

std::string tileIdList(const BBox2D& box, const CitySearchContext& context)
{
    std::vector<std::int32_t> ids;
    for (const TreeId& tile : TreeId::tilesCovering(context.dataBox, box, context.tileLevel))
        ids.push_back(static_cast<std::int32_t>(tile.getValue()));
    return idList(ids);
}

BBox2D geographicBox(const BBox2D& mapBox)
{
    CoordManager* coords = CoordManager::instance();
    return BBox2D(coords->mapToGeo(mapBox.max), coords->mapToGeo(mapBox.min));
}

std::unique_ptr<SQLDataSet> openRows(SQLConnection* connection, std::unique_ptr<SQLPreparedCommand>& command,
    const std::string& sql, const QByteArray* name)
{
    command.reset(connection->prepare(sql.c_str()));
    if (!command)
        return nullptr;
    if (name)
        command->bindText(0, name->constData());
    return std::unique_ptr<SQLDataSet>(command->query());
}

bool readRows(SQLConnection* connection, const std::string& sql, const QByteArray* name,
    const std::function<bool()>& cancelled, const std::function<void(SQLDataSet&)>& row, int rowLimit)
{
    // Declared before the rows so that it is destroyed after them: the rows are read from this
    // statement.
    std::unique_ptr<SQLPreparedCommand> command;
    std::unique_ptr<SQLDataSet> rows = openRows(connection, command, sql, name);
    if (!command)
        return false;
    while (rows && !rows->isEof() && !cancelled()) {
        row(*rows);
        rows->next(rowLimit);
    }
    return true;
}

QByteArray textField(SQLDataSet& row, int column, int field)
{
    // A NULL column becomes an empty text; a field of 80 keeps at most 79 bytes.
    const char* text = row.getText(column);
    return QByteArray(text ? text : "").left(field - 1);
}
