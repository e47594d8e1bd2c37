#pragma once

#include "Projects/Database/DatabaseInterface/ProDatabase.h"

#include "ZtString/ZtString.h"

#include <cstddef>

// Opens one of the program's databases and closes it again on every way out of the scope.
class DatabaseGuard {
public:
    static constexpr size_t kPoolPages = 10240;
    static constexpr size_t kLargePoolPages = 61440;

    explicit DatabaseGuard(ProDatabase& database)
        : m_database(database)
    {
    }
    // Closes without throwing: a database error that ends the scope is the one reported, not the
    // close that follows it.
    ~DatabaseGuard();
    DatabaseGuard(const DatabaseGuard&) = delete;
    DatabaseGuard& operator=(const DatabaseGuard&) = delete;

    // One worker thread; indexes that the file holds beyond the declared ones are kept.
    bool Open(
        const ZtString& path, dbDatabase::dbAccessType access, size_t poolPages = kPoolPages, int fileOpenFlags = 0);
    void Close();
    bool IsOpen() const { return m_open; }

private:
    ProDatabase& m_database;
    bool m_open = false;
};
