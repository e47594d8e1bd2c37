#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLParameters.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>

class MySQLDatabase;

// The common part of the store's table objects: the database they talk through, and the parsing
// of row columns with the store's error messages.
class MySQLTable {
public:
    explicit MySQLTable(MySQLDatabase* database)
        : m_database(database)
    {
    }
    virtual ~MySQLTable() { }
    MySQLTable(const MySQLTable&) = delete;
    MySQLTable& operator=(const MySQLTable&) = delete;

    MySQLDatabase* GetDatabase() const { return m_database; }

    // Columns parsed as numbers; a column that does not parse throws DatabaseInconsistence
    // "Error in Table <table>: <label> <text>is not an <type>".
    static uint32_t ParseUInt32(const ZtString& text, const char* table, const char* label);
    static uint8_t ParseUInt8(const ZtString& text, const char* table, const char* label);
    static int32_t ParseInt32(const ZtString& text, const char* table, const char* label);
    static int8_t ParseInt8(const ZtString& text, const char* table, const char* label);

protected:
    // A statement without rows.
    void Execute(const char* text, const MySQLParameters& parameters = MySQLParameters());
    // A statement with rows; returns the number of columns.
    uint32_t Select(const char* text, const MySQLParameters& parameters = MySQLParameters());
    bool FetchRow(ZtStringArray& row, uint32_t fields);
    // The database, reported and ConnectionError when there is none.
    MySQLDatabase& Database() const;
    // The single value of a "SELECT COUNT(*)" (one column and one row are asserted).
    uint32_t SelectCount(const char* text, const MySQLParameters& parameters = MySQLParameters());

private:
    MySQLDatabase* m_database;
};
