// The geocoding stage's hierarchy pass (road names, house numbers, streets of the smallest units and
// the administrative areas they lie in) on a generated NAVTEQ-family GDF database of 100 000 named
// road elements in four countries of 25 order-8 areas each, one routing edge per road element in
// routing clusters of 1000 edges (built directly, without the routing stage). The permanent store is
// kept in memory. It reports routing edges per second.
//
// The reference ("Plain") is a plain SQLite program on the same files: it reads the line features,
// their segmented attributes and the texts of their official names, and writes one road-name row per
// edge into a new database, in one transaction.
//
// On the 8-core build machine at a load average of 10 to 17: the pass 16.7 to 18.5 s (7.1k to 5.5k
// edges/s), the plain program 0.18 to 0.23 s (773k to 645k edges/s), about 90 times as fast. Most of the pass is the object database decoding records
// (a line's areas carry every relationship of the area) and writing each edge, street and unit back
// at once; the plain program reads three tables once and writes one row per edge. Finding a known
// street of a unit without searching all its streets again took the pass from 22.6 s to 16.7 s.
//   build/bench/geocoding
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/PermanentStorage/tests/MemoryStore.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFactoryFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/GeocodingHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/NameWriterFDNT.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

const int kCountries = 4;
const int kOrder8PerCountry = 25;
const int kRoadElements = 100000;
const int kNamesPerCountry = 2000;
const int kEdgesPerCluster = 1000;

struct Country {
    uint8_t id;
    const char16_t* iso2;
    const char16_t* iso3;
    const char16_t* name;
    const char16_t* code;
};
const Country kCountryTable[kCountries] = { { 49, u"DE", u"DEU", u"Deutschland", u"276" },
    { 43, u"AT", u"AUT", u"Österreich", u"40" }, { 33, u"FR", u"FRA", u"France", u"250" },
    { 41, u"CH", u"CHE", u"Schweiz", u"756" } };

std::string BenchFile(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name + "-" + std::to_string(getpid()) + ".dbs";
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
            auto name = [&](const std::u16string& text) { return GdfAttributeField { u"ON", 0, u"", gdf.AddName(text) }; };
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
                const dbReference<DbComplexFeature> state
                    = gdf.AddComplexFeature(1112, parts, attributes({ code(u"1"), name(u"Land") }), kCountryTable[c].iso3);
                gdf.AddComplexFeature(1111, { GdfPart::Of(state) },
                    attributes({ code(kCountryTable[c].code), name(kCountryTable[c].name),
                        GdfAttributeField { u"+U", 0, u"KPH", {} } }),
                    kCountryTable[c].iso3);
            }
            // Distinct names per country; each road element names one and lies in one order-8 area.
            std::vector<std::vector<dbReference<DbName>>> names(kCountries);
            for (int c = 0; c < kCountries; c++) {
                for (int n = 0; n < kNamesPerCountry; n++)
                    names[c].push_back(gdf.AddName(Text("Strasse " + std::to_string(n))));
            }
            for (int i = 0; i < kRoadElements; i++) {
                const int c = i % kCountries;
                const int within = i / kCountries;
                GdfLineDef def = GdfFixtureBuilder::RoadDef(2);
                def.isoCountryCode = kCountryTable[c].iso3;
                const int32_t x = 100000 * c + (within % 300) * 10;
                const int32_t y = 2000 + (within / 300) * 10;
                def.coordinates = { { x, y, 0 }, { x + 8, y, 0 } };
                def.attributes = attributes({ GdfAttributeField { u"ON", 0, u"", names[c][within % kNamesPerCountry] },
                    GdfAttributeField { u"@A", 0, u"B", {} },
                    GdfAttributeField { u"ON", 0, u"", names[c][within % kNamesPerCountry] },
                    GdfAttributeField { u"LS", 0, u"1", {} }, GdfAttributeField { u"LE", 0, u"9", {} },
                    GdfAttributeField { u"@8", 0, u"N", {} } });
                const dbReference<DbLineFeature> line = gdf.AddLine(def);
                gdf.AddRelationship(1001, { GdfPart::Of(line),
                    GdfPart::Of(order8s[c * kOrder8PerCountry + within % kOrder8PerCountry]) });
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
    ~Fixture()
    {
        std::remove(m_gdf.c_str());
        std::remove(m_cluster.c_str());
    }

    const std::string m_gdf;
    const std::string m_cluster;
};

const Fixture& Data()
{
    static const Fixture fixture;
    return fixture;
}

void BM_GeocodingHierarchyPass(benchmark::State& state)
{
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
        state.ResumeTiming();
        if (!ProDatabase::GetGDFDatabase().open(data.m_gdf, dbDatabase::dbReadOnly)
            || !ProDatabase::GetClusterDatabase().open(work))
            std::abort();
        {
            StoreTest::FakePermanentStorage store;
            NameWriterFDNT writer;
            GeocodingHandlerFDNT stage;
            stage.SetConfig(&config);
            stage.SetProxyFactory(&proxies);
            stage.SetPermanentStorage(&store);
            stage.SetNameWriter(&writer);
            stage.BuildDB();
            if (stage.GetEdgeCount() != kRoadElements)
                std::abort();
        }
        ProDatabase::GetClusterDatabase().close();
        ProDatabase::GetGDFDatabase().close();
    }
    std::remove(work.c_str());
    state.counters["edges/s"] = benchmark::Counter(double(kRoadElements), benchmark::Counter::kIsIterationInvariantRate);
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

void BM_PlainSqliteRoadNames(benchmark::State& state)
{
    const Fixture& data = Data();
    const std::string out = BenchFile("geocoding-plain");
    for (auto _ : state) {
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
        Check(sqlite3_exec(target, "CREATE TABLE roadName(edge INTEGER PRIMARY KEY, name TEXT); BEGIN", nullptr, nullptr,
                  nullptr),
            target);
        sqlite3_stmt* insert = nullptr;
        Check(sqlite3_prepare_v2(target, "INSERT INTO roadName(edge, name) VALUES(?, ?)", -1, &insert, nullptr), target);
        Check(sqlite3_prepare_v2(source, "SELECT \"#oid\", \"m_segAttributeList\" FROM \"DbLineFeature\"", -1, &select,
                  nullptr),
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
            rows++;
        }
        sqlite3_finalize(select);
        sqlite3_finalize(insert);
        Check(sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr), target);
        sqlite3_close(target);
        sqlite3_close(source);
        if (rows != kRoadElements)
            std::abort();
    }
    std::remove(out.c_str());
    state.counters["edges/s"] = benchmark::Counter(double(kRoadElements), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_GeocodingHierarchyPass)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainSqliteRoadNames)->Unit(benchmark::kMillisecond)->Iterations(1);
