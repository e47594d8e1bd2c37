#include "Projects/Database/ObjectDb/dbTable.h"

#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/Database/ObjectDb/dbQuery.h"
#include "Projects/Database/ObjectDb/dbQueryCompiler.h"
#include "Projects/Database/ObjectDb/dbRowStream.h"
#include "Projects/Database/ObjectDb/dbSpatialIndex.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableFollower.h"
#include "Projects/Database/ObjectDb/dbValueCodec.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <type_traits>

namespace {

const char* const rectanglePartNames[4] = { ".minX", ".minY", ".maxX", ".maxY" };

std::string sqlType(const dbFieldDescriptor& field)
{
    return field.type == dbFieldType::String || field.type == dbFieldType::Array ? "BLOB" : "INTEGER";
}

// A reference is read and written as its 32-bit object id.
static_assert(sizeof(dbAnyReference) == sizeof(oid_t) && std::is_trivially_copyable<dbAnyReference>::value,
    "a reference is its object id");

bool TableColumnIsBlob(const dbColumn& column)
{
    return column.kind == dbColumn::String || column.kind == dbColumn::Array;
}

// The integer value of a column's field at at (in a record or a cached row), as
// dbValueCodec::readInteger gives it.
inline int64_t TableLoadInteger(const dbColumn& column, const char* at)
{
    if (column.kind == dbColumn::Bool)
        return *reinterpret_cast<const bool*>(at) ? 1 : 0;
    return dbValueCodec::loadInteger(at, column.width, column.kind == dbColumn::Signed);
}

inline int64_t TableReadInteger(const dbColumn& column, const void* record)
{
    return TableLoadInteger(column, static_cast<const char*>(record) + column.valueOffset);
}

// Puts the bytes of the field's value for the file's integer v at out (a bool 0 or 1, an integer
// narrowed to its width) and tells whether they read back as v: one switch on the width for both,
// as every integer column of every row read from the file takes them.
inline bool TableStoreExactly(dbColumn::Kind kind, uint8_t width, int64_t v, char* out)
{
    const bool isSigned = kind == dbColumn::Signed;
    switch (width) {
    case 1: {
        if (kind == dbColumn::Bool) {
            *out = v != 0;
            return static_cast<uint64_t>(v) <= 1;
        }
        const uint8_t narrow = static_cast<uint8_t>(v);
        std::memcpy(out, &narrow, 1);
        return isSigned ? v == static_cast<int8_t>(narrow) : v == narrow;
    }
    case 2: {
        const uint16_t narrow = static_cast<uint16_t>(v);
        std::memcpy(out, &narrow, 2);
        return isSigned ? v == static_cast<int16_t>(narrow) : v == narrow;
    }
    case 4: {
        const uint32_t narrow = static_cast<uint32_t>(v);
        std::memcpy(out, &narrow, 4);
        return isSigned ? v == static_cast<int32_t>(narrow) : v == narrow;
    }
    default:
        std::memcpy(out, &v, 8);
        return true;
    }
}

// The length of a BLOB in a cached row (dbValueCodec::putVarint): at most five bytes for 32 bits.
const size_t kTableLengthBytes = 5;

// Encodes the record's value of a text or array column into bytes, as it is bound and cached;
// integer columns are bound from the record itself.
inline void TableEncodeColumn(const dbColumn& column, void* object, std::string& bytes)
{
    if (column.kind == dbColumn::String) {
        dbValueCodec::encodeString(*static_cast<const char16_t* const*>(column.address(object)), bytes);
    } else if (column.kind == dbColumn::Array) {
        bytes.clear();
        dbValueCodec::encodeArray(*column.descriptor, column.address(object), bytes);
    }
}

// Binds a column's value to parameter param: the bytes TableEncodeColumn encoded, or the integer.
inline void TableBindColumn(
    sqlite3_stmt* stmt, int param, const dbColumn& column, const std::string& bytes, const void* record)
{
    if (TableColumnIsBlob(column))
        sqlite3_bind_blob(stmt, param, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    else
        sqlite3_bind_int64(stmt, param, TableReadInteger(column, record));
}

// A fixed field of 1, 2, 4 or 8 bytes from its stored row, or into it: each width a single move.
inline void TableCopyFixed(char* to, const char* from, uint8_t width)
{
    switch (width) {
    case 1:
        *to = *from;
        return;
    case 2:
        std::memcpy(to, from, 2);
        return;
    case 4:
        std::memcpy(to, from, 4);
        return;
    default:
        std::memcpy(to, from, 8);
        return;
    }
}

// Copies a run of integer cells (dbTable::ReadStep): most are one cell, of 1, 2, 4 or 8 bytes.
inline void TableCopyRun(char* to, const char* from, uint32_t width)
{
    if (width == 1 || width == 2 || width == 4 || width == 8)
        TableCopyFixed(to, from, static_cast<uint8_t>(width));
    else
        std::memcpy(to, from, width);
}

// Puts a column's value of a row at out as the cache holds it, by the table's packed plan of the
// column (dbTable::Cell): a text or an array as encoded into bytes, after its length; an integer
// as its field's bytes (the low bytes of its value, as dbValueCodec::writeInteger narrows it), a
// bool 0 or 1. Returns the end of what it put.
template<class Cell>
inline char* TablePutCell(const Cell& cell, const std::string& bytes, const char* object, char* out)
{
    if (!cell.width) {
        out = dbValueCodec::putVarint(static_cast<uint32_t>(bytes.size()), out);
        std::memcpy(out, bytes.data(), bytes.size());
        return out + bytes.size();
    }
    if (cell.kind == dbColumn::Bool)
        *out = *reinterpret_cast<const bool*>(object + cell.at) ? 1 : 0;
    else
        TableCopyFixed(out, object + cell.at, cell.width);
    return out + cell.width;
}

// Puts a text or an array of a stored row (size bytes at bytes) into its field of the record, by
// the table's packed plan of the column (dbTable::Cell).
template<class Cell>
inline void TableReadBlob(const Cell& cell, char* object, const char* bytes, size_t size, dbStringPool& pool)
{
    void* value = object + cell.at;
    if (cell.kind == dbColumn::String)
        *static_cast<const char16_t**>(value) = dbValueCodec::decodeString(size ? bytes : nullptr, size, pool);
    else if (size == 0 || (size == 1 && *bytes == 0))
        // Most stored arrays are empty, a count of 0: emptied here, without the codec's call.
        cell.descriptor->arrayResize(value, 0);
    else
        dbValueCodec::decodeArray(*cell.descriptor, value, bytes, size, pool);
}

// Reads the cell of a stored row at `at` into its field of the record when `take`, and returns
// where the next cell begins.
template<class Cell>
inline const char* TableReadCell(
    const Cell& cell, char* object, const char* at, const char* end, dbStringPool& pool, bool take)
{
    if (cell.width) {
        if (take)
            TableCopyFixed(object + cell.at, at, cell.width);
        return at + cell.width;
    }
    uint64_t length = 0;
    const char* bytes = dbValueCodec::getVarint(at, end, length);
    if (take)
        TableReadBlob(cell, object, bytes, static_cast<size_t>(length), pool);
    return bytes + length;
}

// Reading ahead: a miss counts as following the one before when its id is at most this far after
// it (the ids of one table are interleaved with those of the tables written at the same time); a
// miss of the same id again (a record read once for some fields, then whole) changes nothing.
// After kTableAheadMisses such misses in a row the next one reads kTableAheadRows rows ahead. A
// row read ahead costs about half a look-up (a step and its columns), so a read ahead of which less
// than half was used doubles the misses in a row that start the next one (a stage that reads near
// ids, but not in order); one of which three quarters were used makes it kTableAheadMisses again.
// One used whole reads twice as many rows the next time, up to kTableAheadMostRows (a walk of a
// table in the order of its ids after the first write ended its stream): each read ahead is a
// statement run that seeks its first row from the root of the table. bench/region_compile at 10^7
// road elements, the routing stage's reads ahead: 8 times fewer runs, 16.09 -> 15.04 s (statement
// times); at 10^6 the whole compile 24.59 -> 24.42 s (three pairs).
const oid_t kTableAheadGap = 64;
const int kTableAheadMisses = 2;
const int kTableAheadMostMisses = 64;
const size_t kTableAheadRows = 32;
const size_t kTableAheadMostRows = 256;
// The SQL function by which the read ahead's statement hands over its rows, and the type of the
// pointer it takes.
const char* const kTableStoredRowFunction = "objectdb_stored_row";
const char* const kTableStoredRowPointer = "objectdb-stored-row-target";
// The SQL function by which an update of a span of rows takes the values of the ids given
// (dbTable::updateSpan), and the type of the pointer it takes.
const char* const kTableSpanValueFunction = "objectdb_span_value";
const char* const kTableSpanValuePointer = "objectdb-span-values";
// Bytes of BLOBs that a row read from a statement has room for before its buffer grows.
const size_t kTableBlobRoom = 256;
// Rows of one insert statement of many.
const size_t kTableBatchRows = 256;

// Whether each id is greater than the one before it.
bool IdsAscend(const oid_t* ids, size_t count)
{
    for (size_t r = 1; r < count; ++r) {
        if (ids[r - 1] >= ids[r])
            return false;
    }
    return true;
}

} // namespace

void* dbFieldPath::address(void* record) const
{
    void* at = record;
    for (const dbFieldDescriptor* field : chain)
        at = field->access(at);
    return at;
}

dbTable::dbTable(sqlite3* db, dbTableDescriptor& descriptor)
    : m_db(db)
    , m_descriptor(descriptor)
    , m_class(descriptor.getClass())
    , m_name(descriptor.getName())
    , m_aheadTarget { this, &m_aheadBytes }
    , m_aheadMisses(kTableAheadMisses)
    , m_aheadRows(kTableAheadRows)
{
    addColumns(m_class, {}, "");
    m_buffers.resize(m_columns.size());
    m_indexed.assign(m_columns.size(), 0);
    m_changed.assign(m_columns.size(), 0);
    // The places of the fields, taken from a record of the class.
    void* probe = m_class.create();
    for (dbColumn& column : m_columns) {
        char* value = static_cast<char*>(column.field.address(probe));
        const dbFieldDescriptor& field = column.field.field();
        column.offset = static_cast<size_t>(value - static_cast<char*>(probe));
        column.descriptor = &field;
        column.valueOffset = column.offset;
        switch (field.type) {
        case dbFieldType::Bool:
            column.kind = dbColumn::Bool;
            column.width = 1;
            break;
        case dbFieldType::Int1:
        case dbFieldType::Int2:
        case dbFieldType::Int4:
        case dbFieldType::Int8:
            column.kind = field.isUnsigned ? dbColumn::Unsigned : dbColumn::Signed;
            column.width = static_cast<uint8_t>(field.width());
            break;
        case dbFieldType::Reference:
            column.kind = dbColumn::Unsigned;
            column.width = 4;
            break;
        case dbFieldType::Rectangle: {
            const int32_t* corner = &reinterpret_cast<dbRectangle*>(value)->boundary[column.rectanglePart];
            column.kind = dbColumn::Signed;
            column.width = 4;
            column.valueOffset = static_cast<size_t>(reinterpret_cast<const char*>(corner) - static_cast<char*>(probe));
            break;
        }
        case dbFieldType::String:
            column.kind = dbColumn::String;
            break;
        case dbFieldType::Array:
            column.kind = dbColumn::Array;
            break;
        case dbFieldType::Structure:
            // addColumns makes columns of a structure's fields, none of the structure.
            WK_ASSERTION_FAILED();
            break;
        }
    }
    m_class.destroy(probe);
    for (const dbColumn& column : m_columns) {
        m_rowRoom += TableColumnIsBlob(column) ? kTableLengthBytes : column.width;
        const size_t at = TableColumnIsBlob(column) ? column.offset : column.valueOffset;
        m_cells.push_back(Cell { static_cast<uint32_t>(at), column.kind, column.width, column.descriptor });
        if (TableColumnIsBlob(column))
            m_blobColumns.push_back(m_cells.size() - 1);
    }
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const Cell& cell = m_cells[i];
        ReadStep* last = m_readSteps.empty() ? nullptr : &m_readSteps.back();
        if (cell.width && last && last->width && last->at + last->width == cell.at)
            last->width += cell.width;
        else
            m_readSteps.push_back(ReadStep { cell.at, cell.width, i });
    }
}

dbTable::~dbTable() = default;

void dbTable::addColumns(
    const dbClassDescriptor& cls, std::vector<const dbFieldDescriptor*> chain, const std::string& prefix)
{
    for (const dbFieldDescriptor& field : cls.fields) {
        std::vector<const dbFieldDescriptor*> inner = chain;
        inner.push_back(&field);
        const std::string path = prefix + field.name;
        if (field.type == dbFieldType::Structure) {
            addColumns(*field.structure(), inner, path + ".");
        } else if (field.type == dbFieldType::Rectangle) {
            for (int part = 0; part < 4; ++part)
                m_columns.push_back(dbColumn { path + rectanglePartNames[part], dbFieldPath { inner, path }, part });
        } else {
            m_columns.push_back(dbColumn { path, dbFieldPath { inner, path }, -1 });
        }
    }
}

std::string dbTable::signature() const
{
    return dbValueCodec::signature(m_class);
}

void dbTable::create()
{
    std::string sql
        = "CREATE TABLE " + dbQuoteIdentifier(m_name) + "(" + dbQuoteIdentifier(oidColumn()) + " INTEGER PRIMARY KEY";
    for (const dbColumn& column : m_columns)
        sql += ", " + dbQuoteIdentifier(column.name) + " " + sqlType(column.field.field());
    sql += ")";
    dbExecute(m_db, sql);
}

void dbTable::prepareStatements()
{
    const std::string table = dbQuoteIdentifier(m_name);
    const std::string oid = dbQuoteIdentifier(oidColumn());
    std::string names, values, assignments;
    int param = 2;
    for (const dbColumn& column : m_columns) {
        const std::string quoted = dbQuoteIdentifier(column.name);
        const std::string placeholder = "?" + std::to_string(param++);
        names += ", " + quoted;
        values += ", " + placeholder;
        assignments += (assignments.empty() ? "" : ", ") + quoted + "=" + placeholder;
    }
    m_insert.reset(new dbStatement(m_db, "INSERT INTO " + table + "(" + oid + names + ") VALUES(?1" + values + ")"));
    m_batchInserts.clear();
    m_rangeHeld.reset(new dbStatement(m_db, "SELECT 1 FROM " + table + " WHERE " + oid + " BETWEEN ?1 AND ?2 LIMIT 1"));
    // Within SQLite's limit of parameters a statement.
    const size_t parameters = static_cast<size_t>(sqlite3_limit(m_db, SQLITE_LIMIT_VARIABLE_NUMBER, -1));
    m_batchRows = std::max<size_t>(1, std::min<size_t>(kTableBatchRows, parameters / (m_columns.size() + 1)));
    if (!m_columns.empty())
        m_update.reset(new dbStatement(m_db, "UPDATE " + table + " SET " + assignments + " WHERE " + oid + "=?1"));
    m_selectList = oid + names;
    m_load.reset(new dbStatement(m_db, "SELECT " + m_selectList + " FROM " + table + " WHERE " + oid + "=?1"));
    m_aheadFrom = " FROM " + table + " WHERE " + oid + ">=?1 ORDER BY " + oid + " LIMIT ?2";
    m_aheadByFunction = m_columns.size() + 2 <= static_cast<size_t>(sqlite3_limit(m_db, SQLITE_LIMIT_FUNCTION_ARG, -1));
    if (m_aheadByFunction)
        m_loadAhead.reset(new dbStatement(
            m_db, "SELECT " + std::string(kTableStoredRowFunction) + "(?3, " + oid + names + ")" + m_aheadFrom));
    else
        m_loadAhead.reset(new dbStatement(m_db, "SELECT " + m_selectList + m_aheadFrom));
    m_remove.reset(new dbStatement(m_db, "DELETE FROM " + table + " WHERE " + oid + "=?1"));
    m_contains.reset(new dbStatement(m_db, "SELECT 1 FROM " + table + " WHERE " + oid + "=?1"));
    m_any.reset(new dbStatement(m_db, "SELECT 1 FROM " + table + " LIMIT 1"));
    m_knownEmpty = false;
    loadSpatialIndexes();
    prepareUpdateOfUnindexed();
}

void dbTable::prepareUpdateOfUnindexed()
{
    m_updateUnindexed.reset();
    m_indexed.assign(m_columns.size(), 0);
    if (m_columns.empty())
        return;
    std::set<std::string> indexed;
    {
        dbStatement indexes(m_db, "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=?1");
        sqlite3_bind_text(indexes.get(), 1, m_name.c_str(), static_cast<int>(m_name.size()), SQLITE_TRANSIENT);
        std::vector<std::string> names;
        while (indexes.step())
            names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(indexes.get(), 0)));
        for (const std::string& name : names) {
            dbStatement info(m_db, "SELECT name FROM pragma_index_info(?1)");
            sqlite3_bind_text(info.get(), 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            while (info.step()) {
                if (const unsigned char* column = sqlite3_column_text(info.get(), 0))
                    indexed.insert(reinterpret_cast<const char*>(column));
            }
        }
    }
    // The indexed columns must keep their values (IS compares NULLs and BLOBs exactly): when one
    // differs, the statement changes no row and the whole record is written.
    std::string assignments, unchanged;
    int param = 2;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const dbColumn& column = m_columns[i];
        const std::string quoted = dbQuoteIdentifier(column.name);
        const std::string placeholder = "?" + std::to_string(param++);
        if (indexed.count(column.name)) {
            m_indexed[i] = 1;
            unchanged += " AND " + quoted + " IS " + placeholder;
        } else {
            assignments += (assignments.empty() ? "" : ", ") + quoted + "=" + placeholder;
        }
    }
    if (unchanged.empty() || assignments.empty())
        return;
    m_updateUnindexed.reset(new dbStatement(m_db,
        "UPDATE " + dbQuoteIdentifier(m_name) + " SET " + assignments + " WHERE " + dbQuoteIdentifier(oidColumn())
            + "=?1" + unchanged));
}

oid_t dbTable::maximumOid()
{
    dbStatement stmt(m_db, "SELECT max(" + dbQuoteIdentifier(oidColumn()) + ") FROM " + dbQuoteIdentifier(m_name));
    if (!stmt.step())
        return 0;
    const sqlite3_int64 max = sqlite3_column_int64(stmt.get(), 0);
    if (max < 0 || max > 0xFFFFFFFFLL)
        throw dbException(dbDatabaseCorrupted, "object id out of range in table " + m_name, 0);
    return static_cast<oid_t>(max);
}

std::string dbTable::indexName(const std::string& path) const
{
    return m_name + "." + path;
}

bool dbTable::schemaObjectExists(const std::string& name)
{
    dbStatement& stmt = cachedStatement("SELECT 1 FROM sqlite_master WHERE name=?1");
    sqlite3_stmt* s = stmt.fresh();
    dbResetOnExit reset(s);
    sqlite3_bind_text(s, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    return stmt.step();
}

void dbTable::loadSpatialIndexes()
{
    forgetCompiledQueries();
    m_spatialIndexes.clear();
    std::set<std::string> seen;
    for (const dbColumn& column : m_columns) {
        if (column.rectanglePart < 0 || !seen.insert(column.field.path).second)
            continue;
        const std::string name = indexName(column.field.path);
        if (schemaObjectExists(name))
            openSpatialIndex(name, column.field);
    }
}

void dbTable::openSpatialIndex(const std::string& name, const dbFieldPath& field)
{
    SpatialIndex index;
    index.field = field;
    index.index.reset(new dbSpatialIndex(m_db, name, dbSpatialIndex::isRTreeTable(m_db, name)));
    bool found = false;
    for (size_t i = 0; i < m_columns.size() && !found; ++i) {
        if (m_columns[i].rectanglePart == dbRectangle::minX && m_columns[i].field.path == field.path) {
            index.firstColumn = i;
            found = true;
        }
    }
    // The field is a rectangle of the class: addColumns made its four columns.
    WK_ASSERT(found);
    m_spatialIndexes.push_back(std::move(index));
}

std::string dbTable::spatialIndexName(const std::string& path) const
{
    const dbSpatialIndex* index = spatialIndex(path);
    return index ? index->name() : std::string();
}

dbSpatialIndex* dbTable::spatialIndex(const std::string& path) const
{
    for (const SpatialIndex& index : m_spatialIndexes) {
        if (index.field.path == path)
            return index.index.get();
    }
    return nullptr;
}

const dbColumn* dbTable::findColumn(const std::string& name) const
{
    for (const dbColumn& column : m_columns) {
        if (column.name == name)
            return &column;
    }
    return nullptr;
}

dbTable::LookupResult dbTable::findField(
    const std::vector<std::string>& parts, dbFieldPath& found, size_t& failedPart) const
{
    found = dbFieldPath();
    const dbClassDescriptor* cls = &m_class;
    for (size_t i = 0; i < parts.size(); ++i) {
        const dbFieldDescriptor* field = cls ? cls->findField(parts[i]) : nullptr;
        if (!field) {
            failedPart = i;
            return i == 0 ? LookupResult::NoSuchField : LookupResult::NoSuchStructureField;
        }
        found.chain.push_back(field);
        found.path += (i == 0 ? "" : ".") + parts[i];
        cls = field->type == dbFieldType::Structure ? field->structure() : nullptr;
    }
    if (found.chain.empty()) {
        failedPart = 0;
        return LookupResult::NoSuchField;
    }
    if (found.field().type == dbFieldType::Array) {
        failedPart = parts.size() - 1;
        return LookupResult::IsArray;
    }
    return LookupResult::Found;
}

bool dbTable::hasIndex(const dbFieldPath& field)
{
    return schemaObjectExists(indexName(field.path));
}

void dbTable::createIndex(const dbFieldPath& field)
{
    // A new index can change the plan, and so the order, of a statement that is still stepping.
    settleReaders();
    forgetCompiledQueries();
    const std::string name = indexName(field.path);
    const std::string table = dbQuoteIdentifier(m_name);
    if (field.field().type == dbFieldType::Rectangle) {
        auto column = [&](int part) { return dbQuoteIdentifier(field.path + rectanglePartNames[part]); };
        dbSpatialIndex::createTable(m_db, name);
        openSpatialIndex(name, field);
        // Filling the table makes the copy in memory too: a stage creates an index to search by it next.
        m_spatialIndexes.back().index->fill("SELECT " + dbQuoteIdentifier(oidColumn()) + ", " + column(0) + ", "
            + column(1) + ", " + column(2) + ", " + column(3) + " FROM " + table + " ORDER BY "
            + dbQuoteIdentifier(oidColumn()));
        return;
    }
    // An ordered index; on a structure it spans the structure's columns.
    std::string columns;
    for (const dbColumn& column : m_columns) {
        const bool inside = column.field.path == field.path
            || column.field.path.compare(0, field.path.size() + 1, field.path + ".") == 0;
        if (inside && column.field.field().type != dbFieldType::Array)
            columns += (columns.empty() ? "" : ", ") + dbQuoteIdentifier(column.name);
    }
    if (columns.empty())
        throw dbException(dbQueryError, "no column to index for " + name, 0);
    dbExecute(m_db, "CREATE INDEX " + dbQuoteIdentifier(name) + " ON " + table + "(" + columns + ")");
    prepareUpdateOfUnindexed();
}

void dbTable::collectDeclared(const dbClassDescriptor& cls, std::vector<const dbFieldDescriptor*> chain,
    const std::string& prefix, std::vector<dbFieldPath>& out) const
{
    // A flag on a structure field only lets the flags of its own fields take effect; fields of array
    // elements are not indexed.
    for (const dbFieldDescriptor& field : cls.fields) {
        if (!(field.indexFlags & dbIndexed) || field.type == dbFieldType::Array)
            continue;
        std::vector<const dbFieldDescriptor*> inner = chain;
        inner.push_back(&field);
        if (field.type == dbFieldType::Structure)
            collectDeclared(*field.structure(), inner, prefix + field.name + ".", out);
        else
            out.push_back(dbFieldPath { inner, prefix + field.name });
    }
}

std::vector<dbFieldPath> dbTable::declaredIndexes() const
{
    std::vector<dbFieldPath> declared;
    collectDeclared(m_class, {}, "", declared);
    return declared;
}

void dbTable::createDeclaredIndexes()
{
    for (const dbFieldPath& field : declaredIndexes()) {
        if (!hasIndex(field))
            createIndex(field);
    }
}

void dbTable::dropUndeclaredIndexes()
{
    std::set<std::string> declared;
    for (const dbFieldPath& field : declaredIndexes())
        declared.insert(indexName(field.path));
    std::vector<std::pair<std::string, std::string>> drop;
    for (const auto& object : storedIndexes(m_db, m_name)) {
        if (!declared.count(object.second))
            drop.push_back(object);
    }
    for (const auto& object : drop)
        dbExecute(m_db, (object.first == "index" ? "DROP INDEX " : "DROP TABLE ") + dbQuoteIdentifier(object.second));
    loadSpatialIndexes();
    prepareUpdateOfUnindexed();
}

std::vector<std::pair<std::string, std::string>> dbTable::storedIndexes(sqlite3* db, const std::string& table)
{
    // An index is named after its table and field ("DbRoutingEdge.m_rect"); a record table's name
    // has no dot.
    const std::string prefix = table + ".";
    std::vector<std::pair<std::string, std::string>> objects;
    std::set<std::string> rtrees;
    {
        dbStatement stmt(db,
            "SELECT type, name, sql LIKE 'CREATE VIRTUAL TABLE%' FROM sqlite_master "
            "WHERE substr(name, 1, length(?1))=?1 AND sql IS NOT NULL AND type IN ('index', 'table')");
        sqlite3_bind_text(stmt.get(), 1, prefix.c_str(), static_cast<int>(prefix.size()), SQLITE_TRANSIENT);
        while (stmt.step()) {
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
            if (sqlite3_column_int(stmt.get(), 2))
                rtrees.insert(name);
            objects.emplace_back(type, name);
        }
    }
    const auto shadow = [&rtrees](const std::string& name) {
        for (const char* suffix : { "_node", "_parent", "_rowid" }) {
            const size_t length = std::strlen(suffix);
            if (name.size() > length && name.compare(name.size() - length, length, suffix) == 0
                && rtrees.count(name.substr(0, name.size() - length)))
                return true;
        }
        return false;
    };
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                      [&](const std::pair<std::string, std::string>& object) { return shadow(object.second); }),
        objects.end());
    return objects;
}

void dbTable::bindRecord(dbStatement& statement, const void* record)
{
    encodeRecord(record);
    bindColumns(statement, record);
}

void dbTable::encodeRecord(const void* record)
{
    encodeRecord(record, m_buffers.data());
}

void dbTable::encodeRecord(const void* record, std::string* buffers)
{
    void* object = const_cast<void*>(record);
    for (const size_t i : m_blobColumns)
        TableEncodeColumn(m_columns[i], object, buffers[i]);
}

void dbTable::bindColumns(dbStatement& statement, const void* record, int first)
{
    bindColumns(statement, record, first, m_buffers.data());
}

void dbTable::bindColumns(dbStatement& statement, const void* record, int first, const std::string* buffers)
{
    const char* object = static_cast<const char*>(record);
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const Cell& cell = m_cells[i];
        const int param = static_cast<int>(i) + first;
        if (!cell.width) {
            const std::string& bytes = buffers[i];
            statement.bindStaticBlob(param, bytes.data(), static_cast<int>(bytes.size()));
        } else if (cell.kind == dbColumn::Bool) {
            statement.bindInteger(param, *reinterpret_cast<const bool*>(object + cell.at) ? 1 : 0);
        } else {
            statement.bindInteger(
                param, dbValueCodec::loadInteger(object + cell.at, cell.width, cell.kind == dbColumn::Signed));
        }
    }
}

void dbTable::encodeColumns(const void* record, const dbProjection& fields)
{
    void* object = const_cast<void*>(record);
    for (size_t i : fields.columns)
        TableEncodeColumn(m_columns[i], object, m_buffers[i]);
}

void dbTable::bindColumns(sqlite3_stmt* stmt, const void* record, const dbProjection& fields)
{
    int param = 2;
    for (size_t i : fields.columns)
        TableBindColumn(stmt, param++, m_columns[i], m_buffers[i], record);
}

dbRectangle dbTable::rectangleOf(const SpatialIndex& index, const void* record) const
{
    return static_cast<const dbRectangle*>(index.field.address(const_cast<void*>(record)))->normalized();
}

template<class ValueOf>
bool dbTable::storedRowOf(ValueOf valueOf, std::string& row, size_t& end, const dbProjection* fields) const
{
    bool exact = true;
    // Room for every column without the BLOBs' bytes and for some of those; a BLOB that does not fit
    // grows the room by half as much again at least: most rows take one resize, not one a BLOB
    // (bench/region_compile at 10^5 road elements, routing and geocoding import: 1.92 -> 1.70 G
    // instructions in this function and its callees, callgrind). The room stays for the next rows.
    size_t at = end;
    if (row.size() < at + m_rowRoom + kTableBlobRoom)
        row.resize(std::max(at + m_rowRoom + kTableBlobRoom, row.size() + row.size() / 2));
    const size_t* const columns = fields ? fields->columns.data() : nullptr;
    const size_t count = fields ? fields->columns.size() : m_cells.size();
    for (size_t i = 0; i < count; ++i) {
        const Cell& cell = m_cells[columns ? columns[i] : i];
        sqlite3_value* value = valueOf(i);
        const int type = sqlite3_value_type(value);
        if (!cell.width) {
            exact = exact && type == SQLITE_BLOB;
            const void* bytes = sqlite3_value_blob(value);
            const uint32_t size = static_cast<uint32_t>(sqlite3_value_bytes(value));
            // The columns from this one on fit into m_rowRoom besides the BLOBs' bytes.
            const size_t needed = at + m_rowRoom + size;
            if (needed > row.size())
                row.resize(std::max(needed, row.size() + row.size() / 2));
            char* out = &row[0] + at;
            out = dbValueCodec::putVarint(size, out);
            if (size)
                std::memcpy(out, bytes, size);
            at = static_cast<size_t>(out - row.data()) + size;
        } else {
            const int64_t v = sqlite3_value_int64(value);
            // Exact when the field's bytes read back as the file's value.
            exact = TableStoreExactly(cell.kind, cell.width, v, &row[at]) && type == SQLITE_INTEGER && exact;
            at += cell.width;
        }
    }
    end = at;
    return exact;
}

bool dbTable::storedRow(sqlite3_stmt* stmt, std::string& row, size_t& end) const
{
    return storedRowOf([stmt](size_t i) { return sqlite3_column_value(stmt, static_cast<int>(i) + 1); }, row, end);
}

void dbTable::storedRowFunction(sqlite3_context* context, int count, sqlite3_value** values)
{
    StoredRowTarget* target
        = count > 1 ? static_cast<StoredRowTarget*>(sqlite3_value_pointer(values[0], kTableStoredRowPointer)) : nullptr;
    if (!target) {
        sqlite3_result_error(context, "objectdb_stored_row takes a table's row target and an object id", -1);
        return;
    }
    // No exception may pass through SQLite's frames. The statement's result stays NULL: nothing
    // reads it.
    try {
        target->oid = static_cast<oid_t>(sqlite3_value_int64(values[1]));
        target->exact = target->table->storedRowOf(
            [values](size_t i) { return values[i + 2]; }, *target->row, target->end, target->fields);
    } catch (...) {
        sqlite3_result_error_nomem(context);
    }
}

namespace {

// The records of an update of a span of rows (dbTable::updateSpan), ids ascending.
struct SpanValues {
    const oid_t* oids = nullptr;
    size_t count = 0;
    const char* records = nullptr;
    size_t stride = 0;
    std::vector<const dbColumn*> columns; // the projection's
    size_t next = 0; // the place of the last id met
    size_t met = 0; // ids met
};

// objectdb_span_value(values, column, oid, stored value): the column's value in the record of the
// id when it is one of those given, else the stored value.
void TableSpanValue(sqlite3_context* context, int count, sqlite3_value** values)
{
    SpanValues* span
        = count == 4 ? static_cast<SpanValues*>(sqlite3_value_pointer(values[0], kTableSpanValuePointer)) : nullptr;
    const int64_t column = count == 4 ? sqlite3_value_int64(values[1]) : -1;
    if (!span || column < 0 || static_cast<size_t>(column) >= span->columns.size()) {
        sqlite3_result_error(context, "objectdb_span_value takes a span's values and a column", -1);
        return;
    }
    const oid_t oid = static_cast<oid_t>(sqlite3_value_int64(values[2]));
    // The rows come in the order of their ids: the place moves on from the last one met.
    size_t at = span->next;
    if (at < span->count && span->oids[at] > oid)
        at = static_cast<size_t>(std::lower_bound(span->oids, span->oids + span->count, oid) - span->oids);
    while (at < span->count && span->oids[at] < oid)
        ++at;
    if (at == span->count || span->oids[at] != oid) {
        sqlite3_result_value(context, values[3]);
        return;
    }
    if (column == 0 && (span->met == 0 || at != span->next))
        ++span->met;
    span->next = at;
    sqlite3_result_int64(context, TableReadInteger(*span->columns[column], span->records + at * span->stride));
}

} // namespace

void dbTable::addFunctions(sqlite3* db)
{
    int rc = sqlite3_create_function_v2(db, kTableStoredRowFunction, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
        &dbTable::storedRowFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        dbRaiseSqliteError(db, rc, "adding the SQL function " + std::string(kTableStoredRowFunction));
    rc = sqlite3_create_function_v2(db, kTableSpanValueFunction, 4, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
        &TableSpanValue, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        dbRaiseSqliteError(db, rc, "adding the SQL function " + std::string(kTableSpanValueFunction));
}

void dbTable::writtenRow(const void* record, std::string& row) const
{
    writtenRow(record, row, m_buffers.data());
}

void dbTable::writtenRow(const void* record, std::string& row, const std::string* buffers) const
{
    // Through the packed plan, not the columns, which span several cache lines each (the inserts
    // and updates of bench/region_compile at 10^5 road elements: 248 -> 210 M instructions in this
    // function, callgrind).
    size_t room = m_rowRoom;
    for (const size_t i : m_blobColumns)
        room += buffers[i].size();
    row.resize(room);
    char* out = &row[0];
    const char* object = static_cast<const char*>(record);
    // As bound: the texts and arrays that encodeRecord encoded; the buffers of the integer columns
    // are not read.
    const Cell* const cells = m_cells.data();
    const size_t count = m_cells.size();
    for (size_t i = 0; i < count; ++i)
        out = TablePutCell(cells[i], buffers[i], object, out);
    row.resize(static_cast<size_t>(out - row.data()));
}

void dbTable::mergedRow(
    const dbRowCache::Row& old, const void* record, const dbProjection& fields, std::string& row) const
{
    size_t room = old.size;
    for (size_t i : fields.columns)
        room += m_cells[i].width ? 0 : kTableLengthBytes + m_buffers[i].size();
    row.resize(room);
    char* out = &row[0];
    const char* object = static_cast<const char*>(record);
    const char* at = old.bytes;
    const char* const end = old.bytes + old.size;
    // The old row's columns between two written ones go over in one move, not one move a column
    // (the geocoding import's house numbers and road names of the routing edges at 10^5 road
    // elements: 102 -> 39 M instructions in this function, callgrind).
    const char* kept = at;
    const size_t* wanted = fields.columns.data();
    const size_t* const lastWanted = wanted + fields.columns.size();
    for (size_t i = 0; i < m_cells.size() && wanted != lastWanted; ++i) {
        const Cell& cell = m_cells[i];
        const char* from = at;
        if (!cell.width) {
            uint64_t length = 0;
            at = dbValueCodec::getVarint(at, end, length) + length;
        } else {
            at += cell.width;
        }
        if (*wanted != i)
            continue;
        ++wanted;
        std::memcpy(out, kept, static_cast<size_t>(from - kept));
        out += from - kept;
        out = TablePutCell(cell, m_buffers[i], object, out);
        kept = at;
    }
    std::memcpy(out, kept, static_cast<size_t>(end - kept));
    out += end - kept;
    row.resize(static_cast<size_t>(out - row.data()));
}

bool dbTable::integersOutsideSpatialIndexes(const dbProjection& fields) const
{
    for (size_t i : fields.columns) {
        if (TableColumnIsBlob(m_columns[i]))
            return false;
    }
    for (const SpatialIndex& index : m_spatialIndexes) {
        if (std::binary_search(fields.columns.begin(), fields.columns.end(), index.firstColumn))
            return false;
    }
    return true;
}

bool dbTable::patchedRow(
    const dbRowCache::Row& old, const void* record, const dbProjection& fields, std::string& row) const
{
    row.assign(old.bytes, old.size);
    char* at = &row[0];
    const char* const end = row.data() + row.size();
    const size_t* wanted = fields.columns.data();
    const size_t* const lastWanted = wanted + fields.columns.size();
    bool changed = false;
    const char* object = static_cast<const char*>(record);
    for (size_t i = 0; i < m_cells.size() && wanted != lastWanted; ++i) {
        const Cell& cell = m_cells[i];
        if (!cell.width) {
            uint64_t length = 0;
            at = const_cast<char*>(dbValueCodec::getVarint(at, end, length)) + length;
            continue;
        }
        if (*wanted == i) {
            ++wanted;
            char bytes[8];
            TablePutCell(cell, m_buffers[i], object, bytes);
            changed = changed || std::memcmp(at, bytes, cell.width) != 0;
            std::memcpy(at, bytes, cell.width);
        }
        at += cell.width;
    }
    return changed;
}

void dbTable::readStoredRow(
    const char* row, size_t rowSize, void* record, dbStringPool& pool, const dbProjection* projection) const
{
    const char* at = row;
    const char* const end = row + rowSize;
    char* object = static_cast<char*>(record);
    const Cell* const cells = m_cells.data();
    const size_t count = m_cells.size();
    if (!projection) {
        for (const ReadStep& step : m_readSteps) {
            // The bytes of the fields' values (a bool 0 or 1).
            if (step.width) {
                TableCopyRun(object + step.at, at, step.width);
                at += step.width;
                continue;
            }
            // A text or an array. The row is the table's own: its lengths are whole.
            uint64_t length = 0;
            const char* bytes = dbValueCodec::getVarint(at, end, length);
            at = bytes + length;
            TableReadBlob(cells[step.cell], object, bytes, static_cast<size_t>(length), pool);
        }
        return;
    }
    const size_t* wanted = projection->columns.data();
    const size_t* const lastWanted = wanted + projection->columns.size();
    for (size_t i = 0; i < count && wanted != lastWanted; ++i) {
        const bool take = *wanted == i;
        if (take)
            ++wanted;
        at = TableReadCell(cells[i], object, at, end, pool, take);
    }
}

void dbTable::readFieldsRow(
    const char* row, size_t rowSize, void* record, dbStringPool& pool, const dbProjection& fields) const
{
    const char* at = row;
    const char* const end = row + rowSize;
    char* object = static_cast<char*>(record);
    for (const size_t column : fields.columns)
        at = TableReadCell(m_cells[column], object, at, end, pool, true);
}

bool dbTable::changedColumns(const dbRowCache::Row& old, const std::string& row, bool& indexedChanged)
{
    // Many records are written back as they were read: one comparison of the whole rows.
    if (old.size == row.size() && std::memcmp(old.bytes, row.data(), old.size) == 0) {
        std::fill(m_changed.begin(), m_changed.end(), 0);
        return false;
    }
    const char* a = old.bytes;
    const char* b = row.data();
    const char* const endA = old.bytes + old.size;
    const char* const endB = row.data() + row.size();
    bool any = false;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const uint8_t width = m_cells[i].width;
        bool changed;
        if (!width) {
            uint64_t sizeA = 0, sizeB = 0;
            a = dbValueCodec::getVarint(a, endA, sizeA);
            b = dbValueCodec::getVarint(b, endB, sizeB);
            changed = sizeA != sizeB || std::memcmp(a, b, sizeA) != 0;
            a += sizeA;
            b += sizeB;
        } else {
            changed = std::memcmp(a, b, width) != 0;
            a += width;
            b += width;
        }
        m_changed[i] = changed;
        any = any || changed;
        indexedChanged = indexedChanged || (changed && m_indexed[i]);
    }
    return any;
}

void dbTable::insert(oid_t oid, const void* record)
{
    settleReaders();
    m_knownEmpty = false;
    sqlite3_stmt* stmt = m_insert->reused();
    {
        dbResetOnExit reset(stmt);
        sqlite3_bind_int64(stmt, 1, oid);
        bindRecord(*m_insert, record);
        m_insert->step();
    }
    // A record just written is read again soon, as a rule.
    writtenRow(record, m_row);
    m_rows.put(oid, m_row.data(), m_row.size());
    for (SpatialIndex& index : m_spatialIndexes)
        index.index->insert(oid, rectangleOf(index, record));
    for (dbTableFollower* follower : m_followers)
        follower->written(*this, oid, record);
}

void dbTable::insert(size_t count, const oid_t* oids, const char* records, size_t stride)
{
    const size_t columns = m_columns.size();
    for (size_t done = 0; done < count;) {
        const size_t rows = std::min(count - done, m_batchRows);
        const oid_t* ids = oids + done;
        const char* first = records + done * stride;
        done += rows;
        // A statement that fails on a row keeps the rows before it in a file without a journal and
        // none in one with: a batch that may fail (an id twice, or one the table may hold) goes in
        // row by row, which both leave as the single inserts do.
        const bool ascending = IdsAscend(ids, rows);
        bool oneByOne = !ascending || rows == 1;
        if (!oneByOne) {
            sqlite3_stmt* stmt = m_rangeHeld->reused();
            dbResetOnExit reset(stmt);
            sqlite3_bind_int64(stmt, 1, ids[0]);
            sqlite3_bind_int64(stmt, 2, ids[rows - 1]);
            oneByOne = m_rangeHeld->step();
        }
        if (oneByOne) {
            for (size_t r = 0; r < rows; ++r)
                insert(ids[r], first + r * stride);
            continue;
        }
        settleReaders();
        m_knownEmpty = false;
        std::unique_ptr<dbStatement>& statement = m_batchInserts[rows];
        if (!statement) {
            std::string sql = m_insert->sql();
            const std::string::size_type values = sql.rfind("VALUES(");
            sql.resize(values + 6);
            // Parameters without numbers, which count from 1 as they come: SQLite looks up each
            // numbered one in a list of those before it (the statement of 256 routing edges took
            // 0.18 s to prepare so).
            for (size_t r = 0; r < rows; ++r) {
                sql += r ? ",(" : "(";
                for (size_t c = 0; c <= columns; ++c)
                    sql += c ? ",?" : "?";
                sql += ")";
            }
            statement.reset(new dbStatement(m_db, sql));
        }
        m_batchBuffers.resize(rows * columns);
        m_batchRowBytes.clear();
        m_batchRowEnds.clear();
        sqlite3_stmt* stmt = statement->reused();
        {
            dbResetOnExit reset(stmt);
            for (size_t r = 0; r < rows; ++r) {
                const void* record = first + r * stride;
                // Each row's texts and arrays are encoded where they stay bound until the step;
                // integers are bound from the record (swapping their empty buffers too took 158 M
                // of the routing stage's 12 G instructions at 10^5 road elements, swapping those of
                // the texts and arrays after their encoding 63 M of the compile's 23.9 G).
                std::string* buffers = &m_batchBuffers[r * columns];
                encodeRecord(record, buffers);
                if (m_keepInsertedRows) {
                    writtenRow(record, m_row, buffers);
                    m_batchRowBytes += m_row;
                    m_batchRowEnds.push_back(m_batchRowBytes.size());
                }
                const int param = 1 + static_cast<int>(r * (columns + 1));
                statement->bindInteger(param, ids[r]);
                bindColumns(*statement, record, param + 1, buffers);
            }
            statement->step();
        }
        // Rows not kept leave no stale entry: the range held no row (m_rangeHeld), so neither does
        // the cache.
        size_t start = 0;
        for (size_t r = 0; r < rows; ++r) {
            const void* record = first + r * stride;
            if (m_keepInsertedRows) {
                m_rows.put(ids[r], m_batchRowBytes.data() + start, m_batchRowEnds[r] - start);
                start = m_batchRowEnds[r];
            }
            for (SpatialIndex& index : m_spatialIndexes)
                index.index->insert(ids[r], rectangleOf(index, record));
            for (dbTableFollower* follower : m_followers)
                follower->written(*this, ids[r], record);
        }
    }
}

bool dbTable::stepUpdate(dbStatement& statement, oid_t oid, const void* record)
{
    sqlite3_stmt* stmt = statement.reused();
    dbResetOnExit reset(stmt);
    sqlite3_bind_int64(stmt, 1, oid);
    bindColumns(statement, record);
    statement.step();
    return sqlite3_changes(m_db) == 1;
}

void dbTable::update(oid_t oid, const void* record)
{
    settleReaders();
    // A row read ahead and not written since is the file's row as well as a cached one: a stage
    // that reads its records in the order of their ids and writes them back (most of them) has
    // them there rather than in the cache. Its bytes stay until the next read ahead.
    const dbRowCache::Row old = takeKnownRow(oid);
    // The cache held the row as the file does: the file holds the record, and m_changed tells the
    // columns that differ from its row.
    bool compared = false;
    if (m_update) {
        encodeRecord(record);
        writtenRow(record, m_row);
        if (old) {
            // A record written back unchanged needs no statement, and one whose indexed columns
            // keep their values needs no try of the full one.
            compared = true;
            bool indexedChanged = false;
            if (changedColumns(old, m_row, indexedChanged)) {
                if (indexedChanged || !m_updateUnindexed || !stepUpdate(*m_updateUnindexed, oid, record))
                    stepUpdate(*m_update, oid, record);
            }
        } else {
            // Most updates keep the indexed values: written without them, the indexes are not touched.
            if (!m_updateUnindexed || !stepUpdate(*m_updateUnindexed, oid, record))
                stepUpdate(*m_update, oid, record);
        }
    }
    if (!compared && sqlite3_changes(m_db) != 1 && !contains(oid)) {
        m_rows.erase(oid);
        throw dbException(
            dbInvalidReference, "update of a record that table " + m_name + " does not hold", static_cast<int>(oid));
    }
    if (m_update)
        m_rows.put(oid, m_row.data(), m_row.size());
    for (SpatialIndex& index : m_spatialIndexes) {
        // A rectangle whose columns keep their values keeps its entry (the index holds it sorted).
        // dbSpatialIndex::update makes the same check, but after a look-up of the stored rectangle
        // that the compared row saves.
        const size_t first = index.firstColumn;
        if (compared && !m_changed[first] && !m_changed[first + 1] && !m_changed[first + 2] && !m_changed[first + 3])
            continue;
        index.index->update(oid, rectangleOf(index, record));
    }
    for (dbTableFollower* follower : m_followers)
        follower->written(*this, oid, record);
}

void dbTable::update(oid_t oid, const void* record, const dbProjection& fields, bool compare)
{
    if (!fields.update)
        throw dbException(dbCursorError, "update of no field of table " + m_name, static_cast<int>(oid));
    settleReaders();
    const dbRowCache::Row old = takeKnownRow(oid);
    encodeColumns(record, fields);
    auto write = [&] {
        sqlite3_stmt* stmt = fields.update->reused();
        dbResetOnExit reset(stmt);
        sqlite3_bind_int64(stmt, 1, oid);
        bindColumns(stmt, record, fields);
        fields.update->step();
        return sqlite3_changes(m_db) == 1;
    };
    const bool compared = old && compare;
    if (old) {
        // Integers that no spatial index takes need no column-by-column comparison (m_changed is
        // asked for those of spatial indexes alone).
        bool changed = false;
        if (integersOutsideSpatialIndexes(fields)) {
            changed = patchedRow(old, record, fields, m_row);
        } else {
            mergedRow(old, record, fields, m_row);
            bool indexedChanged = false;
            changed = compare && changedColumns(old, m_row, indexedChanged);
        }
        if (changed || !compare)
            write();
        m_rows.put(oid, m_row.data(), m_row.size());
    } else if (!write()) {
        throw dbException(
            dbInvalidReference, "update of a record that table " + m_name + " does not hold", static_cast<int>(oid));
    }
    for (SpatialIndex& index : m_spatialIndexes) {
        const size_t first = index.firstColumn;
        if (!std::binary_search(fields.columns.begin(), fields.columns.end(), first))
            continue;
        if (compared && !m_changed[first] && !m_changed[first + 1] && !m_changed[first + 2] && !m_changed[first + 3])
            continue;
        index.index->update(oid, rectangleOf(index, record));
    }
    // A follower is told of whole records, which the file gives when the cache does not hold the
    // row: only those that keep one of the written fields, so that a write of fields that no
    // follower keeps reads nothing more.
    auto keeps = [&](size_t i) { return followerKeeps(i, fields); };
    size_t told = 0;
    while (told < m_followers.size() && !keeps(told))
        ++told;
    if (told == m_followers.size())
        return;
    struct Whole {
        const dbClassDescriptor& recordClass;
        void* record;
        ~Whole() { recordClass.destroy(record); }
    } whole { m_class, m_class.create() };
    dbStringPool pool;
    load(oid, whole.record, pool);
    for (; told < m_followers.size(); ++told) {
        if (keeps(told))
            m_followers[told]->written(*this, oid, whole.record);
    }
}

bool dbTable::followerKeeps(size_t follower, const dbProjection& fields) const
{
    const std::vector<size_t>& kept = m_followerColumns[follower];
    if (kept.empty())
        return true;
    for (size_t a = 0, b = 0; a < kept.size() && b < fields.columns.size();) {
        if (kept[a] == fields.columns[b])
            return true;
        if (kept[a] < fields.columns[b])
            ++a;
        else
            ++b;
    }
    return false;
}

void dbTable::update(size_t count, const oid_t* oids, const char* records, size_t stride, const dbProjection& fields)
{
    if (!fields.update)
        throw dbException(
            dbCursorError, "update of no field of table " + m_name, count ? static_cast<int>(oids[0]) : 0);
    // Integers alone, which are bound from the records themselves, and nothing told of the rows
    // one by one: else the single updates.
    bool gathered = integersOutsideSpatialIndexes(fields);
    for (size_t i = 0; i < m_followers.size() && gathered; ++i)
        gathered = !followerKeeps(i, fields);
    if (!gathered) {
        for (size_t r = 0; r < count; ++r)
            update(oids[r], records + r * stride, fields);
        return;
    }
    settleReaders();
    const size_t columns = fields.columns.size();
    const size_t parameters = static_cast<size_t>(sqlite3_limit(m_db, SQLITE_LIMIT_VARIABLE_NUMBER, -1));
    const size_t most = std::max<size_t>(1, std::min<size_t>(kTableBatchRows, parameters / (columns + 1)));
    std::vector<size_t>& written = m_batchUpdated;
    for (size_t done = 0; done < count;) {
        const size_t rows = std::min(count - done, most);
        const oid_t* ids = oids + done;
        const char* first = records + done * stride;
        done += rows;
        // An id twice would leave to SQLite which of its rows is written.
        const bool ascending = IdsAscend(ids, rows);
        if (!ascending) {
            for (size_t r = 0; r < rows; ++r)
                update(ids[r], first + r * stride, fields);
            continue;
        }
        // As the single update: a row the cache holds (or read ahead) is compared, and written only
        // when a field differs; any other row is written.
        written.clear();
        for (size_t r = 0; r < rows; ++r) {
            const void* record = first + r * stride;
            const dbRowCache::Row old = takeKnownRow(ids[r]);
            if (!old) {
                written.push_back(r);
                continue;
            }
            if (patchedRow(old, record, fields, m_row))
                written.push_back(r);
            m_rows.put(ids[r], m_row.data(), m_row.size());
        }
        if (written.empty())
            continue;
        std::unique_ptr<dbStatement>& statement = fields.updates[written.size()];
        if (!statement) {
            std::string assignments;
            for (size_t c = 0; c < columns; ++c) {
                assignments += (c ? ", " : "") + dbQuoteIdentifier(m_columns[fields.columns[c]].name) + "=v.column"
                    + std::to_string(c + 2);
            }
            std::string values;
            for (size_t r = 0; r < written.size(); ++r) {
                values += r ? ",(?" : "(?";
                for (size_t c = 0; c < columns; ++c)
                    values += ",?";
                values += ")";
            }
            const std::string table = dbQuoteIdentifier(m_name);
            statement.reset(new dbStatement(m_db,
                "UPDATE " + table + " SET " + assignments + " FROM (VALUES" + values + ") AS v WHERE " + table + "."
                    + dbQuoteIdentifier(oidColumn()) + "=v.column1"));
        }
        sqlite3_stmt* stmt = statement->reused();
        {
            dbResetOnExit reset(stmt);
            int param = 1;
            for (const size_t r : written) {
                const void* record = first + r * stride;
                sqlite3_bind_int64(stmt, param++, ids[r]);
                for (size_t i : fields.columns)
                    TableBindColumn(stmt, param++, m_columns[i], m_buffers[i], record);
            }
            statement->step();
        }
        if (static_cast<size_t>(sqlite3_changes(m_db)) != written.size()) {
            for (const size_t r : written) {
                if (!contains(ids[r]))
                    throw dbException(dbInvalidReference, "update of a record that table " + m_name + " does not hold",
                        static_cast<int>(ids[r]));
            }
        }
    }
}

void dbTable::updateSpan(
    size_t count, const oid_t* oids, const char* records, size_t stride, const dbProjection& fields)
{
    if (!fields.update)
        throw dbException(
            dbCursorError, "update of no field of table " + m_name, count ? static_cast<int>(oids[0]) : 0);
    if (count == 0)
        return;
    // As the update of many: integers alone, told to no follower; and ids that ascend.
    bool spanned = integersOutsideSpatialIndexes(fields) && IdsAscend(oids, count);
    for (size_t i = 0; i < m_followers.size() && spanned; ++i)
        spanned = !followerKeeps(i, fields);
    if (!spanned) {
        update(count, oids, records, stride, fields);
        return;
    }
    settleReaders();
    // The rows the cache holds (or read ahead) take the fields in place; the file's rows of the
    // span are all written.
    for (size_t r = 0; r < count; ++r) {
        const dbRowCache::Row old = takeKnownRow(oids[r]);
        if (!old)
            continue;
        patchedRow(old, records + r * stride, fields, m_row);
        m_rows.put(oids[r], m_row.data(), m_row.size());
    }
    SpanValues span;
    span.oids = oids;
    span.count = count;
    span.records = records;
    span.stride = stride;
    for (const size_t i : fields.columns)
        span.columns.push_back(&m_columns[i]);
    if (!fields.spanUpdate) {
        const std::string oid = dbQuoteIdentifier(oidColumn());
        std::string assignments;
        for (size_t c = 0; c < fields.columns.size(); ++c) {
            const std::string name = dbQuoteIdentifier(m_columns[fields.columns[c]].name);
            assignments += (c ? ", " : "") + name + "=" + kTableSpanValueFunction + "(?1, " + std::to_string(c) + ", "
                + oid + ", " + name + ")";
        }
        fields.spanUpdate.reset(new dbStatement(m_db,
            "UPDATE " + dbQuoteIdentifier(m_name) + " SET " + assignments + " WHERE " + oid + " BETWEEN ?2 AND ?3"));
    }
    sqlite3_stmt* stmt = fields.spanUpdate->reused();
    {
        dbResetOnExit reset(stmt);
        sqlite3_bind_pointer(stmt, 1, &span, kTableSpanValuePointer, nullptr);
        sqlite3_bind_int64(stmt, 2, oids[0]);
        sqlite3_bind_int64(stmt, 3, oids[count - 1]);
        fields.spanUpdate->step();
    }
    if (span.met != count) {
        for (size_t r = 0; r < count; ++r) {
            if (!contains(oids[r]))
                throw dbException(dbInvalidReference, "update of a record that table " + m_name + " does not hold",
                    static_cast<int>(oids[r]));
        }
    }
}

bool dbTable::load(oid_t oid, void* record, dbStringPool& pool, const dbProjection* projection)
{
    // The last read ahead first: its few rows stay in the processor's caches, where a look-up that
    // the row cache does not answer misses them in both generations' indexes; the tables read in
    // the order of their ids (source features, their attributes) find most rows there and few in
    // the row cache. Both hold the rows as the file does.
    size_t aheadSize = 0;
    const char* ahead = aheadRow(oid, aheadSize);
    if (ahead && m_aheadFields) {
        if (projection == m_aheadFields) {
            ++m_aheadUsed;
            readFieldsRow(ahead, aheadSize, record, pool, *m_aheadFields);
            return true;
        }
        ahead = nullptr;
    }
    if (ahead) {
        ++m_aheadUsed;
        readStoredRow(ahead, aheadSize, record, pool, projection);
        if (m_rows.admit(oid))
            m_rows.put(oid, ahead, aheadSize);
        return true;
    }
    const dbRowCache::Row row = m_rows.find(oid);
    if (row) {
        readStoredRow(row.bytes, row.size, record, pool, projection);
        return true;
    }
    if (oid != m_lastMiss)
        m_missesInOrder = oid > m_lastMiss && oid - m_lastMiss <= kTableAheadGap ? m_missesInOrder + 1 : 0;
    m_lastMiss = oid;
    if (m_missesInOrder >= m_aheadMisses) {
        if (m_ahead.empty() || m_aheadUsed * 2 >= m_ahead.size())
            return loadAhead(oid, record, pool, projection);
        m_missesInOrder = 0;
        m_aheadMisses = std::min(m_aheadMisses * 2, kTableAheadMostMisses);
        forgetAhead();
    }
    if (!m_rows.admit(oid)) {
        // Read for the first time lately: only what is asked for, and not kept.
        dbStatement& load = projection ? *projection->load : *m_load;
        sqlite3_stmt* stmt = load.reused();
        dbResetOnExit reset(stmt);
        sqlite3_bind_int64(stmt, 1, oid);
        if (!load.step())
            return false;
        readRow(stmt, record, pool, projection);
        return true;
    }
    // Read again: the whole row, also for a projection, kept for the next read whatever fields it
    // asks for.
    sqlite3_stmt* stmt = m_load->reused();
    dbResetOnExit reset(stmt);
    sqlite3_bind_int64(stmt, 1, oid);
    if (!m_load->step())
        return false;
    size_t size = 0;
    const bool exact = storedRow(stmt, m_readRow, size);
    readStoredRow(m_readRow.data(), size, record, pool, projection);
    if (exact)
        m_rows.put(oid, m_readRow.data(), size);
    return true;
}

bool dbTable::loadAhead(oid_t oid, void* record, dbStringPool& pool, const dbProjection* projection)
{
    if (!m_ahead.empty()) {
        if (m_aheadUsed * 4 >= m_ahead.size() * 3)
            m_aheadMisses = kTableAheadMisses;
        m_aheadRows = m_aheadUsed >= m_ahead.size() ? std::min(m_aheadRows * 2, kTableAheadMostRows) : kTableAheadRows;
    }
    forgetAhead();
    // A projection of every column reads whole rows, which the row cache may keep.
    const dbProjection* fields
        = m_aheadByFunction && projection && !projection->columns.empty() && projection->columns.size() < m_cells.size()
        ? projection
        : nullptr;
    if (fields && !fields->loadAhead)
        fields->loadAhead.reset(new dbStatement(
            m_db, "SELECT " + std::string(kTableStoredRowFunction) + "(?3, " + fields->selectList + ")" + m_aheadFrom));
    dbStatement& loadAhead = fields ? *fields->loadAhead : *m_loadAhead;
    m_aheadFields = fields;
    m_aheadTarget.fields = fields;
    sqlite3_stmt* stmt = loadAhead.reused();
    dbResetOnExit reset(stmt);
    sqlite3_bind_int64(stmt, 1, oid);
    sqlite3_bind_int64(stmt, 2, static_cast<sqlite3_int64>(m_aheadRows));
    if (m_aheadByFunction)
        sqlite3_bind_pointer(stmt, 3, &m_aheadTarget, kTableStoredRowPointer, nullptr);
    bool found = false;
    try {
        // The step of a row puts its bytes after those of the rows before it (objectdb_stored_row).
        size_t start = m_aheadTarget.end;
        while (loadAhead.step()) {
            const oid_t at = m_aheadByFunction ? m_aheadTarget.oid : static_cast<oid_t>(sqlite3_column_int64(stmt, 0));
            m_lastMiss = at;
            const bool exact
                = m_aheadByFunction ? m_aheadTarget.exact : storedRow(stmt, m_aheadBytes, m_aheadTarget.end);
            const char* row = m_aheadBytes.data() + start;
            const size_t size = m_aheadTarget.end - start;
            if (at == oid && fields) {
                readFieldsRow(row, size, record, pool, *fields);
                found = true;
            } else if (at == oid) {
                readStoredRow(row, size, record, pool, projection);
                found = true;
                if (exact && m_rows.admit(oid))
                    m_rows.put(oid, row, size);
            }
            if (exact && at != oid)
                m_ahead.push_back(AheadRow { at, false, start, size });
            else
                m_aheadTarget.end = start;
            start = m_aheadTarget.end;
        }
    } catch (...) {
        forgetAhead();
        throw;
    }
    return found;
}

dbRowCache::Row dbTable::takeKnownRow(oid_t oid)
{
    // A row read ahead for some fields is not the whole row.
    size_t aheadSize = 0;
    const char* ahead = m_aheadFields ? nullptr : aheadRow(oid, aheadSize);
    forgetAhead(oid);
    const dbRowCache::Row cached = m_rows.peek(oid);
    if (!cached && ahead)
        return dbRowCache::Row { ahead, aheadSize };
    return cached;
}

const char* dbTable::aheadRow(oid_t oid, size_t& size) const
{
    if (m_ahead.empty() || oid < m_ahead.front().oid || oid > m_ahead.back().oid)
        return nullptr;
    const auto found = std::lower_bound(
        m_ahead.begin(), m_ahead.end(), oid, [](const AheadRow& row, oid_t id) { return row.oid < id; });
    if (found == m_ahead.end() || found->oid != oid || found->gone)
        return nullptr;
    size = found->size;
    return m_aheadBytes.data() + found->start;
}

void dbTable::forgetAhead(oid_t oid)
{
    if (m_ahead.empty() || oid < m_ahead.front().oid || oid > m_ahead.back().oid)
        return;
    const auto found = std::lower_bound(
        m_ahead.begin(), m_ahead.end(), oid, [](const AheadRow& row, oid_t id) { return row.oid < id; });
    if (found != m_ahead.end() && found->oid == oid)
        found->gone = true;
}

void dbTable::forgetAhead()
{
    m_aheadFields = nullptr;
    m_ahead.clear();
    // The bytes stay for the next read ahead's rows.
    m_aheadTarget.end = 0;
    m_aheadUsed = 0;
}

const dbProjection& dbTable::projection(const std::string& fields)
{
    std::unique_ptr<dbProjection>& slot = m_projections[fields];
    if (slot)
        return *slot;
    std::vector<bool> chosen(m_columns.size(), false);
    for (size_t start = 0; start <= fields.size();) {
        size_t end = fields.find(',', start);
        if (end == std::string::npos)
            end = fields.size();
        std::string name = fields.substr(start, end - start);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        start = end + 1;
        if (name.empty())
            continue;
        bool found = false;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const std::string& path = m_columns[i].field.path;
            if (path == name || path.compare(0, name.size() + 1, name + ".") == 0) {
                chosen[i] = true;
                found = true;
            }
        }
        if (!found) {
            m_projections.erase(fields);
            throw dbException(dbQueryError, "no field " + name + " in table " + m_name);
        }
    }
    std::unique_ptr<dbProjection> projection(new dbProjection);
    projection->selectList = dbQuoteIdentifier(oidColumn());
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (chosen[i]) {
            projection->columns.push_back(i);
            projection->selectList += ", " + dbQuoteIdentifier(m_columns[i].name);
        }
    }
    projection->load.reset(new dbStatement(m_db,
        "SELECT " + projection->selectList + " FROM " + dbQuoteIdentifier(m_name) + " WHERE "
            + dbQuoteIdentifier(oidColumn()) + "=?1"));
    if (!projection->columns.empty()) {
        std::string assignments;
        int param = 2;
        for (size_t i : projection->columns)
            assignments += (assignments.empty() ? "" : ", ") + dbQuoteIdentifier(m_columns[i].name) + "=?"
                + std::to_string(param++);
        projection->update.reset(new dbStatement(m_db,
            "UPDATE " + dbQuoteIdentifier(m_name) + " SET " + assignments + " WHERE " + dbQuoteIdentifier(oidColumn())
                + "=?1"));
    }
    slot = std::move(projection);
    return *slot;
}

void dbTable::readRow(sqlite3_stmt* stmt, void* record, dbStringPool& pool, const dbProjection* projection)
{
    const size_t count = projection ? projection->columns.size() : m_cells.size();
    const size_t* const wanted = projection ? projection->columns.data() : nullptr;
    char* object = static_cast<char*>(record);
    for (size_t i = 0; i < count; ++i) {
        const Cell& cell = m_cells[wanted ? wanted[i] : i];
        const int column = static_cast<int>(i) + 1;
        if (cell.width) {
            // Narrowed as dbValueCodec::writeInteger does; a rectangle's corner to 32 bits. One call
            // of SQLite for the integer, not two through its value.
            const int64_t v = sqlite3_column_int64(stmt, column);
            dbValueCodec::storeInteger(object + cell.at, cell.width, cell.kind == dbColumn::Bool ? v != 0 : v);
            continue;
        }
        sqlite3_value* value = sqlite3_column_value(stmt, column);
        if (cell.kind == dbColumn::String) {
            const void* bytes = sqlite3_value_blob(value);
            *reinterpret_cast<const char16_t**>(object + cell.at)
                = dbValueCodec::decodeString(bytes, static_cast<size_t>(sqlite3_value_bytes(value)), pool);
        } else {
            const void* bytes = sqlite3_value_blob(value);
            dbValueCodec::decodeArray(
                *cell.descriptor, object + cell.at, bytes, static_cast<size_t>(sqlite3_value_bytes(value)), pool);
        }
    }
}

bool dbTable::contains(oid_t oid)
{
    if (m_rows.find(oid))
        return true;
    sqlite3_stmt* stmt = m_contains->reused();
    dbResetOnExit reset(stmt);
    sqlite3_bind_int64(stmt, 1, oid);
    return m_contains->step();
}

bool dbTable::isEmpty()
{
    if (!m_knownEmpty) {
        sqlite3_stmt* stmt = m_any->reused();
        dbResetOnExit reset(stmt);
        m_knownEmpty = !m_any->step();
    }
    return m_knownEmpty;
}

void dbTable::remove(oid_t oid)
{
    settleReaders();
    forgetAhead(oid);
    {
        sqlite3_stmt* stmt = m_remove->reused();
        dbResetOnExit reset(stmt);
        sqlite3_bind_int64(stmt, 1, oid);
        m_remove->step();
    }
    m_rows.erase(oid);
    if (sqlite3_changes(m_db) != 1)
        throw dbException(
            dbInvalidReference, "removal of a record that table " + m_name + " does not hold", static_cast<int>(oid));
    for (SpatialIndex& index : m_spatialIndexes)
        index.index->remove(oid);
    for (dbTableFollower* follower : m_followers)
        follower->removed(*this, oid);
}

void dbTable::dropRowCache()
{
    m_rows = dbRowCache();
}

void dbTable::removeAll()
{
    settleReaders();
    forgetAhead();
    for (SpatialIndex& index : m_spatialIndexes)
        index.index->removeAll();
    m_rows.clear();
    dbExecute(m_db, "DELETE FROM " + dbQuoteIdentifier(m_name));
    for (dbTableFollower* follower : m_followers)
        follower->removedAll(*this);
}

dbStatement& dbTable::cachedStatement(const std::string& sql)
{
    auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return *found->second;
    if (m_statements.size() >= 256)
        m_statements.clear();
    std::unique_ptr<dbStatement> stmt(new dbStatement(m_db, sql));
    dbStatement& result = *stmt;
    m_statements.emplace(sql, std::move(stmt));
    return result;
}

std::shared_ptr<const dbCompiledQuery> dbTable::compiledQuery(const dbQuery& query)
{
    dbQueryCompiler::formKey(query, m_formKey);
    auto found = m_compiledQueries.find(m_formKey);
    if (found != m_compiledQueries.end())
        return found->second;
    std::shared_ptr<dbCompiledQuery> compiled = std::make_shared<dbCompiledQuery>();
    dbQueryCompiler::compile(query, *this, *compiled);
    // A run asks few forms of query; a bound keeps a program that builds its texts from values
    // (numbers written into the text) from growing the table without end.
    if (m_compiledQueries.size() >= 256)
        m_compiledQueries.clear();
    m_compiledQueries.emplace(m_formKey, compiled);
    return compiled;
}

std::shared_ptr<const dbCompiledQuery> dbTable::spanQuery()
{
    if (!m_spanQuery) {
        std::shared_ptr<dbCompiledQuery> span = std::make_shared<dbCompiledQuery>();
        const std::string oid = dbQuoteIdentifier(oidColumn());
        span->where = oid + " BETWEEN ?1 AND ?2";
        span->binds.resize(2);
        span->binds[0].slot = 0;
        span->binds[1].slot = 1;
        span->clauses = "WHERE " + span->where + " ORDER BY " + oid;
        m_spanQuery = span;
    }
    return m_spanQuery;
}

void dbTable::forgetCompiledQueries()
{
    // Selections that run keep theirs.
    m_compiledQueries.clear();
}

void dbTable::addReader(dbRowStream* stream)
{
    if (std::find(m_readers.begin(), m_readers.end(), stream) == m_readers.end())
        m_readers.push_back(stream);
}

void dbTable::removeReader(dbRowStream* stream)
{
    m_readers.erase(std::remove(m_readers.begin(), m_readers.end(), stream), m_readers.end());
}

void dbTable::settleReaders()
{
    // Draining a stream ends it, and an ended stream leaves every table it read.
    while (!m_readers.empty())
        m_readers.back()->drain();
}

void dbTable::abandonReaders()
{
    while (!m_readers.empty())
        m_readers.back()->abandon();
}

void dbTable::addFollower(dbTableFollower* follower)
{
    if (std::find(m_followers.begin(), m_followers.end(), follower) != m_followers.end())
        return;
    const std::string kept = follower->keptFields(*this);
    std::vector<size_t> columns;
    if (!kept.empty())
        columns = projection(kept).columns;
    m_followers.push_back(follower);
    m_followerColumns.push_back(std::move(columns));
}

void dbTable::removeFollower(dbTableFollower* follower)
{
    for (size_t i = m_followers.size(); i-- > 0;) {
        if (m_followers[i] == follower) {
            m_followers.erase(m_followers.begin() + static_cast<std::ptrdiff_t>(i));
            m_followerColumns.erase(m_followerColumns.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
