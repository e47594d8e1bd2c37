#pragma once

#include <cstdint>
#include <string>

class SQLConnection;

// A forward-only cursor over the rows of one statement, on its first row (or at its end) from the
// start. Read it in one loop: while isEof is false, read the row with the getters (columns from 0)
// and call next with 0; then delete it. Text and blob pointers stay valid until the next call of next
// or the deletion of the data set.
class SQLDataSet {
public:
    explicit SQLDataSet(SQLConnection* owner)
        : connection(owner)
    {
    }
    virtual ~SQLDataSet() = default;
    SQLDataSet(const SQLDataSet&) = delete;
    SQLDataSet& operator=(const SQLDataSet&) = delete;

    // Moves to the next row; false, and at the end for good, when there is none, on an error, or
    // when row (1 or more) is below the number of rows already fetched: a loop that passes a limit n
    // reads at most n + 1 rows.
    virtual bool next(int row) = 0;
    virtual int getColumnCount() = 0;
    virtual std::string getColumnName(int column) = 0;
    // The value's type code (SQLDataType 0-4).
    virtual int getColumnType(int column) = 0;
    virtual int32_t getInt(int column) = 0;
    virtual int64_t getInt64(int column) = 0;
    virtual double getDouble(int column) = 0;
    virtual float getFloat(int column) = 0;
    virtual const char* getText(int column) = 0;
    virtual const void* getBlob(int column) = 0;
    // The byte length of the value.
    virtual int getBytes(int column) = 0;
    virtual bool isEof() = 0;
    virtual SQLConnection* getConnection() { return connection; }

protected:
    SQLConnection* connection; // not owned
};
