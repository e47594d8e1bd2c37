#include "searchrouting/engines/SearchStatements.h"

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

bool readRows(SQLConnection* connection, const std::string& sql, const QByteArray* name,
    const std::function<bool()>& cancelled, const std::function<void(SQLDataSet&)>& row)
{
    std::unique_ptr<SQLPreparedCommand> command(connection->prepare(sql.c_str()));
    if (!command)
        return false;
    if (name)
        command->bindText(0, name->constData());
    std::unique_ptr<SQLDataSet> rows(command->query());
    while (rows && !rows->isEof() && !cancelled()) {
        row(*rows);
        rows->next(0);
    }
    return true;
}

QByteArray textField(SQLDataSet& row, int column, int field)
{
    const char* text = row.getText(column);
    return QByteArray(text ? text : "").left(field - 1);
}
