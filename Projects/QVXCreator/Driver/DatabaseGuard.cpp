/*
 * Ties an open database to a scope, with m_open recording whether there is a connection to close.
 */
#include "Projects/QVXCreator/Driver/DatabaseGuard.h"

#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"

bool DatabaseGuard::Open(
    const ZtString& path, dbDatabase::dbAccessType access, size_t poolPages, int fileOpenFlags, size_t filePageBytes)
{
    // A guard can be reused: a second Open first gives up the earlier connection.
    Close();
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = NativePath(path);
    parameters.accessType = access;
    parameters.poolSize = poolPages;
    parameters.fileOpenFlags = fileOpenFlags;
    parameters.filePageBytes = filePageBytes;
    parameters.nThreads = 1;
    parameters.keepUndeclaredIndexes = true;
    // An empty path fails without calling open, and Close then has nothing to do.
    m_open = !path.IsEmpty() && m_database.open(parameters);
    return m_open;
}

DatabaseGuard::~DatabaseGuard()
{
    try {
        Close();
    } catch (const dbException&) {
        // The connection is closed all the same (dbDatabase::close).
    }
}

void DatabaseGuard::Close()
{
    if (!m_open)
        return;
    // Cleared before the call: if close throws, the destructor does not close a second time.
    m_open = false;
    m_database.close();
}
