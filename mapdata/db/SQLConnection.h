#pragma once

#include <string>
#include <vector>

class SQLDataSet;
class SQLPreparedCommand;

// A connection to one database: the only way the program talks to its databases. Failures are
// answered by false or null results; the implementation keeps the database's last result code and
// error text. Nothing is shown, logged or thrown. The caller deletes the data sets and commands it
// gets, before it closes and deletes the connection.
class SQLConnection {
public:
    virtual ~SQLConnection() = default;

    // Whether a database handle is held.
    virtual bool isOpen() = 0;
    // Opens the database; true when it is open (at once when it was open already).
    virtual bool open() = 0;
    virtual void close() = 0;
    // 2 for SQLite: callers send SQLite-only statements only then.
    virtual int getDatabaseType() = 0;
    // The SQL type name of a type code (SQLDataType), or null.
    virtual const char* typeName(int type) = 0;
    // Runs statements that return no rows; true on success.
    virtual bool execute(const char* sql) = 0;
    // A new data set on the first row of the query (at its end when there is none), or null.
    virtual SQLDataSet* query(const char* sql) = 0;
    // A new command for a statement with "?" parameters, or null when it does not compile.
    virtual SQLPreparedCommand* prepare(const char* sql) = 0;
    // The names of the tables, sorted; empty when they cannot be read.
    virtual std::vector<std::string> getTableNames() = 0;
    // Whether the open database refuses writes (opened for reading, or a file that cannot be
    // written); false while closed.
    virtual bool isReadOnly() { return false; }
};
