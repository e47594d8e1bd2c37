#include "Projects/Database/ObjectDb/dbRowStream.h"

#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbQueryEvaluator.h"
#include "Projects/Database/ObjectDb/dbSpatialIndex.h"
#include "Projects/Database/ObjectDb/dbStatement.h"
#include "Projects/Database/ObjectDb/dbTable.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>

namespace {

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

dbRowStream::dbRowStream(dbDatabase& database, dbTable& table, std::shared_ptr<const dbCompiledQuery> query,
    dbQueryValues values, const dbProjection* projection, dbOidList& ids)
    : m_table(table)
    , m_query(std::move(query))
    , m_values(std::move(values))
    , m_projection(projection)
    , m_ids(ids)
{
    const dbCompiledQuery& q = *m_query;
    // Conditions tested in memory need whole records.
    if (!q.filters.empty()) {
        m_projection = nullptr;
        m_evaluator.reset(new dbQueryEvaluator(database, q.variables, m_values));
        m_scratch = table.recordClass().create();
    }
    try {
        m_limit = q.limitFor(m_values);
        if (!q.spatialField.empty()) {
            m_spatial = true;
            dbSpatialIndex* index = table.spatialIndex(q.spatialField);
            if (!index)
                throw dbException(dbQueryError, "no spatial index on " + q.spatialField + " of table " + table.name());
            index->search(q.spatialRectangleFor(m_values), m_candidates);
            if (!q.clauses.empty()) {
                m_idParameter = static_cast<int>(q.restBinds.size()) + 1;
                startStatement(q.restBinds);
            }
        } else {
            startStatement(q.binds);
            if (q.limitInSql)
                sqlite3_bind_int64(m_stmt->get(), static_cast<int>(q.binds.size()) + 1, m_limit);
        }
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

void dbRowStream::startStatement(const dbSqlValues& binds)
{
    m_stmt = m_query->takeStatement(m_table, m_projection);
    dbBindSqlValues(m_stmt->get(), binds, m_values);
}

void dbRowStream::registerReadTables(dbDatabase& database)
{
    if (!m_query->filters.empty()) {
        std::set<const dbClassDescriptor*> classes;
        for (const dbQueryNode* filter : m_query->filters)
            collectDereferenced(*filter, classes);
        for (const dbClassDescriptor* recordClass : classes) {
            dbTable* other = database.findTable(*recordClass);
            if (other && other != &m_table)
                m_otherReads.push_back(other);
        }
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
        m_query->giveBack(m_projection, std::move(m_stmt));
    // The query keeps its statements, which must go when the table does (the database closes): an
    // ended stream holds nothing of the connection.
    m_query.reset();
    m_active = false;
    m_onRow = false;
    m_candidates.clear();
}

bool dbRowStream::rowPasses(sqlite3_stmt* stmt)
{
    if (!m_evaluator)
        return true;
    m_scratchPool.clear();
    m_table.readRow(stmt, m_scratch, m_scratchPool);
    for (const dbQueryNode* filter : m_query->filters) {
        if (!m_evaluator->test(*filter, m_scratch))
            return false;
    }
    return true;
}

bool dbRowStream::fetchStatement()
{
    for (;;) {
        if (m_evaluator && m_limit >= 0 && m_kept >= m_limit)
            return false;
        if (!m_stmt->step())
            return false;
        sqlite3_stmt* stmt = m_stmt->get();
        if (!rowPasses(stmt))
            continue;
        ++m_kept;
        m_ids.push_back(static_cast<oid_t>(sqlite3_column_int64(stmt, 0)));
        return true;
    }
}

bool dbRowStream::fetchCandidate()
{
    while (m_nextCandidate < m_candidates.size()) {
        if (m_limit >= 0 && m_kept >= m_limit)
            return false;
        const oid_t oid = m_candidates[m_nextCandidate++];
        if (m_stmt) {
            sqlite3_stmt* stmt = m_stmt->get();
            // A reset keeps the values bound to the rest of the condition.
            sqlite3_reset(stmt);
            sqlite3_bind_int64(stmt, m_idParameter, oid);
            if (!m_stmt->step() || !rowPasses(stmt))
                continue;
        }
        ++m_kept;
        m_ids.push_back(oid);
        return true;
    }
    return false;
}

bool dbRowStream::fetch()
{
    if (!m_active)
        return false;
    m_onRow = false;
    try {
        if (m_spatial ? fetchCandidate() : fetchStatement()) {
            m_row = m_ids.size() - 1;
            m_onRow = m_stmt != nullptr;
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
    // A selection of a few records ends within a few steps; that is cheaper than a second statement.
    for (int i = 0; i < 4 && fetch(); ++i) { }
    if (m_active && !m_spatial && !m_evaluator && m_limit < 0 && m_query->orderBy.empty())
        takeRemainingIds();
    while (fetch()) { }
}

void dbRowStream::takeRemainingIds()
{
    // The rows still to come are those of the condition past the last id delivered, in id order:
    // a statement that selects their ids alone spares SQLite the columns of the stream's statement
    // (a walk over the routing nodes that a write drains hands over 17 columns a row; the drains of
    // bench/region_compile at 10^5 road elements under callgrind, 268 -> 127 M instructions).
    const dbCompiledQuery& q = *m_query;
    const std::string oid = dbQuoteIdentifier(dbTable::oidColumn());
    const int lastParameter = static_cast<int>(q.binds.size()) + 1;
    const std::string sql = "SELECT " + oid + " FROM " + dbQuoteIdentifier(m_table.name()) + " WHERE "
        + (q.where.empty() ? "" : "(" + q.where + ") AND ") + oid + ">?" + std::to_string(lastParameter) + " ORDER BY "
        + oid;
    dbStatement* ids = nullptr;
    try {
        ids = &m_table.cachedStatement(sql);
        sqlite3_stmt* stmt = ids->fresh();
        dbBindSqlValues(stmt, q.binds, m_values);
        sqlite3_bind_int64(stmt, lastParameter, static_cast<sqlite3_int64>(m_ids[m_row]));
        while (ids->step())
            m_ids.push_back(static_cast<oid_t>(sqlite3_column_int64(stmt, 0)));
        ids->fresh();
    } catch (...) {
        if (ids)
            ids->fresh();
        finish();
        throw;
    }
    finish();
}

void dbRowStream::read(void* record, dbStringPool& pool)
{
    m_table.readRow(m_stmt->get(), record, pool, m_projection);
}

size_t dbRowStream::count()
{
    if (m_spatial && !m_stmt && m_active) {
        // Every candidate belongs to the selection.
        size_t remaining = m_candidates.size() - m_nextCandidate;
        if (m_limit >= 0)
            remaining = std::min<size_t>(remaining, static_cast<size_t>(std::max<int64_t>(m_limit - m_kept, 0)));
        return m_ids.size() + remaining;
    }
    // A selection of a few records (a lookup by key) ends within a few steps; that is cheaper than
    // a second statement.
    for (int i = 0; i < 4 && fetch(); ++i) { }
    if (m_active && !m_spatial && !m_evaluator && m_limit < 0) {
        const dbCompiledQuery& q = *m_query;
        std::string sql = "SELECT count(*) FROM " + dbQuoteIdentifier(m_table.name());
        if (!q.where.empty())
            sql += " WHERE " + q.where;
        dbStatement& counter = m_table.cachedStatement(sql);
        sqlite3_stmt* stmt = counter.fresh();
        dbBindSqlValues(stmt, q.binds, m_values);
        const bool hasRow = counter.step();
        const sqlite3_int64 rows = hasRow ? sqlite3_column_int64(stmt, 0) : 0;
        counter.fresh();
        return static_cast<size_t>(rows);
    }
    drain();
    return m_ids.size();
}
