#include "Projects/QVXCreator/Driver/DatabaseGuard.h"

#include "Projects/WkCommon/BinUtils/PathNames.h"

bool DatabaseGuard::Open(const ZtString& path, dbDatabase::dbAccessType access, size_t poolPages, int fileOpenFlags)
{
    Close();
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = NativePath(path);
    parameters.accessType = access;
    parameters.poolSize = poolPages;
    parameters.fileOpenFlags = fileOpenFlags;
    parameters.nThreads = 1;
    parameters.keepUndeclaredIndexes = true;
    m_open = !path.IsEmpty() && m_database.open(parameters);
    return m_open;
}

void DatabaseGuard::Close()
{
    if (m_open)
        m_database.close();
    m_open = false;
}
