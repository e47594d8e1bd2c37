#include "mapdata/search/POICategoryTree.h"

#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLDataSet.h"

#include <memory>

namespace {

std::vector<POICategory> readRows(SQLConnection* connection, const std::string& sql, bool withNames)
{
    std::vector<POICategory> rows;
    std::unique_ptr<SQLDataSet> data(connection->query(sql.c_str()));
    if (!data)
        return rows;
    while (!data->isEof()) {
        POICategory row;
        row.id = data->getInt(0);
        row.type = data->getInt(1);
        row.subType = data->getInt(2);
        if (withNames) {
            const char* name = data->getText(3);
            row.name = name ? name : "";
        }
        const char* image = data->getText(4);
        row.image = image ? image : "";
        rows.push_back(std::move(row));
        data->next(0);
    }
    return rows;
}

} // namespace

void POICategoryTree::build(SQLConnection* connection, std::int32_t languageId, bool withNames)
{
    groupList.clear();
    if (!connection)
        return;
    // Only numbers go into the statements.
    const bool byLanguage = languageId > 0 && withNames;
    const std::string select = "SELECT ID, Type, SubType, Name, Image FROM POICategory WHERE ";
    std::string sql = select + "SubType = 0";
    if (byLanguage)
        sql += " AND LangID = " + std::to_string(languageId);
    for (POICategory& group : readRows(connection, sql, withNames)) {
        POICategoryGroup entry;
        std::string categories = select + "Type = " + std::to_string(group.type) + " AND SubType > 0";
        if (byLanguage)
            categories += " AND LangID = " + std::to_string(languageId);
        entry.categories = readRows(connection, categories, withNames);
        entry.group = std::move(group);
        groupList.push_back(std::move(entry));
    }
}

const POICategory* POICategoryTree::findSubType(std::int32_t subType) const
{
    for (const POICategoryGroup& g : groupList)
        for (const POICategory& c : g.categories)
            if (c.subType == subType)
                return &c;
    return nullptr;
}
