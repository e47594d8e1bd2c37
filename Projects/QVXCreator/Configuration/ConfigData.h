#pragma once

#include "Projects/WkCommon/WkContainer/WkArray.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>
#include <vector>

// One cell of a configuration table.
class ConfigData {
public:
    enum Type { Flag = 1, UnsignedNumber = 2 };

    virtual ~ConfigData() { }

    // Flag: "TRUE" or "FALSE"; UnsignedNumber: decimal.
    int32_t m_type = 0;
    ZtString m_value;
    ZtString m_name;
    // Shown but not read back.
    bool m_readOnly = false;
};

// The table that export switch lists are written to and read from: columns of cells, with the names
// of the rows and of the columns.
class ConfigDataTable {
public:
    // columns columns of rows cells each, and as many row and column names.
    void Resize(int32_t columns, int32_t rows);

    int32_t GetColumnCount() const { return static_cast<int32_t>(m_columns.size()); }
    int32_t GetRowCount() const { return m_rowNames.GetSize(); }
    // The cell; one outside the table is reported and a scratch cell is given.
    ConfigData& GetCell(int32_t column, int32_t row);

    std::vector<WkArray<ConfigData>> m_columns;
    ZtStringArray m_rowNames;
    ZtStringArray m_columnNames;

private:
    ConfigData m_scratch;
};
