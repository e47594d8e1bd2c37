// Inserts and reads back a million GDF point features through the object database layer, and looks
// single records up by their indexed combined id (VENTORA_OBJECT_DATABASE_RECORDS sets another count).
// Each benchmark reports records per second and checks the rows it read.
//
// The full read and the query also run as a plain SQLite program on the same file (the "Plain"
// benchmarks): one statement that reads every column of every row it selects. The layer's figures
// are meant to stay within 1.5 times those.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 5, medians of three repetitions; records a second): insert
// 458 thousand; the full read 1.59 million beside the plain program's 1.28 million (0.80 times its
// time); the query 6.79 million beside 6.01 million (0.89 times); the look-up by key 212 thousand.
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// 10^6 records, or VENTORA_OBJECT_DATABASE_RECORDS.
const int64_t recordCount = std::getenv("VENTORA_OBJECT_DATABASE_RECORDS")
    ? std::max<int64_t>(1, std::atoll(std::getenv("VENTORA_OBJECT_DATABASE_RECORDS")))
    : 1000000;
const int64_t borderCount = (recordCount + 6) / 7; // records with m_onDatabaseBorder
const int poolPages = 10240;

// The run's files, in a folder of its own in $TMPDIR, removed with it at the end of the program.
std::string benchFile(const char* name)
{
    static const TempFolder folder("object_database");
    return folder.file(std::string(name) + ".dbs");
}

DbPointFeature makePoint(int64_t i)
{
    DbPointFeature point;
    const int32_t x = static_cast<int32_t>(i % 1000) * 100;
    const int32_t y = static_cast<int32_t>(i / 1000) * 100;
    point.m_rect = dbRectangle(x, y, x, y);
    point.m_combinedPointFeatureId = (uint64_t(1) << 32) | static_cast<uint64_t>(i);
    point.m_featureClassCode = 4120;
    point.m_nodeIdList.append(static_cast<int32_t>(i));
    point.m_segAttributeIdList.append(static_cast<int32_t>(i));
    point.m_usedInLineFeature.append(dbReference<DbLineFeature>(static_cast<oid_t>(i + 1)));
    point.m_onDatabaseBorder = i % 7 == 0;
    point.m_exportZone = 1;
    return point;
}

void fill(ProDatabase& db, const std::string& file)
{
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = file;
    parameters.fileOpenFlags = dbFileTruncate;
    parameters.poolSize = poolPages;
    if (!db.open(parameters))
        std::abort();
    for (int64_t i = 0; i < recordCount; ++i)
        insert(makePoint(i));
    db.commit();
}

void BM_Insert(benchmark::State& state)
{
    ProDatabase& db = ProDatabase::GetGDFDatabase();
    const std::string file = benchFile("insert");
    for (auto _ : state) {
        fill(db, file);
        db.close();
    }
    std::remove(file.c_str());
    state.counters["records/s"]
        = benchmark::Counter(double(recordCount), benchmark::Counter::kIsIterationInvariantRate);
}

// The database of the read benchmarks, filled once and open for reading through the layer and
// through a plain SQLite connection.
class ReadFixture {
public:
    ReadFixture()
        : m_file(benchFile("read"))
    {
        fill(ProDatabase::GetGDFDatabase(), m_file);
        ProDatabase::GetGDFDatabase().close();
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = m_file;
        parameters.accessType = dbDatabase::dbReadOnly;
        parameters.poolSize = poolPages;
        if (!ProDatabase::GetGDFDatabase().open(parameters))
            std::abort();
        if (sqlite3_open_v2(m_file.c_str(), &m_plain, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_exec(m_plain, ("PRAGMA cache_size=" + std::to_string(poolPages)).c_str(), nullptr, nullptr, nullptr);
    }
    ~ReadFixture()
    {
        sqlite3_close(m_plain);
        ProDatabase::GetGDFDatabase().close();
        std::remove(m_file.c_str());
    }

    sqlite3* plain() const { return m_plain; }

private:
    std::string m_file;
    sqlite3* m_plain = nullptr;
};

ReadFixture& readFixture()
{
    static ReadFixture fixture;
    return fixture;
}

// Runs sql on the plain connection and reads every column of every row; returns the number of rows.
int64_t plainScan(const char* sql, int64_t& sum)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(readFixture().plain(), sql, -1, &stmt, nullptr) != SQLITE_OK)
        std::abort();
    const int columns = sqlite3_column_count(stmt);
    int64_t rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int i = 0; i < columns; ++i) {
            if (sqlite3_column_type(stmt, i) == SQLITE_BLOB) {
                benchmark::DoNotOptimize(sqlite3_column_blob(stmt, i));
                sum += sqlite3_column_bytes(stmt, i);
            } else {
                sum += sqlite3_column_int64(stmt, i);
            }
        }
    }
    sqlite3_finalize(stmt);
    return rows;
}

void BM_SelectAll(benchmark::State& state)
{
    readFixture();
    for (auto _ : state) {
        dbCursor<DbPointFeature> cursor;
        int64_t sum = 0, rows = 0;
        cursor.select();
        for (DbPointFeature* point = cursor.get(); point; point = cursor.next()) {
            sum += point->m_usedInLineFeature.length();
            ++rows;
        }
        benchAgree(state, rows == recordCount, "rows read: " + std::to_string(rows));
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records/s"]
        = benchmark::Counter(double(recordCount), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PlainSelectAll(benchmark::State& state)
{
    readFixture();
    for (auto _ : state) {
        int64_t sum = 0;
        const int64_t rows = plainScan("SELECT * FROM \"DbPointFeature\"", sum);
        benchAgree(state, rows == recordCount, "rows read: " + std::to_string(rows));
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records/s"]
        = benchmark::Counter(double(recordCount), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SelectByQuery(benchmark::State& state)
{
    readFixture();
    for (auto _ : state) {
        dbCursor<DbPointFeature> cursor;
        int64_t sum = 0, rows = 0;
        cursor.select("m_onDatabaseBorder=true and m_featureClassCode=4120");
        for (DbPointFeature* point = cursor.get(); point; point = cursor.next()) {
            sum += point->m_zLevel;
            ++rows;
        }
        benchAgree(state, rows == borderCount, "rows selected: " + std::to_string(rows));
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records/s"]
        = benchmark::Counter(double(recordCount), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PlainSelectByQuery(benchmark::State& state)
{
    readFixture();
    for (auto _ : state) {
        int64_t sum = 0;
        const int64_t rows = plainScan(
            "SELECT * FROM \"DbPointFeature\" WHERE \"m_onDatabaseBorder\"=1 AND \"m_featureClassCode\"=4120", sum);
        benchAgree(state, rows == borderCount, "rows selected: " + std::to_string(rows));
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records/s"]
        = benchmark::Counter(double(recordCount), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SelectByKey(benchmark::State& state)
{
    readFixture();
    std::mt19937 random(42);
    std::uniform_int_distribution<int64_t> pick(0, recordCount - 1);
    dbCursor<DbPointFeature> cursor;
    const int64_t lookups = 100000;
    for (auto _ : state) {
        for (int64_t i = 0; i < lookups; ++i) {
            const uint64_t key = (uint64_t(1) << 32) | static_cast<uint64_t>(pick(random));
            if (cursor.selectByKey("m_combinedPointFeatureId", key) != 1)
                std::abort();
        }
    }
    state.counters["records/s"] = benchmark::Counter(double(lookups), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_Insert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainSelectAll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SelectByQuery)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlainSelectByQuery)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SelectByKey)->Unit(benchmark::kMillisecond)->Iterations(1);
