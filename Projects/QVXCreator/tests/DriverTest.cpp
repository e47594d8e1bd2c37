// The pipeline driver and its create step, run in the process on databases in a test folder.
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/CompilerAssertionHandler.h"
#include "Projects/QVXCreator/Driver/QVXCreator.h"
#include "Projects/WkCommon/UtilProcs/PlatformServices.h"
#include "Projects/WkCommon/UtilProcs/StatusReporter.h"
#include "Projects/WkCommon/WkContainer/WkHashKey.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace driver_test {

namespace {

// Records the numbered steps of a run; throws at one step when asked to.
class StepRecorder : public StatusReporter {
public:
    // Installs itself as the current reporter and remembers the one before; the destructor puts
    // that back, so nested recorders have to end in reverse order of their creation.
    StepRecorder() { m_previous = SetStatusReporter(this); }
    ~StepRecorder() override { SetStatusReporter(m_previous); }

    void Report(const char*, ZtString text, int32_t level, bool) override
    {
        const ZtByteArray bytes = text.ToUtf8();
        m_reports.push_back(bytes.GetConstData());
        m_levels.push_back(level);
    }
    // Records the step first and throws afterwards, so the failing step is still listed in
    // m_steps. m_throwStore selects the exception: a permanent store error or a cluster database
    // error.
    void ReportStep(int32_t step, const ZtString& text) override
    {
        m_steps.push_back(step);
        const ZtByteArray bytes = text.ToUtf8();
        m_texts.push_back(bytes.GetConstData());
        if (step == m_throwAt) {
            // Disarmed before the throw, so the same step number can come again without a second
            // exception.
            m_throwAt = -1;
            if (m_throwStore)
                throw PSTException(PSTException::QueryError, ZtString("server said no"));
            throw dbException(dbQueryError, "no such table", 7);
        }
    }

    std::vector<int32_t> m_steps;
    std::vector<std::string> m_texts;
    std::vector<std::string> m_reports;
    std::vector<int32_t> m_levels;
    int32_t m_throwAt = -1;
    bool m_throwStore = false;

private:
    StatusReporter* m_previous = nullptr;
};

std::string Utf8(const char16_t* text)
{
    return text != nullptr ? std::string(ZtString(text).ToUtf8().GetConstData()) : std::string();
}

// Gives each test its own folder, a job and a creator working on that job. The tests run the
// creator and then reopen the cluster database themselves to see what was written, so a run has to
// leave it closed.
class DriverTest : public ::testing::Test {
protected:
    DriverTest()
        : m_job(true)
    {
        m_clusterPath = m_folder.file("cluster.dbs");
        m_job.m_clusterDbPath = ZtString::FromUtf8(m_clusterPath.c_str());
        // The command line's map and POI run.
        ClusterDbConfig& cluster = m_job.m_clusterDbConfig;
        cluster.m_createRoutingGuidance = cluster.m_createGeocoding = cluster.m_createTMC = false;
        cluster.m_createTrafficPatterns = false;
        m_job.m_exportConfig.m_outputPath = ZtString::FromUtf8(m_folder.file("out.qvx").c_str());
        m_job.m_exportConfig.m_exportMode = ExportConfig::ExportZoneList;
        m_job.m_exportConfig.m_worldRegion = 3;
        m_job.m_exportConfig.m_majorVersion = 2007;
        m_job.m_exportConfig.m_minorVersion = 70000;
        // The creator keeps working on m_job itself: tests change the job later without passing it
        // on again.
        m_creator.SetAppConfig(&m_job);
    }
    ~DriverTest() override
    {
        // Both databases are shared by the whole process, and a failed test may leave them open;
        // they are closed here, before m_folder is destroyed.
        ProDatabase::GetClusterDatabase().close();
        ProDatabase::GetGDFDatabase().close();
    }

    // The cluster database's configuration records and number of countries.
    std::vector<DbClusterConfig> ClusterConfigs(int* countries = nullptr)
    {
        // The list stays empty if the database does not open, and countries is then left unset. As
        // a side effect the zones of each record are appended to m_zones, in the form 1
        // GermanySouth. Nothing clears m_zones, so a test that checks the zones calls this once.
        std::vector<DbClusterConfig> records;
        ProDatabase& cluster = ProDatabase::GetClusterDatabase();
        if (!cluster.open(m_clusterPath, dbDatabase::dbReadOnly))
            return records;
        {
            dbCursor<DbClusterConfig> cursor;
            for (DbClusterConfig* record = cursor.select() > 0 ? cursor.get() : nullptr; record != nullptr;
                 record = cursor.next()) {
                records.push_back(*record);
                // The copy outlives the open database, so the file name pointer and the zone list
                // are taken out of it; the zones are kept as text instead.
                records.back().m_gdfDbFile = nullptr;
                records.back().m_exportZoneList = dbArray<DbExportZoneEntry>();
                for (size_t i = 0; i < record->m_exportZoneList.size(); i++)
                    m_zones.push_back(std::to_string(record->m_exportZoneList[i].m_zone) + " "
                        + Utf8(record->m_exportZoneList[i].m_name));
            }
            if (countries != nullptr) {
                dbCursor<DbCountryCode> countryCursor;
                *countries = countryCursor.select();
            }
        }
        cluster.close();
        return records;
    }

    // The page size in the header of the cluster database's file (bytes 16-17, 1 for 65536).
    int ClusterPageBytes() const
    {
        // A file that is missing or shorter than 18 bytes gives 0, which matches no expected page
        // size.
        std::string header(18, '\0');
        std::ifstream file(m_clusterPath, std::ios::binary);
        if (!file.read(&header[0], 18))
            return 0;
        // The high byte comes first: 0x20 0x00 is 8192. 65536 does not fit into two bytes, hence
        // the special 1. Without the unsigned casts a byte from 0x80 up would turn negative where
        // char is signed.
        const int value = (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
        return value == 1 ? 65536 : value;
    }

    // The job reads a new GDF database of a supplier family (MakeGdf), with a permanent store's
    // configuration for the supplier.
    void UseGdf(GdfSupplierFamily family, int32_t supplier, int32_t format)
    {
        // MakeGdf uses the same path at each call, so a test has one GDF database at a time.
        m_job.m_clusterDbConfig.m_gdfDatabasePath = ZtString::FromUtf8(MakeGdf(family, supplier, format).c_str());
        const std::string storeConfig = m_folder.file("store.xml");
        WriteTextFile(storeConfig, "<Config server=\"localhost\" port=\"3306\" user=\"u\" database=\"pst\"/>");
        m_job.m_borderDbConfigPaths[supplier] = ZtString::FromUtf8(storeConfig.c_str());
    }

    // A GDF database of a supplier family with the configuration the test sets.
    std::string MakeGdf(GdfSupplierFamily family, int32_t supplier, int32_t format)
    {
        const std::string path = m_folder.file("gdf.dbs");
        GdfFixtureBuilder builder(path, family);
        builder.Config().m_supplier = supplier;
        builder.Config().m_format = format;
        builder.Config().m_worldRegion = 1;
        builder.Config().m_majorSupplierVersion = 2008;
        builder.Config().m_minorSupplierVersion = 3;
        builder.Finish();
        return path;
    }

    // Declared first so that it is destroyed last, after the job and the creator that use files in
    // it.
    TempFolder m_folder;
    std::string m_clusterPath;
    AppConfig m_job;
    QVXCreator m_creator;
    std::vector<std::string> m_zones;
};

} // namespace

TEST_F(DriverTest, ACreateRunBuildsTheClusterDatabaseThroughTheStages)
{
    LogCapture log;
    StepRecorder steps;
    CompilerAssertionHandler assertions;
    // There is no GDF database in this run to name the supplier, so it is set here and has to
    // reappear in the record.
    m_creator.SetSupplier(10);
    EXPECT_EQ(m_creator.RunGuarded(), 0);
    EXPECT_FALSE(ProDatabase::GetClusterDatabase().isOpen()) << "the step closes what it opened";

    // 13 belongs to the stages after the databases are open, 16 is the export and 3 ends the run;
    // the failure tests look for the same numbers.
    EXPECT_EQ(steps.m_steps, (std::vector<int32_t> { 12, 13, 16, 3 }));
    ASSERT_EQ(steps.m_reports.size(), 1u);
    EXPECT_EQ(steps.m_reports[0], "QVX50 --> ClusterDB: " + m_clusterPath + "; QVX Path: " + m_folder.file("out.qvx"));

    int countries = 0;
    const std::vector<DbClusterConfig> records = ClusterConfigs(&countries);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(countries, 100);
    const DbClusterConfig& record = records[0];
    EXPECT_EQ(record.m_numRoutingLayers, 5);
    EXPECT_EQ(
        m_zones, (std::vector<std::string> { "1 GermanySouth", "2 GermanyNorth", "3 GermanyEast", "4 GermanyWest" }));
    EXPECT_EQ(record.m_worldRegion, 3);
    EXPECT_EQ(record.m_supplier, 10);
    EXPECT_EQ(record.m_majorContentVersion, 2007);
    // 70000 - 65536 = 4464. The narrowing raises the one assertion that the handler counts and
    // that the error summary lists below.
    EXPECT_EQ(record.m_minorContentVersion, 70000 & 0xFFFF) << "narrowed with a report";
    EXPECT_EQ(record.m_maxPOIFreewayEdgeDistance, 2000) << "set by the POI stage's freeway edge connector";
    EXPECT_EQ(ClusterPageBytes(), 8192) << "no road network: small pages";
    // The upper half of the id mixes the hashes of computer and user name; the lower half is not
    // checked.
    EXPECT_EQ(static_cast<uint32_t>(record.m_uniqueId >> 32), HashKey(GetComputerName()) ^ HashKey(GetUserName()));

    // Timers, the finish line and the closing summary, in this order.
    const int start = log.IndexOf("TimeKeeper starting ::Import");
    const int countryTable = log.IndexOf("Start GlobalHandler...");
    const int stop = log.IndexOf("TimeKeeper stopping ::Import, took  0d  0h  0m  0s");
    const int finished = log.IndexOf("QVX Creator finished");
    const int summary = log.IndexOf("CRITICAL ERROR SUMMARY:");
    EXPECT_TRUE(start >= 0 && countryTable > start && stop > countryTable && finished > stop && summary > finished)
        << start << " " << countryTable << " " << stop << " " << finished << " " << summary;
    EXPECT_TRUE(log.Has("Opening cluster database: " + m_clusterPath));
    const int errors = log.IndexOf("ERROR SUMMARY:");
    ASSERT_GE(errors, 0);
    EXPECT_EQ(log.Lines()[errors + 1].rfind("'Assertion failed: SecureCast, line 80' occured 1 times", 0), 0u)
        << log.Lines()[errors + 1];
    EXPECT_EQ(assertions.GetCount(), 1u);
}

// The first run finds no file, the second moves the first run's file to .bak, and the third has to
// delete that backup before it can move the file again.
TEST_F(DriverTest, AnExistingClusterDatabaseIsKeptOneGenerationDeep)
{
    LogCapture log;
    EXPECT_EQ(m_creator.Run(), 0);
    EXPECT_EQ(m_creator.Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(m_clusterPath + ".bak"));
    // Checked before the third run, because the log is not cleared and that run adds this very
    // message.
    EXPECT_FALSE(log.Has("Backup of cluster database (" + m_clusterPath + ".bak) already exists and will be deleted."));
    EXPECT_TRUE(log.Has("Moved existing cluster database " + m_clusterPath + " to *.bak"));
    EXPECT_EQ(m_creator.Run(), 0);
    EXPECT_TRUE(log.Has("Backup of cluster database (" + m_clusterPath + ".bak) already exists and will be deleted."));

    // Building into the existing database: the country table is emptied first.
    m_job.m_clusterDbConfig.m_createNewClusterDb = false;
    EXPECT_EQ(m_creator.Run(), 0);
    int countries = 0;
    EXPECT_EQ(ClusterConfigs(&countries).size(), 1u);
    EXPECT_EQ(countries, 100);
}

// Each case breaks one input of the create step and expects its result code and the start of its
// message. The export is then skipped, yet the statistics, the finish line and the closing of both
// databases still happen.
TEST_F(DriverTest, FailuresOfTheCreateStepSkipTheExportButNotTheFinish)
{
    struct Case {
        const char* name;
        std::function<void(AppConfig&)> setUp;
        int32_t result;
        const char* message;
    };
    const std::string missingFolder = m_folder.file("missing/cluster.dbs");
    // The blanks around nowhere.csv do not appear in the expected message, so the name has to be
    // trimmed before it is reported.
    const Case cases[] = {
        { "cluster database", [&](AppConfig& job) { job.m_clusterDbPath = ZtString::FromUtf8(missingFolder.c_str()); },
            -13, "ERROR: Cannot open db file " },
        { "extern POI file", [&](AppConfig& job) { job.m_clusterDbConfig.m_externPOIFile = ZtString(" nowhere.csv "); },
            -4002, "Error: extern POI file not found - nowhere.csv" },
        { "GDF database",
            [&](AppConfig& job) {
                job.m_clusterDbConfig.m_gdfDatabasePath = ZtString::FromUtf8(m_folder.file("nowhere.dbs").c_str());
            },
            -11, "ERROR: Cannot open db file " },
    };
    for (const Case& c : cases) {
        // A new job for each case keeps the broken setting of one out of the next.
        AppConfig job(true);
        job.m_clusterDbPath = ZtString::FromUtf8(m_clusterPath.c_str());
        // Turns on an output that does not depend on the export, so that step 19 can show the run
        // went on after the failure.
        job.m_writeClusterStatistics = true;
        c.setUp(job);
        m_creator.SetAppConfig(&job);
        LogCapture log;
        StepRecorder steps;
        EXPECT_EQ(m_creator.Run(), c.result) << c.name;
        bool found = false;
        for (const std::string& line : log.Lines())
            found = found || line.rfind(c.message, 0) == 0;
        EXPECT_TRUE(found) << c.name;
        EXPECT_TRUE(log.Has("QVX Creator finished")) << c.name;
        EXPECT_EQ(std::count(steps.m_steps.begin(), steps.m_steps.end(), 16), 0) << c.name << ": no export";
        EXPECT_EQ(std::count(steps.m_steps.begin(), steps.m_steps.end(), 19), 1) << c.name << ": statistics still run";
        EXPECT_EQ(std::count(steps.m_steps.begin(), steps.m_steps.end(), 13), 0) << c.name << ": no later stage";
        EXPECT_FALSE(ProDatabase::GetClusterDatabase().isOpen()) << c.name;
        EXPECT_FALSE(ProDatabase::GetGDFDatabase().isOpen()) << c.name;
    }
}

// The reporter throws at step 13, as a database would in the middle of a stage. A permanent store
// error gives -12 and a cluster database error -13; both are caught inside Run, which still
// reports them and finishes.
TEST_F(DriverTest, DatabaseExceptionsEndTheRunWithAnError)
{
    for (bool store : { false, true }) {
        LogCapture log;
        StepRecorder steps;
        steps.m_throwAt = 13;
        steps.m_throwStore = store;
        EXPECT_EQ(m_creator.Run(), store ? -12 : -13);
        // The text shows the exception's own arguments: 7 is the parameter given in StepRecorder,
        // while the store error is thrown without one and shows 0.
        EXPECT_TRUE(log.Has(store ? "Permanent storage error \"QueryError\", msg=\"server said no\", param=0"
                                  : "GigaBase error 1, msg=no such table, param=7"));
        EXPECT_TRUE(log.Has("Database Error"));
        EXPECT_TRUE(log.Has("WARNING SUMMARY:"));
        EXPECT_TRUE(log.Has("TimeKeeper stopping ::Import, took  0d  0h  0m  0s")) << "the timer stops on the way out";
        EXPECT_FALSE(ProDatabase::GetClusterDatabase().isOpen());
        // There is no 16, as the export is not reached. After the throw step 0 is reported, then 3
        // as in a good run.
        EXPECT_EQ(steps.m_steps, (std::vector<int32_t> { 12, 13, 0, 3 }));
    }
}

TEST_F(DriverTest, RebuildingPOIsWithoutTheMapIsWarnedAbout)
{
    LogCapture log;
    AssertionRecorder recorder;
    m_job.m_clusterDbConfig.m_createMap = false;
    m_job.m_clusterDbConfig.m_createMap2 = false;
    // 1 fits into 16 bits, unlike the fixture's 70000, so no narrowing assertion is raised and the
    // single one recorded comes from the warning.
    m_job.m_exportConfig.m_minorVersion = 1;
    EXPECT_EQ(m_creator.Run(), 0);
    EXPECT_TRUE(log.Has("WARNING: A rebuild of the POI block requires a rebuild of the MAP block."));
    EXPECT_TRUE(log.Has("Continue on your own risk!"));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.LastFileName(), "QVXCreator");
}

// Region, major version and supplier now come from the GDF database's configuration, 1, 2008 and
// 3, and not from the job, which still says region 3 and version 2007.
TEST_F(DriverTest, GdfRunsTakeTheSourceConfiguration)
{
    UseGdf(GdfSupplierFamily::Navteq, 3, 0);
    LogCapture log;
    EXPECT_EQ(m_creator.Run(), 0);
    EXPECT_EQ(m_creator.GetSupplier(), 3);
    const std::vector<DbClusterConfig> records = ClusterConfigs();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_numRoutingLayers, 6) << "supplier 3 gets one routing layer more";
    EXPECT_EQ(records[0].m_supplier, 3);
    EXPECT_EQ(records[0].m_worldRegion, 1);
    EXPECT_EQ(records[0].m_majorContentVersion, 2008);
    EXPECT_EQ(m_zones, (std::vector<std::string> { "1 GermanySouth" }));
    EXPECT_EQ(ClusterPageBytes(), 65536) << "a road network's tables: large pages";
    EXPECT_FALSE(ProDatabase::GetGDFDatabase().isOpen());

    // Without the permanent store's configuration the step ends before any stage.
    m_job.m_borderDbConfigPaths[3] = ZtString("");
    // The lines of the successful run have to go, or the check that no stage was started would
    // find them.
    log.Clear();
    EXPECT_EQ(m_creator.Run(), -12);
    EXPECT_TRUE(log.Has("ERROR: Cannot open permanent db! Server down?"));
    EXPECT_FALSE(log.Has("Start GlobalHandler..."));
    EXPECT_FALSE(ProDatabase::GetClusterDatabase().isOpen());
    EXPECT_FALSE(ProDatabase::GetGDFDatabase().isOpen());

    // A format that is neither NAVTEQ nor TeleAtlas.
    UseGdf(GdfSupplierFamily::TeleAtlas, 1, 5);
    log.Clear();
    EXPECT_EQ(m_creator.Run(), -16);
    EXPECT_TRUE(log.Has("ERROR: Unknown GDF format, only Navteq and TeleAtlas are supported."));
}

// A road network's cluster database has its large pages from its first table on: a disk with room
// for an empty database of small pages but not of large ones fails the step at the open, and the
// log says that the disk is full.
TEST_F(DriverTest, AGdfRunOnADiskWithoutRoomForItsPagesSaysTheDiskIsFull)
{
    const std::string disk = m_folder.file("disk");
    std::filesystem::create_directories(disk);
    // 3 MB hold 384 pages of 8192 bytes but only 48 of 65536.
    SmallDisk small(disk, 3 * 1024 * 1024);
    if (!small.active())
        GTEST_SKIP() << SmallDisk::reason();
    // The GDF database goes to m_folder, beside the small disk, so the limit hits only the cluster
    // database.
    UseGdf(GdfSupplierFamily::Navteq, 3, 0);
    m_clusterPath = disk + "/cluster.dbs";
    m_job.m_clusterDbPath = ZtString::FromUtf8(m_clusterPath.c_str());
    LogCapture log;
    EXPECT_EQ(m_creator.Run(), -13);
    EXPECT_TRUE(log.Has("ERROR: No space left on device: the disk of the folder " + disk
        + " is full. The cluster database " + m_clusterPath + " could not be built; no QVX file was written."));
    EXPECT_FALSE(ProDatabase::GetClusterDatabase().isOpen());
    EXPECT_FALSE(ProDatabase::GetGDFDatabase().isOpen());
}

TEST_F(DriverTest, OptionalOutputsReportWhatTheyCannotDo)
{
    LogCapture log;
    StepRecorder steps;
    m_job.m_writeTmcServerSql = true;
    m_job.m_tmcServerSqlPath = ZtString::FromUtf8(m_folder.file("missing/tmc.sql").c_str());
    m_job.m_writePhonemeXml = true;
    m_job.m_writeGdfStatistics = true;
    m_job.m_writeBrandNames = true;
    EXPECT_EQ(m_creator.Run(), 0) << "optional outputs do not change the result";
    EXPECT_TRUE(log.Has("Error: can't open File " + m_folder.file("missing/tmc.sql")));
    // Without a GDF database the GDF reports have nothing to read.
    EXPECT_EQ(steps.m_steps, (std::vector<int32_t> { 12, 13, 16, 17, 21, 23, 3 }));
    EXPECT_FALSE(ProDatabase::GetClusterDatabase().isOpen());

    m_job.m_tmcServerSqlPath = ZtString::FromUtf8(m_folder.file("tmc.sql").c_str());
    // Called on its own while the cluster database is closed; it has to do its own opening and
    // leave the database closed again.
    EXPECT_TRUE(m_creator.WriteTMCServerSQL());
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("tmc.sql")));
    EXPECT_FALSE(ProDatabase::GetClusterDatabase().isOpen());
}

TEST(OutOfMemory, TheRequestIsLoggedAndTheAllocationFails)
{
    LogCapture log;
    QVXCreator creator;
    // 3 * 1048576 = 3145728 bytes are printed as 3.00 MB. The result 0 lets the allocation fail
    // instead of being tried again.
    EXPECT_EQ(QVXCreator::OnOutOfMemory(3u << 20), 0);
    EXPECT_TRUE(log.Has("Requested memory: 3.00 MB (3145728 Bytes)"));
    EXPECT_TRUE(log.Has("The QVXCreator ran out of memory"));
    EXPECT_TRUE(log.Has("-------------------------------------------------"));
    log.Clear();
    // volatile, here and on the pointer, keeps the compiler from using a known size or dropping
    // the allocation, so the request is really made. 1 << 50 bytes are 1048576 times 1 << 30,
    // hence the GB figure in the log.
    volatile size_t huge = size_t(1) << 50;
    char* volatile memory = nullptr;
    EXPECT_THROW(memory = new char[huge], std::bad_alloc);
    EXPECT_EQ(memory, nullptr);
    EXPECT_TRUE(log.Has("Requested memory: 1048576.00 GB (1125899906842624 Bytes)"));
}

} // namespace driver_test
