#pragma once

#include "Projects/Database/DatabaseInterface/ProDatabase.h"

#include "ZtString/ZtString.h"

#include <cstddef>

// Opens one of the program's databases and closes it again on every way out of the scope.
class DatabaseGuard {
public:
    static constexpr size_t kPoolPages = 10240;
    static constexpr size_t kLargePoolPages = 61440;
    // The pages of a cluster database built from a road network. Its stages walk whole tables and
    // fetch rows by id from a file far larger than the pool, and each page is a read of the file and
    // a step down a B-tree; small jobs keep small pages, as each table and index takes a page at
    // least (about 6 MB of 64 KiB pages for the cluster database's tables). bench/region_compile, CPU
    // seconds against pages of 8 KiB, runs at once on cores of their own: 10^6 road elements 25.48
    // against 25.86 (means of five runs), 10^7 264.7 against 271.8 (means of six and five), the peak
    // 2,291-2,384 against 2,308-2,397 MiB; the cluster database 301 -> 306 MB at 10^6. Pages of 16
    // and 32 KiB gave less between.
    static constexpr size_t kRoadNetworkPageBytes = 65536;

    explicit DatabaseGuard(ProDatabase& database)
        : m_database(database)
    {
    }
    // Closes without throwing: a database error that ends the scope is the one reported, not the
    // close that follows it.
    ~DatabaseGuard();
    DatabaseGuard(const DatabaseGuard&) = delete;
    DatabaseGuard& operator=(const DatabaseGuard&) = delete;

    // One worker thread; indexes that the file holds beyond the declared ones are kept. A file that
    // the open starts gets pages of filePageBytes.
    bool Open(const ZtString& path, dbDatabase::dbAccessType access, size_t poolPages = kPoolPages,
        int fileOpenFlags = 0, size_t filePageBytes = dbDatabase::kPoolPageBytes);
    void Close();
    bool IsOpen() const { return m_open; }

private:
    ProDatabase& m_database;
    bool m_open = false;
};
