// The street name index of a generated country of 10^5 street names, built as the geocoding export
// builds it (sort, trie, clusters compressed and decoded again, every key looked up in the written
// index) and written to a file, beside marisa-trie building a trie of the same keys and looking every
// key up again. Reports names per second; the ratio is the price of the format and its read-back.
// Both sides must hold every key: the index's item count and the trie's key count are compared, and
// each side's look-up of every key must succeed (ours is the export's own read-back).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 12, medians of three repetitions): the index 213 thousand
// names a second, marisa-trie 1.04 million (ours takes 4.9 times its time).
#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/Common/StreetIndexItem.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingConfigGenerator.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/BinUtils/File.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <marisa.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const size_t kNames = 100000;

// Street names of a country: a first word from 200, a second from 100 and a number, all upper case
// as the index keeps them; every name distinct.
const std::vector<std::string>& Names()
{
    static std::vector<std::string> names;
    if (names.empty()) {
        const char* first[] = { "BAHNHOF", "KIRCH", "SCHUL", "BERG", "LINDEN", "EICHEN", "MUEHLEN", "GARTEN", "WALD",
            "FELD", "ROSEN", "BIRKEN", "AHORN", "TANNEN", "SONNEN", "MOZART", "GOETHE", "SCHILLER", "KANT", "BACH" };
        const char* second[] = { "STRASSE", "WEG", "GASSE", "PLATZ", "ALLEE", "RING", "DAMM", "UFER", "STEIG", "PFAD" };
        uint32_t x = 7;
        for (size_t i = 0; i < kNames; i++) {
            x = x * 214013 + 2531011;
            names.push_back(std::string(first[i % 20]) + std::to_string(i / 200 % 10) + " " + second[(i / 20) % 10]
                + " " + std::to_string(i) + std::string(1, static_cast<char>('A' + ((x >> 16) % 26))));
        }
    }
    return names;
}

// The keys each side holds, once it has run (-1 before).
int64_t ourKeys = -1;
int64_t marisaKeys = -1;

void CompareKeyCounts(benchmark::State& state)
{
    benchSideDone("the keys of the index and of the trie");
    if (ourKeys < 0 || marisaKeys < 0)
        return;
    benchCompared("the keys of the index and of the trie");
    benchAgree(state, ourKeys == marisaKeys,
        "the index holds " + std::to_string(ourKeys) + " keys, the trie " + std::to_string(marisaKeys));
}

void StreetNameIndex(benchmark::State& state)
{
    OnBFormatConfigSet set;
    for (int i = 0; i < OnBFormatConfigGeocoding::kFieldCount; i++)
        set.GetGeocodingConfig()->m_fields[i]
            = static_cast<uint8_t>(GeocodingConfigGenerator::GetValue(OnBFormatConfigGeocoding::kKeys[i]));
    const std::vector<std::string>& names = Names();
    const TempFolder folder("geocoding_block");
    const std::string path = folder.file("index.bin");
    for (auto _ : state) {
        IndexItemCollector<StreetIndexItem> streets({ IndexLayout::kIncomplete, false, IndexLayout::kStandard },
            &IndexItemCollectorBase::StreetLeafSize, kNames);
        for (size_t i = 0; i < names.size(); i++) {
            StreetIndexEntry entry;
            entry.m_smallestUnitNumber = static_cast<uint32_t>(i % 300);
            entry.m_streetNumber = static_cast<uint32_t>(i % 200);
            entry.m_streetId = static_cast<uint32_t>(i);
            StreetIndexItem item(ZtString(names[i].c_str()));
            item.AddEntry(entry);
            streets.Add(item);
        }
        File file(ZtString(path.c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
        file.Open();
        bool failed = false;
        const QVXSection section = streets.Export(set, file, &failed);
        benchmark::DoNotOptimize(section.m_size);
        ourKeys = streets.GetCount();
        if (!benchAgree(state, !failed, "the index did not read back"))
            break;
    }
    CompareKeyCounts(state);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

void MarisaTrie(benchmark::State& state)
{
    const std::vector<std::string>& names = Names();
    for (auto _ : state) {
        marisa::Keyset keys;
        for (const std::string& name : names)
            keys.push_back(name.c_str(), name.size());
        marisa::Trie trie;
        trie.build(keys);
        marisa::Agent agent;
        size_t found = 0;
        for (const std::string& name : names) {
            agent.set_query(name.c_str(), name.size());
            found += trie.lookup(agent) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
        marisaKeys = static_cast<int64_t>(trie.num_keys());
        if (!benchAgree(state, found == names.size(), "marisa lost a key"))
            break;
    }
    CompareKeyCounts(state);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

} // namespace

BENCHMARK(StreetNameIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(MarisaTrie)->Unit(benchmark::kMillisecond);
