// One element of many attributes, as a POI document may hold one: a <name> of 10^4 and of 10^5
// attributes (nameStr, languageCode and transliteration last), read through the XML SAX parser into
// the attribute map, where a handler reads the three attributes the POI document reader reads and
// walks all names once, as a reader of all attributes would. The references are expat alone on the
// same file, finding the three attributes by a scan of its list and counting the rest: "Expat" in
// the parser's 256 KiB chunks, "ExpatWhole" given the whole file in one call (the floor). All report
// attributes per second; the three values and the count are compared.
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 12, medians of three repetitions): at 10^4 and 10^5
// attributes ours 4.23 and 51.7 ms, expat in chunks 3.59 and 54.3 ms, expat in one call 4.14 and 48.8
// ms (ours x12.2, expat x15.1 and x11.8). The figures after this paragraph are those of the days they
// name.
// Pinned to two cores of a 15-core machine at a load of 11 to 12 (2026-12-28), medians of five:
//   Parser/10000        4.9 ms   Expat/10000    4.1 ms   ExpatWhole/10000     4.9 ms
//   Parser/100000      76.4 ms   Expat/100000  80.3 ms   ExpatWhole/100000   71.3 ms
// x15.5 (ours), x19.5 (expat in chunks: it scans the unfinished start tag again with every chunk)
// and x14.7 (expat in one call) per x10 attributes: ours grows as expat's floor does, whose time per
// attribute doubles once its tables no longer fit the caches. Before the map had a bucket per
// attribute and chunks were gathered behind a long start tag, ours took 26.2 ms and 3997 ms (x153).
// Measured again 2026-12-29 at a load of 16 to 19, medians of five (standard deviation 2 to 9 %):
// pinned to one core ours 3.94 and 63.0 ms (x16.0), expat in chunks x17.6, in one call x13.1; pinned
// to two cores, two runs, ours x14.4 and x14.3, expat in chunks x18.4 and x16.2, in one call x14.4
// and x13.0. The process's system time is 0.16 to 0.19 s of 21 s: the growth is the caches', not
// the kernel's. A brief run (--benchmark_min_time=0.01, one iteration at 10^5, whose first touch of
// the map's memory is all page faults) shows ours x19 to x22, and the load of the shared caches
// moves every figure at 10^5: compare ours with expat in one call at the same size (1.04 to 1.16
// at 10^5 here), not the growth of two brief runs.
#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"
#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a reader found on the <name> element.
struct Found {
    std::string nameStr, languageCode, transliteration;
    int64_t attributes = 0;

    bool operator==(const Found& other) const
    {
        return nameStr == other.nameStr && languageCode == other.languageCode
            && transliteration == other.transliteration && attributes == other.attributes;
    }
};

// The document of one <name> of `count` attributes, made once per count.
const std::string& Document(int64_t count)
{
    static const TempFolder folder("poi_document_attributes");
    static std::map<int64_t, std::string> made;
    auto found = made.find(count);
    if (found != made.end())
        return found->second;
    const std::string path = folder.file("name" + std::to_string(count) + ".xml");
    std::ofstream out(path);
    out << "<POIDocument><POIElement><names><name";
    for (int64_t i = 0; i < count - 3; ++i)
        out << " extra" << i << "=\"v" << i % 97 << "\"";
    out << " languageCode=\"3\" transliteration=\"Muenchen\" nameStr=\"M\xc3\xbcnchen\"/></names></POIElement>"
           "</POIDocument>\n";
    out.close();
    return made.emplace(count, path).first->second;
}

class NameReader : public SaxContentHandler {
public:
    void StartDocument() override { }
    void EndDocument() override { }
    void EndElement(const char*, const char*, const char*) override { }
    void Characters(const char*, int32_t) override { }
    void StartElement(const char*, const char*, const char* name, const XmlAttributes& attributes) override
    {
        if (std::strcmp(name, "name") != 0)
            return;
        const auto text = [&](const char* key) {
            const char* value = attributes.GetValue(key);
            return std::string(value != nullptr ? value : "");
        };
        m_found.nameStr = text("nameStr");
        m_found.languageCode = text("languageCode");
        m_found.transliteration = text("transliteration");
        std::unique_ptr<XmlAttributesIterator> names(attributes.CreateIterator());
        for (const char* n = names->First(); !names->IsDone(); n = names->Next())
            m_found.attributes += n != nullptr ? 1 : 0;
    }
    Found m_found;
};

// What each side found at each size in its last run.
std::map<int64_t, Found> parserFound, expatFound;

// Each side's answer holds every attribute and the right name; once both ran at a size, they agree.
void Compare(benchmark::State& state, const Found& ours)
{
    const int64_t count = state.range(0);
    benchAgree(state, ours.attributes == count && ours.nameStr == "M\xc3\xbcnchen" && ours.languageCode == "3",
        "found " + std::to_string(ours.attributes) + " of " + std::to_string(count) + " attributes and nameStr \""
            + ours.nameStr + "\"");
    if (parserFound.count(count) != 0 && expatFound.count(count) != 0)
        benchAgree(state, parserFound[count] == expatFound[count],
            "the parser found " + std::to_string(parserFound[count].attributes) + " attributes and nameStr \""
                + parserFound[count].nameStr + "\", expat " + std::to_string(expatFound[count].attributes) + " and \""
                + expatFound[count].nameStr + "\"");
}

void BM_Attributes_Parser(benchmark::State& state)
{
    const std::string& path = Document(state.range(0));
    for (auto _ : state) {
        NameReader reader;
        File file(
            ZtString::FromUtf8(path.c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        if (file.Open() != WK_STREAM_OK)
            std::abort();
        bool parsed = false;
        {
            BufferedInputStream stream(&file, 102400);
            std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
            parser->SetContentHandler(&reader);
            parsed = parser->ParseStream(&stream);
        }
        file.Close();
        if (!parsed)
            state.SkipWithError("the parser failed");
        parserFound[state.range(0)] = reader.m_found;
    }
    Compare(state, parserFound[state.range(0)]);
    state.counters["attributes/s"]
        = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

// Expat's start handler: the three attributes by a scan of the list, and the count.
void ExpatStart(void* data, const XML_Char* name, const XML_Char** pairs)
{
    if (std::strcmp(name, "name") != 0)
        return;
    Found& f = *static_cast<Found*>(data);
    for (; pairs[0] != nullptr; pairs += 2) {
        ++f.attributes;
        if (std::strcmp(pairs[0], "nameStr") == 0)
            f.nameStr = pairs[1];
        else if (std::strcmp(pairs[0], "languageCode") == 0)
            f.languageCode = pairs[1];
        else if (std::strcmp(pairs[0], "transliteration") == 0)
            f.transliteration = pairs[1];
    }
}

// Expat on the file in chunks of `chunk` bytes (the whole file read first when 0: one call).
void RunExpat(benchmark::State& state, size_t chunk)
{
    const std::string& path = Document(state.range(0));
    for (auto _ : state) {
        Found found;
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &found);
        XML_SetStartElementHandler(parser, &ExpatStart);
        std::ifstream in(path, std::ios::binary);
        std::vector<char> buffer;
        if (chunk == 0)
            buffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        else
            buffer.resize(chunk);
        bool ok = true;
        for (bool last = false; ok && !last;) {
            size_t read = buffer.size();
            if (chunk != 0) {
                in.read(buffer.data(), static_cast<std::streamsize>(chunk));
                read = static_cast<size_t>(in.gcount());
            }
            last = chunk == 0 || read == 0;
            ok = XML_Parse(parser, buffer.data(), static_cast<int>(read), last) == XML_STATUS_OK;
        }
        XML_ParserFree(parser);
        if (!ok)
            state.SkipWithError("expat failed");
        expatFound[state.range(0)] = found;
    }
    Compare(state, expatFound[state.range(0)]);
    state.counters["attributes/s"]
        = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Attributes_Expat(benchmark::State& state)
{
    RunExpat(state, XmlSaxParser::kReadBufferSize);
}

void BM_Attributes_ExpatWhole(benchmark::State& state)
{
    RunExpat(state, 0);
}

} // namespace

BENCHMARK(BM_Attributes_Parser)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Attributes_Expat)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Attributes_ExpatWhole)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
