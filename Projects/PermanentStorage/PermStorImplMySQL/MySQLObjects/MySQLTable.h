#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLParameters.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
    // The rows of a select whose last condition is "<column> IN (" one of the texts: head is the
    // statement up to that "IN (", leading its parameters before the texts. The texts are asked
    // batch a statement, with one statement text for every batch (a short batch repeats its first
    // text); each row is handed to take.
    void SelectWithTexts(const std::string& head, const MySQLParameters& leading,
        const std::vector<const ZtString*>& texts, size_t batch, const std::function<void(const ZtStringArray&)>& take);
    // Inserts count rows: head is the statement up to "VALUES", row the markers of one row ("(?, ?)"),
    // add puts the parameters of row i. Up to batch rows a statement, then halves down to one: a few
    // statement texts in all.
    void InsertRows(const std::string& head, const char* row, size_t count, size_t batch,
        const std::function<void(MySQLParameters&, size_t)>& add);

private:
    MySQLDatabase* m_database;
};
