#pragma once

#include <cstdint>

class SQLConnection;
class SQLDataSet;

// One compiled statement with "?" parameters (numbered from 0), prepared once and reused: reset, bind,
// then execute (and getLastInsertId after an insert) or query, whose data set is read and deleted
// before the next reset. Bindings stay in force across resets. Binders copy texts and blobs, so the
// caller's buffer may change right after the call.
class SQLPreparedCommand {
public:
    explicit SQLPreparedCommand(SQLConnection* owner)
        : connection(owner)
    {
    }
    virtual ~SQLPreparedCommand() = default;
    SQLPreparedCommand(const SQLPreparedCommand&) = delete;
    SQLPreparedCommand& operator=(const SQLPreparedCommand&) = delete;

    virtual bool bindInt(int parameter, int32_t value) = 0;
    virtual bool bindInt64(int parameter, int64_t value) = 0;
    // Bound as a double.
    virtual bool bindFloat(int parameter, float value) = 0;
    virtual bool bindDouble(int parameter, double value) = 0;
    virtual bool bindText(int parameter, const char* text) = 0;
    virtual bool bindBlob(int parameter, const void* data, int length) = 0;
    virtual int getParameterCount() = 0;
    // Runs the statement once; true when it completes, false on an error or when it yields a row.
    virtual bool execute() = 0;
    virtual int64_t getLastInsertId() = 0;
    // A new data set over this command's statement (the command keeps the statement).
    virtual SQLDataSet* query() = 0;
    virtual bool reset() = 0;
    virtual SQLConnection* getConnection() { return connection; }

protected:
    SQLConnection* connection; // not owned
};
