// The run that connects GDF databases (mode 2 of the pipeline driver): border junctions of two
// fixture databases paired and recorded in the permanent store on the test server, each pair once;
// and the ways the run fails before it writes anything.
#include "Projects/PermanentStorage/tests/StoreTestSupport.h"

#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/QVXCreator.h"
#include "Projects/QVXCreator/tests/TestSupport.h"
#include "Projects/WkCommon/UtilProcs/StatusReporter.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace connect_gdf_databases_test {

using namespace StoreTest;

namespace {

// One border junction of a fixture database. The level is stored apart from the position, whose z
// is 0 for all junctions.
struct JunctionDef {
    int32_t x;
    int32_t y;
    int8_t level;
    uint32_t zone;
    std::u16string roadName; // a road with this name meets the junction; none when empty
};

// Builds a NAVTEQ-family GDF database with the given border junctions.
void MakeGdf(const std::string& path, int32_t supplier, int32_t worldRegion, const std::vector<JunctionDef>& junctions)
{
    GdfFixtureBuilder builder(path, GdfSupplierFamily::Navteq);
    builder.Config().m_supplier = supplier;
    builder.Config().m_worldRegion = worldRegion;
    for (const JunctionDef& def : junctions) {
        GdfPointDef junction;
        junction.position = DbCoordXYZ { def.x, def.y, 0 };
        junction.onDatabaseBorder = true;
        junction.exportZone = def.zone;
        junction.zLevel = def.level;
        const dbReference<DbPointFeature> point = builder.AddPoint(junction);
        // A junction without a name gets no line at all. It is still collected, because the
        // suppliers used here, 0 and 4, do not ask for a road.
        if (def.roadName.empty())
            continue;
        // The far end of the road is not flagged as a border junction, so it adds nothing to the
        // counts. For the junction at (1000, 2000) it lies at (1000, 1500).
        GdfPointDef end;
        end.position = DbCoordXYZ { def.x, def.y - 500, 0 };
        GdfAttributeField name;
        name.type = u"&R";
        name.name = builder.AddName(def.roadName);
        GdfLineDef road;
        road.coordinates = { end.position, junction.position };
        road.from = builder.AddPoint(end);
        road.to = point;
        road.exportZone = def.zone;
        road.attributes.push_back(builder.AddAttributes({ name }));
        builder.AddLine(road);
    }
    builder.Finish();
}

// Records the numbered steps of the run.
class StepRecorder : public StatusReporter {
public:
    // Takes the place of the current reporter for its own lifetime and puts that one back at the
    // end, so nested recorders have to end in reverse order.
    StepRecorder() { m_previous = SetStatusReporter(this); }
    ~StepRecorder() override { SetStatusReporter(m_previous); }
    // Other progress reports are dropped, so the tests compare step numbers alone.
    void Report(const char*, ZtString, int32_t, bool) override { }
    void ReportStep(int32_t step, const ZtString&) override { m_steps.push_back(step); }

    std::vector<int32_t> m_steps;

private:
    StatusReporter* m_previous = nullptr;
};

// A mode 2 job over the databases a test adds.
class ConnectionJob {
public:
    ConnectionJob()
        : m_job(true)
    {
        m_job.m_mode = AppConfig::ModeConnectGDF;
        m_creator.SetAppConfig(&m_job);
    }
    // The GDF database is shared by the whole process; closing it here keeps a run that stopped
    // early from leaving it open for the next test.
    ~ConnectionJob() { ProDatabase::GetGDFDatabase().close(); }

    // The order of the calls is the order of the run's list, and the first database decides the
    // world region that is stored.
    void AddDatabase(const std::string& path) { m_job.m_gdfDatabaseList.Add(ZtString::FromUtf8(path.c_str())); }
    // The permanent store's configuration file for the suppliers of the tests (0 and 4).
    void SetStore(const std::string& configuration)
    {
        // Both supplier slots name the same file, so the job reaches one store whether its
        // databases have supplier 0 or 4.
        m_job.m_borderDbConfigPaths[0] = m_job.m_borderDbConfigPaths[4] = ZtString::FromUtf8(configuration.c_str());
    }

    // Declared before the creator, which is given its address, so that the configuration is
    // destroyed after the creator.
    AppConfig m_job;
    QVXCreator m_creator;
};

std::string FoundLine(int count)
{
    // The line break belongs to the expected text; the text of AddedLine has none.
    return "ConnectGDFDatabases: " + std::to_string(count) + " border points found.\n";
}
std::string AddedLine(int count)
{
    return "ConnectGDFDatabases: " + std::to_string(count) + " border points added to permanent DB.";
}

class ConnectGDFDatabases : public StoreFixture {
protected:
    // The statement ends after the dot, and the caller appends the table and any further clauses:
    // Query("zone") + "TBorderNodes" selects the zones of that table.
    std::string Query(const std::string& what) { return "SELECT " + what + " FROM `" + m_databaseName + "`."; }

    ConnectionJob m_run;
};

} // namespace

// A pair needs two different zones, the same level and, with supplier 0, positions at most one
// unit apart in x and y. That holds for 1000,2000 with 1001,2000, for 5000,5000 with 5001,4999 and
// for the two at 20000,0, which makes three. The other junctions each miss one condition.
TEST_F(ConnectGDFDatabases, EachBorderPairIsRecordedOnce)
{
    const std::string south = m_folder.file("south.dbs");
    const std::string north = m_folder.file("north.dbs");
    MakeGdf(south, 0, 7,
        {
            { 1000, 2000, 0, 3, u"S\u00fcdring" }, { 5000, 5000, 0, 3, u"" },
            { 5000, 5000, 1, 3, u"" }, // another level than its neighbour across the border
            { 7000, 7000, 0, 3, u"" }, // its neighbour lies in the same zone
            { 9000, 9000, 0, 3, u"" }, // no neighbour at all
            { 20000, 0, 0, 3, u"" }, // the pair that sorts last
        });
    // World region 99 differs from the 7 of the first database, so the stored value shows which of
    // the two was taken.
    MakeGdf(north, 0, 99,
        {
            { 1001, 2000, 0, 4, u"Nordring" },
            { 5001, 4999, 0, 4, u"" },
            { 5000, 5000, 2, 4, u"" },
            { 7000, 7000, 0, 3, u"" },
            { 20000, 0, 0, 4, u"" },
        });
    m_run.AddDatabase(south);
    m_run.AddDatabase(north);
    m_run.SetStore(WriteConfig(m_databaseName));

    LogCapture log;
    StepRecorder steps;
    EXPECT_EQ(m_run.m_creator.Run(), 0);
    EXPECT_TRUE(log.Has("Opening GDF database: " + south));
    EXPECT_TRUE(log.Has("Opening GDF database: " + north));
    // The number counts pairs, not the eleven junctions collected from the two databases.
    EXPECT_TRUE(log.Has(FoundLine(3))) << "pairs found";
    EXPECT_TRUE(log.Has(AddedLine(3)));
    EXPECT_EQ(steps.m_steps, (std::vector<int32_t> { 18, 3 }));
    // Checked while the job still exists, so it is the run itself that has closed the database and
    // not the job's destructor.
    EXPECT_FALSE(ProDatabase::GetGDFDatabase().isOpen());

    // Of the positions checked next, the second is neither of its two junctions: 5000 is the x of
    // the southern one and 4999 the y of the northern one.
    EXPECT_EQ(m_raw->Count(m_databaseName, "TBorderPoints"), 3);
    // The point where the first of the pair lies across, at the level of both; the world region of
    // the first database.
    EXPECT_EQ(m_raw->Rows(Query("AsText(xyCoord), zCoord") + "TPositions ORDER BY bpId"),
        (std::vector<std::vector<std::string>> {
            { "POINT(1000 2000)", "0" }, { "POINT(5000 4999)", "0" }, { "POINT(20000 0)", "0" } }));
    // Joining the distinct values gives 7 only when no cluster row holds another region; a single
    // row with 99 would change the text.
    EXPECT_EQ(m_raw->Value(Query("GROUP_CONCAT(DISTINCT worldRegion)") + "TRoutingCluster"), "7");
    // Both sides' road names, and the databases the pair came from.
    EXPECT_EQ(m_raw->Rows(Query("nameType, nameString") + "TNames WHERE bpId=1 ORDER BY nameType"),
        (std::vector<std::vector<std::string>> { { "1",
                                                     "S\xc3\xbc"
                                                     "dring" },
            { "2", "Nordring" }, { "S", south + " " + north } }));
    // Each pair is stored with one node per side, so three pairs make six rows.
    const std::vector<std::vector<std::string>> zones = m_raw->Rows(Query("zone") + "TBorderNodes ORDER BY nodeId");
    EXPECT_EQ(zones.size(), 6u);

    // A second run finds the same pairs and adds none.
    const auto before = BorderRows();
    // Without clearing, the lines of the first run would satisfy the check for three found pairs
    // again.
    log.Clear();
    // The same creator and job run once more against the filled store: the pairs are found anew,
    // but none is added and the rows stay as they were.
    EXPECT_EQ(m_run.m_creator.Run(), 0);
    EXPECT_TRUE(log.Has(FoundLine(3)));
    EXPECT_TRUE(log.Has(AddedLine(0)));
    EXPECT_EQ(BorderRows(), before);
}

// Both sides of each pair lie in one file and differ only in zone and, for the second pair, by one
// unit in x. Supplier 0 accepts 300 with 301 and finds two pairs; supplier 4 accepts only the two
// junctions at 100,100.
TEST_F(ConnectGDFDatabases, OneDatabaseMayHoldBothSidesAndSupplier4NeedsExactPositions)
{
    struct Case {
        int32_t supplier;
        int found;
    };
    const Case cases[] = { { 0, 2 }, { 4, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE("supplier " + std::to_string(c.supplier));
        const std::string gdf = m_folder.file("both" + std::to_string(c.supplier) + ".dbs");
        // Each supplier gets a store of its own, so the counts do not mix and the pair queried
        // below has bpId 1 in both cases.
        const std::string database = m_databaseName + "_" + std::to_string(c.supplier);
        AlsoDrop(database);
        MakeGdf(gdf, c.supplier, 2,
            {
                { 100, 100, 0, 3, u"" }, { 100, 100, 0, 4, u"" }, // the same place in the other zone
                { 300, 300, 0, 3, u"" }, { 301, 300, 0, 4, u"" }, // one unit away
            });
        ConnectionJob run;
        run.AddDatabase(gdf);
        run.SetStore(WriteConfig(database));
        LogCapture log;
        EXPECT_EQ(run.m_creator.Run(), 0);
        EXPECT_TRUE(log.Has(FoundLine(c.found)));
        EXPECT_EQ(m_raw->Count(database, "TBorderPoints"), c.found);
        // The S row lists the databases of a pair. In the test with two files it holds both paths
        // with a space between them; here the path stands alone.
        EXPECT_EQ(m_raw->Value("SELECT nameString FROM `" + database + "`.TNames WHERE nameType='S' AND bpId=1"), gdf)
            << "a pair within one database names it once";
    }
}

TEST_F(ConnectGDFDatabases, ADatabaseThatCannotBeOpenedLeavesTheStoreUntouched)
{
    const std::string first = m_folder.file("first.dbs");
    // Two junctions at one place in different zones form a pair, so there would be something to
    // store if the run went on after the failure.
    MakeGdf(first, 0, 1, { { 0, 0, 0, 3, u"" }, { 0, 0, 0, 4, u"" } });
    m_run.AddDatabase(first);
    // The missing file comes second, so the run fails after a good database has already been given
    // to it.
    m_run.AddDatabase(m_folder.file("missing.dbs"));
    m_run.SetStore(WriteConfig(m_databaseName));
    LogCapture log;
    EXPECT_EQ(m_run.m_creator.Run(), QVXCreator::ResultGdfDatabase);
    EXPECT_TRUE(log.Has("ERROR: Cannot open db file " + m_folder.file("missing.dbs") + "!"));
    EXPECT_FALSE(log.Has(FoundLine(1)));
    // The schema must not even exist, which is stricter than finding its tables empty.
    EXPECT_EQ(
        m_raw->Value("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='" + m_databaseName + "'"),
        "0")
        << "the store was never opened";
    // The closing line is logged for a failed run as well.
    EXPECT_TRUE(log.Has("QVX Creator finished"));
}

// The store's failures need no server: a missing configuration, a server that does not answer.
TEST(ConnectGDFDatabasesWithoutStore, AStoreThatCannotBeOpenedFailsTheRun)
{
    TempFolder folder;
    const std::string gdf = folder.file("gdf.dbs");
    MakeGdf(gdf, 0, 1, { { 0, 0, 0, 3, u"" }, { 0, 0, 0, 4, u"" } });
    const std::string noServer = folder.file("noserver.xml");
    // The configuration can be read, but nothing is expected to answer on port 1, so this case
    // gets as far as connecting and fails there.
    StoreTest::WriteTextFile(noServer, "<Config server=\"127.0.0.1\" port=\"1\" user=\"root\" database=\"pst\"/>");
    struct Case {
        const char* name;
        std::string configuration;
        const char* storeError;
    };
    // A null storeError means that no message of the store itself is looked for; only the case
    // that tries to connect names one.
    const Case cases[] = {
        { "no configuration", "", nullptr },
        { "configuration that cannot be read", folder.file("missing.xml"), nullptr },
        { "no server", noServer, "Permanent storage error \"DatabaseOpenError\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionJob run;
        run.AddDatabase(gdf);
        run.SetStore(c.configuration);
        LogCapture log;
        AssertionRecorder recorder;
        EXPECT_EQ(run.m_creator.Run(), QVXCreator::ResultPermanentStore);
        EXPECT_TRUE(log.Has("ERROR: Cannot open permanent db! Server down?"));
        EXPECT_EQ(recorder.LastLine(), 1398);
        // The database holds one pair, so this line would appear if the run had gone past the
        // failed store.
        EXPECT_FALSE(log.Has(FoundLine(1)));
        bool storeError = false;
        // The message only has to begin with the expected text, so whatever follows the error name
        // does not matter.
        for (const std::string& line : log.Lines())
            storeError = storeError || (c.storeError != nullptr && line.find(c.storeError) == 0);
        EXPECT_EQ(storeError, c.storeError != nullptr);
    }
}

// Run reports steps 18 and 3 even though it fails, and the direct call of ConnectGDFDatabases adds
// only the last 18. Step 3 therefore comes from Run and not from the connection itself.
TEST(ConnectGDFDatabasesWithoutStore, NoDatabaseFailsTheRun)
{
    ConnectionJob run;
    StepRecorder steps;
    LogCapture log;
    EXPECT_EQ(run.m_creator.Run(), QVXCreator::ResultGdfDatabase);
    EXPECT_FALSE(run.m_creator.ConnectGDFDatabases());
    EXPECT_EQ(steps.m_steps, (std::vector<int32_t> { 18, 3, 18 }));
    EXPECT_TRUE(log.Has("QVX Creator finished"));
}

} // namespace connect_gdf_databases_test
