// The street name index of a generated country of 10^5 street names, built as the geocoding export
// builds it (sort, trie, clusters compressed and decoded again, every key looked up in the written
// index) and written to a file, beside marisa-trie building a trie of the same keys and looking every
// key up again. Reports names per second; the ratio is the price of the format and its read-back.
#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/Common/StreetIndexItem.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingConfigGenerator.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/BinUtils/File.h"

#include <benchmark/benchmark.h>
#include <marisa.h>

#include <cstdio>
#include <filesystem>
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
            names.push_back(std::string(first[i % 20]) + std::to_string(i / 200 % 10) + " " + second[(i / 20) % 10] + " "
                + std::to_string(i) + std::string(1, static_cast<char>('A' + ((x >> 16) % 26))));
        }
    }
    return names;
}

void StreetNameIndex(benchmark::State& state)
{
    OnBFormatConfigSet set;
    for (int i = 0; i < OnBFormatConfigGeocoding::kFieldCount; i++)
        set.GetGeocodingConfig()->m_fields[i]
            = static_cast<uint8_t>(GeocodingConfigGenerator::GetValue(OnBFormatConfigGeocoding::kKeys[i]));
    const std::vector<std::string>& names = Names();
    const std::string path = (std::filesystem::temp_directory_path() / "bench_geocoding_block.bin").string();
    for (auto _ : state) {
        IndexItemCollector<StreetIndexItem> streets(
            { IndexLayout::kIncomplete, false, IndexLayout::kStandard }, &IndexItemCollectorBase::StreetLeafSize, kNames);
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
        if (failed)
            state.SkipWithError("the index did not read back");
        benchmark::DoNotOptimize(section.m_size);
    }
    std::remove(path.c_str());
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
        if (found != names.size())
            state.SkipWithError("marisa lost a key");
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

} // namespace

BENCHMARK(StreetNameIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(MarisaTrie)->Unit(benchmark::kMillisecond);
