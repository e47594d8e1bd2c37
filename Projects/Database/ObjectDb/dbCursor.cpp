#include "Projects/Database/ObjectDb/dbCursor.h"

#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbQueryCompiler.h"
#include "Projects/Database/ObjectDb/dbQueryEvaluator.h"
#include "Projects/Database/ObjectDb/dbTable.h"

#include <sqlite3.h>

#include <memory>

namespace {

// A record of a class made for testing conditions, destroyed with the object.
class TemporaryRecord {
public:
    explicit TemporaryRecord(const dbClassDescriptor& recordClass)
        : m_class(recordClass), m_object(recordClass.create())
    {
    }
    ~TemporaryRecord() { m_class.destroy(m_object); }
    void* get() const { return m_object; }

private:
    const dbClassDescriptor& m_class;
    void* m_object;
};

} // namespace

dbAnyCursor::dbAnyCursor(dbTableDescriptor& table, dbCursorType type, dbDatabase* database, void* record)
    : m_descriptor(table), m_type(type), m_database(database), m_record(record)
{
}

dbAnyCursor::~dbAnyCursor() = default;

dbDatabase& dbAnyCursor::database()
{
    dbDatabase* database = m_database ? m_database : m_descriptor.getDatabase();
    if (!database)
        throw dbException(dbDatabaseOpenError, "table " + m_descriptor.getName() + " belongs to no database");
    return *database;
}

dbTable& dbAnyCursor::table()
{
    dbDatabase& db = database();
    if (m_table && m_tableDatabase == &db && m_tableGeneration == db.getGeneration() && db.isOpen())
        return *m_table;
    m_table = &db.getTable(m_descriptor);
    m_tableDatabase = &db;
    m_tableGeneration = db.getGeneration();
    return *m_table;
}

int dbAnyCursor::select()
{
    return select(dbQuery());
}

int dbAnyCursor::select(const char* condition)
{
    return select(dbQuery(condition));
}

int dbAnyCursor::select(const dbQuery& query)
{
    reset();
    dbTable& t = table();
    dbCompiledQuery compiled;
    dbQueryCompiler::compile(query, t, compiled);

    const std::string oid = dbQuoteIdentifier(dbTable::oidColumn());
    std::string sql = "SELECT " + oid + " FROM " + dbQuoteIdentifier(t.name());
    if (!compiled.where.empty())
        sql += " WHERE " + compiled.where;
    // Ties, and selections without an order, go by object id.
    sql += " ORDER BY " + (compiled.orderBy.empty() ? oid : compiled.orderBy + ", " + oid);
    const bool limitInSql = compiled.limit >= 0 && compiled.filters.empty();
    if (limitInSql) {
        dbSqlValue limit;
        limit.integer = compiled.limit;
        compiled.binds.push_back(limit);
        sql += " LIMIT ?" + std::to_string(compiled.binds.size());
    }

    std::vector<oid_t> selection;
    {
        dbStatement& stmt = t.cachedStatement(sql);
        sqlite3_stmt* s = stmt.fresh();
        for (size_t i = 0; i < compiled.binds.size(); ++i) {
            const dbSqlValue& value = compiled.binds[i];
            const int param = static_cast<int>(i) + 1;
            if (value.isBlob)
                sqlite3_bind_blob(s, param, value.blob.data(), static_cast<int>(value.blob.size()), SQLITE_STATIC);
            else
                sqlite3_bind_int64(s, param, value.integer);
        }
        try {
            while (stmt.step())
                selection.push_back(static_cast<oid_t>(sqlite3_column_int64(s, 0)));
        } catch (...) {
            sqlite3_reset(s);
            throw;
        }
        sqlite3_reset(s);
    }

    if (!compiled.filters.empty()) {
        dbQueryEvaluator evaluator(database(), compiled.variables);
        TemporaryRecord record(t.recordClass());
        dbStringPool pool;
        std::vector<oid_t> kept;
        for (oid_t candidate : selection) {
            if (compiled.limit >= 0 && kept.size() >= static_cast<size_t>(compiled.limit))
                break;
            pool.clear();
            if (!t.load(candidate, record.get(), pool))
                continue;
            bool pass = true;
            for (const dbQueryNode* filter : compiled.filters) {
                if (!evaluator.test(*filter, record.get())) {
                    pass = false;
                    break;
                }
            }
            if (pass)
                kept.push_back(candidate);
        }
        selection.swap(kept);
    }

    m_selection.swap(selection);
    if (!m_selection.empty()) {
        m_position = 0;
        load();
    }
    return getNumberOfRecords();
}

void dbAnyCursor::load()
{
    m_hasCurrent = false;
    m_pool.clear();
    const oid_t oid = m_selection[m_position];
    if (!table().load(oid, m_record, m_pool))
        throw dbException(dbInvalidReference, "table " + m_descriptor.getName() + " holds no record with this id",
            static_cast<int>(oid));
    m_hasCurrent = true;
}

bool dbAnyCursor::moveBy(int step)
{
    if (!m_hasCurrent)
        return false;
    if (step < 0 && m_position == 0)
        return false;
    if (step > 0 && m_position + 1 >= m_selection.size())
        return false;
    m_position = step < 0 ? m_position - 1 : m_position + 1;
    load();
    return true;
}

bool dbAnyCursor::moveToFirst()
{
    if (m_selection.empty())
        return false;
    m_position = 0;
    load();
    return true;
}

bool dbAnyCursor::moveToLast()
{
    if (m_selection.empty())
        return false;
    m_position = m_selection.size() - 1;
    load();
    return true;
}

void dbAnyCursor::moveToOid(oid_t oid)
{
    reset();
    if (oid == 0)
        throw dbException(dbNullReferenceError, "null reference in table " + m_descriptor.getName());
    m_selection.push_back(oid);
    m_position = 0;
    try {
        load();
    } catch (...) {
        m_selection.clear();
        throw;
    }
}

void dbAnyCursor::requireCurrent() const
{
    if (!m_hasCurrent)
        throw dbException(dbNullReferenceError, "cursor over " + m_descriptor.getName() + " has no current record");
}

void dbAnyCursor::checkForUpdate(const char* operation)
{
    if (m_type != dbCursorForUpdate)
        throw dbException(dbCursorError, std::string(operation) + " through a view-only cursor over "
            + m_descriptor.getName());
    database().checkWritable(operation);
}

void dbAnyCursor::update()
{
    checkForUpdate("update");
    requireCurrent();
    table().update(m_selection[m_position], m_record);
}

void dbAnyCursor::remove()
{
    checkForUpdate("remove");
    requireCurrent();
    table().remove(m_selection[m_position]);
    m_selection.erase(m_selection.begin() + static_cast<std::ptrdiff_t>(m_position));
    m_hasCurrent = false;
    if (m_selection.empty())
        return;
    if (m_position >= m_selection.size())
        m_position = m_selection.size() - 1;
    load();
}

void dbAnyCursor::removeAllSelected()
{
    checkForUpdate("remove");
    dbTable& t = table();
    for (oid_t oid : m_selection) {
        if (t.contains(oid))
            t.remove(oid);
    }
    reset();
}

void dbAnyCursor::removeAll()
{
    checkForUpdate("remove");
    table().removeAll();
    reset();
}

void dbAnyCursor::reset()
{
    m_selection.clear();
    m_position = 0;
    m_hasCurrent = false;
}
