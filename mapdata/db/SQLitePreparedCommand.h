#pragma once

#include "mapdata/db/SQLPreparedCommand.h"

struct sqlite3_stmt;
class SQLiteConnection;

// The SQLite prepared command; it owns its statement and finalises it when deleted. Every call takes
// the connection's mutex around its SQLite call; the connection must outlive the command.
class SQLitePreparedCommand : public SQLPreparedCommand {
public:
    SQLitePreparedCommand(SQLiteConnection* connection, sqlite3_stmt* statement);
    ~SQLitePreparedCommand() override;

    bool bindInt(int parameter, int32_t value) override;
    bool bindInt64(int parameter, int64_t value) override;
    bool bindFloat(int parameter, float value) override;
    bool bindDouble(int parameter, double value) override;
    // A null text binds SQL NULL.
    bool bindText(int parameter, const char* text) override;
    // False for a negative length, or a null pointer with a positive length.
    bool bindBlob(int parameter, const void* data, int length) override;
    int getParameterCount() override;
    bool execute() override;
    int64_t getLastInsertId() override;
    SQLDataSet* query() override;
    // False when SQLite reports an error, a damaged database image (result 11) included.
    bool reset() override;

private:
    template<class Bind> bool bind(Bind&& call);

    SQLiteConnection* owner;
    sqlite3_stmt* statement;
};
