/*
 * Holds one SQLite handle and turns SQL text into results, data sets and commands. query and
 * prepare both go through compile and hand the bare statement to a new object. Those objects step
 * under this connection's mutex and write their codes back into it, so the last result and error
 * text are shared by all of them.
 */
#include "mapdata/db/SQLiteConnection.h"

#include "mapdata/db/ConnectionLock.h"
#include "mapdata/db/MultiPartLayer.h"
#include "mapdata/db/SQLDataType.h"
#include "mapdata/db/SQLiteDataSet.h"
#include "mapdata/db/SQLitePreparedCommand.h"
#include "mapdata/db/SingleFileLayer.h"
#include "mapdata/db/TextCollations.h"

#include <sqlite3.h>

#include <cstdio>

SQLiteConnection::SQLiteConnection()
    : vfsName(kSingleFileLayerName)
{
}

SQLiteConnection::~SQLiteConnection()
{
    // No mutex is taken, so no other thread may still use the connection. SQLite keeps the handle
    // alive for unfinalised statements, but data sets and commands also lock the mutex in this
    // object and have to be deleted first.
    if (database)
        sqlite3_close_v2(database);
}

void SQLiteConnection::setPath(const char* newPath)
{
    if (!newPath)
        return;
    path = newPath;
    hasPath = true;
}

void SQLiteConnection::recordError(const char* text)
{
    lastError = text ? text : "";
    hasError = true;
}

void SQLiteConnection::recordResult(int code)
{
    lastResult = code;
    // Row and done leave the error text alone. A success does not clear it either, so getLastError
    // can still give an earlier failure while getLastResult is 0.
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
        recordError(database ? sqlite3_errmsg(database) : sqlite3_errstr(code));
}

bool SQLiteConnection::isOpen()
{
    ConnectionLock lock(mutex);
    return lock.held() && database != nullptr;
}

bool SQLiteConnection::open()
{
    if (isOpen())
        return true;
    ConnectionLock lock(mutex);
    if (!lock.held() || !hasPath)
        return false;

    bool exists = false;
    // Existence decides flags and layer below; a file that cannot be opened for reading counts as
    // missing.
    if (FILE* probe = std::fopen(path.c_str(), "rb")) {
        exists = true;
        std::fclose(probe);
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const char* layer = nullptr; // SQLite's default layer
    if (exists) {
        if (readOnly)
            flags = SQLITE_OPEN_READONLY;
        layer = multiPart ? kMultiPartLayerName : vfsName.c_str();
    } else {
        // Reading a database that is not there creates nothing and changes no result.
        if (readOnly)
            return false;
        if (multiPart)
            layer = kMultiPartLayerName;
        else if (useCustomVfs)
            layer = vfsName.c_str();
    }

    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &handle, flags, layer);
    lastResult = rc;
    if (rc != SQLITE_OK) {
        // A handle that failed to open is released: the connection is not open.
        recordError(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        // SQLite usually hands back a handle even on failure, and its message lives there, so the
        // text is copied before this close.
        sqlite3_close_v2(handle);
        return false;
    }
    database = handle;
    const int collations = registerTextCollations(database, exists ? this : nullptr);
    if (collations != SQLITE_OK) {
        // Recorded while database is still set, since the error text is read from that handle.
        recordResult(collations);
        sqlite3_close_v2(database);
        database = nullptr;
        return false;
    }
    return true;
}

bool SQLiteConnection::isReadOnly()
{
    ConnectionLock lock(mutex);
    return lock.held() && database && sqlite3_db_readonly(database, "main") == 1;
}

void SQLiteConnection::close()
{
    ConnectionLock lock(mutex);
    if (!lock.held() || !database)
        return;
    sqlite3_close_v2(database);
    database = nullptr;
}

const char* SQLiteConnection::typeName(int type)
{
    switch (type) {
    case SQLTypeInteger:
    case SQLTypeInteger2:
        return "INTEGER";
    case SQLTypeReal:
    case SQLTypeReal2:
        return "REAL";
    case SQLTypeText:
        return "TEXT";
    case SQLTypeBlob:
        return "BLOB";
    default:
        return nullptr;
    }
}

bool SQLiteConnection::execute(const char* sql)
{
    ConnectionLock lock(mutex);
    if (!lock.held())
        return false;
    if (!database) {
        recordResult(SQLITE_MISUSE);
        return false;
    }
    char* message = nullptr;
    // Runs the statements in order and stops at the first failure; outside a transaction, those
    // before it keep their effect.
    const int rc = sqlite3_exec(database, sql, nullptr, nullptr, &message);
    lastResult = rc;
    if (message) {
        recordError(message);
        sqlite3_free(message);
    } else if (rc != SQLITE_OK) {
        recordResult(rc);
    }
    return rc == SQLITE_OK;
}

sqlite3_stmt* SQLiteConnection::compile(const char* sql)
{
    ConnectionLock lock(mutex);
    if (!lock.held() || !database)
        return nullptr;
    sqlite3_stmt* statement = nullptr;
    // Compiles only the first statement in the text. Empty text or a lone comment gives code 0 and
    // no statement, so null can come back without an error.
    const int rc = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    recordResult(rc);
    if (rc != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

// Null means that compile gave no statement. When the first step fails, the caller still gets a
// data set, already at its end; getLastResult tells that error from an empty result (101).
SQLDataSet* SQLiteConnection::query(const char* sql)
{
    sqlite3_stmt* statement = compile(sql);
    // The data set's first step takes the mutex again.
    return statement ? new SQLiteDataSet(this, statement, true) : nullptr;
}

SQLPreparedCommand* SQLiteConnection::prepare(const char* sql)
{
    sqlite3_stmt* statement = compile(sql);
    return statement ? new SQLitePreparedCommand(this, statement) : nullptr;
}

std::vector<std::string> SQLiteConnection::getTableNames()
{
    std::vector<std::string> names;
    SQLDataSet* rows = query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    if (!rows)
        return names;
    while (!rows->isEof()) {
        const char* name = rows->getText(0);
        // Copied before next, which invalidates the pointer.
        names.push_back(name ? name : "");
        rows->next(0);
    }
    delete rows;
    return names;
}
