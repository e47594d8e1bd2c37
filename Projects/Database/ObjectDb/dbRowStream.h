#pragma once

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

// The rows of one selection, read from one statement as a cursor moves on: the selection of a
// cursor is the ids already read (a list that the cursor owns) followed by the rows that the
// statement has still to deliver. Reading a row where the statement stands costs one step; going
// back to a row read earlier costs a lookup by id.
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
    // Starts the selection of query on table; ids is the cursor's list, which must outlive the
    // stream. Errors of SQLite raise dbException.
    dbRowStream(dbDatabase& database, dbTable& table, dbCompiledQuery query, std::vector<oid_t>& ids);
    ~dbRowStream();
    dbRowStream(const dbRowStream&) = delete;
    dbRowStream& operator=(const dbRowStream&) = delete;

    // True once every row has been read (or the stream was abandoned).
    bool done() const { return !m_stmt; }
    // Reads on to the next row of the selection and appends its id to the list; false at the end.
    bool fetch();
    // Appends the ids of all remaining rows and ends the stream.
    void drain();
    // Ends the stream without reading further.
    void abandon() { finish(); }
    // Whether the statement stands on the row at position index of the list.
    bool standsOn(size_t index) const { return m_stmt && m_row == index; }
    // Fills record from the row the statement stands on.
    void read(void* record, dbStringPool& pool);
    // The number of rows of the whole selection. When a few more steps do not reach its end, SQLite
    // counts the rows in a second statement and the stream goes on; a selection with conditions
    // tested in memory or with a limit is drained instead.
    size_t count();

private:
    void finish();
    bool passes();
    void registerReadTables(dbDatabase& database);

    dbTable& m_table;
    dbCompiledQuery m_query;
    std::vector<oid_t>& m_ids;
    std::string m_clauses; // of the statement: condition, order and limit
    std::unique_ptr<dbStatement> m_stmt;
    size_t m_row = 0;                 // position in m_ids of the row the statement stands on
    std::vector<dbTable*> m_otherReads; // besides m_table, the tables this stream is registered with
    bool m_registered = false;
    // Only for conditions tested in memory: the evaluator, a record of the table to test them on,
    // and the rows kept so far (a limit counts those).
    std::unique_ptr<dbQueryEvaluator> m_evaluator;
    void* m_scratch = nullptr;
    dbStringPool m_scratchPool;
    int64_t m_kept = 0;
};
