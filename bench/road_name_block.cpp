// The road-name block: routing clusters' road names and house numbers encoded into road-name
// clusters, read back against the cluster database, LZMA-compressed and written, beside liblzma
// compressing the same cluster bytes alone with the same settings. Both report clusters per second;
// their ratio is the price of building and proving a cluster over compressing it. The blocks of our
// file are compared with liblzma's streams of the same cluster bytes.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 8, medians of three repetitions): 120 clusters in 69.9 ms
// (37.6 ms of CPU), liblzma alone on the same clusters 28.6 ms.
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporter.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/QVXCreator/tests/FormatSets.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/BinUtils/File.h"

#include "bench/BenchCheck.h"
#include "bench/LzmaAloneReference.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const int kClusters = 120;
const int kEdgesPerCluster = 90;

// The run's folder in $TMPDIR, removed with everything in it at the end of the program.
std::string Folder()
{
    static const TempFolder folder("road_name_block");
    return folder.path().string();
}

std::u16string Number(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

DbHouseNumberRange Range(
    ClusterFixtureBuilder& b, int32_t type, const std::u16string& first, const std::u16string& last)
{
    HouseNumberDef def;
    def.type = type;
    def.first = first;
    def.last = last;
    return b.HouseNumber(def);
}

// A cluster database of kClusters routing clusters: per cluster 30 road names, each borne by three
// edges, with alternate names, route numbers on every fifth, a signpost on every seventh, and house
// numbers of three kinds on every other edge.
void WriteDatabase(const std::string& path)
{
    ClusterFixtureBuilder b(path);
    b.AddClusterConfig(2008, 10, 0);
    const auto country = b.AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const auto town = b.AddArea(AreaKind::Order8, u"Musterstadt", country);
    b.AddAdministrativeCluster(4711, { town });
    const auto unit = b.AddSmallestUnit(town, u"12345", {}, 1);
    static const char16_t* const streets[] = { u"Hauptstraße", u"Bahnhofstraße", u"Gartenweg", u"Lindenallee",
        u"Schillerstraße", u"Am Markt", u"Kirchgasse", u"Mühlenweg", u"Ringstraße", u"Bergstraße" };
    for (int c = 0; c < kClusters; c++) {
        const auto cluster = b.AddRoutingCluster(0, dbRectangle(0, 0, 100, 100), 49, 1, static_cast<uint32_t>(c));
        std::vector<dbReference<DbRoutingEdge>> edges;
        for (int e = 0; e < kEdgesPerCluster; e++) {
            RoutingEdgeDef def;
            def.cluster = cluster;
            if (e % 2 == 0) {
                const std::u16string n = Number(e % 10);
                def.houseNumbers
                    = { Range(b, 1, u"2", u"4" + n), Range(b, 2, u"1" + n + u"a", u""), Range(b, 4, u"7a", u"7d") };
            }
            edges.push_back(b.AddRoutingEdge(def));
        }
        for (int n = 0; n < kEdgesPerCluster / 3; n++) {
            RoadNameDef def;
            const std::u16string name = std::u16string(streets[n % 10]) + u" " + Number(n + c);
            def.officialNames = { b.AddString(name, u"", 3) };
            def.alternateNames = { b.AddString(name + u" (Nord)", u"", 3) };
            if (n % 5 == 0) {
                def.routeNumbers = { b.AddString(u"B" + Number(n), u"", 0) };
                def.routeNumberTypes = { 2 };
                def.compassDirections = { 4 };
            }
            if (n % 7 == 0) {
                SignpostDef signpost;
                signpost.strings = { b.AddString(u"Zentrum", u"", 3), b.AddString(u"Flughafen", u"", 3) };
                DbSignpostAttribute attribute;
                attribute.m_directionAB = true;
                attribute.m_signpostType = 2;
                signpost.attributes = { attribute, attribute };
                signpost.fromEdges = { edges[n * 3] };
                def.signposts = { signpost };
            }
            def.smallestUnits = { unit };
            const auto roadName = b.AddRoadName(def);
            for (int k = 0; k < 3; k++)
                b.SetRoadName(edges[n * 3 + k], roadName);
        }
    }
    b.Finish();
}

void OpenDatabase()
{
    static const bool written = [] {
        WriteDatabase(Folder() + "/cluster.dbs");
        return true;
    }();
    (void)written;
    if (!ProDatabase::GetClusterDatabase().isOpen())
        ProDatabase::GetClusterDatabase().open(Folder() + "/cluster.dbs", dbDatabase::dbReadOnly);
}

// One run of the road-name export into a file; the sections of the clusters it wrote.
RoadNameReferenceMap ExportOnce(OnBFormatConfigSet& set, const std::string& path)
{
    RoadNameReferenceMap sections;
    File file(ZtString::FromUtf8(path.c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != 0)
        return sections;
    ExportConfig config;
    RoadNamesExporter exporter(&set);
    exporter.m_file = &file;
    exporter.SetExportConfig(&config);
    exporter.Run(sections);
    file.Close();
    return sections;
}

// The clusters of one export run: as written (compressed) and decoded.
struct ExportedClusters {
    std::vector<std::vector<uint8_t>> blocks;
    std::vector<std::vector<uint8_t>> decoded;
};

const ExportedClusters& Exported()
{
    static const ExportedClusters clusters = [] {
        OpenDatabase();
        OnBFormatConfigSet set;
        GeneratedFormatSet(set);
        const std::string path = Folder() + "/reference.bin";
        RoadNameReferenceMap sections = ExportOnce(set, path);
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ExportedClusters result;
        for (auto position = sections.GetStartPosition(); position != nullptr;) {
            RoadNameReferenceMap::CAssoc* assoc = nullptr;
            sections.GetNextAssoc(position, assoc);
            const QVXSection& section = assoc->value;
            if (section.m_offset + section.m_size > file.size())
                continue;
            result.blocks.emplace_back(
                file.begin() + section.m_offset, file.begin() + section.m_offset + section.m_size);
            std::vector<uint8_t> decoded;
            CompressionSupport::DecompressArray(result.blocks.back(), decoded);
            result.decoded.push_back(decoded);
        }
        return result;
    }();
    return clusters;
}

// The uncompressed road-name clusters of one export run.
const std::vector<std::vector<uint8_t>>& ClusterBytes()
{
    return Exported().decoded;
}

void BM_RoadNameBlock(benchmark::State& state)
{
    SteadyHeap();
    OpenDatabase();
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    const std::string path = Folder() + "/block.bin";
    size_t written = 0;
    for (auto _ : state) {
        const RoadNameReferenceMap sections = ExportOnce(set, path);
        written = static_cast<size_t>(sections.GetCount());
    }
    benchAgree(state, written == kClusters,
        "the export wrote " + std::to_string(written) + " of " + std::to_string(kClusters) + " clusters");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kClusters);
    state.counters["clusters"] = static_cast<double>(written);
}

// liblzma's raw encoder with CompressionSupport's settings, on each cluster's bytes.
void BM_LiblzmaAloneOnTheSameClusters(benchmark::State& state)
{
    SteadyHeap();
    const std::vector<std::vector<uint8_t>>& clusters = ClusterBytes();
    size_t bytes = 0;
    for (const std::vector<uint8_t>& cluster : clusters)
        bytes += cluster.size();
    std::vector<uint8_t> out(1 << 20);
    for (auto _ : state) {
        for (const std::vector<uint8_t>& cluster : clusters)
            benchmark::DoNotOptimize(EncodeAlone(cluster, out));
    }
    // Our blocks: the 13-byte header, then liblzma's stream of the cluster.
    size_t same = 0;
    for (size_t i = 0; i < clusters.size(); i++) {
        const std::vector<uint8_t>& block = Exported().blocks[i];
        const size_t size = EncodeAlone(clusters[i], out);
        same += block.size() == 13 + size
            && std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size), block.begin() + 13);
    }
    benchAgree(state, same == clusters.size() && clusters.size() == kClusters,
        std::to_string(same) + " of " + std::to_string(clusters.size())
            + " blocks are liblzma's streams of their clusters");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(clusters.size()));
    state.counters["bytes_per_cluster"] = clusters.empty() ? 0.0 : static_cast<double>(bytes) / clusters.size();
}

} // namespace

BENCHMARK(BM_RoadNameBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiblzmaAloneOnTheSameClusters)->Unit(benchmark::kMillisecond);
