// A registry hive of 10^4 and 10^5 values in one key (1.3 MB at 10^5), read as the start reads the
// key of an installation: the hive loaded, the key's value names listed and each value read by its
// name. The reference is a plain reader of the same file: its lines split into name and value, kept
// in a hash map by the name in lower case, then each value looked up by its name, the floor of any
// reader of the format. The answers compared: the number of values and a digest of what was read.
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 12 to 16, medians of three repetitions): the registry 28.4
// ms for 10^4 values and 340 ms for 10^5 (x12), the plain reader 4.1 and 77 ms. The figures after this
// paragraph are those of their day.
// Pinned to one core of a 15-core machine at a load of 17 to 22 (2026-12-31), medians of three:
//   Registry/10000     27.7 ms   PlainReader/10000    4.2 ms
//   Registry/100000     337 ms   PlainReader/100000  85.7 ms
// x12 (ours) and x21 (the plain reader, whose hash map outgrows the caches) per x10 values; ours
// pays a look at the hive file's date and a copy of the value for every read. Before each key kept
// its values' places by name, the load looked up each new value among those before it: 700 ms and
// 68.8 s (x98).
#include "platform/registry/Registry.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const char kRegistryHiveKey[] = "SOFTWARE\\Kartello\\Ventora";

// What a reader found: how many values, and a digest of their names and texts in order.
struct HiveAnswer {
    std::size_t values = 0;
    std::uint64_t digest = 0;

    void add(const std::string& name, const std::string& text)
    {
        ++values;
        for (const std::string* part : { &name, &text })
            for (const char c : *part)
                digest = digest * 1099511628211u + static_cast<unsigned char>(c);
    }
    bool operator==(const HiveAnswer& other) const { return values == other.values && digest == other.digest; }
};

// The registry folder holding a hive of n values in the key, made once per n.
const std::string& hiveFolder(std::int64_t n)
{
    static std::map<std::int64_t, TempFolder> folders;
    auto found = folders.find(n);
    if (found == folders.end()) {
        found = folders.try_emplace(n, "registry_hive").first;
        std::ofstream hive(found->second.file("HKEY_LOCAL_MACHINE.reg"));
        hive << "REGEDIT4\n\n[" << kRegistryHiveKey << "]\n";
        for (std::int64_t i = 0; i < n; ++i)
            hive << "\"Region" << i << "\"=\"/opt/kartello/regions/" << i % 977 << "\"\n";
    }
    static std::map<std::int64_t, std::string> paths;
    return paths.try_emplace(n, found->second.path().string()).first->second;
}

std::map<std::int64_t, HiveAnswer> registryAnswers, plainAnswers;

void compare(benchmark::State& state, const HiveAnswer& answer)
{
    const std::int64_t n = state.range(0);
    benchAgree(state, answer.values == static_cast<std::size_t>(n),
        "read " + std::to_string(answer.values) + " of " + std::to_string(n) + " values");
    const std::string comparison = "values/" + std::to_string(n);
    benchSideDone(comparison);
    if (registryAnswers.count(n) != 0 && plainAnswers.count(n) != 0) {
        benchAgree(state, registryAnswers[n] == plainAnswers[n], "the registry and the plain reader read other values");
        benchCompared(comparison);
    }
}

void BM_Registry(benchmark::State& state)
{
    const std::string& folder = hiveFolder(state.range(0));
    HiveAnswer answer;
    for (auto _ : state) {
        answer = HiveAnswer();
        platform::Registry registry(folder);
        for (const std::string& name : registry.valueNames(platform::RegistryHive::LocalMachine, kRegistryHiveKey))
            answer.add(
                name, registry.readString(platform::RegistryHive::LocalMachine, kRegistryHiveKey, name).value_or(""));
    }
    registryAnswers[state.range(0)] = answer;
    compare(state, answer);
    state.counters["values/s"]
        = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The reference: the file's "name"="text" lines (no escapes in these) into a map and read back.
void BM_PlainReader(benchmark::State& state)
{
    const std::string file = hiveFolder(state.range(0)) + "/HKEY_LOCAL_MACHINE.reg";
    HiveAnswer answer;
    for (auto _ : state) {
        answer = HiveAnswer();
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> names;
        std::unordered_map<std::string, std::string> values;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            const std::size_t equals = text.find("\"=\"", at);
            if (text[at] == '"' && equals < end) {
                names.push_back(text.substr(at + 1, equals - at - 1));
                values.emplace(lowerCase(names.back()), text.substr(equals + 3, end - equals - 4));
            }
            at = end + 1;
        }
        for (const std::string& name : names)
            answer.add(name, values[lowerCase(name)]);
    }
    plainAnswers[state.range(0)] = answer;
    compare(state, answer);
    state.counters["values/s"]
        = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_Registry)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReader)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
