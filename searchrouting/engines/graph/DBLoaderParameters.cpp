// The routing parameter table of DBLoader: reading "TrackObjectParameter" and its accessors.
#include "searchrouting/engines/graph/DBLoader.h"

#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLDataSet.h"

namespace {

std::string text(SQLDataSet& row, int column)
{
    const char* value = row.getText(column);
    return value ? std::string(value) : std::string();
}

} // namespace

// Fills the list that the accessors below index, so i is a row's position among the kept rows, not
// its ID. Table names that no TableConfig row mentions keep the value they had on entry.
void DBLoader::readParameters(int language)
{
    // Cleared ahead of the early returns, so a null connection or a failed query leaves an empty
    // list and the accessors give their neutral results.
    parameters.clear();
    if (!connection)
        return;
    std::string sql = "SELECT ID,ColumnName,DataType,DisplayName,Description,EnumValues,DynamicLoad,Config FROM "
                      "TrackObjectParameter WHERE UseParameter = 1";
    // At 0 or below the rows of all languages are read, so a column can occur more than once;
    // findParameter then answers the first.
    if (language > 0)
        sql += " AND LangID = " + std::to_string(language);
    std::unique_ptr<SQLDataSet> rows(connection->query(sql.c_str()));
    if (!rows)
        return;
    while (!rows->isEof()) {
        RoutingParameter parameter;
        parameter.id = rows->getInt(0);
        splitString('|', text(*rows, 1), parameter.columns, false);
        parameter.dataType = text(*rows, 2);
        parameter.displayName = text(*rows, 3);
        parameter.description = text(*rows, 4);
        const std::string enumValues = text(*rows, 5);
        parameter.dynamicLoad = rows->getInt(6) == 1;
        const std::string config = text(*rows, 7);
        // Refers into parameter, so it must not be read after the moves below.
        const std::string& type = parameter.dataType;
        if (type == "enum" || type == "slider" || type == "enum2") {
            parameter.values = parseParameterValues(enumValues, config);
            parameters.push_back(std::move(parameter));
        } else if (type == "bit") {
            // A bit parameter is kept without parsed values, so getValueCount gives 0 for it.
            parameters.push_back(std::move(parameter));
        } else if (type == "TableConfig" && !parameter.columns.empty() && parameter.columns[0] == "TableConfig") {
            std::vector<std::string> keys;
            std::vector<std::string> names;
            splitString('|', enumValues, keys, false);
            splitString('|', config, names, false);
            // Keys and names pair up by position: keys "tableTrackObjects|tableTrackpoint_Special"
            // with config "A|B" set tableEdges to "A" and tableNodes to "B". Unequal counts skip
            // the whole row, which keeps names[k] in range.
            if (!keys.empty() && keys.size() == names.size()) {
                for (std::size_t k = 0; k < keys.size(); ++k) {
                    if (keys[k] == "tableTrackObjects")
                        tableEdges = names[k];
                    else if (keys[k] == "tableTrackObjects_TreeID")
                        tableEdgeTiles = names[k];
                    else if (keys[k] == "tableTrackpoint_Special")
                        tableNodes = names[k];
                    else if (keys[k] == "tableTrackObjects_LowTreeID")
                        tableCoarseTiles = names[k];
                }
            }
        }
        // Rows of other types also have to reach this line; a continue above it would read the
        // same row forever.
        rows->next(0);
    }
}

std::vector<std::string> DBLoader::getParameterColumns(int i) const
{
    return i >= 0 && i < parameterCount() ? parameters[i].columns : std::vector<std::string>();
}

std::string DBLoader::getParameterType(int i) const
{
    return i >= 0 && i < parameterCount() ? parameters[i].dataType : std::string();
}

std::string DBLoader::getParameterDisplayName(int i) const
{
    return i >= 0 && i < parameterCount() ? parameters[i].displayName : std::string();
}

std::string DBLoader::getParameterDescription(int i) const
{
    return i >= 0 && i < parameterCount() ? parameters[i].description : std::string();
}

int DBLoader::getValueCount(int i) const
{
    return i >= 0 && i < parameterCount() ? static_cast<int>(parameters[i].values.size()) : 0;
}

std::int32_t DBLoader::getValue(int i, int j) const
{
    // getValueCount is 0 for an i out of range, so the test on j guards both indexes. A stored 0
    // looks the same as the neutral result.
    return j >= 0 && j < getValueCount(i) ? parameters[i].values[j].value : 0;
}

std::string DBLoader::getValueName(int i, int j) const
{
    return j >= 0 && j < getValueCount(i) ? parameters[i].values[j].name : std::string();
}

std::string DBLoader::getValueDescription(int i, int j) const
{
    return j >= 0 && j < getValueCount(i) ? parameters[i].values[j].description : std::string();
}

int DBLoader::findParameter(const std::string& name) const
{
    // A parameter with columns "A|B" is found by "A" but not by "B".
    for (int i = 0; i < parameterCount(); ++i)
        if (!parameters[i].columns.empty() && parameters[i].columns[0] == name)
            return i;
    return -1;
}

// The pointer goes into the parameter list and dangles once readParameters runs again.
const ParameterValue* DBLoader::findValue(int i, std::int32_t number) const
{
    for (int j = 0; j < getValueCount(i); ++j)
        if (parameters[i].values[j].value == number)
            return &parameters[i].values[j];
    return nullptr;
}
