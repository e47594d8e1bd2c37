// Public traffic lines: 10^5 generated Traffic objects (two names, 8 vertices each, about 60 MB of
// XML) read by PublicTrafficHandler into map edges, reported as line objects per second. The
// reference ("Expat") is expat parsing the same file with empty handlers, read in the same 256 KiB
// chunks: the floor of any SAX reader of the file.
//
// On the 8-core build machine at a load average of 8 to 11, three repetitions: ours 1004 to 1054 ms
// (97k objects/s), expat alone 428 to 449 ms (229k objects/s): ours takes 2.4 times expat's time.
// The rest is the element table lookup of every start and end tag (a UTF-16 key per name), the
// Mercator projection of each vertex and the edges themselves.
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/PublicTrafficHandler.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapEdgeSink.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kObjects = 100000;
const int kVertices = 8;

// The generated file, removed at the end of the program.
class TrafficFile {
public:
    TrafficFile()
    {
        m_path = (std::filesystem::temp_directory_path() / ("public_traffic_bench_" + std::to_string(getpid()) + ".xml"))
                     .string();
        std::ofstream out(m_path, std::ios::binary);
        std::mt19937 random(17);
        std::uniform_real_distribution<double> lon(5.0, 15.0);
        std::uniform_real_distribution<double> lat(45.0, 55.0);
        const int categories[] = { 210, 230, 240 };
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PublicTraffic>\n";
        char number[32];
        for (int i = 0; i < kObjects; i++) {
            out << "  <Traffic>\n    <ObjID>" << i << "</ObjID>\n    <CatID>" << categories[i % 3]
                << "</CatID>\n    <ObjName>Linie " << i % 97 << "</ObjName>\n    <ObjName>Ring</ObjName>\n    <GeomLIN>\n";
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
    ~TrafficFile() { std::remove(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

const TrafficFile& File()
{
    static TrafficFile file;
    return file;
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
    for (auto _ : state) {
        CountingSink sink;
        int32_t edges = 0;
        PublicTrafficHandler handler;
        handler.Read(path, sink, edges);
        if (edges != kObjects || sink.m_points != int64_t(kObjects) * kVertices)
            state.SkipWithError("wrong edge count");
        benchmark::DoNotOptimize(sink.m_points);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_Expat(benchmark::State& state)
{
    std::vector<char> buffer(0x40000);
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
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
        if (!ok)
            state.SkipWithError("expat failed");
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

} // namespace

BENCHMARK(BM_Ours)->Name("PublicTraffic/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expat)->Name("PublicTraffic/Expat")->Unit(benchmark::kMillisecond);
