#pragma once

#include "Projects/Database/ObjectDb/dbOidList.h"
#include "Projects/Database/ObjectDb/dbQueryCompiler.h"
#include "Projects/Database/ObjectDb/dbStringPool.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dbDatabase;
class dbQueryEvaluator;
class dbStatement;
class dbTable;
struct dbProjection;
struct sqlite3_stmt;

// The rows of one selection, read as a cursor moves on: the selection of a cursor is the ids already
// read (a list that the cursor owns) followed by the rows that the stream has still to deliver.
// Reading a row where the stream stands costs nothing more; going back to a row read earlier costs a
// lookup by id.
//
// Two ways to the rows:
// - One SQLite statement with the whole condition, stepped as the cursor moves on.
// - The spatial plan of the query (dbCompiledQuery): the spatial index gives the ids of the
//   candidates at select time, in ascending order; the rest of the condition is tested on each
//   candidate by its id as the cursor reaches it. Without a rest the row table is not read at all:
//   the cursor reads a record by its id when it needs it.
//
// The stream registers with every table that it reads: its own and those that its conditions reach
// through references. Before such a table changes, the table drains the stream: the ids of all
// remaining rows go to the list and the statement is given back. So a selection never shows a
// record inserted after the select, nor loses or repeats one that a write moved.
//
// bench/object_database, 10^6 point features, against one plain SQLite statement on the same file:
// collecting the ids first and reading each record by id took 2.2 to 2.4 times as long for all
// records and 1.9 to 2.2 times for a query; streaming the rows takes 0.9 to 1.0 times as long.
class dbRowStream {
public:
    // Starts the selection of the compiled query with its bound values on table, reading the fields
    // of projection (null: whole records); ids is the cursor's list, which must outlive the stream.
    // Errors of SQLite raise dbException.
    dbRowStream(dbDatabase& database, dbTable& table, std::shared_ptr<const dbCompiledQuery> query,
        dbQueryValues values, const dbProjection* projection, dbOidList& ids);
    ~dbRowStream();
    dbRowStream(const dbRowStream&) = delete;
    dbRowStream& operator=(const dbRowStream&) = delete;

    // True once every row has been read (or the stream was abandoned).
    bool done() const { return !m_active; }
    // Reads on to the next row of the selection and appends its id to the list; false at the end.
    bool fetch();
    // Appends the ids of all remaining rows and ends the stream.
    void drain();
    // Ends the stream without reading further.
    void abandon() { finish(); }
    // Whether the stream stands on the row at position index of the list, so that read() can fill
    // a record from it.
    bool standsOn(size_t index) const { return m_active && m_onRow && m_row == index; }
    // Fills record from the row the stream stands on: the fields of the projection, or more.
    void read(void* record, dbStringPool& pool);
    // The number of rows of the whole selection. When a few more steps do not reach its end, SQLite
    // counts the rows in a second statement and the stream goes on; a spatial selection without
    // further conditions counts its candidates; other selections with conditions tested in memory,
    // by id or with a limit are drained instead.
    size_t count();

private:
    void finish();
    // Whether the row stmt stands on meets the conditions tested in memory (true without any).
    bool rowPasses(sqlite3_stmt* stmt);
    void registerReadTables(dbDatabase& database);
    void startStatement(const dbSqlValues& binds);
    bool fetchStatement();
    bool fetchCandidate();
    // Appends the ids of the rows after the last one delivered and ends the stream; for a
    // statement in id order without a limit or conditions tested in memory, standing on a row.
    void takeRemainingIds();

    dbTable& m_table;
    std::shared_ptr<const dbCompiledQuery> m_query;
    dbQueryValues m_values;
    const dbProjection* m_projection; // of the statement's rows; null: whole records
    dbOidList& m_ids;
    std::unique_ptr<dbStatement> m_stmt;
    bool m_active = true;
    bool m_onRow = false; // the statement stands on a row of the selection
    size_t m_row = 0; // position in m_ids of that row
    int64_t m_limit = -1; // of this use; counted here when SQLite cannot apply it
    int64_t m_kept = 0; // rows delivered so far, for the limit
    std::vector<dbTable*> m_otherReads; // besides m_table, the tables this stream is registered with
    bool m_registered = false;
    // The spatial plan: the candidates and the next one to test; the statement, if any, tests the
    // rest of the condition on one id (its last parameter).
    bool m_spatial = false;
    std::vector<oid_t> m_candidates;
    size_t m_nextCandidate = 0;
    int m_idParameter = 0;
    // Only for conditions tested in memory: the evaluator and a record of the table to test them on.
    std::unique_ptr<dbQueryEvaluator> m_evaluator;
    void* m_scratch = nullptr;
    dbStringPool m_scratchPool;
};
