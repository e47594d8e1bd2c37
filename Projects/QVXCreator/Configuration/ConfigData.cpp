/*
 * Sizes a configuration table and hands out its cells by reference. Resize has to run before cells
 * are asked for, as a table starts with no columns.
 */
#include "Projects/QVXCreator/Configuration/ConfigData.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

void ConfigDataTable::Resize(int32_t columns, int32_t rows)
{
    if (columns < 0 || rows < 0) {
        WK_ASSERTION_FAILED();
        return;
    }
    m_columns.resize(static_cast<size_t>(columns));
    for (WkArray<ConfigData>& column : m_columns)
        column.SetSize(rows);
    m_rowNames.SetSize(rows);
    m_columnNames.SetSize(columns);
}

ConfigData& ConfigDataTable::GetCell(int32_t column, int32_t row)
{
    if (column < 0 || column >= GetColumnCount() || row < 0
        || row >= m_columns[static_cast<size_t>(column)].GetSize()) {
        // Clearing the scratch cell drops whatever was written through an earlier out-of-range
        // reference.
        WK_ASSERTION_FAILED();
        m_scratch = ConfigData();
        return m_scratch;
    }
    return m_columns[static_cast<size_t>(column)].ElementAt(row);
}
