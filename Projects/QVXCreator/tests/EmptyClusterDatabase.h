#pragma once

#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"

#include <string>

// A cluster database without records, open for reading while the object lives: the routing and
// traffic-pattern exports read the database whenever they are switched on.
class EmptyClusterDatabase {
public:
    explicit EmptyClusterDatabase(const std::string& path)
    {
        {
            ClusterFixtureBuilder builder(path);
        }
        m_open = ProDatabase::GetClusterDatabase().open(path, dbDatabase::dbReadOnly);
    }
    ~EmptyClusterDatabase()
    {
        if (m_open)
            ProDatabase::GetClusterDatabase().close();
    }
    EmptyClusterDatabase(const EmptyClusterDatabase&) = delete;
    EmptyClusterDatabase& operator=(const EmptyClusterDatabase&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open = false;
};
