#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A prepared SQLite statement, finalized with the object.
class dbStatement {
public:
    // Prepares sql on db; a failure raises dbException with SQLite's message.
    dbStatement(sqlite3* db, const std::string& sql);
    ~dbStatement();
    dbStatement(const dbStatement&) = delete;
    dbStatement& operator=(const dbStatement&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }
    const std::string& sql() const { return m_sql; }

    // Resets the statement and clears its bindings before it is bound anew.
    sqlite3_stmt* fresh();
    // The statement as it is, for one whose every use ends in a reset (dbResetOnExit) and binds all
    // of its parameters anew: the reset and the clearing of fresh() would be two more calls of
    // SQLite for each row read or written.
    sqlite3_stmt* reused() const { return m_stmt; }
    // Bind a parameter unless it holds that value already: a statement taken by reused() keeps its
    // bindings from use to use, and the records that a stage writes one after the other share most
    // of their values. A BLOB is bound SQLITE_STATIC: its bytes stay where they are until the step,
    // so the same place and size bind what the place holds then. A parameter bound otherwise (by
    // the statement's own sqlite3_stmt) must not be bound through these too. The test of what the
    // parameter holds is inline, the binding a call of its own: most columns of the rows that a
    // stage writes hold what they held in the row before.
    void bindInteger(int param, int64_t value)
    {
        Bound& last = bound(param);
        if (last.kind != Bound::Integer || last.value != value)
            rebindInteger(last, param, value);
    }
    void bindStaticBlob(int param, const void* bytes, int size)
    {
        Bound& last = bound(param);
        if (last.kind != Bound::Blob || last.bytes != bytes || last.size != size)
            rebindStaticBlob(last, param, bytes, size);
    }
    // Steps once; true when a row is ready, false when done. Errors raise dbException.
    bool step();

private:
    struct Bound {
        enum Kind : uint8_t { Unknown, Integer, Blob } kind = Unknown;
        int size = 0;
        int64_t value = 0;
        const void* bytes = nullptr;
    };
    // Every column of every row written binds through here: the look-up inline, the growth apart.
    Bound& bound(int param)
    {
        const size_t at = static_cast<size_t>(param);
        return at < m_bound.size() ? m_bound[at] : grownBound(param);
    }
    Bound& grownBound(int param);
    void rebindInteger(Bound& last, int param, int64_t value);
    void rebindStaticBlob(Bound& last, int param, const void* bytes, int size);

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_sql;
    std::vector<Bound> m_bound; // by parameter; what bindInteger and bindStaticBlob bound last
};

// Resets a statement when a use of it ends, also by an exception, so that it holds no read of its
// table.
class dbResetOnExit {
public:
    explicit dbResetOnExit(sqlite3_stmt* stmt)
        : m_stmt(stmt)
    {
    }
    ~dbResetOnExit();
    dbResetOnExit(const dbResetOnExit&) = delete;
    dbResetOnExit& operator=(const dbResetOnExit&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

// Raises dbException for an SQLite result code, with SQLite's message for db and a short context.
[[noreturn]] void dbRaiseSqliteError(sqlite3* db, int code, const std::string& context);
// The error class of the object database for an SQLite result code.
int dbErrorClassOfSqlite(int code);
// Runs sql that returns no rows.
void dbExecute(sqlite3* db, const std::string& sql);
// Quotes an identifier for SQL text (doubles inner quotes).
std::string dbQuoteIdentifier(const std::string& name);
