// The routing and traffic-pattern blocks: routing clusters and their traffic-pattern clusters
// converted from the cluster database, read back against it and LZMA-compressed into a file, on a
// generated graph (10^6 edges; VENTORA_BENCH_EDGES sets another count), beside liblzma compressing
// the same cluster images alone with the same settings. Both report clusters per second (a routing
// cluster and its traffic-pattern cluster count as one); their ratio is the price of building and
// proving a cluster over compressing it. The blocks of our file are compared with liblzma's streams
// of the same images. The graph is written anew by every run, in a folder of the run.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 8, medians of three repetitions): 4000 routing and traffic
// pattern clusters in 8.53 s (3.36 s of CPU), liblzma alone on the same clusters 5.88 s.
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingClusterConverter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingGuidanceConfigGenerators.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingTargetIds.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/TrafficPatternClusterConverter.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigReceiver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"
#include "Projects/WkCommon/BinUtils/File.h"

#include "bench/BenchCheck.h"
#include "bench/LzmaAloneReference.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kEdgesPerCluster = 250;
const int kPatterns = 64;

int EdgeCount()
{
    const char* value = std::getenv("VENTORA_BENCH_EDGES");
    const int edges = value != nullptr ? std::atoi(value) : 1000000;
    return std::max(edges, kEdgesPerCluster);
}

// The run's folder in $TMPDIR, removed with everything in it at the end of the program.
std::string Folder()
{
    static const TempFolder folder("routing_block");
    return folder.path().string();
}

// Clusters of 250 edges in one chain through 251 nodes; every edge has a NAVTEQ pattern A to B
// (of a pool of 64 weekly profiles), every third one also B to A.
void WriteDatabase(const std::string& path, int edges)
{
    ClusterFixtureBuilder b(path);
    b.AddClusterConfig(2008, 10, 0);
    std::vector<dbReference<DbTrafficPattern>> patterns;
    for (int p = 0; p < kPatterns; p++) {
        std::vector<uint16_t> weekday(24), weekend(24);
        for (int h = 0; h < 24; h++) {
            weekday[h] = static_cast<uint16_t>(30 + (h * 7 + p) % 90);
            weekend[h] = static_cast<uint16_t>(50 + (h * 3 + p) % 70);
        }
        patterns.push_back(b.AddTrafficPattern(0, { { 0x41, weekend }, { 0x3E, weekday } }));
    }
    const int clusters = edges / kEdgesPerCluster;
    for (int c = 0; c < clusters; c++) {
        const int32_t x0 = (c % 64) * 10000, y0 = (c / 64) * 10000;
        const auto cluster
            = b.AddRoutingCluster(0, dbRectangle(x0, y0, x0 + 9000, y0 + 9000), 49, 1, static_cast<uint32_t>(c));
        dbReference<DbRoutingNode> previous = b.AddRoutingNode(x0, y0, cluster);
        for (int e = 0; e < kEdgesPerCluster; e++) {
            const dbReference<DbRoutingNode> next = b.AddRoutingNode(x0 + 30 * (e + 1), y0 + (e % 2) * 30, cluster);
            RoutingEdgeDef def;
            def.cluster = cluster;
            def.nodeA = previous;
            def.nodeB = next;
            def.length = 30 + static_cast<uint32_t>(e % 40);
            def.speedAtoB = static_cast<uint8_t>(30 + e % 100);
            def.speedBtoA = def.speedAtoB;
            def.minimumMapLayer = static_cast<uint8_t>(e % 17 == 0 ? 5 : 2);
            const auto edge = b.AddRoutingEdge(def);
            const auto pattern = patterns[static_cast<size_t>((c + e) % kPatterns)];
            if (e % 3 == 0)
                b.SetTrafficPatterns(edge, { pattern }, { patterns[static_cast<size_t>(e % kPatterns)] });
            else
                b.SetTrafficPatterns(edge, { pattern }, {});
            previous = next;
        }
    }
    b.Finish();
}

void OpenDatabase()
{
    static const bool ready = [] {
        const int edges = EdgeCount();
        const std::string path = Folder() + "/cluster_" + std::to_string(edges) + ".dbs";
        WriteDatabase(path, edges);
        return ProDatabase::GetClusterDatabase().open(path, dbDatabase::dbReadOnly);
    }();
    (void)ready;
}

void RoutingFormatSet(OnBFormatConfigSet& set)
{
    OnBStorageMetaDataController metaData;
    RoutingConfigGenerator::Write(metaData);
    std::vector<uint8_t> block;
    metaData.Serialize(block);
    OnBFormatConfigReceiver receiver(&set);
    OnBStorageMetaDataController::Parse(block.data(), static_cast<uint32_t>(block.size()), receiver);
}

std::vector<dbReference<DbRoutingCluster>> Clusters()
{
    dbCursor<DbRoutingCluster> cursor;
    dbArray<dbReference<DbRoutingCluster>> all;
    cursor.select();
    cursor.toArray(all);
    return std::vector<dbReference<DbRoutingCluster>>(all.begin(), all.end());
}

// Converts, proves and compresses every cluster into file as the exporters do (a routing cluster's
// records read once for its conversion and read-back, the traffic-pattern cluster from its own read
// of the edges, as the traffic-pattern block's pass does; each image compressed on the pipeline's
// worker while the next ones are built, proved and written in order); images, when given, receives
// each image. Returns the number of clusters that failed.
int ConvertAll(File& file, std::vector<std::vector<uint8_t>>* images)
{
    OnBFormatConfigSet set;
    RoutingFormatSet(set);
    RoutingTargetIds ids;
    RoutingClusterConverter routing(&ids);
    routing.SetFormatConfig(&set);
    TrafficPatternClusterConverter patterns(0);
    std::vector<uint8_t> buffer(1048576);
    std::vector<uint8_t> patternBuffer(TrafficPatternClusterConverter::kBufferSize);
    dbCursor<DbRoutingCluster> cursor;
    RoutingClusterConverter::Records records;
    CompressionSupport::Pipeline pipeline;
    int failures = 0;
    // Every cluster is written, failed or not: a failure is counted, the rest still measured.
    const CompressionSupport::Pipeline::FollowUp counted = [&failures](const uint32_t*, uint32_t written) {
        if (written == 0)
            failures++;
        return true;
    };
    // No index here to take the offsets.
    const CompressionSupport::Pipeline::Position position = [](uint32_t& offset) {
        offset = 0;
        return true;
    };
    auto writeWaiting = [&](size_t keep) { pipeline.WriteUntil(keep, &file, position); };
    for (const dbReference<DbRoutingCluster>& reference : Clusters()) {
        const DbRoutingCluster cluster = *cursor.at(reference);
        std::fill(buffer.begin(), buffer.end(), 0);
        bool exceptions = false;
        RoutingClusterConverter::Read(cluster, records);
        const uint32_t size
            = routing.Convert(cluster, records, buffer.data(), static_cast<uint32_t>(buffer.size()), exceptions);
        std::fill(buffer.begin() + size, buffer.end(), 0xFF);
        if (size == 0 || !routing.Verify(cluster, records, buffer.data()))
            failures++;
        else
            pipeline.Give(buffer.data(), size, counted);
        writeWaiting(CompressionSupport::Pipeline::kAhead);
        std::fill(patternBuffer.begin(), patternBuffer.end(), 0);
        const uint32_t patternSize = patterns.ConvertRoutingCluster(cluster, patternBuffer.data());
        std::fill(patternBuffer.begin() + patternSize, patternBuffer.end(), 0xFF);
        if (patternSize == 0 || !patterns.Verify(patternBuffer.data()))
            failures++;
        else
            pipeline.Give(patternBuffer.data(), patternSize, counted);
        writeWaiting(CompressionSupport::Pipeline::kAhead);
        if (images != nullptr) {
            images->emplace_back(buffer.begin(), buffer.begin() + size);
            images->emplace_back(patternBuffer.begin(), patternBuffer.begin() + patternSize);
        }
    }
    writeWaiting(0);
    return failures;
}

File* OutputFile(const std::string& name)
{
    File* file = new File(ZtString::FromUtf8((Folder() + "/" + name).c_str()), GENERIC_READ | GENERIC_WRITE, 0,
        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    file->Open();
    return file;
}

const std::vector<std::vector<uint8_t>>& Images()
{
    static const std::vector<std::vector<uint8_t>> images = [] {
        OpenDatabase();
        std::vector<std::vector<uint8_t>> result;
        std::unique_ptr<File> file(OutputFile("reference.bin"));
        ConvertAll(*file, &result);
        return result;
    }();
    return images;
}

void BM_RoutingAndTrafficPatternClusters(benchmark::State& state)
{
    SteadyHeap();
    OpenDatabase();
    const size_t clusters = Clusters().size();
    int failures = 0;
    for (auto _ : state) {
        std::unique_ptr<File> file(OutputFile("block.bin"));
        failures = ConvertAll(*file, nullptr);
    }
    benchAgree(state, failures == 0, std::to_string(failures) + " clusters did not convert, read back or compress");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(clusters));
    state.counters["clusters"] = static_cast<double>(clusters);
}

// liblzma's raw encoder with CompressionSupport's settings, on the same routing and
// traffic-pattern images.
void BM_LiblzmaAloneOnTheSameClusters(benchmark::State& state)
{
    SteadyHeap();
    const std::vector<std::vector<uint8_t>>& images = Images();
    size_t bytes = 0;
    for (const std::vector<uint8_t>& image : images)
        bytes += image.size();
    std::vector<uint8_t> out(1 << 20);
    for (auto _ : state) {
        for (const std::vector<uint8_t>& image : images)
            benchmark::DoNotOptimize(EncodeAlone(image, out));
    }
    // Our blocks, in the file the images came from: the 13-byte header, then liblzma's stream.
    std::ifstream in(Folder() + "/reference.bin", std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    size_t same = 0;
    for (const std::vector<uint8_t>& image : images) {
        const size_t size = EncodeAlone(image, out);
        if (at + 13 + size <= file.size()
            && std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size),
                file.begin() + static_cast<std::ptrdiff_t>(at + 13)))
            same++;
        at += 13 + size;
    }
    benchAgree(state, same == images.size() && at == file.size() && images.size() == 2 * Clusters().size(),
        std::to_string(same) + " of " + std::to_string(images.size()) + " blocks of our file are liblzma's streams ("
            + std::to_string(file.size()) + " bytes, " + std::to_string(Clusters().size()) + " routing clusters)");
    // Two images per routing cluster: items are routing clusters, as on the other side.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(images.size() / 2));
    state.counters["bytes_per_image"] = images.empty() ? 0.0 : static_cast<double>(bytes) / images.size();
}

} // namespace

BENCHMARK(BM_RoutingAndTrafficPatternClusters)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LiblzmaAloneOnTheSameClusters)->Unit(benchmark::kMillisecond)->Iterations(1);
