#pragma once

#include <cstdint>

// The split-file database layer multiPartWin32: SQLite stores one logical database file, and every
// journal and temporary file of it, as parts of at most a part size each (1 GiB), so that a database
// may grow beyond the largest file of the file system underneath. Byte x of the logical file is byte
// x mod size of part floor(x / size); part 0 is the named file, part k (k >= 1) the name followed by
// "-%03d" with k - 1, so map.db, map.db-000, map.db-001 ... (at most 1001 parts). Every part but the
// last holds exactly the part size. SQLite's lock bytes are all taken on part 0.
//
// Opening fails (SQLITE_CANTOPEN) when a further part exists but cannot be opened; deleting a file
// deletes its parts with it. Registered once at start, after the single-file layer, never as SQLite's
// default; registering again changes nothing.
extern const char* const kMultiPartLayerName;

bool registerMultiPartLayer();

// The part size used by files opened from now on (files already open keep theirs). 2^30 in the
// program; tests use small parts to cross seams with small databases.
constexpr int64_t kDefaultMultiPartSize = int64_t(1) << 30;
void setMultiPartSize(int64_t bytes);
int64_t multiPartSize();
