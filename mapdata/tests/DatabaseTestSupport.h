#pragma once

// Shared pieces of the database layer tests: both file layers registered, and a spy that records
// through which file layer SQLite opened each main database file.

#include "mapdata/db/MultiPartLayer.h"
#include "mapdata/db/SingleFileLayer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace dbtest {

// Registers both layers as the program's start does: single-file first, neither as the default.
inline void registerLayers()
{
    ASSERT_TRUE(registerSingleFileLayer());
    ASSERT_TRUE(registerMultiPartLayer());
}

// Wraps the open operation of the default layer and both of ours for its lifetime and records the
// layer name of every main database file opened (a split database shows its own layer, then the
// platform layer that opens its parts).
class LayerSpy {
public:
    LayerSpy()
    {
        instance() = this;
        for (const char* name : { "unix", kSingleFileLayerName, kMultiPartLayerName }) {
            sqlite3_vfs* vfs = sqlite3_vfs_find(name);
            if (!vfs)
                continue;
            saved.push_back({ vfs, vfs->xOpen });
            vfs->xOpen = &LayerSpy::spyOpen;
        }
    }
    ~LayerSpy()
    {
        for (const Saved& s : saved)
            s.vfs->xOpen = s.open;
        instance() = nullptr;
    }
    LayerSpy(const LayerSpy&) = delete;
    LayerSpy& operator=(const LayerSpy&) = delete;

    std::vector<std::string> mainOpens;

private:
    struct Saved {
        sqlite3_vfs* vfs;
        int (*open)(sqlite3_vfs*, const char*, sqlite3_file*, int, int*);
    };

    static LayerSpy*& instance()
    {
        static LayerSpy* spy = nullptr;
        return spy;
    }

    static int spyOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out)
    {
        LayerSpy* spy = instance();
        if (flags & SQLITE_OPEN_MAIN_DB)
            spy->mainOpens.push_back(vfs->zName);
        for (const Saved& s : spy->saved) {
            if (s.vfs == vfs)
                return s.open(vfs, name, file, flags, out);
        }
        return SQLITE_CANTOPEN;
    }

    std::vector<Saved> saved;
};

} // namespace dbtest
