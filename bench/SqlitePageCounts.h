#pragma once

// Counts of SQLite's page work in this process, for a benchmark that runs database code in it: the
// page cache's fetches that found their page and those that brought it in, and the pages read from
// and written to the database files (not their journals). Installed before SQLite is first used
// (install() at static initialisation, before any database is opened): a page cache and a default
// file system that forward to SQLite's own and count on the way.

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace sqlitepagecounts {

struct Counts {
    uint64_t hits = 0; // fetches that found the page in the cache
    uint64_t misses = 0; // fetches that brought a page into the cache
    uint64_t pagesRead = 0; // reads of a database file opened for writing, in 8192-byte pages
    uint64_t pagesWritten = 0;
    uint64_t sourcePagesRead = 0; // reads of a database file opened for reading only
};

namespace detail {

inline std::atomic<uint64_t> g_hits { 0 }, g_misses { 0 }, g_bytesRead { 0 }, g_bytesWritten { 0 },
    g_sourceBytesRead { 0 };
inline sqlite3_pcache_methods2 g_cache {};
inline sqlite3_vfs* g_real = nullptr;
inline sqlite3_vfs g_vfs {};
inline sqlite3_io_methods g_io {};

inline sqlite3_pcache_page* fetch(sqlite3_pcache* cache, unsigned key, int create)
{
    // A look without creating first tells a hit from a page brought in.
    if (sqlite3_pcache_page* page = g_cache.xFetch(cache, key, 0)) {
        g_hits.fetch_add(1, std::memory_order_relaxed);
        return page;
    }
    if (create == 0)
        return nullptr;
    sqlite3_pcache_page* page = g_cache.xFetch(cache, key, create);
    if (page)
        g_misses.fetch_add(1, std::memory_order_relaxed);
    return page;
}

// The real file lives right behind the counting one.
struct File {
    sqlite3_file base;
    bool database;
    bool readOnly;
};
inline sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(file) + 1);
}

inline int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    File* counting = reinterpret_cast<File*>(file);
    counting->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    counting->readOnly = (flags & SQLITE_OPEN_READONLY) != 0;
    counting->base.pMethods = nullptr;
    sqlite3_file* inner = real(file);
    const int rc = g_real->xOpen(g_real, name, inner, flags, outFlags);
    if (inner->pMethods == nullptr)
        return rc;
    if (g_io.iVersion == 0) {
        // One table for all files: SQLite's unix file system gives its files methods of one version.
        const sqlite3_io_methods* m = inner->pMethods;
        g_io.iVersion = m->iVersion < 3 ? m->iVersion : 3;
        g_io.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        g_io.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            const File* file = reinterpret_cast<File*>(f);
            if (file->database)
                (file->readOnly ? g_sourceBytesRead : g_bytesRead)
                    .fetch_add(uint64_t(amount), std::memory_order_relaxed);
            return real(f)->pMethods->xRead(real(f), data, amount, offset);
        };
        g_io.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            if (reinterpret_cast<File*>(f)->database)
                g_bytesWritten.fetch_add(uint64_t(amount), std::memory_order_relaxed);
            return real(f)->pMethods->xWrite(real(f), data, amount, offset);
        };
        g_io.xTruncate
            = [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); };
        g_io.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        g_io.xFileSize
            = [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); };
        g_io.xLock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); };
        g_io.xUnlock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); };
        g_io.xCheckReservedLock
            = [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); };
        g_io.xFileControl
            = [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); };
        g_io.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        g_io.xDeviceCharacteristics
            = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
        g_io.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        };
        g_io.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        g_io.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        g_io.xShmUnmap = [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); };
        g_io.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return real(f)->pMethods->xFetch(real(f), offset, amount, out);
        };
        g_io.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
            return real(f)->pMethods->xUnfetch(real(f), offset, page);
        };
    }
    counting->base.pMethods = &g_io;
    return rc;
}

} // namespace detail

// Installs the counting cache and file system; false when SQLite was used already or refused.
inline bool install()
{
    using namespace detail;
    if (sqlite3_config(SQLITE_CONFIG_GETPCACHE2, &g_cache) != SQLITE_OK)
        return false;
    sqlite3_pcache_methods2 counting = g_cache;
    counting.xFetch = &fetch;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE2, &counting) != SQLITE_OK)
        return false;
    g_real = sqlite3_vfs_find(nullptr);
    if (g_real == nullptr)
        return false;
    g_vfs = *g_real;
    g_vfs.iVersion = g_real->iVersion < 3 ? g_real->iVersion : 3;
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.zName = "counting";
    g_vfs.pNext = nullptr;
    g_vfs.xOpen = &open;
    return sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK;
}

inline Counts now()
{
    using namespace detail;
    Counts counts;
    counts.hits = g_hits.load();
    counts.misses = g_misses.load();
    counts.pagesRead = g_bytesRead.load() / 8192;
    counts.pagesWritten = g_bytesWritten.load() / 8192;
    counts.sourcePagesRead = g_sourceBytesRead.load() / 8192;
    return counts;
}

} // namespace sqlitepagecounts
