#pragma once

#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>

// A new cluster database, open for writing while the test runs.
class ClusterDbTest : public ::testing::Test {
protected:
    void SetUp() override { builder.reset(new ClusterFixtureBuilder(folder.file("cluster.dbs"))); }
    void TearDown() override { builder.reset(); }

    // A copy of the record whose texts must not be read: they point into the cursor, which is gone. A
    // test that reads them reads through a cursor of its own.
    template<class T> static T Read(dbReference<T> reference)
    {
        dbCursor<T> cursor;
        return *cursor.at(reference);
    }

    // Reads the record, lets change alter it and writes it back.
    template<class T, class CHANGE> static void Update(dbReference<T> reference, CHANGE change)
    {
        dbCursor<T> cursor(dbCursorForUpdate);
        change(*cursor.at(reference));
        cursor.update();
    }

    TemporaryFolder folder;
    std::unique_ptr<ClusterFixtureBuilder> builder;
};
