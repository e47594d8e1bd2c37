// Public traffic lines: 10^5 generated Traffic objects (two names, 8 vertices each, about 60 MB of
// XML) read by PublicTrafficHandler into map edges, reported as line objects per second. The
// reference ("Expat") is expat parsing the same file with empty handlers, read in the same 256 KiB
// chunks: the floor of any SAX reader of the file. VENTORA_PUBLIC_TRAFFIC_OBJECTS sets another count.
//
// Our line objects and points are compared with the Traffic and GeoCode elements that a counting
// expat pass (untimed) finds in the file.
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 8, medians of three repetitions): ours 1642 ms, expat alone
// 590 ms: ours takes 2.78 times expat's time. The rest is the element table
// lookup of every start and end tag (a UTF-16 key per name), the Mercator projection of each vertex
// and the edges themselves.
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/PublicTrafficHandler.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapEdgeSink.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// 10^5 objects, or VENTORA_PUBLIC_TRAFFIC_OBJECTS.
const int kObjects = std::getenv("VENTORA_PUBLIC_TRAFFIC_OBJECTS")
    ? std::max(1, std::atoi(std::getenv("VENTORA_PUBLIC_TRAFFIC_OBJECTS")))
    : 100000;
const int kVertices = 8;

// The generated file, in a folder of the run removed at the end of the program.
class TrafficFile {
public:
    TrafficFile()
        : m_folder("public_traffic")
        , m_path(m_folder.file("traffic.xml"))
    {
        std::ofstream out(m_path, std::ios::binary);
        std::mt19937 random(17);
        std::uniform_real_distribution<double> lon(5.0, 15.0);
        std::uniform_real_distribution<double> lat(45.0, 55.0);
        const int categories[] = { 210, 230, 240 };
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PublicTraffic>\n";
        char number[32];
        for (int i = 0; i < kObjects; i++) {
            out << "  <Traffic>\n    <ObjID>" << i << "</ObjID>\n    <CatID>" << categories[i % 3]
                << "</CatID>\n    <ObjName>Linie " << i % 97
                << "</ObjName>\n    <ObjName>Ring</ObjName>\n    <GeomLIN>\n";
            double x = lon(random);
            double y = lat(random);
            for (int v = 0; v < kVertices; v++) {
                x += 0.001;
                y += 0.0007;
                out << "      <GeoCode>";
                std::snprintf(number, sizeof number, "%.6f", x);
                out << "<GeoX>" << number << "</GeoX>";
                std::snprintf(number, sizeof number, "%.6f", y);
                out << "<GeoY>" << number << "</GeoY></GeoCode>\n";
            }
            out << "    </GeomLIN>\n  </Traffic>\n";
        }
        out << "</PublicTraffic>\n";
    }
    const std::string& Path() const { return m_path; }

private:
    TempFolder m_folder;
    std::string m_path;
};

const TrafficFile& File()
{
    static TrafficFile file;
    return file;
}

// The Traffic and GeoCode elements of the file, counted by expat.
struct ElementCounts {
    int64_t traffic = 0;
    int64_t geoCodes = 0;
};

const ElementCounts& ExpatCounts()
{
    static const ElementCounts counts = [] {
        ElementCounts found;
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &found);
        XML_SetStartElementHandler(parser, [](void* data, const XML_Char* name, const XML_Char**) {
            ElementCounts& counts = *static_cast<ElementCounts*>(data);
            counts.traffic += std::strcmp(name, "Traffic") == 0;
            counts.geoCodes += std::strcmp(name, "GeoCode") == 0;
        });
        std::ifstream in(File().Path(), std::ios::binary);
        std::vector<char> buffer(0x40000);
        bool ok = true;
        while (ok && in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            ok = XML_Parse(parser, buffer.data(), static_cast<int>(in.gcount()), !in) == XML_STATUS_OK;
        }
        XML_ParserFree(parser);
        if (!ok)
            found = ElementCounts { -1, -1 };
        return found;
    }();
    return counts;
}

class CountingSink : public MapEdgeSink {
public:
    int32_t AddMapEdge(MapEdge* edge) override
    {
        m_points += edge->GetNumPoints();
        delete edge;
        return m_count++;
    }
    int32_t m_count = 0;
    int64_t m_points = 0;
};

void BM_Ours(benchmark::State& state)
{
    const ZtString path = ZtString::FromUtf8(File().Path().c_str());
    GetLogger()->SetMasks(0, 0);
    const ElementCounts& expected = ExpatCounts();
    for (auto _ : state) {
        CountingSink sink;
        int32_t edges = 0;
        PublicTrafficHandler handler;
        handler.Read(path, sink, edges);
        benchmark::DoNotOptimize(sink.m_points);
        if (!benchAgree(state, edges == expected.traffic && sink.m_count == edges && sink.m_points == expected.geoCodes,
                std::to_string(edges) + " lines of " + std::to_string(sink.m_points) + " points against expat's "
                    + std::to_string(expected.traffic) + " Traffic and " + std::to_string(expected.geoCodes)
                    + " GeoCode elements"))
            break;
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_Expat(benchmark::State& state)
{
    std::vector<char> buffer(0x40000);
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(
            parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
        std::FILE* file = std::fopen(File().Path().c_str(), "rb");
        bool ok = file != nullptr;
        while (ok) {
            const size_t read = std::fread(buffer.data(), 1, buffer.size(), file);
            ok = XML_Parse(parser, buffer.data(), static_cast<int>(read), read == 0) == XML_STATUS_OK;
            if (read == 0)
                break;
        }
        if (file != nullptr)
            std::fclose(file);
        XML_ParserFree(parser);
        if (!benchAgree(state, ok, "expat failed"))
            break;
    }
    benchAgree(state, ExpatCounts().traffic == kObjects && ExpatCounts().geoCodes == int64_t(kObjects) * kVertices,
        "expat counts " + std::to_string(ExpatCounts().traffic) + " Traffic elements of the " + std::to_string(kObjects)
            + " written");
    state.SetItemsProcessed(state.iterations() * kObjects);
}

} // namespace

BENCHMARK(BM_Ours)->Name("PublicTraffic/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expat)->Name("PublicTraffic/Expat")->Unit(benchmark::kMillisecond);
