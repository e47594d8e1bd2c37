// The geocoding stage on a generated NAVTEQ-family GDF database of 100 000 named road elements
// (VENTORA_GEOCODING_ROAD_ELEMENTS sets another count) in four countries of 25 order-8 areas each,
// one routing edge per road element in routing clusters of 1000 edges (built directly, without the
// routing stage). Every time and rate here is on the wall clock: the store's work waits on the
// server, whose time the client's CPU time leaves out.
//
// BM_GeocodingHierarchyPass runs the import half of the stage (the hierarchy pass with its
// post-processing and the signpost pass) with the permanent store kept in memory (argument 0) or a
// new store on the server (1), and reports routing edges per second. Its reference ("Plain") is a
// plain SQLite program on the same files: it reads the line features, their segmented attributes and
// the texts of their official names, and writes one road-name row per edge into a new database, in
// one transaction. Both answers are compared: the official name of every routing edge that the
// stage wrote, against the names of the plain program's rows.
//
// BM_GeocodingStageWithStore runs the whole stage against the store on the MariaDB test server
// (argument 0: a new store; 1: a store that an untimed run has filled) and reports its store calls
// per second of the stage and per second spent in the calls. Its reference is a plain client loop on
// the same server running, prepared once, the statement with which the store finds a known street
// name, 100 000 times over the fixture's names; the street id the loop reads for each name is
// compared with the one the store gives.
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 14, medians of three repetitions; wall times): the import
// half 2.64 s with the store in memory and 2.88 s with a new store on the server, beside the plain
// SQLite program's 0.17 s (16 and 17 times its time). With a filled store the stage's 16 200 store
// calls take 14.8k a second in the store, the plain client loop 10.4k a second (0.70 times the loop's
// time per call); with a new store 1.57k a second (6.6 times). A name is asked for once per country:
// real data repeats street names in many units.
//
// The import half with a new store on the server (HierarchyPass/1), pinned to two cores of a
// 15-core machine at a load average of 4 to 5, three runs in turns with the build before the bulk
// reads of the stage (medians): 46.1 s before, 9.3 s after. In perf's samples of the 9.3 s, the
// benchmark's own creation of the routing stage's indexes takes 11%, and the nearest-edge search of
// the missing city centres, which here finds all 10^5 edges at one place, 8%.
//   scripts/mariadb-fixture.sh start /tmp/db && VENTORA_TEST_MYSQL_SOCKET=/tmp/db/mysqld.sock build/bench/geocoding
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/PermanentStorageImpl.h"
#include "Projects/PermanentStorage/tests/MemoryStore.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFactoryFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/GeocodingHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/NameWriterFDNT.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <mysql.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

const int kCountries = 4;
const int kOrder8PerCountry = 25;
const int kEdgesPerCluster = 1000;

// 100 000 road elements, or VENTORA_GEOCODING_ROAD_ELEMENTS (at least one per country).
int RoadElements()
{
    static const int count = [] {
        const char* value = std::getenv("VENTORA_GEOCODING_ROAD_ELEMENTS");
        return std::max(value != nullptr && *value != 0 ? std::atoi(value) : 100000, kCountries);
    }();
    return count;
}

// Distinct street names per country: 2000, fewer when there are fewer road elements.
int NamesPerCountry()
{
    return std::min(2000, RoadElements() / kCountries);
}

struct Country {
    uint8_t id;
    const char16_t* iso2;
    const char16_t* iso3;
    const char16_t* name;
    const char16_t* code;
};
const Country kCountryTable[kCountries]
    = { { 49, u"DE", u"DEU", u"Deutschland", u"276" }, { 43, u"AT", u"AUT", u"Österreich", u"40" },
          { 33, u"FR", u"FRA", u"France", u"250" }, { 41, u"CH", u"CHE", u"Schweiz", u"756" } };

// The run's files, in a folder of its own in $TMPDIR, removed with it at the end of the program.
std::string BenchFile(const char* name)
{
    static const TempFolder folder("geocoding");
    return folder.file(std::string(name) + ".dbs");
}

std::u16string Text(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// The GDF database and the cluster database with the routing graph, made once for the run and
// removed at its end.
class Fixture {
public:
    Fixture()
        : m_gdf(BenchFile("geocoding-gdf"))
        , m_cluster(BenchFile("geocoding-cluster"))
    {
        std::vector<uint64_t> lines;
        std::vector<int> countryOfLine;
        {
            GdfFixtureBuilder gdf(m_gdf, GdfSupplierFamily::Navteq);
            auto attributes = [&](const std::vector<GdfAttributeField>& fields) {
                return std::vector<dbReference<DbSegmentedAttribute>> { gdf.AddAttributes(fields) };
            };
            auto code = [](const std::u16string& text) { return GdfAttributeField { u"OC", 0, text, {} }; };
            auto name = [&](const std::u16string& text) {
                return GdfAttributeField { u"ON", 0, u"", gdf.AddName(text) };
            };
            std::vector<dbReference<DbAreaFeature>> order8s;
            for (int c = 0; c < kCountries; c++) {
                std::vector<GdfPart> parts;
                for (int a = 0; a < kOrder8PerCountry; a++) {
                    GdfAreaDef area;
                    area.featureClassCode = 1119;
                    const int32_t x = 100000 * c + 2000 * a;
                    area.boundary = { { x, 0, 0 }, { x + 1000, 0, 0 }, { x + 1000, 1000, 0 }, { x, 0, 0 } };
                    area.attributes = attributes({ code(Text(std::to_string(c * 1000 + a))),
                        name(Text("Gemeinde " + std::to_string(c) + "-" + std::to_string(a))) });
                    order8s.push_back(gdf.AddArea(area));
                    parts.push_back(GdfPart::Of(order8s.back()));
                }
                const dbReference<DbComplexFeature> state = gdf.AddComplexFeature(
                    1112, parts, attributes({ code(u"1"), name(u"Land") }), kCountryTable[c].iso3);
                gdf.AddComplexFeature(1111, { GdfPart::Of(state) },
                    attributes({ code(kCountryTable[c].code), name(kCountryTable[c].name),
                        GdfAttributeField { u"+U", 0, u"KPH", {} } }),
                    kCountryTable[c].iso3);
            }
            // Distinct names per country; each road element names one and lies in one order-8 area.
            std::vector<std::vector<dbReference<DbName>>> names(kCountries);
            for (int c = 0; c < kCountries; c++) {
                for (int n = 0; n < NamesPerCountry(); n++)
                    names[c].push_back(gdf.AddName(Text("Strasse " + std::to_string(n))));
            }
            for (int i = 0; i < RoadElements(); i++) {
                const int c = i % kCountries;
                const int within = i / kCountries;
                GdfLineDef def = GdfFixtureBuilder::RoadDef(2);
                def.isoCountryCode = kCountryTable[c].iso3;
                const int32_t x = 100000 * c + (within % 300) * 10;
                const int32_t y = 2000 + (within / 300) * 10;
                def.coordinates = { { x, y, 0 }, { x + 8, y, 0 } };
                def.attributes = attributes({ GdfAttributeField { u"ON", 0, u"", names[c][within % NamesPerCountry()] },
                    GdfAttributeField { u"@A", 0, u"B", {} },
                    GdfAttributeField { u"ON", 0, u"", names[c][within % NamesPerCountry()] },
                    GdfAttributeField { u"LS", 0, u"1", {} }, GdfAttributeField { u"LE", 0, u"9", {} },
                    GdfAttributeField { u"@8", 0, u"N", {} } });
                const dbReference<DbLineFeature> line = gdf.AddLine(def);
                gdf.AddRelationship(1001,
                    { GdfPart::Of(line), GdfPart::Of(order8s[c * kOrder8PerCountry + within % kOrder8PerCountry]) });
                dbCursor<DbLineFeature> cursor;
                lines.push_back(cursor.at(line)->m_combinedLineFeatureId);
                countryOfLine.push_back(c);
            }
            gdf.Finish();
        }
        ClusterFixtureBuilder cluster(m_cluster);
        cluster.AddClusterConfig(2009, 1, 0);
        for (const Country& country : kCountryTable)
            cluster.AddCountry(country.id, country.iso2, country.iso3, country.name);
        for (int c = 0; c < kCountries; c++) {
            dbReference<DbRoutingCluster> current;
            int inCluster = kEdgesPerCluster;
            dbReference<DbRoutingNode> previous;
            for (size_t i = c; i < lines.size(); i += kCountries) {
                if (inCluster == kEdgesPerCluster) {
                    current = cluster.AddRoutingCluster(2, dbRectangle(), kCountryTable[c].id, 1);
                    inCluster = 0;
                    previous = dbReference<DbRoutingNode>();
                }
                inCluster++;
                RoutingEdgeDef edge;
                edge.nodeA = previous.isNull() ? cluster.AddRoutingNode(0, 0, current) : previous;
                edge.nodeB = cluster.AddRoutingNode(0, 0, current);
                edge.cluster = current;
                edge.isoCountryCode = kCountryTable[c].iso3;
                GuidanceEdgeDef guidance;
                guidance.coords = { { 0, 0 }, { 8, 0 } };
                guidance.lineFeature = lines[i];
                edge.guidance = { guidance };
                cluster.AddRoutingEdge(edge);
                previous = edge.nodeB;
            }
        }
        cluster.Finish();
    }
    const std::string m_gdf;
    const std::string m_cluster;
};

const Fixture& Data()
{
    static const Fixture fixture;
    return fixture;
}

// The geocoding stage of the NAVTEQ family on the fixture's GDF database and the cluster database at
// work, with the store.
void RunStage(const Fixture& data, const std::string& work, ClusterDbConfig& config, FeatureProxyFactoryFI& proxies,
    PermanentStorage& store)
{
    if (!ProDatabase::GetGDFDatabase().open(data.m_gdf, dbDatabase::dbReadOnly)
        || !ProDatabase::GetClusterDatabase().open(work))
        std::abort();
    // The indexes that the routing stage leaves to the geocoding stage in a run of the compiler.
    DbRoutingEdge::CreateIndexes();
    DbGuidanceEdge::CreateIndexes();
    DbRoutingCluster::CreateIndexes();
    {
        NameWriterFDNT writer;
        GeocodingHandlerFDNT stage;
        stage.SetConfig(&config);
        stage.SetProxyFactory(&proxies);
        stage.SetPermanentStorage(&store);
        stage.SetNameWriter(&writer);
        stage.BuildDB();
        if (stage.GetEdgeCount() != RoadElements() || stage.HasFailed())
            std::abort();
    }
    ProDatabase::GetClusterDatabase().close();
    ProDatabase::GetGDFDatabase().close();
}

void Check(int result, sqlite3* db)
{
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// A LEB128 number at p, advancing p.
uint64_t Leb128(const unsigned char*& p)
{
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char byte = *p++;
        value |= uint64_t(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0)
            return value;
    }
}

uint32_t Le32(const unsigned char*& p)
{
    const uint32_t value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    p += 4;
    return value;
}

std::u16string ArrayString(const unsigned char*& p)
{
    const uint64_t length = Leb128(p);
    std::u16string text;
    for (uint64_t i = 0; i < length; i++, p += 2)
        text += char16_t(p[0] | p[1] << 8);
    return text;
}

// count in all iterations per wall second of the timed part: the benchmarks run with UseRealTime,
// whose time the rate counters divide by (else they divide by the CPU time).
void SetWallRate(benchmark::State& state, const char* name, double count)
{
    state.counters[name] = benchmark::Counter(count, benchmark::Counter::kIsRate);
    state.SetLabel("rates per wall second");
}

// The official name of each routing edge of a cluster database (empty for none), sorted.
std::vector<std::u16string> EdgeNames(const std::string& cluster)
{
    std::vector<std::u16string> texts;
    if (!ProDatabase::GetClusterDatabase().open(cluster, dbDatabase::dbReadOnly))
        return texts;
    {
        std::vector<dbReference<DbRoadName>> roadNames;
        dbCursor<DbRoutingEdge> edges;
        for (DbRoutingEdge* edge = edges.select() ? edges.get() : nullptr; edge != nullptr; edge = edges.next())
            roadNames.push_back(edge->m_roadName);
        dbCursor<DbRoadName> names;
        dbCursor<DbString> strings;
        for (const dbReference<DbRoadName>& roadName : roadNames) {
            std::u16string text;
            if (!roadName.isNull()) {
                const DbRoadName* name = names.at(roadName);
                if (name != nullptr && name->m_officialNames.length() > 0) {
                    const DbString* string = strings.at(name->m_officialNames[0]);
                    if (string != nullptr && string->m_text != nullptr)
                        text = string->m_text;
                }
            }
            texts.push_back(text);
        }
    }
    ProDatabase::GetClusterDatabase().close();
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The names of the edges: those of the plain program's rows (sorted), once it has run.
std::vector<std::u16string>& PlainEdgeNames()
{
    static std::vector<std::u16string> names;
    return names;
}

// The stage's names of the edges, once it has run with the store in memory.
std::vector<std::u16string>& StageEdgeNames()
{
    static std::vector<std::u16string> names;
    return names;
}

void CompareEdgeNames(benchmark::State& state)
{
    if (PlainEdgeNames().empty() || StageEdgeNames().empty())
        return;
    size_t same = 0;
    for (size_t i = 0; i < PlainEdgeNames().size() && i < StageEdgeNames().size(); i++)
        same += PlainEdgeNames()[i] == StageEdgeNames()[i];
    benchAgree(state, PlainEdgeNames() == StageEdgeNames(),
        "edge names: the stage's " + std::to_string(StageEdgeNames().size()) + ", the plain program's "
            + std::to_string(PlainEdgeNames().size()) + ", " + std::to_string(same) + " alike in order");
}

void BM_PlainSqliteRoadNames(benchmark::State& state)
{
    const Fixture& data = Data();
    const std::string out = BenchFile("geocoding-plain");
    std::vector<std::u16string> written;
    for (auto _ : state) {
        written.clear();
        sqlite3* source = nullptr;
        Check(sqlite3_open_v2(data.m_gdf.c_str(), &source, SQLITE_OPEN_READONLY, nullptr), source);
        // The name texts, stored as big-endian UTF-16.
        std::unordered_map<int64_t, std::u16string> names;
        sqlite3_stmt* select = nullptr;
        Check(sqlite3_prepare_v2(source, "SELECT \"#oid\", \"m_text\" FROM \"DbName\"", -1, &select, nullptr), source);
        while (sqlite3_step(select) == SQLITE_ROW) {
            const unsigned char* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(select, 1));
            const int size = sqlite3_column_bytes(select, 1);
            std::u16string text;
            for (int i = 0; i + 1 < size; i += 2)
                text += char16_t(bytes[i] << 8 | bytes[i + 1]);
            names[sqlite3_column_int64(select, 0)] = text;
        }
        sqlite3_finalize(select);
        // The official name of each segmented attribute: its first "ON" entry.
        std::unordered_map<int64_t, int64_t> officialName;
        Check(sqlite3_prepare_v2(
                  source, "SELECT \"#oid\", \"m_fieldList\" FROM \"DbSegmentedAttribute\"", -1, &select, nullptr),
            source);
        while (sqlite3_step(select) == SQLITE_ROW) {
            const unsigned char* p = static_cast<const unsigned char*>(sqlite3_column_blob(select, 1));
            if (p == nullptr)
                continue;
            const uint64_t count = Leb128(p);
            for (uint64_t i = 0; i < count; i++) {
                const std::u16string type = ArrayString(p);
                p += 4; // m_valueInt
                ArrayString(p); // m_valueString
                const uint32_t name = Le32(p);
                if (type == u"ON" && officialName.count(sqlite3_column_int64(select, 0)) == 0)
                    officialName[sqlite3_column_int64(select, 0)] = name;
            }
        }
        sqlite3_finalize(select);

        std::remove(out.c_str());
        sqlite3* target = nullptr;
        Check(sqlite3_open(out.c_str(), &target), target);
        Check(sqlite3_exec(target, "CREATE TABLE roadName(edge INTEGER PRIMARY KEY, name TEXT); BEGIN", nullptr,
                  nullptr, nullptr),
            target);
        sqlite3_stmt* insert = nullptr;
        Check(
            sqlite3_prepare_v2(target, "INSERT INTO roadName(edge, name) VALUES(?, ?)", -1, &insert, nullptr), target);
        Check(sqlite3_prepare_v2(
                  source, "SELECT \"#oid\", \"m_segAttributeList\" FROM \"DbLineFeature\"", -1, &select, nullptr),
            source);
        int64_t rows = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            const unsigned char* p = static_cast<const unsigned char*>(sqlite3_column_blob(select, 1));
            std::u16string text;
            if (p != nullptr && Leb128(p) > 0) {
                const auto found = officialName.find(Le32(p));
                if (found != officialName.end())
                    text = names[found->second];
            }
            sqlite3_bind_int64(insert, 1, sqlite3_column_int64(select, 0));
            sqlite3_bind_text16(insert, 2, text.data(), int(text.size() * 2), SQLITE_TRANSIENT);
            Check(sqlite3_step(insert), target);
            sqlite3_reset(insert);
            written.push_back(std::move(text));
            rows++;
        }
        sqlite3_finalize(select);
        sqlite3_finalize(insert);
        Check(sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr), target);
        sqlite3_close(target);
        sqlite3_close(source);
        if (rows != RoadElements())
            std::abort();
    }
    std::remove(out.c_str());
    std::sort(written.begin(), written.end());
    PlainEdgeNames() = written;
    CompareEdgeNames(state);
    SetWallRate(state, "edges/s", double(RoadElements()) * double(state.iterations()));
}

// The permanent store on the test server: a database of the run, dropped at its end.
class ServerStore {
public:
    ServerStore()
        : m_socket(std::getenv("VENTORA_TEST_MYSQL_SOCKET") ? std::getenv("VENTORA_TEST_MYSQL_SOCKET") : "")
        , m_database("pst_bench_geocoding_" + std::to_string(getpid()))
        , m_config(BenchFile("geocoding-store") + ".xml")
    {
        if (m_socket.empty())
            return;
        // The client library takes its default socket from the environment when it first starts.
        setenv("MYSQL_UNIX_PORT", m_socket.c_str(), 1);
        std::ofstream(m_config) << "<Stores><Config server=\"localhost\" database=\"" << m_database
                                << "\" user=\"root\"/></Stores>";
    }
    ~ServerStore()
    {
        if (m_socket.empty())
            return;
        MYSQL* connection = Connect(false);
        if (connection != nullptr) {
            mysql_query(connection, ("DROP DATABASE IF EXISTS `" + m_database + "`").c_str());
            mysql_close(connection);
        }
    }
    bool Available() const { return !m_socket.empty(); }

    // A plain client connection as root, in the run's database (withDatabase) or none.
    MYSQL* Connect(bool withDatabase) const
    {
        MYSQL* connection = mysql_init(nullptr);
        if (mysql_real_connect(connection, nullptr, "root", nullptr, withDatabase ? m_database.c_str() : nullptr, 0,
                m_socket.c_str(), 0)
            == nullptr) {
            std::fprintf(stderr, "%s\n", mysql_error(connection));
            mysql_close(connection);
            return nullptr;
        }
        mysql_query(connection, "SET NAMES 'utf8mb4'");
        return connection;
    }

    const std::string m_socket;
    const std::string m_database;
    const std::string m_config;
};

ServerStore& Server()
{
    static ServerStore store;
    return store;
}

// The import half of the stage. Argument 0: the store kept in memory; 1: a new store on the test
// server (as a first build of the data meets it), the run's database dropped before each run.
void BM_GeocodingHierarchyPass(benchmark::State& state)
{
    const bool onServer = state.range(0) == 1;
    if (onServer && !Server().Available()) {
        benchCannotRun(state, "needs the MariaDB test server: VENTORA_TEST_MYSQL_SOCKET");
        return;
    }
    const Fixture& data = Data();
    const std::string work = BenchFile("geocoding-work");
    ClusterDbConfig config(true);
    config.m_createGeocodingHierarchy = false;
    config.m_importPhonemes = false;
    config.m_createStreetFirst = false;
    FeatureProxyFactoryFDNT proxies;
    GetLogger()->SetMasks(0x10000000u, 0x10000000u);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(data.m_cluster, work, std::filesystem::copy_options::overwrite_existing);
        if (onServer) {
            MYSQL* connection = Server().Connect(false);
            mysql_query(connection, ("DROP DATABASE IF EXISTS `" + Server().m_database + "`").c_str());
            mysql_close(connection);
        }
        state.ResumeTiming();
        if (onServer) {
            PermanentStorageImpl server(ZtString::FromUtf8(Server().m_config.c_str()));
            if (!server.Init())
                std::abort();
            RunStage(data, work, config, proxies, server);
        } else {
            StoreTest::FakePermanentStorage store;
            RunStage(data, work, config, proxies, store);
        }
    }
    // The names the stage gave the edges are those of the plain program, with either store.
    StageEdgeNames() = EdgeNames(work);
    benchAgree(state, StageEdgeNames().size() == size_t(RoadElements()),
        "the stage's cluster database holds " + std::to_string(StageEdgeNames().size()) + " edges");
    CompareEdgeNames(state);
    std::remove(work.c_str());
    SetWallRate(state, "edges/s", double(RoadElements()) * double(state.iterations()));
}

// The country agent of a store with a count of its calls and of the time spent in them.
class CountingAgent : public PSTCountryAgent {
public:
    explicit CountingAgent(PSTCountryAgent* inner)
        : m_inner(inner)
    {
        m_firstStreetNameId = inner->m_firstStreetNameId;
        m_firstAdministrativeClusterId = inner->m_firstAdministrativeClusterId;
        m_firstCityNameId = inner->m_firstCityNameId;
        m_firstPoiNameId = inner->m_firstPoiNameId;
    }
    uint32_t GetStreetNameId(uint32_t country, const ZtString& name, uint32_t language) override
    {
        return Timed([&] { return m_inner->GetStreetNameId(country, name, language); });
    }
    uint32_t GetCityNameId(uint32_t country, const ZtString& name, uint32_t language) override
    {
        return Timed([&] { return m_inner->GetCityNameId(country, name, language); });
    }
    uint32_t GetPoiNameId(uint32_t country, const ZtString& name, uint32_t language) override
    {
        return Timed([&] { return m_inner->GetPoiNameId(country, name, language); });
    }
    uint32_t GetAdministrativeClusterId(uint32_t country, const ZtString& key) override
    {
        return Timed([&] { return m_inner->GetAdministrativeClusterId(country, key); });
    }

    uint64_t m_calls = 0;
    double m_seconds = 0.0;

private:
    template<class F> uint32_t Timed(F call)
    {
        const auto start = std::chrono::steady_clock::now();
        const uint32_t id = call();
        m_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m_calls++;
        return id;
    }
    PSTCountryAgent* m_inner;
};

class CountingStore : public PermanentStorage {
public:
    explicit CountingStore(PermanentStorage& inner)
        : m_inner(inner)
        , m_agent(inner.GetCountryAgent())
    {
    }
    bool Init() override { return true; }
    void Shutdown() override { }
    void Open() override { m_inner.Open(); }
    void Close() override { m_inner.Close(); }
    void DeleteAgents() override { }
    PSTBorderAgent* GetBorderAgent() override { return m_inner.GetBorderAgent(); }
    PSTCountryAgent* GetCountryAgent() override { return &m_agent; }
    PSTClusterAgent* GetClusterAgent() override { return m_inner.GetClusterAgent(); }

    PermanentStorage& m_inner;
    CountingAgent m_agent;
};

// The whole geocoding stage (hierarchy pass, post-processing, signposts, clustering, streets, string
// index, phonemes without files, street-first records) against the store on the test server: its
// store calls per second of the stage, and per second spent in them. Argument 0: a new store;
// 1: a store that an untimed run has filled, as a second build of the same data finds it.
void BM_GeocodingStageWithStore(benchmark::State& state)
{
    if (!Server().Available()) {
        benchCannotRun(state, "needs the MariaDB test server: VENTORA_TEST_MYSQL_SOCKET");
        return;
    }
    const Fixture& data = Data();
    const std::string work = BenchFile("geocoding-stage");
    ClusterDbConfig config(true);
    FeatureProxyFactoryFDNT proxies;
    GetLogger()->SetMasks(0x10000000u, 0x10000000u);
    uint64_t calls = 0;
    double seconds = 0.0;
    auto run = [&](bool timed) {
        std::filesystem::copy_file(data.m_cluster, work, std::filesystem::copy_options::overwrite_existing);
        PermanentStorageImpl server(ZtString::FromUtf8(Server().m_config.c_str()));
        if (!server.Init())
            std::abort();
        CountingStore store(server);
        RunStage(data, work, config, proxies, store);
        if (timed) {
            calls += store.m_agent.m_calls;
            seconds += store.m_agent.m_seconds;
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        MYSQL* connection = Server().Connect(false);
        mysql_query(connection, ("DROP DATABASE IF EXISTS `" + Server().m_database + "`").c_str());
        mysql_close(connection);
        if (state.range(0) == 1)
            run(false);
        state.ResumeTiming();
        run(true);
    }
    std::remove(work.c_str());
    state.counters["store calls"] = benchmark::Counter(double(calls), benchmark::Counter::kAvgIterations);
    SetWallRate(state, "calls/s", double(calls));
    state.counters["calls/s in store"] = seconds > 0 ? double(calls) / seconds : 0.0;
}

// The reference: a plain client loop on the same server running the statement with which the store
// looks a known street name up, prepared once, for the street names of the fixture (run after the
// stage, whose store holds them).
void BM_PlainMariaDBStreetNameLookups(benchmark::State& state)
{
    if (!Server().Available()) {
        benchCannotRun(state, "needs the MariaDB test server: VENTORA_TEST_MYSQL_SOCKET");
        return;
    }
    MYSQL* connection = Server().Connect(true);
    if (connection == nullptr) {
        state.SkipWithError("the store's database is not there: run the stage first");
        return;
    }
    MYSQL_STMT* statement = mysql_stmt_init(connection);
    const char* text = "SELECT * FROM TStreetName WHERE countryCode=? AND streetName=? AND languageCode=?";
    if (mysql_stmt_prepare(statement, text, static_cast<unsigned long>(std::strlen(text))) != 0) {
        state.SkipWithError(mysql_stmt_error(statement));
        return;
    }
    std::vector<std::string> names;
    for (int n = 0; n < NamesPerCountry(); n++)
        names.push_back("Strasse " + std::to_string(n));
    unsigned int country = kCountryTable[0].id;
    unsigned int language = 3;
    char buffer[64];
    unsigned long length = 0;
    MYSQL_BIND parameters[3];
    std::memset(parameters, 0, sizeof parameters);
    parameters[0].buffer_type = MYSQL_TYPE_LONG;
    parameters[0].buffer = &country;
    parameters[0].is_unsigned = 1;
    parameters[1].buffer_type = MYSQL_TYPE_STRING;
    parameters[1].buffer = buffer;
    parameters[1].length = &length;
    parameters[2].buffer_type = MYSQL_TYPE_LONG;
    parameters[2].buffer = &language;
    parameters[2].is_unsigned = 1;
    mysql_stmt_bind_param(statement, parameters);
    // The row's columns as texts, as the store reads them.
    char columns[4][256];
    unsigned long lengths[4];
    MYSQL_BIND results[4];
    std::memset(results, 0, sizeof results);
    for (int c = 0; c < 4; c++) {
        results[c].buffer_type = MYSQL_TYPE_STRING;
        results[c].buffer = columns[c];
        results[c].buffer_length = sizeof columns[c];
        results[c].length = &lengths[c];
    }
    mysql_stmt_bind_result(statement, results);
    int64_t calls = 0;
    int64_t found = 0;
    // The street id of each name (column 1) as the loop last read it; 0 for none.
    std::vector<unsigned long> ids(names.size(), 0);
    for (auto _ : state) {
        for (int i = 0; i < RoadElements(); i++) {
            const std::string& name = names[i % names.size()];
            std::memcpy(buffer, name.data(), name.size());
            length = static_cast<unsigned long>(name.size());
            if (mysql_stmt_execute(statement) != 0 || mysql_stmt_store_result(statement) != 0) {
                state.SkipWithError(mysql_stmt_error(statement));
                break;
            }
            while (mysql_stmt_fetch(statement) == 0) {
                found++;
                ids[i % names.size()] = std::strtoul(std::string(columns[1], lengths[1]).c_str(), nullptr, 10);
            }
            mysql_stmt_free_result(statement);
            calls++;
        }
    }
    mysql_stmt_close(statement);
    mysql_close(connection);
    SetWallRate(state, "calls/s", double(calls));
    // The store's answers for the same names: the ids it gives the known names.
    PermanentStorageImpl server(ZtString::FromUtf8(Server().m_config.c_str()));
    if (!server.Init()) {
        state.SkipWithError("the store did not start");
        return;
    }
    server.Open();
    size_t same = 0;
    for (size_t n = 0; n < names.size(); n++)
        same += server.GetCountryAgent()->GetStreetNameId(country, ZtString(names[n].c_str()), language) == ids[n];
    server.Close();
    benchAgree(state, found == calls && same == names.size(),
        std::to_string(found) + " rows found in " + std::to_string(calls) + " lookups, " + std::to_string(same) + " of "
            + std::to_string(names.size()) + " street ids those of the store");
}

} // namespace

BENCHMARK(BM_GeocodingHierarchyPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PlainSqliteRoadNames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GeocodingStageWithStore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PlainMariaDBStreetNameLookups)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
