// The POI stage's import of a POI document and the POI clusterer, beside a plain SQLite program that
// inserts the same rows with the same nearest-edge search through an R*Tree, on the same data in one
// run: 10^5 POIs of a document in map units over 10^5 routing edges (one segment each, up to 70 m
// each way) in a 100 km square at 47 degrees north, where the 200 m search square meets about ten
// edges.
// - Stage: StdXMLHandler on the document (parse, name records, the nearest edge within 200 m, the
//   edge's areas and units, zoom grades, the POI record), then POIClusterer, then the commit.
// - PlainSQLite: the same POIs and names inserted through prepared statements; for each POI the
//   edges whose R*Tree box meets the square and the nearest of them by point-segment distance; no XML
//   and no clustering.
// Each iteration starts from a copy of the database that holds the edges alone and reports POIs per
// second. The POIs that each side linked to an edge are compared. VENTORA_POI_IMPORT_COUNT sets
// another count of POIs and of edges (the same square: fewer edges meet the search square).
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 12, medians of three repetitions, medians of two): the stage
// 1475 ms (71.5 thousand POIs a second), the plain SQLite program 2091 ms (47.9 thousand): 0.71 times
// its time; 98 050 POIs on or near an edge on both sides.
// ratio 1.76. The stage's extra time is the XML parse, the record layer (each POI and name as a
// record with its fields bound one by one, every edge candidate read as a record with its guidance
// edges), the zoom-grade rules and the clustering, which the plain program does not do.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/StdXMLHandler.h"
#include "Projects/QVXCreator/Import/POIFI/POIClusterer.h"
#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// 10^5 POIs and as many edges, or VENTORA_POI_IMPORT_COUNT of each.
const int64_t kPOIs = std::getenv("VENTORA_POI_IMPORT_COUNT")
    ? std::max(1, std::atoi(std::getenv("VENTORA_POI_IMPORT_COUNT")))
    : 100000;
const int64_t kEdges = kPOIs;
const int32_t kLeft = 1000000;
const int32_t kBottom = 6000000;
const int32_t kSize = 100000;

struct Edge {
    int32_t x0, y0, x1, y1;
};

// A file in the run's folder in $TMPDIR, removed with it at the end of the program.
std::string TempFile(const std::string& name)
{
    static const TempFolder folder("poi_import");
    return folder.file(name);
}

// The POIs each side linked to an edge in its last run, -1 before it ran.
int64_t stageLinked = -1;
int64_t plainLinked = -1;

void CompareLinked(benchmark::State& state)
{
    benchSideDone("the POIs linked to an edge");
    if (stageLinked < 0 || plainLinked < 0)
        return;
    benchCompared("the POIs linked to an edge");
    benchAgree(state, stageLinked == plainLinked,
        "the stage linked " + std::to_string(stageLinked) + " POIs to an edge, the plain program "
            + std::to_string(plainLinked));
}

// The edges, the document and the base cluster database holding the edges.
class Fixture {
public:
    Fixture()
    {
        std::mt19937 random(2026);
        std::uniform_int_distribution<int32_t> position(0, kSize);
        std::uniform_int_distribution<int32_t> offset(-70, 70);
        for (int64_t i = 0; i < kEdges; ++i) {
            const int32_t x = kLeft + position(random);
            const int32_t y = kBottom + position(random);
            m_edges.push_back(Edge { x, y, x + offset(random), y + offset(random) });
        }
        std::ofstream document(m_document);
        document << "<POIDocument><Config><coordinateSystem>1</coordinateSystem></Config>\n";
        for (int64_t i = 0; i < kPOIs; ++i) {
            const int32_t x = kLeft + position(random);
            const int32_t y = kBottom + position(random);
            m_pois.push_back({ x, y });
            document << "<POIElement><countryCode>49</countryCode><type>" << (i % 40) << "</type>"
                     << "<names><name languageCode=\"3\" nameStr=\"POI " << i << "\"/></names>"
                     << "<longitude>" << x << "</longitude><latitude>" << y << "</latitude></POIElement>\n";
        }
        document << "</POIDocument>\n";
        document.close();
        BuildBase();
    }
    std::string m_base = TempFile("base.dbs");
    std::string m_work = TempFile("work.dbs");
    std::string m_document = TempFile("data.xml");
    std::vector<Edge> m_edges;
    std::vector<std::pair<int32_t, int32_t>> m_pois;

private:
    void BuildBase()
    {
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = m_base;
        parameters.fileOpenFlags = dbFileTruncate;
        ProDatabase& database = ProDatabase::GetClusterDatabase();
        if (!database.open(parameters))
            std::abort();
        DbClusterConfig config;
        DbExportZoneEntry zone;
        zone.m_zone = 1;
        config.m_exportZoneList.append(zone);
        insert(config);
        DbCountryCode country;
        country.m_id = 49;
        country.m_iso3 = u"DEU";
        country.m_name = u"Deutschland";
        insert(country);
        for (const Edge& edge : m_edges) {
            DbGuidanceEdge guidance;
            const DbCoord coords[] = { { edge.x0, edge.y0 }, { edge.x1, edge.y1 } };
            guidance.m_coordList.assign(coords, 2);
            DbRoutingEdge routing;
            routing.m_exportZone = 1;
            routing.AddGuidanceEdge(guidance, insert(guidance));
            insert(routing);
        }
        DbRoutingEdge::CreateIndexes();
        database.close();
    }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void OpenWorkCopy(Fixture& f)
{
    std::filesystem::copy_file(f.m_base, f.m_work, std::filesystem::copy_options::overwrite_existing);
    if (!ProDatabase::GetClusterDatabase().open(f.m_work))
        std::abort();
}

void BM_POIImport_Stage(benchmark::State& state)
{
    Fixture& f = TheFixture();
    for (auto _ : state) {
        state.PauseTiming();
        OpenWorkCopy(f);
        state.ResumeTiming();
        POIHandlerFI stage;
        StdXMLHandler document(&stage);
        if (document.ImportFile(ZtString::FromUtf8(f.m_document.c_str())) != 0)
            std::abort();
        POIClusterer clusterer;
        clusterer.CreateClusters();
        ProDatabase::GetClusterDatabase().close();
        stageLinked = document.GetOnEdgeCount() + document.GetNearEdgeCount();
        state.counters["on or near an edge"] = double(stageLinked);
    }
    CompareLinked(state);
    state.counters["POIs/s"] = benchmark::Counter(double(kPOIs), benchmark::Counter::kIsIterationInvariantRate);
}

double SegmentDistance(double px, double py, const Edge& e)
{
    const double dx = e.x1 - e.x0;
    const double dy = e.y1 - e.y0;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((px - e.x0) * dx + (py - e.y0) * dy) / length : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    const double fx = e.x0 + t * dx - px;
    const double fy = e.y0 + t * dy - py;
    return std::sqrt(fx * fx + fy * fy);
}

void Exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

void BM_POIImport_PlainSQLite(benchmark::State& state)
{
    Fixture& f = TheFixture();
    const std::string file = TempFile("plain.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(file.c_str());
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        Exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
        Exec(db,
            "CREATE TABLE edge(id INTEGER PRIMARY KEY, x0, y0, x1, y1);"
            "CREATE VIRTUAL TABLE edge_box USING rtree(id, minx, maxx, miny, maxy);"
            "CREATE TABLE name(id INTEGER PRIMARY KEY, text, language, country);"
            "CREATE TABLE poi(id INTEGER PRIMARY KEY, type, country, x, y, name, edge, zone);");
        Exec(db, "BEGIN");
        sqlite3_stmt* addEdge = nullptr;
        sqlite3_stmt* addBox = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO edge VALUES(?,?,?,?,?)", -1, &addEdge, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO edge_box VALUES(?,?,?,?,?)", -1, &addBox, nullptr);
        for (size_t i = 0; i < f.m_edges.size(); ++i) {
            const Edge& e = f.m_edges[i];
            const int values[] = { e.x0, e.y0, e.x1, e.y1 };
            sqlite3_bind_int64(addEdge, 1, int64_t(i + 1));
            for (int k = 0; k < 4; ++k)
                sqlite3_bind_int(addEdge, k + 2, values[k]);
            sqlite3_step(addEdge);
            sqlite3_reset(addEdge);
            sqlite3_bind_int64(addBox, 1, int64_t(i + 1));
            sqlite3_bind_int(addBox, 2, std::min(e.x0, e.x1));
            sqlite3_bind_int(addBox, 3, std::max(e.x0, e.x1));
            sqlite3_bind_int(addBox, 4, std::min(e.y0, e.y1));
            sqlite3_bind_int(addBox, 5, std::max(e.y0, e.y1));
            sqlite3_step(addBox);
            sqlite3_reset(addBox);
        }
        sqlite3_finalize(addEdge);
        sqlite3_finalize(addBox);
        Exec(db, "COMMIT");
        state.ResumeTiming();

        Exec(db, "BEGIN");
        sqlite3_stmt* search = nullptr;
        sqlite3_stmt* addName = nullptr;
        sqlite3_stmt* addPOI = nullptr;
        sqlite3_prepare_v2(db,
            "SELECT edge.id, x0, y0, x1, y1 FROM edge_box JOIN edge ON edge.id = edge_box.id"
            " WHERE maxx >= ?1 AND minx <= ?2 AND maxy >= ?3 AND miny <= ?4",
            -1, &search, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO name(text, language, country) VALUES(?,3,49)", -1, &addName, nullptr);
        sqlite3_prepare_v2(
            db, "INSERT INTO poi(type, country, x, y, name, edge, zone) VALUES(?,49,?,?,?,?,1)", -1, &addPOI, nullptr);
        int64_t linked = 0;
        for (size_t i = 0; i < f.m_pois.size(); ++i) {
            const int32_t x = f.m_pois[i].first;
            const int32_t y = f.m_pois[i].second;
            const int32_t radius = int32_t(200.0 / std::cos(2.0 * std::atan(std::exp(y / 6371000.0)) - M_PI / 2.0));
            sqlite3_bind_int(search, 1, x - radius);
            sqlite3_bind_int(search, 2, x + radius);
            sqlite3_bind_int(search, 3, y - radius);
            sqlite3_bind_int(search, 4, y + radius);
            int64_t nearest = 0;
            double best = std::numeric_limits<double>::max();
            while (sqlite3_step(search) == SQLITE_ROW) {
                const Edge e { sqlite3_column_int(search, 1), sqlite3_column_int(search, 2),
                    sqlite3_column_int(search, 3), sqlite3_column_int(search, 4) };
                const double distance = SegmentDistance(x, y, e);
                if (distance < best) {
                    best = distance;
                    nearest = sqlite3_column_int64(search, 0);
                }
            }
            sqlite3_reset(search);
            linked += nearest != 0;
            const std::string text = "POI " + std::to_string(i);
            sqlite3_bind_text(addName, 1, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(addName);
            sqlite3_reset(addName);
            sqlite3_bind_int(addPOI, 1, int(i % 40));
            sqlite3_bind_int(addPOI, 2, x);
            sqlite3_bind_int(addPOI, 3, y);
            sqlite3_bind_int64(addPOI, 4, sqlite3_last_insert_rowid(db));
            if (nearest != 0)
                sqlite3_bind_int64(addPOI, 5, nearest);
            else
                sqlite3_bind_null(addPOI, 5);
            sqlite3_step(addPOI);
            sqlite3_reset(addPOI);
        }
        sqlite3_finalize(search);
        sqlite3_finalize(addName);
        sqlite3_finalize(addPOI);
        Exec(db, "COMMIT");
        sqlite3_close(db);
        plainLinked = linked;
        state.counters["on or near an edge"] = double(linked);
    }
    CompareLinked(state);
    std::remove(file.c_str());
    state.counters["POIs/s"] = benchmark::Counter(double(kPOIs), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_POIImport_Stage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_POIImport_PlainSQLite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
