#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/tests/TestSupport.h"
#include "testsupport/TempFolder.h"

#include "ZtString/ZtString.h"

#include <gtest/gtest.h>

#include <string>

inline std::string Utf8(const ZtString& text)
{
    return text.ToUtf8().GetConstData();
}

inline ZtString Text(const char* utf8)
{
    return ZtString::FromUtf8(utf8);
}

// The cluster database in a folder of its own, open for the lifetime of the object, with one
// configuration record whose content version and supplier the test sets.
class ClusterDatabase {
public:
    explicit ClusterDatabase(uint16_t major = 2009, uint16_t minor = 1, int32_t supplier = 1)
    {
        EXPECT_TRUE(ProDatabase::GetClusterDatabase().open(m_folder.file("cluster.dbs")));
        SetConfig(major, minor, supplier);
    }
    ~ClusterDatabase() { ProDatabase::GetClusterDatabase().close(); }
    ClusterDatabase(const ClusterDatabase&) = delete;
    ClusterDatabase& operator=(const ClusterDatabase&) = delete;

    // Replaces the configuration records by one with these values.
    void SetConfig(uint16_t major, uint16_t minor, int32_t supplier)
    {
        RemoveConfig();
        AddConfig(major, minor, supplier);
    }
    void AddConfig(uint16_t major, uint16_t minor, int32_t supplier)
    {
        DbClusterConfig config;
        config.m_majorContentVersion = major;
        config.m_minorContentVersion = minor;
        config.m_supplier = supplier;
        insert(config);
    }
    void RemoveConfig()
    {
        dbCursor<DbClusterConfig> cursor(dbCursorForUpdate);
        cursor.removeAll();
    }
    // The release before 2008.10 and one after it.
    void OlderCoding() { SetConfig(2008, 9, 1); }
    void NewerCoding() { SetConfig(2008, 10, 1); }

private:
    TempFolder m_folder;
};
