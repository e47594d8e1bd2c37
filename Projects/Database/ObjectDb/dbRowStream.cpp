#include "Projects/Database/ObjectDb/dbRowStream.h"

#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbQueryEvaluator.h"
#include "Projects/Database/ObjectDb/dbStatement.h"
#include "Projects/Database/ObjectDb/dbTable.h"

#include <sqlite3.h>

#include <set>

namespace {

void bindValues(sqlite3_stmt* stmt, const std::vector<dbSqlValue>& values)
{
    for (size_t i = 0; i < values.size(); ++i) {
        const dbSqlValue& value = values[i];
        const int param = static_cast<int>(i) + 1;
        if (value.isBlob)
            sqlite3_bind_blob(stmt, param, value.blob.data(), static_cast<int>(value.blob.size()), SQLITE_STATIC);
        else
            sqlite3_bind_int64(stmt, param, value.integer);
    }
}

// The record classes that a condition reaches through references.
void collectDereferenced(const dbQueryNode& n, std::set<const dbClassDescriptor*>& out)
{
    const dbFieldDescriptor* current = nullptr;
    for (const dbQueryNode::Step& step : n.steps) {
        if (step.dereference && current && current->referenced)
            out.insert(current->referenced());
        current = step.field;
        if (step.variable >= 0 && current)
            current = current->element.get();
    }
    for (const auto& child : n.children)
        collectDereferenced(*child, out);
    if (n.range)
        collectDereferenced(*n.range, out);
}

} // namespace

dbRowStream::dbRowStream(dbDatabase& database, dbTable& table, dbCompiledQuery query, std::vector<oid_t>& ids)
    : m_table(table), m_query(std::move(query)), m_ids(ids)
{
    const std::string oid = dbQuoteIdentifier(dbTable::oidColumn());
    if (!m_query.where.empty())
        m_clauses = "WHERE " + m_query.where + " ";
    // Ties, and selections without an order, go by object id.
    m_clauses += "ORDER BY " + (m_query.orderBy.empty() ? oid : m_query.orderBy + ", " + oid);
    const bool limitInSql = m_query.limit >= 0 && m_query.filters.empty();
    if (limitInSql)
        m_clauses += " LIMIT ?" + std::to_string(m_query.binds.size() + 1);

    if (!m_query.filters.empty()) {
        m_evaluator.reset(new dbQueryEvaluator(database, m_query.variables));
        m_scratch = table.recordClass().create();
    }
    try {
        m_stmt = table.takeSelection(m_clauses);
        bindValues(m_stmt->get(), m_query.binds);
        if (limitInSql)
            sqlite3_bind_int64(m_stmt->get(), static_cast<int>(m_query.binds.size()) + 1, m_query.limit);
        registerReadTables(database);
    } catch (...) {
        finish();
        if (m_scratch)
            table.recordClass().destroy(m_scratch);
        throw;
    }
}

dbRowStream::~dbRowStream()
{
    finish();
    if (m_scratch)
        m_table.recordClass().destroy(m_scratch);
}

void dbRowStream::registerReadTables(dbDatabase& database)
{
    std::set<const dbClassDescriptor*> classes;
    for (const dbQueryNode* filter : m_query.filters)
        collectDereferenced(*filter, classes);
    for (const dbClassDescriptor* recordClass : classes) {
        dbTable* other = database.findTable(*recordClass);
        if (other && other != &m_table)
            m_otherReads.push_back(other);
    }
    m_registered = true;
    m_table.addReader(this);
    for (dbTable* table : m_otherReads)
        table->addReader(this);
}

void dbRowStream::finish()
{
    if (m_registered) {
        m_table.removeReader(this);
        for (dbTable* table : m_otherReads)
            table->removeReader(this);
        m_otherReads.clear();
        m_registered = false;
    }
    if (m_stmt)
        m_table.giveBack(m_clauses, std::move(m_stmt));
}

bool dbRowStream::passes()
{
    for (const dbQueryNode* filter : m_query.filters) {
        if (!m_evaluator->test(*filter, m_scratch))
            return false;
    }
    return true;
}

bool dbRowStream::fetch()
{
    if (!m_stmt)
        return false;
    try {
        for (;;) {
            if (m_evaluator && m_query.limit >= 0 && m_kept >= m_query.limit)
                break;
            if (!m_stmt->step())
                break;
            sqlite3_stmt* stmt = m_stmt->get();
            if (m_evaluator) {
                m_scratchPool.clear();
                m_table.readRow(stmt, m_scratch, m_scratchPool);
                if (!passes())
                    continue;
                ++m_kept;
            }
            m_ids.push_back(static_cast<oid_t>(sqlite3_column_int64(stmt, 0)));
            m_row = m_ids.size() - 1;
            return true;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return false;
}

void dbRowStream::drain()
{
    while (fetch()) {
    }
}

void dbRowStream::read(void* record, dbStringPool& pool)
{
    m_table.readRow(m_stmt->get(), record, pool);
}

size_t dbRowStream::count()
{
    // A selection of a few records (a lookup by key) ends within a few steps; that is cheaper than
    // a second statement.
    for (int i = 0; i < 4 && fetch(); ++i) {
    }
    if (m_stmt && !m_evaluator && m_query.limit < 0) {
        std::string sql = "SELECT count(*) FROM " + dbQuoteIdentifier(m_table.name());
        if (!m_query.where.empty())
            sql += " WHERE " + m_query.where;
        dbStatement& counter = m_table.cachedStatement(sql);
        sqlite3_stmt* stmt = counter.fresh();
        bindValues(stmt, m_query.binds);
        const bool hasRow = counter.step();
        const sqlite3_int64 rows = hasRow ? sqlite3_column_int64(stmt, 0) : 0;
        counter.fresh();
        return static_cast<size_t>(rows);
    }
    drain();
    return m_ids.size();
}
