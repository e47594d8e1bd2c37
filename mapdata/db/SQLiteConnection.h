#pragma once

#include "mapdata/db/SQLConnection.h"

#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite connection. Configured with the setters, opened once, used, closed and deleted. An
// existing file opens through the single-file layer (read-only when asked), or the split-file layer
// when it is a split database; a missing file is created (never when read-only asked) through the
// split-file layer, the single-file layer when useCustomVfs is set, else SQLite's default layer.
// Both text collations are registered on every database opened.
//
// Failures answer false or null and keep SQLite's result code (getLastResult) and, for failures other
// than "row" and "done", its error text (getLastError). A call whose mutex cannot be taken fails
// without touching SQLite.
//
// Guards every SQLite call on this connection, its data sets and its commands with one recursive
// mutex, held for the duration of each call only: single calls are atomic, sequences (reset, bind,
// execute; stepping a data set) are not, so a command or data set is used by one thread at a time.
class SQLiteConnection : public SQLConnection {
public:
    SQLiteConnection();
    // Closes the database when the caller did not.
    ~SQLiteConnection() override;

    bool isOpen() override;
    bool open() override;
    void close() override;
    int getDatabaseType() override { return 2; }
    const char* typeName(int type) override;
    bool execute(const char* sql) override;
    SQLDataSet* query(const char* sql) override;
    SQLPreparedCommand* prepare(const char* sql) override;
    std::vector<std::string> getTableNames() override;
    bool isReadOnly() override;

    // Setters used before open. A null path leaves the path unchanged.
    void setPath(const char* path);
    void setUseCustomVfs(bool on) { useCustomVfs = on; }
    void setReadOnly(bool on) { readOnly = on; }
    void setMultiPart(bool on) { multiPart = on; }

    // SQLite's result code of the last call (0 after construction).
    int getLastResult() const { return lastResult; }
    // SQLite's error text of the last failed call, or null when there was none.
    const char* getLastError() const { return hasError ? lastError.c_str() : nullptr; }
    // The name of the connection's own file layer: the single-file layer.
    const char* getVfsName() const { return vfsName.c_str(); }

private:
    friend class SQLiteDataSet;
    friend class SQLitePreparedCommand;

    // Stores the code, and the handle's error text unless the code is 0, 100 (row) or 101 (done).
    void recordResult(int code);
    void recordError(const char* text);
    // Compiles the statement under the mutex and records the result; null when the mutex is not
    // taken, no database is open or the statement does not compile.
    sqlite3_stmt* compile(const char* sql);

    std::string path;
    bool hasPath = false;
    sqlite3* database = nullptr;
    bool useCustomVfs = false;
    bool readOnly = false;
    bool multiPart = false;
    std::string vfsName;
    std::string lastError;
    bool hasError = false;
    int lastResult = 0;
    std::recursive_mutex mutex;
};
