/*
 * Steps one SQLite statement and reads the columns of the row it stands on. The constructor takes
 * the first step, so a loop tests isEof, reads, then calls next. Step codes go to the connection,
 * the place to tell an error from a plain end.
 */
#include "mapdata/db/SQLiteDataSet.h"

#include "mapdata/db/ConnectionLock.h"
#include "mapdata/db/SQLDataType.h"
#include "mapdata/db/SQLiteConnection.h"

#include <sqlite3.h>

SQLiteDataSet::SQLiteDataSet(SQLiteConnection* sqlite, sqlite3_stmt* stmt, bool owns)
    : SQLDataSet(sqlite)
    , owner(sqlite)
    , statement(stmt)
    , ownsStatement(owns)
{
    // next leaves eof unset when the mutex is not held; negating its answer puts the data set at
    // its end in that case too, as no row was fetched.
    eof = !next(0);
}

SQLiteDataSet::~SQLiteDataSet()
{
    if (!ownsStatement)
        return;
    // The statement is finalised even when the mutex cannot be had: it must not outlive its owner.
    ConnectionLock lock(owner->mutex);
    sqlite3_finalize(statement);
}

bool SQLiteDataSet::next(int row)
{
    ConnectionLock lock(owner->mutex);
    if (!lock.held())
        return false;
    // At the end for good: stepping a finished statement again would start it over.
    if (eof)
        return false;
    // With limit 2, next(2) steps at counts 1 and 2 and stops at 3, so three rows are read, the
    // constructor's included. A row of 0 or less sets no limit.
    if (row >= 1 && row < rowsFetched) {
        eof = true;
        return false;
    }
    const int rc = sqlite3_step(statement);
    owner->recordResult(rc);
    ++rowsFetched;
    // Only 0 and 100 leave a readable row; a damaged database image (11) is an error like any other.
    if (rc == SQLITE_OK || rc == SQLITE_ROW)
        return true;
    eof = true;
    return false;
}

int SQLiteDataSet::getColumnCount()
{
    ConnectionLock lock(owner->mutex);
    return lock.held() ? sqlite3_column_count(statement) : 0;
}

std::string SQLiteDataSet::getColumnName(int column)
{
    ConnectionLock lock(owner->mutex);
    const char* name = lock.held() ? sqlite3_column_name(statement, column) : nullptr;
    return name ? name : "";
}

int SQLiteDataSet::getColumnType(int column)
{
    ConnectionLock lock(owner->mutex);
    if (!lock.held())
        return SQLTypeNone;
    // To be asked before getText or getBytes: they may convert the value, after which SQLite
    // leaves its type undefined.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return SQLTypeInteger;
    case SQLITE_FLOAT:
        return SQLTypeReal;
    case SQLITE_TEXT:
        return SQLTypeText;
    case SQLITE_BLOB:
        return SQLTypeBlob;
    default:
        return SQLTypeNone;
    }
}

int32_t SQLiteDataSet::getInt(int column)
{
    ConnectionLock lock(owner->mutex);
    // Keeps the low 32 bits of a larger integer: 4294967297 reads as 1.
    return lock.held() ? sqlite3_column_int(statement, column) : 0;
}

int64_t SQLiteDataSet::getInt64(int column)
{
    ConnectionLock lock(owner->mutex);
    return lock.held() ? sqlite3_column_int64(statement, column) : 0;
}

double SQLiteDataSet::getDouble(int column)
{
    ConnectionLock lock(owner->mutex);
    return lock.held() ? sqlite3_column_double(statement, column) : 0.0;
}

float SQLiteDataSet::getFloat(int column)
{
    ConnectionLock lock(owner->mutex);
    return lock.held() ? static_cast<float>(sqlite3_column_double(statement, column)) : 0.0f;
}

const char* SQLiteDataSet::getText(int column)
{
    ConnectionLock lock(owner->mutex);
    return lock.held() ? reinterpret_cast<const char*>(sqlite3_column_text(statement, column)) : nullptr;
}

const void* SQLiteDataSet::getBlob(int column)
{
    ConnectionLock lock(owner->mutex);
    // An empty blob gives null just as SQL NULL does; getColumnType tells them apart.
    return lock.held() ? sqlite3_column_blob(statement, column) : nullptr;
}

int SQLiteDataSet::getBytes(int column)
{
    ConnectionLock lock(owner->mutex);
    // For a number this is the length of its text form, 4 for 1234.
    return lock.held() ? sqlite3_column_bytes(statement, column) : 0;
}
