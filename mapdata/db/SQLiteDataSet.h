#pragma once

#include "mapdata/db/SQLDataSet.h"

struct sqlite3_stmt;
class SQLiteConnection;

// The SQLite data set. Made by SQLiteConnection::query (it finalises its statement) or by
// SQLitePreparedCommand::query (the command keeps the statement). Every call takes the connection's
// mutex around its SQLite call; the connection must outlive the data set.
class SQLiteDataSet : public SQLDataSet {
public:
    // Fetches the first row at once.
    SQLiteDataSet(SQLiteConnection* connection, sqlite3_stmt* statement, bool ownsStatement);
    ~SQLiteDataSet() override;

    // A damaged database image (SQLite result 11) or any other error ends the data set with false.
    bool next(int row) override;
    int getColumnCount() override;
    std::string getColumnName(int column) override;
    int getColumnType(int column) override;
    int32_t getInt(int column) override;
    int64_t getInt64(int column) override;
    double getDouble(int column) override;
    float getFloat(int column) override;
    const char* getText(int column) override;
    const void* getBlob(int column) override;
    int getBytes(int column) override;
    bool isEof() override { return eof; }

private:
    SQLiteConnection* owner;
    int rowsFetched = 0;
    sqlite3_stmt* statement;
    bool ownsStatement;
    bool eof = false;
};
