/*
 * Walks the records of one table for the typed cursors. A select compiles its condition and starts
 * a row stream that appends ids to m_selection as the cursor moves on, so the list holds only the
 * ids read so far until something needs the rest. A move first makes sure that the target position
 * has an id, then load() fills the caller's record from the stream or by id. A count handed out by
 * a select shares a tally with the cursor, and whatever ends or shrinks the selection has to
 * settle that tally first.
 */
#include "Projects/Database/ObjectDb/dbCursor.h"

#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbQueryCompiler.h"
#include "Projects/Database/ObjectDb/dbRowStream.h"
#include "Projects/Database/ObjectDb/dbTable.h"

#include <limits>

dbAnyCursor::dbAnyCursor(dbTableDescriptor& table, dbCursorType type, dbDatabase* database, void* record)
    : m_descriptor(table)
    , m_type(type)
    , m_database(database)
    , m_record(record)
{
}

dbAnyCursor::~dbAnyCursor()
{
    // Ending the selection may still have to count it for a held select count, and that can raise
    // dbException.
    try {
        endSelection();
    } catch (const dbException&) {
        // A destructor cannot report; a select count not read so far becomes the number of ids
        // read until here.
        if (m_tally && m_tally->count < 0)
            m_tally->count = static_cast<int>(m_selection.size());
        releaseTally();
    }
}

dbSelectCount::operator int() const
{
    // The first read stores the number in the shared tally, so later reads and copies of this
    // count cost nothing and no longer depend on the cursor.
    Tally& tally = *m_tally;
    if (tally.count < 0 && tally.cursor)
        tally.count = tally.cursor->getNumberOfRecords();
    return tally.count;
}

dbSelectCount::operator bool() const
{
    return !m_tally->empty;
}

dbDatabase& dbAnyCursor::database()
{
    dbDatabase* database = m_database ? m_database : m_descriptor.getDatabase();
    if (!database)
        throw dbException(dbDatabaseOpenError, "table " + m_descriptor.getName() + " belongs to no database");
    return *database;
}

dbTable& dbAnyCursor::table()
{
    // The table found last while its database stays open, without the checks of database(): every
    // record read asks for it.
    const dbDatabase* held = m_database ? m_database : m_descriptor.getDatabase();
    // The comparison with m_tableDatabase comes before held is dereferenced, so a null held never
    // gets that far. The generation changes on every open and close, which keeps a table pointer
    // from outliving a reopened database.
    if (m_table && held == m_tableDatabase && m_tableGeneration == held->getGeneration() && held->isOpen())
        return *m_table;
    dbDatabase& db = database();
    m_table = &db.getTable(m_descriptor);
    m_tableDatabase = &db;
    m_tableGeneration = db.getGeneration();
    return *m_table;
}

dbSelectCount dbAnyCursor::select()
{
    return select(dbQuery());
}

dbSelectCount dbAnyCursor::select(const char* condition)
{
    return select(dbQuery(condition));
}

dbSelectCount dbAnyCursor::select(const dbQuery& query)
{
    // The old selection goes before the condition is compiled, so a condition that raises an error
    // leaves the cursor without any selection.
    endSelection();
    dbTable& t = table();
    std::shared_ptr<const dbCompiledQuery> compiled = t.compiledQuery(query);
    dbQueryValues values;
    dbQueryCompiler::values(query, values);
    return startSelection(t, std::move(compiled), std::move(values));
}

dbSelectCount dbAnyCursor::selectSpan(oid_t first, oid_t last)
{
    endSelection();
    dbTable& t = table();
    // The two bounds take the places of the values that a compiled query expects, lower bound
    // first.
    dbQueryValues values(2);
    values[0].kind = dbQuery::Part::Integer;
    values[0].integer = first;
    values[1].kind = dbQuery::Part::Integer;
    values[1].integer = last;
    return startSelection(t, t.spanQuery(), std::move(values));
}

dbSelectCount dbAnyCursor::startSelection(
    dbTable& t, std::shared_ptr<const dbCompiledQuery> compiled, dbQueryValues values)
{
    // The stream appends to m_selection, which both callers have emptied through endSelection();
    // leftover ids would shift every position.
    m_stream.reset(new dbRowStream(database(), t, std::move(compiled), std::move(values), projection(), m_selection));
    if (reach(0)) {
        m_position = 0;
        load();
    }
    // The tally of the last select is used again when nobody holds its count any more.
    if (!m_spareTally || m_spareTally.use_count() > 1)
        m_spareTally = std::make_shared<dbSelectCount::Tally>();
    // The tally now has two owners in the cursor, m_tally and m_spareTally. A count kept by the
    // caller makes it three, which is how uncountedTallyHeld() tells whether anybody can still ask
    // for the number.
    m_tally = m_spareTally;
    m_tally->cursor = this;
    m_tally->empty = m_selection.empty();
    m_tally->count = m_tally->empty ? 0 : -1;
    return dbSelectCount(m_tally);
}

int dbAnyCursor::getNumberOfRecords() const
{
    size_t count = m_selection.size();
    // While the stream still runs, m_selection holds only part of the ids and its size would be
    // too small.
    if (m_stream && !m_stream->done())
        count = m_stream->count();
    if (count > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw dbException(dbCursorError, "selection over " + m_descriptor.getName() + " too large to count");
    return static_cast<int>(count);
}

bool dbAnyCursor::reach(size_t index) const
{
    // Fetches one id at a time and stops at the wanted position: with 3 ids read, index 3 takes
    // one fetch and index 2 none.
    while (index >= m_selection.size()) {
        if (!m_stream || !m_stream->fetch())
            return false;
    }
    return true;
}

void dbAnyCursor::takeRemainingIds() const
{
    if (m_stream)
        m_stream->drain();
}

const dbOidList& dbAnyCursor::selectedOids() const
{
    takeRemainingIds();
    return m_selection;
}

void dbAnyCursor::setFields(const char* fields)
{
    endSelection();
    m_someFields = true;
    m_fields = fields ? fields : "";
    // The field names are resolved at the next select or load, so a wrong name raises its error
    // there and not here.
    m_projection = nullptr;
}

void dbAnyCursor::readAllFields()
{
    endSelection();
    m_someFields = false;
    m_fields.clear();
    m_projection = nullptr;
}

const dbProjection* dbAnyCursor::projection()
{
    return m_someFields ? projection(table()) : nullptr;
}

const dbProjection* dbAnyCursor::projection(dbTable& t)
{
    // Callers obtain t from table() first, because that call refreshes the m_tableGeneration
    // compared below.
    if (!m_someFields)
        return nullptr;
    // A table object lives while its database stays open, and so do its projections.
    if (!m_projection || m_projectionTable != &t || m_projectionGeneration != m_tableGeneration) {
        m_projection = &t.projection(m_fields);
        m_projectionTable = &t;
        m_projectionGeneration = m_tableGeneration;
    }
    return m_projection;
}

void dbAnyCursor::releaseTally()
{
    if (m_tally) {
        m_tally->cursor = nullptr;
        m_tally.reset();
    }
}

void dbAnyCursor::endSelection()
{
    // A select count still held by the caller keeps the number of this selection.
    if (uncountedTallyHeld())
        m_tally->count = getNumberOfRecords();
    releaseTally();
    m_stream.reset();
    m_selection.clear();
    m_position = 0;
    m_hasCurrent = false;
}

void dbAnyCursor::load(bool fromSelection)
{
    // Cleared before reading, so a read that fails leaves no current record instead of a
    // half-filled one.
    m_hasCurrent = false;
    m_pool.clear();
    // The stream reads the fields it was started with, which select() checked.
    if (m_stream && m_stream->standsOn(m_position)) {
        m_stream->read(m_record, m_pool);
    } else {
        // One look-up of the table for the fields and the read: records read by id one after the
        // other pay for both on each.
        dbTable& t = table();
        const dbProjection* fields = projection(t);
        const oid_t oid = m_selection[m_position];
        // With an empty field list nothing is decoded: an id from the selection is accepted as it
        // is, one given by the caller is looked up. Otherwise t.load() both reads the record and
        // tells whether it exists.
        const bool held = fields && fields->columns.empty() ? fromSelection || t.contains(oid)
                                                            : t.load(oid, m_record, m_pool, fields);
        if (!held)
            throw dbException(dbInvalidReference, "table " + m_descriptor.getName() + " holds no record with this id",
                static_cast<int>(oid));
    }
    m_hasCurrent = true;
}

bool dbAnyCursor::moveBy(int step)
{
    if (!m_hasCurrent)
        return false;
    // A step past either end returns before m_position changes, so the current record stays
    // loaded.
    if (step < 0) {
        if (m_position == 0)
            return false;
        --m_position;
    } else {
        if (!reach(m_position + 1))
            return false;
        ++m_position;
    }
    load();
    return true;
}

bool dbAnyCursor::moveToFirst()
{
    if (!reach(0))
        return false;
    m_position = 0;
    load();
    return true;
}

bool dbAnyCursor::moveToLast()
{
    takeRemainingIds();
    if (m_selection.empty())
        return false;
    m_position = m_selection.size() - 1;
    load();
    return true;
}

void dbAnyCursor::moveToOid(oid_t oid)
{
    endSelection();
    if (oid == 0)
        throw dbException(dbNullReferenceError, "null reference in table " + m_descriptor.getName());
    // The given id becomes a selection of one without a stream, so load() reads it by id.
    m_selection.push_back(oid);
    m_position = 0;
    try {
        load(false);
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
        throw dbException(
            dbCursorError, std::string(operation) + " through a view-only cursor over " + m_descriptor.getName());
    database().checkWritable(operation);
}

void dbAnyCursor::update()
{
    checkForUpdate("update");
    requireCurrent();
    // The fields that were not read would be written back with whatever the record holds.
    if (m_someFields)
        throw dbException(
            dbCursorError, "update through a cursor over " + m_descriptor.getName() + " that reads some fields only");
    table().update(m_selection[m_position], m_record);
}

void dbAnyCursor::updateReadFields()
{
    if (!m_someFields) {
        update();
        return;
    }
    checkForUpdate("update");
    requireCurrent();
    // Not null here, since m_someFields is set.
    const dbProjection* fields = projection();
    if (fields->columns.empty())
        throw dbException(
            dbCursorError, "update through a cursor over " + m_descriptor.getName() + " that reads no field");
    table().update(m_selection[m_position], m_record, *fields);
}

void dbAnyCursor::remove()
{
    checkForUpdate("remove");
    requireCurrent();
    // The removal drains the stream of this cursor too, so the selection is complete before it shrinks.
    dbTable& t = table();
    t.remove(m_selection[m_position]);
    takeRemainingIds();
    // Counted before the erase, so a held count still includes the removed record: removing one of
    // 3 leaves it at 3.
    if (uncountedTallyHeld())
        m_tally->count = static_cast<int>(m_selection.size());
    releaseTally();
    // The next id slides into the same position. From ids 5, 7, 9, removing 7 at position 1 moves
    // onto 9; removing 9 at position 2 steps back to position 1, which is 7.
    m_selection.erase(m_position);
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
    // The ids are complete before the first removal, so the loop walks a list that no longer
    // grows.
    takeRemainingIds();
    for (oid_t oid : m_selection) {
        // A selected record may have been removed through another cursor since the select; it is
        // skipped.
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
    endSelection();
}
