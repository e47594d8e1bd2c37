// Cluster-number chunks of the permanent store, the cluster number generator, and the nesting of
// the store's table locks.
#include "StoreTestSupport.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLLockSet.h"
#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterNumberGenerator.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

namespace permanent_storage_cluster_test {

using namespace StoreTest;

namespace {

class PermanentStorageCluster : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_store->Open();
        m_agent = m_store->GetClusterAgent();
    }
    PSTClusterAgent* m_agent = nullptr;
};

} // namespace

TEST_F(PermanentStorageCluster, ChunksAreNumberedPerWorldRegionInTheOrderTheyAreTaken)
{
    struct Step {
        int32_t region;
        uint32_t zone;
        uint32_t chunkIndex;
        uint32_t chunkOffset;
    };
    const Step steps[] = {
        { 5, 100, 0, 0 }, // the first chunk of a region is chunk 0
        { 5, 200, 0, 1 }, // the next zone takes the next one
        { 5, 100, 0, 0 }, // asked again, a zone gets its old chunk
        { 5, 100, 1, 2 }, // a zone's further chunk is the region's next
        { -3, 100, 0, 0 }, // another region numbers its own chunks
        { -3, 200, 0, 1 }, { 5, 200, 0, 1 }, { 5, 300, 7, 3 }, // chunk indexes are not checked for gaps
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.region << "/" << step.zone << "/" << step.chunkIndex);
        EXPECT_EQ(m_agent->GetChunkOffset(step.region, step.zone, step.chunkIndex), step.chunkOffset);
    }
    EXPECT_EQ(m_raw->Count(m_databaseName, "TRoutingCluster"), 6);
    EXPECT_EQ(m_agent->GetChunkSize(), 1000u);
    EXPECT_EQ(m_agent->GetSupraClusterOffset(), 500u);
    EXPECT_EQ(m_agent->GetFirstClusterNumber(5, 200), 1000u);
    EXPECT_EQ(m_agent->GetFirstClusterNumber(5, 400), 4000u) << "takes the zone's first chunk";
    EXPECT_EQ(m_raw->Count(m_databaseName, "TRoutingCluster"), 7);
}

TEST_F(PermanentStorageCluster, LastClusterNumberIsTheEndOfTheZonesLastChunk)
{
    AssertionRecorder recorder;
    StoreLog log;
    // Zone 9 gets chunk numbers 0 and 3.
    EXPECT_EQ(m_agent->GetChunkOffset(1, 9, 0), 0u);
    EXPECT_EQ(m_agent->GetChunkOffset(1, 10, 0), 1u);
    EXPECT_EQ(m_agent->GetChunkOffset(1, 11, 0), 2u);
    EXPECT_EQ(m_agent->GetChunkOffset(1, 9, 1), 3u);
    uint32_t lastIndex = 99;
    EXPECT_EQ(m_agent->GetLastClusterNumber(1, 9, lastIndex), 3999u);
    EXPECT_EQ(lastIndex, 1u);
    EXPECT_EQ(m_agent->GetLastClusterNumber(1, 10, lastIndex), 1999u);
    EXPECT_EQ(lastIndex, 0u);
    EXPECT_EQ(recorder.Count(), 0u);

    // A zone without chunks is logged and reported, and gives 0.
    EXPECT_EQ(m_agent->GetLastClusterNumber(1, 77, lastIndex), 0u);
    EXPECT_EQ(lastIndex, 0xFFFFFFFFu);
    EXPECT_EQ(recorder.Count(), 1u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0],
        "ERROR: For the world region 1, export zone 77 and chunkIndex = -1 no chunkOffset in the "
        "table TRoutingCluster!");
}

TEST_F(PermanentStorageCluster, NextClusterNumberMovesToTheZonesNextChunk)
{
    AssertionRecorder recorder;
    EXPECT_EQ(m_agent->GetChunkOffset(2, 1, 0), 0u);
    EXPECT_EQ(m_agent->GetChunkOffset(2, 2, 0), 1u);
    struct Case {
        uint32_t current;
        uint32_t chunkIndex;
        uint32_t next;
        uint32_t nextChunkIndex;
    };
    const Case cases[] = {
        { 0, 0, 1, 0 },
        { 998, 0, 999, 0 },
        { 999, 0, 2000, 1 }, // chunk 2 of the region becomes the zone's chunk 1
        { 1999, 0, 2000, 1 }, // the chunk index decides, not the number
        { 2000, 1, 2001, 1 },
        { 2999, 1, 3000, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        uint32_t chunkIndex = c.chunkIndex;
        EXPECT_EQ(m_agent->GetNextClusterNumber(2, 1, c.current, chunkIndex), c.next);
        EXPECT_EQ(chunkIndex, c.nextChunkIndex);
    }
    EXPECT_EQ(recorder.Count(), 0u);
    // Numbers travel in 19-bit fields: one beyond them is reported and returned.
    uint32_t chunkIndex = 0;
    EXPECT_EQ(m_agent->GetNextClusterNumber(2, 1, 0x7FFFF, chunkIndex), 0x80000u);
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(PermanentStorageCluster, GeneratorNumbersClustersAfterTheZonesFirstBorderCluster)
{
    AssertionRecorder recorder;
    EXPECT_EQ(m_agent->GetChunkOffset(4, 50, 0), 0u);
    PSTClusterNumberGenerator generator(m_agent, 2);
    generator.Start(4, 60);
    EXPECT_EQ(generator.GetCurrentClusterNumber(), 1000u);
    EXPECT_EQ(generator.GetCounter(0), 0u);
    EXPECT_EQ(generator.Next(), 1001u);
    EXPECT_EQ(generator.GetCounter(0), 1u);
    EXPECT_EQ(generator.GetCounter(1), 1u);
    generator.ResetCounter(1);
    for (uint32_t i = 0; i < 998; i++)
        generator.Next();
    EXPECT_EQ(generator.GetCurrentClusterNumber(), 1999u);
    EXPECT_EQ(generator.Next(), 2000u) << "the zone's second chunk is the region's third";
    EXPECT_EQ(generator.GetChunkIndex(), 1u);
    EXPECT_EQ(generator.GetCounter(0), 1000u);
    EXPECT_EQ(generator.GetCounter(1), 999u);
    EXPECT_EQ(recorder.Count(), 0u);

    // A new start resets the counters and reuses the zone's chunk 0.
    generator.Start(4, 60);
    EXPECT_EQ(generator.GetCurrentClusterNumber(), 1000u);
    EXPECT_EQ(generator.GetCounter(0), 0u);
    EXPECT_EQ(generator.GetChunkIndex(), 0u);
    // A counter index outside the array is reported and touches nothing.
    generator.ResetCounter(2);
    EXPECT_EQ(generator.GetCounter(7), 0u);
    EXPECT_EQ(recorder.Count(), 2u);
}

TEST_F(PermanentStorageCluster, AChunkOperationInsideALockSetKeepsTheEnclosingLocks)
{
    const std::string table = "`" + m_databaseName + "`.TBorderPoints";
    {
        MySQLLockSet outer(Database(), "TRoutingCluster WRITE, TBorderPoints WRITE");
        EXPECT_EQ(m_agent->GetChunkOffset(6, 1, 0), 0u) << "takes a chunk inside";
        uint32_t lastIndex = 0;
        EXPECT_EQ(m_agent->GetLastClusterNumber(6, 1, lastIndex), 999u);
        EXPECT_EQ(Database().GetLockDepth(), 1u);
        // Another connection still waits for the locks, and cannot see the new chunk yet.
        EXPECT_FALSE(m_raw->Execute("SELECT COUNT(*) FROM " + table)) << "the inner unlock ended the lock set";
        EXPECT_FALSE(m_raw->Execute("SELECT COUNT(*) FROM `" + m_databaseName + "`.TRoutingCluster"));
        outer.Commit();
    }
    EXPECT_EQ(Database().GetLockDepth(), 0u);
    EXPECT_TRUE(m_raw->Execute("SELECT COUNT(*) FROM " + table)) << m_raw->Error();
    EXPECT_EQ(m_raw->Count(m_databaseName, "TRoutingCluster"), 1);
}

TEST_F(PermanentStorageCluster, AnErrorInsideALockSetRollsTheWholeSetBack)
{
    AssertionRecorder recorder;
    try {
        MySQLLockSet outer(Database(), "TRoutingCluster WRITE, TCountry WRITE");
        EXPECT_EQ(m_agent->GetChunkOffset(6, 1, 0), 0u);
        // An inner level that asks for a table the outer set does not hold is reported.
        MySQLLockSet inner(Database(), "TNames WRITE");
        EXPECT_EQ(recorder.Count(), 1u);
        Database().MySQLQuery("INSERT INTO TNames (bpId, nameType, nameString) VALUES(1, '1', 'x')");
        FAIL() << "TNames is not locked";
    } catch (const PSTException& exception) {
        EXPECT_EQ(exception.GetType(), PSTException::QueryError);
    }
    EXPECT_EQ(Database().GetLockDepth(), 0u);
    EXPECT_EQ(m_raw->Count(m_databaseName, "TRoutingCluster"), 0) << "the chunk went with the rollback";
    EXPECT_EQ(m_agent->GetChunkOffset(6, 1, 0), 0u) << "and the store works on";
    EXPECT_EQ(m_raw->Count(m_databaseName, "TRoutingCluster"), 1);
}

TEST_F(PermanentStorageCluster, TwoProcessesTakingChunksAtOnceNeverShareAChunkNumber)
{
    m_store->Close();
    const std::string config = WriteConfig(m_databaseName);
    const auto results = RunTogether(2, [&](int child) {
        PermanentStorageImpl store(ZtString::FromUtf8(config.c_str()));
        if (!store.Init())
            return std::string("no init");
        store.Open();
        std::string taken;
        for (uint32_t zone = 0; zone < 15; zone++)
            taken += std::to_string(store.GetClusterAgent()->GetChunkOffset(8, zone * 2 + child, 0)) + " ";
        return taken;
    });
    ASSERT_EQ(results.size(), 2u);
    for (const ChildResult& result : results)
        ASSERT_EQ(result.m_status, 0) << result.m_output;
    EXPECT_EQ(m_raw->Value("SELECT COUNT(DISTINCT chunkOffset) FROM `" + m_databaseName + "`.TRoutingCluster"), "30");
    EXPECT_EQ(m_raw->Value("SELECT MAX(chunkOffset) FROM `" + m_databaseName + "`.TRoutingCluster"), "29");
}

} // namespace permanent_storage_cluster_test
