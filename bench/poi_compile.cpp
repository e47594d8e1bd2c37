// The whole compile of a POI document by QVXCreatorCustomerApp, as Ventora's device export and a user
// at the console run it ("-i data.xml -o map.qvx -w 0", here with -db and -s so that the cluster
// database and the statistics can be checked): the POI stage (the document, the names, the POI
// clusters), the map stage (the map POIs of every zoom level and their map clusters) and the export,
// a whole process, at 10^5 and 10^6 POIs, and 10^7 under the filter /10000000/ (minutes; about 2 GB
// of document and database in $TMPDIR, over 1 GB of memory). Beside it, on the same document, a
// plain program: the document parsed with expat, the POIs and their names inserted into SQLite
// through prepared statements, cut into groups of at most 255 by halving (sorted in memory) and
// each POI's group written back; no map stage, no export. The POIs lie at random in a square that
// grows with their number (1000 POIs a square kilometre), 40 types, one name each.
// Reported per size: CPU seconds and peak resident size of the process, the ratio of the compile's
// CPU time to the plain program's, and the wall seconds of the stages the compiler's TimeKeeper
// prints. The answers: the compile ends with 0, its statistics count every POI and at least
// n / 255 POI clusters, and the plain program made as many groups as the statistics give POI
// clusters; the digest of the cluster database's records is printed, by which two builds are
// compared byte for byte. QVXCREATOR_PROGRAM runs another build of the compiler.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 11, medians of three repetitions; 10^7 left out): the
// compile 1.00 s of CPU at 10^5 POIs (peak 76 MiB) and 10.3 s at 10^6 (352 MiB), x10.3; the plain
// program 0.54 and 5.79 s: the compile takes 1.8 times its time at both sizes. Earlier figures, each
// of the day and machine it names: at the end of the file.
#include "Projects/QVXCreator/Import/tests/WithStore/RegionCompile.h"

#include "bench/BenchCheck.h"
#include "bench/ProcessRun.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

const TempFolder& RunFolder()
{
    static const TempFolder folder("poi_compile");
    return folder;
}

std::string Program()
{
    const char* chosen = std::getenv("QVXCREATOR_PROGRAM");
    return chosen && *chosen ? chosen : QVXCREATOR_PROGRAM;
}

// The document of n POIs, written on first use.
const std::string& DocumentOf(int64_t n)
{
    static std::map<int64_t, std::string> documents;
    auto known = documents.find(n);
    if (known != documents.end())
        return known->second;
    const std::string path = RunFolder().file("data-" + std::to_string(n) + ".xml");
    std::mt19937 random(2026);
    const int32_t side = static_cast<int32_t>(std::lround(1000.0 * std::sqrt(double(n))));
    std::uniform_int_distribution<int32_t> position(0, side);
    std::ofstream document(path, std::ios::binary | std::ios::trunc);
    document << "<POIDocument><Config><coordinateSystem>1</coordinateSystem></Config>\n";
    for (int64_t i = 0; i < n; ++i) {
        const int32_t x = 1000000 + position(random);
        const int32_t y = 6000000 + position(random);
        document << "<POIElement><countryCode>49</countryCode><type>" << (i % 40) << "</type>"
                 << "<names><name languageCode=\"3\" nameStr=\"POI " << i << "\"/></names>"
                 << "<longitude>" << x << "</longitude><latitude>" << y << "</latitude></POIElement>\n";
    }
    document << "</POIDocument>\n";
    document.close();
    return documents.emplace(n, document ? path : std::string()).first->second;
}

// The compile's answers of its last run at each size: POI clusters, and the CPU seconds.
std::map<int64_t, int64_t> compiledClusters;
std::map<int64_t, double> compiledCpu;
std::map<int64_t, int64_t> plainGroups;
std::map<int64_t, double> plainCpu;

std::string Comparison(int64_t n)
{
    return "the POI clusters of " + std::to_string(n) + " POIs";
}

void CompareClusters(benchmark::State& state, int64_t n)
{
    benchSideDone(Comparison(n));
    if (!compiledClusters.count(n) || !plainGroups.count(n))
        return;
    benchCompared(Comparison(n));
    benchAgree(state, compiledClusters[n] == plainGroups[n],
        "the compile made " + std::to_string(compiledClusters[n]) + " POI clusters, the plain program "
            + std::to_string(plainGroups[n]) + " groups");
    std::fprintf(stderr, "%lld POIs: compile / plain CPU time %.2f\n", static_cast<long long>(n),
        compiledCpu[n] / std::max(plainCpu[n], 1e-9));
}

// An attribute of the statistics' POIs element, -1 when there is none.
int64_t StatisticsValue(const std::string& statistics, const std::string& name)
{
    std::smatch match;
    if (!std::regex_search(statistics, match, std::regex("<POIs [^>]*\\b" + name + "=\"([0-9]+)\"")))
        return -1;
    return std::atoll(match[1].str().c_str());
}

// The digest of the cluster database's records, without the unique id that each run stamps into
// its configuration record (from the clock): the records of two runs on one document compare. The
// digest is taken of a copy; false with the reason when the copy or the digest cannot be made (a
// full disk leaves a short copy, which SQLite would read as an empty database).
bool ClusterDigest(const std::string& cluster, std::string& digest, std::string& error)
{
    const std::string copy = cluster + ".digest";
    std::error_code failure;
    std::uintmax_t size = 0;
    std::uintmax_t copied = 0;
    std::filesystem::copy_file(cluster, copy, std::filesystem::copy_options::overwrite_existing, failure);
    if (!failure)
        size = std::filesystem::file_size(cluster, failure);
    if (!failure)
        copied = std::filesystem::file_size(copy, failure);
    if (failure || copied != size) {
        error = "the copy " + copy + " could not be made whole"
            + (failure ? ": " + failure.message()
                       : ": " + std::to_string(copied) + " of " + std::to_string(size) + " bytes");
        std::remove(copy.c_str());
        return false;
    }
    sqlite3* db = nullptr;
    int result = sqlite3_open(copy.c_str(), &db);
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, "UPDATE DbClusterConfig SET m_uniqueId = 0", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        error = std::string("the copy could not be changed: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    const uint64_t value
        = result == SQLITE_OK ? RegionCompile::DatabaseDigest(copy, { RunFolder().path().string() }) : 0;
    std::remove(copy.c_str());
    if (result != SQLITE_OK)
        return false;
    if (value == 0) {
        error = "the copy does not open as a database";
        return false;
    }
    digest = RegionCompile::Hex(value);
    return true;
}

// The stages of the TimeKeeper lines ("TimeKeeper stopping ::Import::POI, took 0d 0h 1m 5s"), seconds.
void PrintStages(const std::string& log)
{
    const std::regex line("TimeKeeper stopping (.+?), took +([0-9]+)d +([0-9]+)h +([0-9]+)m +([0-9]+)s");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        const long seconds = std::atol(m[2].str().c_str()) * 86400 + std::atol(m[3].str().c_str()) * 3600
            + std::atol(m[4].str().c_str()) * 60 + std::atol(m[5].str().c_str());
        std::fprintf(stderr, "  %-28s %6ld s\n", m[1].str().c_str(), seconds);
    }
}

void BM_POICompile(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const std::string& document = DocumentOf(n);
    if (!benchAgree(state, !document.empty(), "the document could not be written"))
        return;
    const std::string cluster = RunFolder().file("cluster.dbs");
    const std::string output = RunFolder().file("map.qvx");
    const std::string statistics = RunFolder().file("statistics.xml");
    const std::string log = RunFolder().file("compile.log");
    processrun::Figures figures;
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& file : { cluster, cluster + ".bak", cluster + ".lock", output, statistics })
            std::remove(file.c_str());
        state.ResumeTiming();
        figures = processrun::Run(
            { Program(), "-i", document, "-o", output, "-w", "0", "-db", cluster, "-s", statistics }, log, true);
    }
    const std::string logText = RegionCompile::FileBytes(log);
    if (!benchAgree(state, figures.status == 0,
            "the compile ended with " + std::to_string(figures.status) + ": "
                + logText.substr(logText.size() > 2000 ? logText.size() - 2000 : 0)))
        return;
    const std::string counts = RegionCompile::FileBytes(statistics);
    const int64_t pois = StatisticsValue(counts, "count");
    const int64_t clusters = StatisticsValue(counts, "clusters");
    if (!benchAgree(state, pois == n && clusters >= (n + 254) / 255,
            "the statistics give " + std::to_string(pois) + " POIs in " + std::to_string(clusters) + " clusters"))
        return;
    std::string digest;
    std::string error;
    if (!benchAgree(state, ClusterDigest(cluster, digest, error), "no digest of the cluster database: " + error))
        return;
    std::fprintf(stderr, "%lld POIs: cpu %.2f s, peak %.1f MiB, %lld POI clusters, digest of the cluster database %s\n",
        static_cast<long long>(n), figures.cpuSeconds, figures.peakMiB, static_cast<long long>(clusters),
        digest.c_str());
    PrintStages(logText);
    for (const std::string& file : { cluster, cluster + ".bak", cluster + ".lock", output, statistics, log })
        std::remove(file.c_str());
    compiledClusters[n] = clusters;
    compiledCpu[n] = figures.cpuSeconds;
    state.counters["cpu s"] = figures.cpuSeconds;
    state.counters["peak MiB"] = figures.peakMiB;
    state.counters["POIs/s"] = double(n) / std::max(figures.cpuSeconds, 1e-9);
    CompareClusters(state, n);
}

// The plain program's POIs while the document is read.
struct PlainPOI {
    int32_t x = 0, y = 0;
    int32_t type = 0, country = 0;
    int64_t id = 0;
    std::string name;
};

struct PlainReader {
    std::vector<PlainPOI> pois;
    PlainPOI current;
    std::string text;
    std::string element;
};

void XMLCALL PlainStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    PlainReader& reader = *static_cast<PlainReader*>(data);
    reader.text.clear();
    reader.element = name;
    if (std::strcmp(name, "POIElement") == 0)
        reader.current = PlainPOI();
    if (std::strcmp(name, "name") == 0) {
        for (int i = 0; attributes[i] != nullptr; i += 2) {
            if (std::strcmp(attributes[i], "nameStr") == 0)
                reader.current.name = attributes[i + 1];
        }
    }
}

void XMLCALL PlainEnd(void* data, const XML_Char* name)
{
    PlainReader& reader = *static_cast<PlainReader*>(data);
    const int32_t value = std::atoi(reader.text.c_str());
    if (std::strcmp(name, "longitude") == 0)
        reader.current.x = value;
    else if (std::strcmp(name, "latitude") == 0)
        reader.current.y = value;
    else if (std::strcmp(name, "type") == 0)
        reader.current.type = value;
    else if (std::strcmp(name, "countryCode") == 0)
        reader.current.country = value;
    else if (std::strcmp(name, "POIElement") == 0)
        reader.pois.push_back(reader.current);
    reader.text.clear();
}

void XMLCALL PlainText(void* data, const XML_Char* text, int length)
{
    static_cast<PlainReader*>(data)->text.append(text, static_cast<size_t>(length));
}

void Exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

// Groups of at most 255 POIs by halving the longer side, as the compile's POI clusterer cuts a
// country's POIs by count; the group of each POI goes into its group field.
void PlainGroups(std::vector<PlainPOI*>::iterator first, std::vector<PlainPOI*>::iterator last, int64_t& groups,
    std::vector<int64_t>& groupOf)
{
    const size_t n = static_cast<size_t>(last - first);
    if (n <= 255) {
        ++groups;
        for (auto it = first; it != last; ++it)
            groupOf[static_cast<size_t>((*it)->id - 1)] = groups;
        return;
    }
    const auto [left, right] = std::minmax_element(first, last, [](PlainPOI* a, PlainPOI* b) { return a->x < b->x; });
    const auto [bottom, top] = std::minmax_element(first, last, [](PlainPOI* a, PlainPOI* b) { return a->y < b->y; });
    const bool acrossX = (*right)->x - (*left)->x > (*top)->y - (*bottom)->y;
    size_t k = n / 2;
    if (n > 510)
        k -= k % 255;
    std::nth_element(
        first, first + k, last, [acrossX](PlainPOI* a, PlainPOI* b) { return acrossX ? a->x < b->x : a->y < b->y; });
    PlainGroups(first, first + k, groups, groupOf);
    PlainGroups(first + k, last, groups, groupOf);
}

double ProcessCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void BM_POICompile_PlainSQLite(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const std::string& document = DocumentOf(n);
    const std::string file = RunFolder().file("plain.sqlite");
    int64_t groups = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(file.c_str());
        state.ResumeTiming();
        const double start = ProcessCpuSeconds();
        PlainReader reader;
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &reader);
        XML_SetElementHandler(parser, PlainStart, PlainEnd);
        XML_SetCharacterDataHandler(parser, PlainText);
        std::ifstream in(document, std::ios::binary);
        std::vector<char> buffer(1 << 16);
        bool parsed = true;
        while (parsed && in) {
            in.read(buffer.data(), std::streamsize(buffer.size()));
            parsed = XML_Parse(parser, buffer.data(), int(in.gcount()), in.eof()) == XML_STATUS_OK;
        }
        XML_ParserFree(parser);
        if (!benchAgree(
                state, parsed && int64_t(reader.pois.size()) == n, "the plain program could not read the document"))
            return;

        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        Exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
        Exec(db,
            "CREATE TABLE name(id INTEGER PRIMARY KEY, text, language, country);"
            "CREATE INDEX name_text ON name(text);"
            "CREATE TABLE poi(id INTEGER PRIMARY KEY, type, country, x, y, name, grp);");
        Exec(db, "BEGIN");
        sqlite3_stmt* addName = nullptr;
        sqlite3_stmt* addPOI = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO name(text, language, country) VALUES(?,3,?)", -1, &addName, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO poi(type, country, x, y, name) VALUES(?,?,?,?,?)", -1, &addPOI, nullptr);
        for (PlainPOI& poi : reader.pois) {
            sqlite3_bind_text(addName, 1, poi.name.c_str(), int(poi.name.size()), SQLITE_STATIC);
            sqlite3_bind_int(addName, 2, poi.country);
            sqlite3_step(addName);
            sqlite3_reset(addName);
            sqlite3_bind_int(addPOI, 1, poi.type);
            sqlite3_bind_int(addPOI, 2, poi.country);
            sqlite3_bind_int(addPOI, 3, poi.x);
            sqlite3_bind_int(addPOI, 4, poi.y);
            sqlite3_bind_int64(addPOI, 5, sqlite3_last_insert_rowid(db));
            sqlite3_step(addPOI);
            sqlite3_reset(addPOI);
            poi.id = sqlite3_last_insert_rowid(db);
        }
        sqlite3_finalize(addName);
        sqlite3_finalize(addPOI);

        std::vector<PlainPOI*> order;
        for (PlainPOI& poi : reader.pois)
            order.push_back(&poi);
        std::vector<int64_t> groupOf(reader.pois.size(), 0);
        groups = 0;
        PlainGroups(order.begin(), order.end(), groups, groupOf);
        sqlite3_stmt* setGroup = nullptr;
        sqlite3_prepare_v2(db, "UPDATE poi SET grp = ? WHERE id = ?", -1, &setGroup, nullptr);
        for (size_t i = 0; i < groupOf.size(); i++) {
            sqlite3_bind_int64(setGroup, 1, groupOf[i]);
            sqlite3_bind_int64(setGroup, 2, int64_t(i + 1));
            sqlite3_step(setGroup);
            sqlite3_reset(setGroup);
        }
        sqlite3_finalize(setGroup);
        Exec(db, "COMMIT");
        sqlite3_close(db);
        cpu = ProcessCpuSeconds() - start;
    }
    std::remove(file.c_str());
    plainGroups[n] = groups;
    plainCpu[n] = cpu;
    state.counters["cpu s"] = cpu;
    state.counters["POIs/s"] = double(n) / std::max(cpu, 1e-9);
    CompareClusters(state, n);
}

} // namespace

BENCHMARK(BM_POICompile)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_POICompile_PlainSQLite)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kSecond)->Iterations(1);

// Figures: one pinned core of 15 at a load of 20 to 30 (2026-12-29), CPU seconds and peak resident
// size of the compile, main's program before the POI clusterer and map stage work -> after; the plain
// program's CPU seconds:
//   10^5 POIs: 3.17 s, 98 MiB -> 2.34 s, 95 MiB; plain 0.54 s (ratio 4.3)
//   10^6 POIs: 46.9 s, 302 MiB -> 28.4 s, 453 MiB; plain 5.70 s (ratio 5.0)
//   10^7 POIs: 620.5 s (650 s wall), 1489 MiB -> 326.8 s (337 s wall), 1871 MiB; plain 65.6 s (5.1)
// growth per x10 from 10^6: x13.2 -> x11.5. The stages at 10^7 (wall): POI 433 -> 230 s, map 211 ->
// 101 s.
// Then the cluster references written alone and SQLite's memory statistics left out, the build
// before -> after, one pinned core at a load of 10 to 17: 10^5 POIs 2.53 -> 2.37 s, 10^6 30.0 ->
// 26.6 s, 10^7 329.8 -> 313.7 s (peak 1870 MiB both; POI stage 239 -> 226 s, map stage 103 -> 98 s
// wall); plain 0.57, 6.0 to 6.2, 64.6 to 65.8 s.
// Then the POI clusterer sorting small position keys and writing the cluster references without
// reading the POIs first, the map points of a zoom level handed on to the next, the names' text index
// made after the document, main's build before -> after, one pinned core at a load of 4 to 12: 10^5
// POIs 2.53 to 3.22 -> 2.15 to 2.43 s (peak 95 -> 97 MiB), 10^6 29.3 to 35.2 -> 22.9 to 23.4 s (peak
// 453 -> 484 MiB), 10^7 380.5 -> 270.6 s (peak 1871 -> 2116 MiB: the points kept for the next level
// hold the heap of the level before, and the next level's arrays come on top; POI stage 260 -> 181 s,
// map stage 116 -> 83 s wall); growth per x10 from 10^6: x11.7.
// Then the map clusterer's entries carrying their points (the bisection sorts them directly, not
// through a virtual call into each shape), the POI document's numbers of digits alone read without
// a text and a locale, element names told apart by their first letter and no logarithms for the
// clusterable latitudes; main's build before -> after, both at once on cores of their own (swapped
// between pairs) at a load of 6 to 13: 10^5 POIs 2.60 to 3.28 -> 2.48 to 2.97 s (alike within the
// noise; peak 97 MiB both), 10^6 29.4 / 27.3 -> 24.2 / 21.7 s (peak 484 MiB both), 10^7 (three
// pairs) 376.8 -> 315.6 s, 318.1 -> 278.0 s and 323.5 -> 265.2 s (326 -> 270 s wall; peak 2116 ->
// 2087 MiB: no pairs beside the entries; POI stage 214 -> 183 s, map stage 103 -> 76 s wall); the
// map clusterer's change alone at a load of about 10: 291.5 -> 266.2 s (map stage 92 -> 73 s wall).
// Growth per x10 from 10^6: x11.5 to x13.5.
// With the region compile's changes of the same evening merged (many rows to a statement, the row
// cache's recent ids by their low bits), main's build before -> after, both at once on cores of
// their own: 10^7 on a quiet machine 224.9 -> 195.4 s (227 -> 198 s wall), beside a build of two
// cores 264.8 -> 237.9 s (276 -> 249 s wall); 10^6 22.8 / 21.0 -> 21.6 / 18.4 s; 10^5 2.09 to
// 2.21 -> 1.73 to 2.34 s (medians 2.15 -> 2.04).
// On another machine (15 cores sharing an 8 MiB L3, 2026-12-30), where main's build took 348.9 to
// 385.2 s for 10^7 POIs: the cluster references written over spans of rows, the document's POIs
// and names many to a statement, the clusterer reading all zones' POIs in one walk with the fields
// of the size rule alone, and the document's attributes, element names and kept texts without
// copies; main's build before -> after, both at once on cores of their own beside other people's
// runs: 10^5 4.43 -> 3.51 s (peak 99 -> 102 MiB), 10^6 39.54 -> 34.18 s (493 -> 498 MiB), 10^7
// 371.9 -> 302.8 s (2103 -> 2104 MiB; POI stage 272 -> 206 s, map stage 92 -> 89 s wall). Under
// callgrind at 10^5 the compiler 10.42 -> 8.79 G instructions.
// Then the map clusterer's kept points many to a statement under the ids they reserved where they
// were made (and sorted as made, not read back), the first level's points read in the pass of the
// zoom grades, cluster contents sorted on one 64-bit key, the map points kept out of the row cache,
// the POI clusterer's references merged from runs already in id order, and the region compile's
// changes of the same night; main's build before -> after, both at once on cores of their own
// (2026-12-31, a machine loaded by other runs): 10^5 2.66 / 2.91 / 2.64 -> 2.39 / 2.63 / 3.19 s (peak
// 101 -> 87 MiB), 10^6 26.81 / 35.95 / 27.24 -> 25.20 / 29.27 / 25.86 s (peak 496 -> 417 MiB), 10^7
// 331.2 -> 297.6 s and 334.1 -> 311.4 s (peak 2105 -> 2008 MiB; POI stage 252 -> 246 s, map stage
// 109 -> 83 s wall in the first pair). Alone on a core: main 278.9 s at a load of 9, the build after
// 308.7 s at a load of 2 to 5, an hour apart: the machine's speed decides whether 10^7 stays under
// 300 s.
// Then a document's POIs handed to the POI clusterer as they are written (no walk of the POI table),
// the POI rows kept out of the row cache while the document is read, and a map leaf's shapes fetched
// ahead; main's build before -> after, both at once on cores of their own, then swapped (2026-12-31,
// a load of 8 to 12): 10^5 2.82 / 2.81 -> 2.09 / 2.14 s (peak 87 -> 75 MiB), 10^6 24.49 / 24.65 ->
// 23.05 / 21.69 s (peak 417 -> 350 MiB), 10^7 294.0 -> 266.7 s and 285.4 -> 249.7 s (peak 2007 ->
// 1938 MiB; POI stage 205 -> 173 s and 206 -> 174 s wall, map stage 82 -> 84 s and 71 -> 67 s).
