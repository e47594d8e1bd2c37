/*
 * Ties one lock level to a scope: the constructor calls LockTables, and the destructor calls
 * AbandonTables unless Commit has already marked the level as ended.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLLockSet.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLDatabase.h"

MySQLLockSet::MySQLLockSet(MySQLDatabase& database, const char* tables)
    : m_database(database)
{
    m_database.LockTables(tables);
}

MySQLLockSet::~MySQLLockSet()
{
    if (!m_ended)
        m_database.AbandonTables();
}

void MySQLLockSet::Commit()
{
    // UnlockTables ends this level also when it throws.
    m_ended = true;
    m_database.UnlockTables();
}
