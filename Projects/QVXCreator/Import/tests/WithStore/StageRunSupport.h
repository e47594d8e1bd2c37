#pragma once

// Create runs of the pipeline driver over a GDF database of a test into a cluster database, with the
// test's store on the throw-away MariaDB server.

#include "Projects/PermanentStorage/tests/StoreTestSupport.h"

#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/QVXCreator.h"

#include <functional>
#include <string>

class StageRunWithStore : public StoreTest::StoreFixture {
protected:
    ~StageRunWithStore() override { CloseCluster(); }

    // A create run of the routing stage, and with geocoding of the geocoding stage after it, over the
    // GDF database into a cluster database; the result of the run. adjust, when given, changes the
    // job before the run.
    int32_t Compile(const std::string& gdf, const std::string& cluster, int32_t supplier, LogCapture& log,
        bool geocoding = false, const std::function<void(AppConfig&)>& adjust = nullptr)
    {
        AppConfig job(true);
        job.m_clusterDbPath = ZtString::FromUtf8(cluster.c_str());
        ClusterDbConfig& config = job.m_clusterDbConfig;
        config.m_gdfDatabasePath = ZtString::FromUtf8(gdf.c_str());
        config.m_createGeocoding = geocoding;
        config.m_createPOIs = config.m_createMap = config.m_createMap2 = false;
        config.m_createTMC = config.m_createTrafficPatterns = false;
        job.m_exportConfig.m_outputPath = ZtString::FromUtf8(m_folder.file("out.qvx").c_str());
        job.m_exportConfig.m_exportMode = ExportConfig::ExportZoneList;
        job.m_borderDbConfigPaths[supplier] = ZtString::FromUtf8(m_storeConfig.c_str());
        if (adjust)
            adjust(job);
        QVXCreator creator;
        creator.SetAppConfig(&job);
        log.Clear();
        return creator.Run();
    }
    void OpenCluster(const std::string& cluster, const std::string& gdf)
    {
        ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(gdf, dbDatabase::dbReadOnly));
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(cluster, dbDatabase::dbReadOnly));
    }
    void CloseCluster()
    {
        ProDatabase::GetClusterDatabase().close();
        ProDatabase::GetGDFDatabase().close();
    }
    // A copy of a record (its texts go with the cursor).
    template<class T> static T Read(dbReference<T> reference)
    {
        dbCursor<T> cursor;
        return *cursor.at(reference);
    }

    std::string m_storeConfig;
};
