#pragma once

#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/tests/TemporaryFolder.h"
#include "Projects/Database/tests/TestRecords.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

// Runs SQL on a database file behind the object database's back, as another program would.
inline void ExecuteSql(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Makes the spatial index of a rectangle field of the file's table an R-tree table of SQLite, as
// files written by earlier builds hold it, with the same entries.
inline void MakeSpatialIndexAnRTree(const std::string& file, const std::string& table, const std::string& field)
{
    const std::string index = "\"" + table + "." + field + "\"";
    auto corner = [&](const char* part) { return "\"" + field + part + "\""; };
    ExecuteSql(file,
        "DROP TABLE " + index + "; CREATE VIRTUAL TABLE " + index
            + " USING rtree_i32(id, minX, maxX, minY, maxY); INSERT INTO " + index + " SELECT \"#oid\", min("
            + corner(".minX") + "," + corner(".maxX") + "), max(" + corner(".minX") + "," + corner(".maxX") + "), min("
            + corner(".minY") + "," + corner(".maxY") + "), max(" + corner(".minY") + "," + corner(".maxY")
            + ") FROM \"" + table + "\"");
}

// A database that keeps the message of its last failed open instead of printing it.
class QuietDatabase : public dbDatabase {
public:
    void handleError(dbErrorClass error, const char* msg, int arg) override
    {
        if (error == dbDatabaseOpenError) {
            lastOpenError = msg ? msg : "";
            return;
        }
        dbDatabase::handleError(error, msg, arg);
    }
    std::string lastOpenError;
};

// The test tables bound to a database in a folder of its own, opened for writing.
class ObjectDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestPlace::dbTable().setDatabase(&db);
        TestTag::dbTable().setDatabase(&db);
        ASSERT_TRUE(db.open(path())) << db.lastOpenError;
    }
    void TearDown() override
    {
        db.close();
        TestPlace::dbTable().setDatabase(nullptr);
        TestTag::dbTable().setDatabase(nullptr);
    }

    std::string path() const { return folder.file("test.dbs"); }
    void reopen(dbDatabase::dbAccessType access = dbDatabase::dbAllAccess)
    {
        db.close();
        ASSERT_TRUE(db.open(path(), access)) << db.lastOpenError;
    }
    // Closes the database and opens a new, empty file of that name in the test's folder instead.
    bool openNewFile(const char* name)
    {
        db.close();
        dbDatabase::OpenParameters fresh;
        fresh.databaseName = folder.file(name);
        fresh.fileOpenFlags = dbFileTruncate;
        return db.open(fresh);
    }

    TemporaryFolder folder;
    QuietDatabase db;
};

inline std::u16string text(const char16_t* value)
{
    return value ? std::u16string(value) : std::u16string(u"(null)");
}
