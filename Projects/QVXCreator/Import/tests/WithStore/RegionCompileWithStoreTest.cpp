// A synthetic region compiled by the pipeline driver (routing, geocoding and TMC stages, then the
// export) against the throw-away MariaDB store, compared byte for byte with digests of what the
// compiler wrote for it before the stages and exporters were made faster: the records of the
// cluster database, the permanent store's tables and the QVX file. A second compile against the
// filled store writes the same again.
#include "Projects/QVXCreator/Import/tests/WithStore/RegionCompile.h"
#include "Projects/QVXCreator/Import/tests/WithStore/StageRunSupport.h"

#include "Projects/Database/Fixtures/RegionFixture.h"

#include <gtest/gtest.h>
#include <lzma.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace region_compile_with_store_test {

using namespace StoreTest;

namespace {

// 24 crossings per side: 2208 road elements in nine order-8 areas of two countries, 60 TMC locations.
constexpr int32_t kRegionTestCrossings = 24;

// The digests of the first compile, made with the compiler before its stages were made faster, then
// with the missing city centres nearest to their areas' middles (the cluster database and the QVX).
constexpr const char* kClusterDigest = "14214a78604e81a2";
constexpr const char* kStoreDigest = "806a25d8afe8e0af";
// The QVX file's compressed blocks are liblzma's output, which another liblzma version may encode
// differently: its digest is compared where the version is the one it was made with.
constexpr uint32_t kQvxDigestLzmaVersion = 50040012;
constexpr const char* kQvxDigest = "97c482214ab616db";

// The folder the region is compiled in. The QVX file holds the paths of its inputs, and their length
// moves the bytes after them: the digests were made in a folder directly below /tmp, so the compile
// runs in one whose path has that length wherever the tests keep their scratch folders.
class CompileFolder {
public:
    CompileFolder()
    {
        char pattern[] = "/tmp/test-XXXXXX";
        if (::mkdtemp(pattern) != nullptr)
            m_path = pattern;
    }
    ~CompileFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    CompileFolder(const CompileFolder&) = delete;
    CompileFolder& operator=(const CompileFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

class RegionCompileWithStore : public StageRunWithStore {
protected:
    struct Digests {
        std::string cluster;
        std::string store;
        std::string qvx;
    };

    int32_t CompileRegion(
        const std::string& gdf, const std::string& cluster, const std::string& output, LogCapture& log)
    {
        AppConfig job(true);
        RegionCompile::Configure(job, gdf, m_compileFolder.file("tmc/D01/"), cluster, output, m_storeConfig);
        RegionCompile::FixedClock clock;
        QVXCreator creator;
        creator.SetAppConfig(&job);
        log.Clear();
        return creator.Run();
    }
    Digests Take(const std::string& cluster, const std::string& output)
    {
        const std::vector<std::string> folder { m_compileFolder.path() };
        return Digests { RegionCompile::Hex(RegionCompile::DatabaseDigest(cluster, folder)),
            RegionCompile::Hex(RegionCompile::StoreDigest(ServerSocket(), m_databaseName)),
            RegionCompile::Hex(RegionCompile::FileDigest(output, folder)) };
    }

    CompileFolder m_compileFolder;
};

} // namespace

// A database file cut short or overwritten has no digest, rather than the digest of the tables that
// could still be read: a comparison must not pass on what a full disk or a broken copy left.
TEST(RegionCompileDigest, ADatabaseCutShortOrOverwrittenHasNoDigest)
{
    CompileFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string whole = folder.file("whole.dbs");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(whole.c_str(), &db), SQLITE_OK);
    std::string script = "PRAGMA page_size=1024; BEGIN; CREATE TABLE A(x INTEGER, y BLOB); CREATE TABLE B(z INTEGER);";
    for (int i = 0; i < 2000; ++i)
        script += "INSERT INTO A VALUES(" + std::to_string(i) + ", randomblob(40)); INSERT INTO B VALUES("
            + std::to_string(i) + ");";
    script += "COMMIT;";
    ASSERT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string bytes = RegionCompile::FileBytes(whole);
    ASSERT_GT(bytes.size(), 8192u);
    const uint64_t digest = RegionCompile::DatabaseDigest(whole, {});
    EXPECT_NE(digest, 0u);

    const struct {
        const char* what;
        std::string bytes;
        bool digest;
    } cases[] = {
        { "a copy", bytes, true },
        { "cut after its first page", bytes.substr(0, 1024), false },
        { "cut in half", bytes.substr(0, bytes.size() / 2), false },
        { "garbage", std::string(bytes.size(), 'x'), false },
    };
    for (const auto& c : cases) {
        const std::string path = folder.file("case.dbs");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        const uint64_t value = RegionCompile::DatabaseDigest(path, {});
        if (c.digest)
            EXPECT_EQ(value, digest) << c.what;
        else
            EXPECT_EQ(value, 0u) << c.what;
    }
}

TEST_F(RegionCompileWithStore, TheRegionCompilesToTheSameBytesOnANewAndOnAFilledStore)
{
    m_storeConfig = WriteConfig(m_databaseName);
    ASSERT_FALSE(m_compileFolder.path().empty());
    const std::string gdf = m_compileFolder.file("region.dbs");
    const RegionFixture region = BuildRegionFixture(gdf, m_compileFolder.file("tmc/D01"), kRegionTestCrossings);
    ASSERT_EQ(region.roadElements, 2208);
    ASSERT_EQ(region.tmcLocations, 60);

    LogCapture log;
    const std::string cluster = m_compileFolder.file("cluster.dbs");
    const std::string output = m_compileFolder.file("out.qvx");
    ASSERT_EQ(CompileRegion(gdf, cluster, output, log), 0);
    EXPECT_TRUE(log.Has("TMC finished"));
    const Digests first = Take(cluster, output);
    EXPECT_EQ(first.cluster, kClusterDigest);
    EXPECT_EQ(first.store, kStoreDigest);
    if (lzma_version_number() == kQvxDigestLzmaVersion)
        EXPECT_EQ(first.qvx, kQvxDigest);
    else
        std::printf("QVX digest %s with liblzma %u, not compared\n", first.qvx.c_str(), lzma_version_number());

    // The store now knows every name and cluster: the second compile, into the same paths, asks for
    // what it holds.
    ASSERT_EQ(CompileRegion(gdf, cluster, output, log), 0);
    const Digests second = Take(cluster, output);
    EXPECT_EQ(second.cluster, first.cluster);
    EXPECT_EQ(second.store, first.store);
    EXPECT_EQ(second.qvx, first.qvx);
}

} // namespace region_compile_with_store_test
