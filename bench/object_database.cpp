// Inserts and reads back a million GDF point features through the object database layer, and looks
// single records up by their indexed combined id. Each benchmark reports records per second.
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

namespace {

const int64_t recordCount = 1000000;

std::string benchFile(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name + "-" + std::to_string(getpid()) + ".dbs";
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
    parameters.poolSize = 10240;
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
    state.counters["records/s"] = benchmark::Counter(double(recordCount), benchmark::Counter::kIsIterationInvariantRate);
}

// The database of the read benchmarks, filled once.
class ReadFixture {
public:
    ReadFixture() : m_file(benchFile("read"))
    {
        fill(ProDatabase::GetGDFDatabase(), m_file);
        ProDatabase::GetGDFDatabase().close();
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = m_file;
        parameters.accessType = dbDatabase::dbReadOnly;
        parameters.poolSize = 10240;
        if (!ProDatabase::GetGDFDatabase().open(parameters))
            std::abort();
    }
    ~ReadFixture()
    {
        ProDatabase::GetGDFDatabase().close();
        std::remove(m_file.c_str());
    }

private:
    std::string m_file;
};

ReadFixture& readFixture()
{
    static ReadFixture fixture;
    return fixture;
}

void BM_SelectAll(benchmark::State& state)
{
    readFixture();
    for (auto _ : state) {
        dbCursor<DbPointFeature> cursor;
        int64_t sum = 0;
        if (cursor.select() != recordCount)
            std::abort();
        for (DbPointFeature* point = cursor.get(); point; point = cursor.next())
            sum += point->m_usedInLineFeature.length();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records/s"] = benchmark::Counter(double(recordCount), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SelectByQuery(benchmark::State& state)
{
    readFixture();
    for (auto _ : state) {
        dbCursor<DbPointFeature> cursor;
        int64_t sum = 0;
        cursor.select("m_onDatabaseBorder=true and m_featureClassCode=4120");
        for (DbPointFeature* point = cursor.get(); point; point = cursor.next())
            sum += point->m_zLevel;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records/s"] = benchmark::Counter(double(recordCount), benchmark::Counter::kIsIterationInvariantRate);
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
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SelectByQuery)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SelectByKey)->Unit(benchmark::kMillisecond)->Iterations(1);
