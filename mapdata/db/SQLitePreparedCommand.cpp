/*
 * Binds values to one compiled statement and runs it, either with execute or through a data set
 * that steps the same statement. As that statement is shared, a run has to be finished and reset
 * before values are bound for the next.
 */
#include "mapdata/db/SQLitePreparedCommand.h"

#include "mapdata/db/ConnectionLock.h"
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/db/SQLiteDataSet.h"

#include <sqlite3.h>

SQLitePreparedCommand::SQLitePreparedCommand(SQLiteConnection* sqlite, sqlite3_stmt* stmt)
    : SQLPreparedCommand(sqlite)
    , owner(sqlite)
    , statement(stmt)
{
}

SQLitePreparedCommand::~SQLitePreparedCommand()
{
    // Finalised even when the mutex cannot be had: the statement must not outlive its owner.
    ConnectionLock lock(owner->mutex);
    sqlite3_finalize(statement);
}

// Makes one bind call and records its code under the same lock, so the error text taken from the
// handle belongs to this call.
template<class Bind> bool SQLitePreparedCommand::bind(Bind&& call)
{
    ConnectionLock lock(owner->mutex);
    if (!lock.held())
        return false;
    const int rc = call();
    owner->recordResult(rc);
    return rc == SQLITE_OK;
}

bool SQLitePreparedCommand::bindInt(int parameter, int32_t value)
{
    // SQLite counts parameters from 1, so 0 becomes 1; an index out of range gives false.
    return bind([&] { return sqlite3_bind_int64(statement, parameter + 1, sqlite3_int64(value)); });
}

bool SQLitePreparedCommand::bindInt64(int parameter, int64_t value)
{
    return bind([&] { return sqlite3_bind_int64(statement, parameter + 1, sqlite3_int64(value)); });
}

bool SQLitePreparedCommand::bindFloat(int parameter, float value)
{
    // Widening keeps the float's exact value: 0.1f does not equal a 0.1 bound with bindDouble.
    return bind([&] { return sqlite3_bind_double(statement, parameter + 1, double(value)); });
}

bool SQLitePreparedCommand::bindDouble(int parameter, double value)
{
    return bind([&] { return sqlite3_bind_double(statement, parameter + 1, value); });
}

bool SQLitePreparedCommand::bindText(int parameter, const char* text)
{
    // SQLite keeps its own copy: the caller's buffer may change right after the call.
    return bind([&] { return sqlite3_bind_text(statement, parameter + 1, text, -1, SQLITE_TRANSIENT); });
}

bool SQLitePreparedCommand::bindBlob(int parameter, const void* data, int length)
{
    // Refused before SQLite is called, so the last result stays as it was. Null with length 0
    // passes and binds SQL NULL; a non-null pointer with length 0 binds an empty blob.
    if (length < 0 || (!data && length > 0))
        return false;
    return bind([&] { return sqlite3_bind_blob(statement, parameter + 1, data, length, SQLITE_TRANSIENT); });
}

int SQLitePreparedCommand::getParameterCount()
{
    ConnectionLock lock(owner->mutex);
    return lock.held() ? sqlite3_bind_parameter_count(statement) : 0;
}

bool SQLitePreparedCommand::execute()
{
    ConnectionLock lock(owner->mutex);
    if (!lock.held())
        return false;
    const int rc = sqlite3_step(statement);
    owner->recordResult(rc);
    // A row gives false without an error text, and the statement stays on that row until reset.
    return rc == SQLITE_OK || rc == SQLITE_DONE;
}

int64_t SQLitePreparedCommand::getLastInsertId()
{
    ConnectionLock lock(owner->mutex);
    // The id belongs to the connection: an insert by another command in between replaces it.
    return lock.held() && owner->database ? sqlite3_last_insert_rowid(owner->database) : 0;
}

SQLDataSet* SQLitePreparedCommand::query()
{
    return new SQLiteDataSet(owner, statement, false);
}

bool SQLitePreparedCommand::reset()
{
    ConnectionLock lock(owner->mutex);
    if (!lock.held())
        return false;
    // SQLite repeats the error of a failed last step here, so false can report the earlier run
    // although the statement has been reset.
    const int rc = sqlite3_reset(statement);
    owner->lastResult = rc;
    if (rc != SQLITE_OK)
        owner->recordResult(rc);
    return rc == SQLITE_OK;
}
