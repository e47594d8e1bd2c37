/*
 * Wraps prepared SQLite statements and turns SQLite failures into dbException. A statement is
 * prepared once, then bound and stepped repeatedly; m_bound mirrors what the parameters hold so
 * that equal values skip SQLite. That mirror must change together with the bindings.
 */
#include "Projects/Database/ObjectDb/dbStatement.h"

#include "Projects/Database/ObjectDb/dbException.h"

#include <sqlite3.h>

int dbErrorClassOfSqlite(int code)
{
    // The low byte is the primary code, so extended codes fall into their family: 2067
    // (SQLITE_CONSTRAINT_UNIQUE) & 0xFF is 19, SQLITE_CONSTRAINT.
    switch (code & 0xFF) {
    case SQLITE_READONLY:
        return dbDatabaseReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return dbDatabaseCorrupted;
    case SQLITE_NOMEM:
        return dbOutOfMemoryError;
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
        return dbQueryError;
    default:
        return dbFileError;
    }
}

void dbRaiseSqliteError(sqlite3* db, int code, const std::string& context)
{
    std::string message = context;
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (text && *text)
        message += message.empty() ? std::string(text) : ": " + std::string(text);
    throw dbException(dbErrorClassOfSqlite(code), message, code);
}

dbStatement::dbStatement(sqlite3* db, const std::string& sql)
    : m_db(db)
    , m_sql(sql)
{
    const int rc = sqlite3_prepare_v3(
        db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so cleanup happens here.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        dbRaiseSqliteError(db, rc, "cannot prepare statement");
    }
}

dbStatement::~dbStatement()
{
    sqlite3_finalize(m_stmt);
}

sqlite3_stmt* dbStatement::fresh()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    // The parameters are NULL now; a remembered value would make an equal bindInteger skip its
    // binding.
    m_bound.clear();
    return m_stmt;
}

dbStatement::Bound& dbStatement::grownBound(int param)
{
    // Parameters count from 1, so entry 0 stays unused: param 5 needs six entries. New ones are
    // Unknown, which forces the first bind.
    m_bound.resize(static_cast<size_t>(param) + 1);
    return m_bound[static_cast<size_t>(param)];
}

void dbStatement::rebindInteger(Bound& last, int param, int64_t value)
{
    // After a failed bind, Unknown makes the next call try again even with the same value.
    last.kind = sqlite3_bind_int64(m_stmt, param, value) == SQLITE_OK ? Bound::Integer : Bound::Unknown;
    last.value = value;
}

void dbStatement::rebindStaticBlob(Bound& last, int param, const void* bytes, int size)
{
    last.kind
        = sqlite3_bind_blob(m_stmt, param, bytes, size, SQLITE_STATIC) == SQLITE_OK ? Bound::Blob : Bound::Unknown;
    last.bytes = bytes;
    last.size = size;
}

dbResetOnExit::~dbResetOnExit()
{
    sqlite3_reset(m_stmt);
}

bool dbStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Copied before the reset, since later calls on the connection may overwrite SQLite's text.
    const std::string message = std::string("statement failed: ") + sqlite3_errmsg(m_db);
    sqlite3_reset(m_stmt);
    throw dbException(dbErrorClassOfSqlite(rc), message, rc);
}

void dbExecute(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string text = error ? error : "";
        sqlite3_free(error);
        throw dbException(dbErrorClassOfSqlite(rc), text.empty() ? sqlite3_errstr(rc) : text, rc);
    }
}

std::string dbQuoteIdentifier(const std::string& name)
{
    std::string quoted = "\"";
    for (char c : name) {
        // For example, a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}
