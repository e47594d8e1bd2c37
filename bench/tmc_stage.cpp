// The per-table work of the TMC stage over 10^5 generated locations of one location table: the
// neighbours from POFFSETS.DAT, the name table from NAMES.DAT and the positions, names, types and
// references from POINTS.DAT, each line found by location code, TMC country code and table through
// the object database. Beside it ("Plain") the same lookups by code, country and table, and the same
// updates, in plain SQLite with a composite index, without reading any file. Both report locations
// per second.
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 6, medians of three repetitions): the stage's table 1560 ms
// (94 thousand locations a second), the plain SQLite composite index 769 ms: 2.0 : 1. The figures
// after this paragraph are those of their day.
// Pinned to two cores of a 15-core machine at a load of 9 to 10 (2026-12-28), three iterations each,
// stage beside plain: 10^4 locations 144 ms beside 71 ms (2.0 : 1), 10^5 1476 ms beside 749 ms
// (2.0 : 1): both grow linearly. The files are read in blocks into byte fields and each location is
// read and written once; most of what is left is the object database's: per location the name
// string found or inserted, the record read and written.
// An earlier change: the stage finds a location by its code alone and compares country and table in
// memory: a query on all three may walk the single-column index of the country or the table, in which
// every location of a table is equal (before that change 10^3 locations ran at 1.8k /s and 4000 at
// 720 /s, and 10^5 did not end within 5 minutes).
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TmcNames.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// 10^5 by default; VENTORA_TMC_BENCH_LOCATIONS sets another count.
const int32_t locationCount
    = std::getenv("VENTORA_TMC_BENCH_LOCATIONS") ? std::atoi(std::getenv("VENTORA_TMC_BENCH_LOCATIONS")) : 100000;

// The run's folder in $TMPDIR, removed with everything in it at the end of the program.
std::string benchFolder()
{
    static const TempFolder folder("tmc_stage");
    return folder.path().string();
}

// The location table files of table 1 of Germany: a chain of point locations 1..n, a name each.
void writeTable(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    std::ofstream offsets(folder + "/POFFSETS.DAT", std::ios::binary);
    std::ofstream names(folder + "/NAMES.DAT", std::ios::binary);
    std::ofstream points(folder + "/POINTS.DAT", std::ios::binary);
    offsets << "CID;TABCD;LCD;NEG_OFF_LCD;POS_OFF_LCD\n";
    names << "CID;LID;NID;NAME;NCOMMENT;OFFICIALNAME\n";
    points << "CID;TABCD;LCD;CLASS;TCD;STCD;JUNCTIONNUMBER;RNID;N1ID;N2ID;POL_LCD;OTH_LCD;SEG_LCD;ROA_LCD;INPOS;INNEG;"
              "OUTPOS;OUTNEG;PRESENTPOS;PRESENTNEG;DIVERSIONPOS;DIVERSIONNEG;XCOORD;YCOORD;INTERRUPTSROAD;URBAN\n";
    for (int32_t i = 1; i <= locationCount; i++) {
        offsets << "58;1;" << i << ";" << (i - 1) << ";" << (i < locationCount ? i + 1 : 0) << "\n";
        names << "58;1;" << i << ";Anschlussstelle " << i << ";;\n";
        points << "58;1;" << i << ";P;1;3;;0;" << i << ";0;0;0;0;0;1;1;1;1;1;1;;;+" << (600000 + i) << ";+"
               << (5000000 + i % 1000) << ";0;" << (i % 2) << "\n";
    }
}

void fillCluster(const std::string& path)
{
    ClusterFixtureBuilder cluster(path);
    DbCountryCode country;
    country.m_id = 49;
    country.m_name = u"Germany";
    insert(country);
    for (int32_t i = 1; i <= locationCount; i++) {
        DbLocationId location;
        location.m_id = i;
        location.m_countryCode = 13;
        location.m_locationTableNumber = 1;
        insert(location);
    }
    cluster.Finish();
}

void BM_TmcStageTable(benchmark::State& state)
{
    const std::string folder = benchFolder();
    writeTable(folder + "/D01");
    ClusterDbConfig config(true);
    CountryCodeElement table;
    table.m_countryCode = 13;
    table.m_locationTable = 1;
    table.m_supplier = 0;
    table.m_nlCountryCode = 49;
    const ZtString tableFolder = ZtString::FromUtf8((folder + "/D01/").c_str());
    for (auto _ : state) {
        state.PauseTiming();
        fillCluster(folder + "/cluster.dbs");
        ProDatabase& db = ProDatabase::GetClusterDatabase();
        if (!db.open(folder + "/cluster.dbs"))
            std::abort();
        // As the stage's Run does before any table: names are looked up by text.
        DbString::CreateIndexes();
        TMCHandlerFI stage;
        stage.SetConfig(&config);
        stage.SetCurrentTable(table);
        state.ResumeTiming();
        TmcNameStatistics statistics;
        const bool read = stage.AddLocationIdOffsets(tableFolder) && stage.BuildNameTable(tableFolder)
            && stage.UpdateLocationsFromPoints(49, tableFolder, statistics);
        db.commit();
        state.PauseTiming();
        const bool agreed = benchAgree(state, read && stage.GetUnmatchedPoints() == 0,
            "the table was not read: " + std::to_string(stage.GetUnmatchedPoints()) + " points matched no location");
        db.close();
        // The loop ends on a failed benchmark; its timer must stay paused.
        if (!agreed)
            break;
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder + "/D01");
    std::filesystem::remove(folder + "/cluster.dbs");
    state.counters["locations/s"]
        = benchmark::Counter(double(locationCount), benchmark::Counter::kIsIterationInvariantRate);
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

// Plain SQLite: per location the lookups of the offsets (own, negative and positive neighbour) and of
// the point, and the two updates, by (code, country, table) through a composite index.
void BM_PlainSqliteCompositeIndex(benchmark::State& state)
{
    const std::string file = benchFolder() + "/plain.db";
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(file.c_str());
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
            std::abort();
        exec(db,
            "CREATE TABLE location (id INTEGER, country INTEGER, tab INTEGER, neg INTEGER, pos INTEGER, x INTEGER, "
            "y INTEGER, type INTEGER, name TEXT, urban INTEGER)");
        exec(db, "CREATE INDEX location_key ON location (id, country, tab)");
        exec(db, "BEGIN");
        sqlite3_stmt* add = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO location (id, country, tab) VALUES (?, 13, 1)", -1, &add, nullptr);
        for (int32_t i = 1; i <= locationCount; i++) {
            sqlite3_bind_int(add, 1, i);
            sqlite3_step(add);
            sqlite3_reset(add);
        }
        sqlite3_finalize(add);
        exec(db, "COMMIT");
        state.ResumeTiming();

        exec(db, "BEGIN");
        sqlite3_stmt* find = nullptr;
        sqlite3_stmt* offsets = nullptr;
        sqlite3_stmt* point = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT rowid FROM location WHERE id = ? AND country = ? AND tab = ?", -1, &find, nullptr);
        sqlite3_prepare_v2(db, "UPDATE location SET neg = ?, pos = ? WHERE rowid = ?", -1, &offsets, nullptr);
        sqlite3_prepare_v2(db, "UPDATE location SET x = ?, y = ?, type = 103, name = ?, urban = ? WHERE rowid = ?", -1,
            &point, nullptr);
        auto lookup = [&](int32_t code) -> int64_t {
            if (code == 0)
                return 0;
            sqlite3_bind_int(find, 1, code);
            sqlite3_bind_int(find, 2, 13);
            sqlite3_bind_int(find, 3, 1);
            const int64_t row = sqlite3_step(find) == SQLITE_ROW ? sqlite3_column_int64(find, 0) : 0;
            sqlite3_reset(find);
            return row;
        };
        for (int32_t i = 1; i <= locationCount; i++) {
            const int64_t own = lookup(i);
            sqlite3_bind_int64(offsets, 1, lookup(i - 1));
            sqlite3_bind_int64(offsets, 2, lookup(i < locationCount ? i + 1 : 0));
            sqlite3_bind_int64(offsets, 3, own);
            sqlite3_step(offsets);
            sqlite3_reset(offsets);
        }
        for (int32_t i = 1; i <= locationCount; i++) {
            const std::string name = "Anschlussstelle " + std::to_string(i);
            sqlite3_bind_int(point, 1, 600000 + i);
            sqlite3_bind_int(point, 2, 5000000 + i % 1000);
            sqlite3_bind_text(point, 3, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(point, 4, i % 2);
            sqlite3_bind_int64(point, 5, lookup(i));
            sqlite3_step(point);
            sqlite3_reset(point);
        }
        sqlite3_finalize(find);
        sqlite3_finalize(offsets);
        sqlite3_finalize(point);
        exec(db, "COMMIT");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    std::remove(file.c_str());
    state.counters["locations/s"]
        = benchmark::Counter(double(locationCount), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_TmcStageTable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainSqliteCompositeIndex)->Unit(benchmark::kMillisecond)->Iterations(3);
