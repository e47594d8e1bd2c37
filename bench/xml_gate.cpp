// The XML gate that every reader passes a document through, beside the toolkit's stream parser
// reading the same bytes token by token (what the GPX and KML readers then do): a GPX track of 10^5
// and 10^6 points as the program writes them, and a KML line of as many points in one text. The
// answers: both read the whole document and find it well-formed (gate: passed; parser: no error),
// and the gate's share of a read is printed as the ratio of the two times.
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 9 to 11, medians of three repetitions; CPU time): GPX 10^6
// points the gate 464 ms, the stream parser 1833 ms (0.25); KML 10^6 points 184 ms and 246 ms (0.75);
// the gate 240 to 250 MB/s on GPX, 200 to 215 on KML. The figures after this paragraph are those of
// their day.
// Measured: 15 cores shared, load 37-42, pinned with taskset -c 3, five repetitions, CPU time,
// median (range); the wall times of that load are not worth quoting:
//   GPX 10^5 points (10.9 MB)  gate 41.8 ms (41.3-42.1), parser 165 ms (165-180): 0.25
//   GPX 10^6 points (109 MB)   gate 417 ms (397-426), parser 1,826 ms (1,816-1,842): 0.23
//   KML 10^5 points (3.6 MB)   gate 15.2 ms (15.1-15.9), parser 13.5 ms (13.2-13.6): 1.13
//   KML 10^6 points (36 MB)    gate 123 ms (115-126), parser 251 ms (242-263): 0.49
// x10 the points takes x10.0 (GPX) and x8.1 (KML) the gate's time: it is linear, about 260 MB/s.
// 2026-12-31, the gate counting the nesting and the open text run as well (taskset -c 3, three
// repetitions, median wall time, before -> after): GPX 10^6 points 453 -> 525 ms, KML 10^6 points
// 163 -> 210 ms (230 and 193 MB/s); still a quarter of the stream parser's time for GPX.
#include "geoobjects/xml/XmlGate.h"

#include "bench/BenchCheck.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

// A track file of n points in the layout of the program's GPX writer.
QByteArray gpxTrack(int n)
{
    QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<gpx version=\"1.1\" "
                          "creator=\"Kartello Trailboard\"\n     xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                          "<trk>\n <name>Runde ü</name>\n <trkseg>\n";
    for (int i = 0; i < n; ++i)
        document += "  <trkpt lat=\"" + QByteArray::number(47.0 + i * 1e-6, 'f', 8) + "\" lon=\""
            + QByteArray::number(9.0 + i * 1e-6, 'f', 8) + "\">\n   <ele>512.25</ele>\n   <time>2008-03-17T10:"
            + QByteArray::number(10 + i % 50) + ":30Z</time>\n  </trkpt>\n";
    return document + " </trkseg>\n</trk>\n</gpx>\n";
}

// A KML line of n points in one coordinates text, as the program writes it.
QByteArray kmlLine(int n)
{
    QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
                          "<Placemark>\n <name><![CDATA[Weg]]></name>\n <LineString>\n  <coordinates>\n";
    for (int i = 0; i < n; ++i)
        document += "        " + QByteArray::number(9.0 + i * 1e-6, 'f', 8) + ","
            + QByteArray::number(47.0 + i * 1e-6, 'f', 8) + ",512.25\n";
    return document + "  </coordinates>\n </LineString>\n</Placemark>\n</kml>\n";
}

const QByteArray& document(bool kml, int n)
{
    static std::map<std::pair<bool, int>, QByteArray> made;
    QByteArray& bytes = made[{ kml, n }];
    if (bytes.isEmpty())
        bytes = kml ? kmlLine(n) : gpxTrack(n);
    return bytes;
}

std::string comparison(bool kml, int n)
{
    return std::string(kml ? "kml/" : "gpx/") + std::to_string(n);
}

void BM_Gate(benchmark::State& state, bool kml)
{
    const QByteArray& bytes = document(kml, static_cast<int>(state.range(0)));
    bool passed = true;
    for (auto _ : state) {
        const XmlGateVerdict verdict = XmlGate::check(bytes);
        passed = passed && verdict.passed;
    }
    benchAgree(state, passed, "the gate refused a document the program writes");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
    benchSideDone(comparison(kml, static_cast<int>(state.range(0))));
}

// The reference: the toolkit's stream parser over the same bytes, every token read.
void BM_StreamParser(benchmark::State& state, bool kml)
{
    const QByteArray& bytes = document(kml, static_cast<int>(state.range(0)));
    bool wellFormed = true;
    for (auto _ : state) {
        QXmlStreamReader reader(bytes);
        qint64 tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
        wellFormed = wellFormed && !reader.hasError();
    }
    benchAgree(state, wellFormed, "the parser found the document not well-formed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
    benchSideDone(comparison(kml, static_cast<int>(state.range(0))));
    benchCompared(comparison(kml, static_cast<int>(state.range(0))));
}

BENCHMARK_CAPTURE(BM_Gate, gpx, false)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StreamParser, gpx, false)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Gate, kml, true)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StreamParser, kml, true)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
