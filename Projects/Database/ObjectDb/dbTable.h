#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbRowCache.h"
#include "Projects/Database/ObjectDb/dbStatement.h"
#include "Projects/Database/ObjectDb/dbStringPool.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class dbQuery;
class dbRowStream;
class dbSpatialIndex;
class dbTableDescriptor;
class dbTableFollower;
struct dbCompiledQuery;
struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

// A field reached from the record by a path of field names: the fields passed on the way (each one
// a structure, except the last) and the dotted path.
struct dbFieldPath {
    std::vector<const dbFieldDescriptor*> chain;
    std::string path;

    const dbFieldDescriptor& field() const { return *chain.back(); }
    // The field's value inside the record.
    void* address(void* record) const;
};

// One stored column: a scalar, string or array field, or one corner value of a rectangle
// (columns "<path>.minX", ".minY", ".maxX", ".maxY").
struct dbColumn {
    // How a row moves a column's value between the record and SQLite or the row cache.
    enum Kind : uint8_t { Bool, Signed, Unsigned, String, Array };

    std::string name;
    dbFieldPath field;
    int rectanglePart = -1; // dbRectangle::minX ... maxY for a rectangle column
    // Where the field lies in a record of the table's class, the same in every record: the rows
    // are read and written without walking the path.
    size_t offset = 0;
    // The field (field.field()), its kind and, for an integer, its bytes in the record at
    // valueOffset (a rectangle column: its corner, 4 bytes); references are unsigned 32-bit values.
    const dbFieldDescriptor* descriptor = nullptr;
    Kind kind = Signed;
    uint8_t width = 0;
    size_t valueOffset = 0;

    void* address(void* record) const { return static_cast<char*>(record) + offset; }
};

// Some fields of a record: the columns that a cursor reads when it does not need the whole record.
struct dbProjection {
    std::vector<size_t> columns; // positions in dbTable::columns(), in stored order
    std::string selectList; // the object id and those columns, for a result row that readRow reads
    std::unique_ptr<dbStatement> load; // reads them by object id
    std::unique_ptr<dbStatement> update; // writes them by object id; null without a column
    // Writes them for many ids, by the number of rows (dbTable::update of many records).
    mutable std::map<size_t, std::unique_ptr<dbStatement>> updates;
    mutable std::unique_ptr<dbStatement> spanUpdate; // of dbTable::updateSpan
    mutable std::unique_ptr<dbStatement> loadAhead; // of dbTable::loadAhead, made when first needed
};

// A table of an open database: the columns of its record class, its cached statements and its
// indexes. The object id of a record is the table's integer primary key.
//
// Every change of the table's records or indexes first lets the row streams that read the table
// take the ids of their remaining rows (dbRowStream::drain), so that a selection stays what it was
// at select time.
class dbTable {
public:
    dbTable(sqlite3* db, dbTableDescriptor& descriptor);
    ~dbTable();
    dbTable(const dbTable&) = delete;
    dbTable& operator=(const dbTable&) = delete;

    const std::string& name() const { return m_name; }
    sqlite3* connection() const { return m_db; }
    dbTableDescriptor& descriptor() const { return m_descriptor; }
    const dbClassDescriptor& recordClass() const { return m_class; }
    const std::vector<dbColumn>& columns() const { return m_columns; }

    // The stored description of the record class, compared with the one in the file on open.
    std::string signature() const;

    // Schema.
    void create();
    void prepareStatements();
    oid_t maximumOid();
    // Creates the declared indexes that the file does not hold yet.
    void createDeclaredIndexes();
    // Drops the indexes of the table that no field declares.
    void dropUndeclaredIndexes();

    // Records. Strings of a loaded record point into pool. With a projection only its fields are
    // read and the record's other fields keep their values; null reads the whole record. Rows read
    // or written lately are read again from the table's row cache (dbRowCache); records read by id
    // in the order of their ids are read with the rows after them (loadAhead). An update that
    // writes the row the cache holds runs no statement.
    void insert(oid_t oid, const void* record);
    // Inserts count records, the i-th at records + i * stride with id oids[i], with one statement of
    // up to insertBatchRows() rows (the per-statement work of SQLite is most of a small row's
    // insert). The file, the row cache, the spatial indexes and the followers end as after count
    // single inserts in that order; a batch whose ids do not ascend or whose id range holds a stored
    // record goes in one by one, so that the failing record raises as its single insert does and the
    // ones before it are stored.
    // bench/region_compile at 10^6 road elements, the road import's line-to-edge and
    // junction-to-node map rows: 9.9 -> 4.2 % of the routing stage's samples (statements of 64
    // rows: 5.0 %); the stage beside main's build, six pairs on pinned cores, 27.6 -> 26.3 s CPU.
    void insert(size_t count, const oid_t* oids, const char* records, size_t stride);
    // Rows that one insert statement of the table takes at most.
    size_t insertBatchRows() const { return m_batchRows; }
    // Whether the inserts of many rows keep them in the row cache (they do unless told otherwise):
    // a table whose readers take it whole through a select, never a row by id, gains nothing from
    // them there and pays for their copies and the slots they take from other rows.
    void keepInsertedRows(bool keep) { m_keepInsertedRows = keep; }
    void update(oid_t oid, const void* record);
    // Writes the projection's fields of the record (at least one) into the stored record; the
    // others keep what the file holds. Unchanged fields of a row the cache holds run no statement.
    // A record that the table does not hold raises dbException (dbInvalidReference). A caller whose
    // writes change the fields as a rule passes compare false: the statement runs without comparing
    // the cached row's columns (the file, row cache and indexes end the same). The geocoding import's
    // two fields of every routing edge: 111 of its 9044 M instructions at 10^5 went to the comparison.
    void update(oid_t oid, const void* record, const dbProjection& fields, bool compare = true);
    // The same for count records, the i-th at records + i * stride with id oids[i], with statements
    // of up to 256 rows (UPDATE ... FROM VALUES). The file, the row cache and the indexes end as
    // after count such updates in that order, except that a record the table does not hold raises
    // dbException (dbInvalidReference) after the others of its statement are written. Fields of
    // texts or arrays, of a spatial index or kept by a follower, and ids that do not ascend, are
    // written one by one. bench/region_compile, the clusterer's m_cluster of the routing edges and
    // nodes: 175 -> 82 samples of the routing stage's 1465 / 1310 at 10^5 road elements.
    void update(size_t count, const oid_t* oids, const char* records, size_t stride, const dbProjection& fields);
    // The same with one statement over the rows from the first id to the last, which walks them in
    // order instead of looking up each: every row between them of an id not given is written again
    // with its own values (for ids that hold nearly all rows of their span). Fields and ids that the
    // statement of many does not take go there.
    void updateSpan(size_t count, const oid_t* oids, const char* records, size_t stride, const dbProjection& fields);
    bool load(oid_t oid, void* record, dbStringPool& pool, const dbProjection* projection = nullptr);
    // The object id and the columns, in the order in which readRow expects them in a result row.
    const std::string& selectList() const { return m_selectList; }
    // Fills record from the current row of stmt, whose columns are those of selectList() or of the
    // projection's select list.
    void readRow(sqlite3_stmt* stmt, void* record, dbStringPool& pool, const dbProjection* projection = nullptr);
    // The projection of the fields named in the text, separated by commas (a dotted path names a
    // field inside a structure; a structure or rectangle brings all its columns); kept by the table
    // for its lifetime. An unknown field raises dbException (dbQueryError).
    const dbProjection& projection(const std::string& fields);
    bool contains(oid_t oid);
    // Whether the table holds no record. Once the file has said so, the table knows it without a
    // statement until a record is inserted: a search that runs for every record of another table
    // asks each time (the nearest routing edge of each POI in a compile without roads).
    bool isEmpty();
    void remove(oid_t oid);
    void removeAll();
    // Frees the row cache (dbRowCache): the rows are read from the file again when next asked.
    void dropRowCache();

    // Fields and indexes.
    enum class LookupResult { Found, NoSuchField, NoSuchStructureField, IsArray };
    // Follows the path parts through structures; failedPart is the index of the part that failed.
    LookupResult findField(const std::vector<std::string>& parts, dbFieldPath& found, size_t& failedPart) const;
    bool hasIndex(const dbFieldPath& field);
    // Creates an ordered index, or a spatial index for a rectangle, over the records already held.
    void createIndex(const dbFieldPath& field);
    // The spatial index of a rectangle field, or an empty text when it has none.
    std::string spatialIndexName(const std::string& path) const;
    // The spatial index of a rectangle field, null when it has none.
    dbSpatialIndex* spatialIndex(const std::string& path) const;
    const dbColumn* findColumn(const std::string& name) const;

    // A statement cached by its SQL text, for one use at a time: it is reset before the next.
    dbStatement& cachedStatement(const std::string& sql);
    // The query compiled for this table. Queries of one form (the same text, values of the same
    // kinds) share one compiled query, which is kept until the table's indexes change. Errors
    // raise dbException (dbQueryError).
    std::shared_ptr<const dbCompiledQuery> compiledQuery(const dbQuery& query);
    // The selection of the records whose ids lie from the first bound value to the second, in id
    // order (dbAnyCursor::selectSpan): a walk of the rows between them, no index.
    std::shared_ptr<const dbCompiledQuery> spanQuery();

    // Row streams reading this table, told before every change of it.
    void addReader(dbRowStream* stream);
    void removeReader(dbRowStream* stream);
    // Lets every reader take the ids of its remaining rows; done before each change and before the
    // database is closed.
    void settleReaders();
    // Ends the readers without their remaining rows (the connection is closing after an error).
    void abandonReaders();

    // In-memory structures told of every change of the records, after it is in the file (and in the
    // spatial indexes), except of updates of fields that they do not keep (keptFields). The
    // database owns them; a follower added twice is told once.
    void addFollower(dbTableFollower* follower);
    void removeFollower(dbTableFollower* follower);

    static const char* oidColumn() { return "#oid"; }
    // Adds the SQL functions that the tables' statements call to the connection, before any table
    // of it prepares its statements.
    static void addFunctions(sqlite3* db);
    // The indexes that the file db holds for the table of that name, by type ("index" for an ordered
    // one, "table" for a spatial one of either form) and name. An R-tree table's own tables are
    // not listed: dropping the R-tree drops them.
    static std::vector<std::pair<std::string, std::string>> storedIndexes(sqlite3* db, const std::string& table);

private:
    struct SpatialIndex {
        dbFieldPath field;
        std::unique_ptr<dbSpatialIndex> index;
        size_t firstColumn = 0; // of the rectangle's four columns, which follow each other
    };

    void addColumns(
        const dbClassDescriptor& cls, std::vector<const dbFieldDescriptor*> chain, const std::string& prefix);
    std::string indexName(const std::string& path) const;
    bool schemaObjectExists(const std::string& name);
    void loadSpatialIndexes();
    void openSpatialIndex(const std::string& name, const dbFieldPath& field);
    void bindRecord(dbStatement& statement, const void* record);
    // The two halves of bindRecord: the texts and arrays of the record into m_buffers, then every
    // column's value (those from m_buffers) to the statement's parameters ?2 ....
    void encodeRecord(const void* record);
    // The same into buffers, one a column; those of the integer columns are left as they are. The
    // rows of an insert of many are encoded where they stay bound until its step.
    void encodeRecord(const void* record, std::string* buffers);
    // The first column's parameter is first: a statement of many rows binds row r from
    // 2 + r * (columns + 1) on.
    void bindColumns(dbStatement& statement, const void* record, int first = 2);
    // The same with the texts and arrays of the record in buffers, one a column.
    void bindColumns(dbStatement& statement, const void* record, int first, const std::string* buffers);
    // The same for the columns of a projection only, bound to ?2 ... in the projection's order.
    void encodeColumns(const void* record, const dbProjection& fields);
    void bindColumns(sqlite3_stmt* stmt, const void* record, const dbProjection& fields);
    // Runs an update statement for the record, whose values encodeRecord encoded; true when it
    // changed the row.
    bool stepUpdate(dbStatement& statement, oid_t oid, const void* record);
    // The update of the columns that no ordered index of the table holds, for a record whose
    // indexed columns keep their stored values (SQLite then leaves the indexes alone); made anew
    // whenever the indexes change, none while no index holds a column.
    void prepareUpdateOfUnindexed();
    // A row as the row cache keeps it: the columns in order, an integer column as the bytes of its
    // field (a bool 0 or 1; the cache lives in this process only), a BLOB column as its length
    // (LEB128) and bytes; from the current row of the load statement, put into row from end on (end
    // then lies past it; row only grows, for a resize that grows a string fills the new bytes with
    // zeros: bench/region_compile at 10^5 road elements, callgrind, the read ahead 1,275 -> 1,232 M
    // instructions when its rows stopped growing and shrinking the buffer each), or from a record
    // whose texts and arrays encodeRecord put into m_buffers. storedRow is false when the file's
    // row holds a value that a record of the class would not write back as it is (of another type
    // than the column's, or beyond the field's width): such a row is decoded all the same but not
    // kept, so that every row of the cache is exactly what the file holds and an update can be
    // compared with it.
    bool storedRow(sqlite3_stmt* stmt, std::string& row, size_t& end) const;
    // The same from the values of the columns in order, valueOf(i) that of column i; with fields,
    // of the projection's columns alone (valueOf(i) that of its i-th).
    template<class ValueOf>
    bool storedRowOf(ValueOf valueOf, std::string& row, size_t& end, const dbProjection* fields = nullptr) const;
    // The SQL function objectdb_stored_row(target, object id, column values ...): puts the row that
    // storedRow makes of the values at the end of the target's row (a StoredRowTarget bound as a pointer)
    // and leaves the id and whether the row is exact in the target. The read ahead's statement calls
    // it for each row: one call of SQLite's for the row instead of sqlite3_column_value for each of
    // its columns (about 50 instructions each). bench/region_compile at 10^5 road elements,
    // callgrind: dbTable::load 6.65 -> 6.05 G instructions, the compile without the benchmark's
    // digests 30.68 -> 30.08 G. The id and exactness in the target, not in two result columns,
    // spare the step two calls of sqlite3_column_int64 (about 58 instructions each) for each row.
    static void storedRowFunction(sqlite3_context* context, int count, sqlite3_value** values);
    void writtenRow(const void* record, std::string& row) const;
    // The same with the texts and arrays of the record in buffers, one a column.
    void writtenRow(const void* record, std::string& row, const std::string* buffers) const;
    // The stored row old with the projection's columns taken from the record (encoded by
    // encodeColumns) instead.
    void mergedRow(const dbRowCache::Row& old, const void* record, const dbProjection& fields, std::string& row) const;
    // The same for a projection of integers alone, whose bytes are written over those of the old
    // row in place, compared as they go (no merge and comparison of every column): true when one
    // differs.
    bool patchedRow(const dbRowCache::Row& old, const void* record, const dbProjection& fields, std::string& row) const;
    // Whether the projection holds integers alone, none of them a spatial index's: the rows that
    // patchedRow serves, and the batched update binds.
    bool integersOutsideSpatialIndexes(const dbProjection& fields) const;
    // Fills the record (the projection's fields, or all) from such a row of size bytes, as readRow does.
    void readStoredRow(
        const char* row, size_t size, void* record, dbStringPool& pool, const dbProjection* projection) const;
    // The same from a row of the projection's columns alone, as a read ahead for it makes them.
    void readFieldsRow(
        const char* row, size_t size, void* record, dbStringPool& pool, const dbProjection& fields) const;
    // Reads the record with the rows after it (by id) into m_ahead: for a miss that follows others
    // close behind it in the order of ids, as when a stage reads its records in the order they were
    // written, one step of a statement per row instead of a look-up per row. The rows read ahead
    // are kept until the next read ahead (a row written or removed since is left out); a row read
    // from there is kept in the row cache as one read from the file would be (admit). For a
    // projection of some columns the rows hold those alone (m_aheadFields): SQLite's step of a row
    // costs about 130 instructions for each column it hands over, and a stage that reads a few
    // fields of a wide record in the order of the ids pays for the others on every row.
    bool loadAhead(oid_t oid, void* record, dbStringPool& pool, const dbProjection* projection);
    // The row read ahead for oid, null when there is none.
    const char* aheadRow(oid_t oid, size_t& size) const;
    // The row of the id as the file holds it, when it is known without a read: cached, or read
    // ahead (and no longer, for a caller that writes it); empty otherwise. Its bytes stay until the
    // cache or the next read ahead changes.
    dbRowCache::Row takeKnownRow(oid_t oid);
    // A row written or removed is no longer what was read ahead.
    void forgetAhead(oid_t oid);
    void forgetAhead();
    // Compares two such rows column by column: m_changed[i] tells whether column i differs; false
    // when no column does. Sets indexedChanged when a column that an ordered index holds differs.
    bool changedColumns(const dbRowCache::Row& old, const std::string& row, bool& indexedChanged);
    dbRectangle rectangleOf(const SpatialIndex& index, const void* record) const;
    // Whether follower i keeps one of the fields.
    bool followerKeeps(size_t follower, const dbProjection& fields) const;
    // The indexes depend on them: forgotten whenever the indexes change.
    void forgetCompiledQueries();
    std::vector<dbFieldPath> declaredIndexes() const;
    void collectDeclared(const dbClassDescriptor& cls, std::vector<const dbFieldDescriptor*> chain,
        const std::string& prefix, std::vector<dbFieldPath>& out) const;

    sqlite3* m_db;
    dbTableDescriptor& m_descriptor;
    const dbClassDescriptor& m_class;
    std::string m_name;
    std::vector<dbColumn> m_columns;
    std::string m_selectList;
    std::vector<std::string> m_buffers; // BLOB values bound to the insert or update statement
    std::unique_ptr<dbStatement> m_insert;
    // Inserts of many rows, by their number of rows, made when first used; and what a batch keeps
    // until its statement ran: each row's texts and arrays (bound in place) and its cached row.
    std::map<size_t, std::unique_ptr<dbStatement>> m_batchInserts;
    std::unique_ptr<dbStatement> m_rangeHeld;
    size_t m_batchRows = 1;
    bool m_keepInsertedRows = true;
    std::vector<std::string> m_batchBuffers;
    std::string m_batchRowBytes;
    std::vector<size_t> m_batchRowEnds;
    std::vector<size_t> m_batchUpdated; // the rows of a batched update that its statement writes
    std::unique_ptr<dbStatement> m_update;
    std::unique_ptr<dbStatement> m_updateUnindexed;
    std::unique_ptr<dbStatement> m_load;
    std::unique_ptr<dbStatement> m_loadAhead;
    // What every read ahead selects from: the rows from ?1 on in id order, at most ?2.
    std::string m_aheadFrom;
    // Where objectdb_stored_row puts the rows that m_loadAhead reads: m_aheadBytes up to end, unless
    // the table has more columns than an SQL function takes arguments besides the target and the id
    // (m_loadAhead then selects them); the id and exactness of the row put last.
    struct StoredRowTarget {
        const dbTable* table;
        std::string* row;
        size_t end = 0; // of the rows in *row, which may hold more bytes
        const dbProjection* fields = nullptr; // the columns handed over; null: all
        oid_t oid = 0;
        bool exact = false;
    };
    StoredRowTarget m_aheadTarget;
    bool m_aheadByFunction = false;
    oid_t m_lastMiss = 0; // the last id that load() did not find in the cache
    int m_missesInOrder = 0; // misses one after the other, each a little after the one before
    // The rows of the last read ahead, as the row cache keeps them, in ascending ids.
    struct AheadRow {
        oid_t oid;
        bool gone; // written or removed since
        size_t start; // in m_aheadBytes
        size_t size;
    };
    std::vector<AheadRow> m_ahead;
    std::string m_aheadBytes;
    // The projection whose columns alone the rows of m_ahead hold, null when they are whole. Such
    // rows serve the reads of that projection only, and never go into the row cache, whose rows are
    // whole: a row read partly is not served later as the whole record.
    const dbProjection* m_aheadFields = nullptr;
    size_t m_aheadUsed = 0; // rows of m_ahead read since
    int m_aheadMisses; // misses in order that start a read ahead
    size_t m_aheadRows; // rows that the next read ahead reads
    std::unique_ptr<dbStatement> m_remove;
    std::unique_ptr<dbStatement> m_contains;
    std::unique_ptr<dbStatement> m_any;
    bool m_knownEmpty = false; // the file holds no record, as isEmpty found
    std::vector<SpatialIndex> m_spatialIndexes;
    std::map<std::string, std::unique_ptr<dbStatement>> m_statements;
    std::unordered_map<std::string, std::shared_ptr<const dbCompiledQuery>> m_compiledQueries; // by form
    std::string m_formKey; // scratch of compiledQuery
    std::shared_ptr<const dbCompiledQuery> m_spanQuery; // made when first asked
    std::map<std::string, std::unique_ptr<dbProjection>> m_projections; // by field list
    std::vector<dbRowStream*> m_readers;
    std::vector<dbTableFollower*> m_followers;
    // Per follower: the columns of the fields it keeps, in stored order; empty for all.
    std::vector<std::vector<size_t>> m_followerColumns;
    dbRowCache m_rows;
    std::string m_row; // scratch of writtenRow, mergedRow and patchedRow
    std::string m_readRow; // scratch of the whole rows that load() reads (storedRow)
    // Bytes of a row without its BLOBs' bytes: every integer and room for every BLOB's length.
    size_t m_rowRoom = 0;
    // Per column: whether an ordered index holds it (as prepareUpdateOfUnindexed found), and the
    // scratch of changedColumns.
    std::vector<char> m_indexed;
    std::vector<char> m_changed;
    // What the decoding of a row takes of each column, packed into 16 bytes (a dbColumn spans
    // several cache lines with its name and path): read for every column of every row.
    struct Cell {
        uint32_t at; // in the record: the integer (valueOffset) or the text or array (offset)
        dbColumn::Kind kind;
        uint8_t width; // of an integer
        const dbFieldDescriptor* descriptor;
    };
    std::vector<Cell> m_cells;
    // The reading of a whole row: each run of integer cells that lie one after the other in the
    // record as in the row (flags, octants, a rectangle's corners) in one copy of width bytes, and
    // each text or array cell (width 0) alone (bench/region_compile at 10^5 road elements:
    // readStoredRow 1.242 -> 1.137 G instructions with its callees, callgrind).
    struct ReadStep {
        uint32_t at; // in the record: a run's first integer
        uint32_t width; // of the run's bytes; 0 for the text or array m_cells[cell]
        size_t cell;
    };
    std::vector<ReadStep> m_readSteps;
    // The text and array columns, in stored order: the encoding of a record and the room of its row
    // look at them alone.
    std::vector<size_t> m_blobColumns;
};

// Some fields of records of class T written for ids that come in ascending order, 256 records to a
// statement over the span of their rows (dbTable::updateSpan): for a stage that sets a few integers
// of nearly every record of a table. A record is written when its statement is full or at flush();
// a caller that writes the table in another way meanwhile flushes first.
template<class T> class dbSpanWrites {
public:
    dbSpanWrites(dbTable& table, const char* fields)
        : m_table(table)
        , m_fields(table.projection(fields))
        , m_records(kRecords)
    {
        m_oids.reserve(kRecords);
    }
    // Fills the fields of the id's record (fill(T&)); the record's other fields are not written.
    template<class Fill> void add(oid_t oid, Fill fill)
    {
        fill(m_records[m_oids.size()]);
        m_oids.push_back(oid);
        if (m_oids.size() == kRecords)
            flush();
    }
    void flush()
    {
        if (m_oids.empty())
            return;
        m_table.updateSpan(
            m_oids.size(), m_oids.data(), reinterpret_cast<const char*>(m_records.data()), sizeof(T), m_fields);
        m_oids.clear();
    }

private:
    static constexpr size_t kRecords = 256;
    dbTable& m_table;
    const dbProjection& m_fields;
    std::vector<T> m_records;
    std::vector<oid_t> m_oids;
};
