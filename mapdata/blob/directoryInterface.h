#pragma once

#include "mapdata/blob/blobHashTable.h"

// The name directory of an external blob set: names to block numbers, kept in a blobHashTable that
// is saved to and loaded from its dump file.
class directoryInterface {
public:
    directoryInterface();

    // The block number of the name, or -1.
    int lookup(const char* name) const { return table.lookup(name); }
    // Writes the dump; false when it could not be written whole (reported).
    bool save(const char* path) const { return table.dumpBinary(path); }
    // Reads the dump when the file can be opened; false, without a report, when it cannot, and with
    // a report when it is damaged.
    bool load(const char* path);

private:
    blobHashTable table;
};
