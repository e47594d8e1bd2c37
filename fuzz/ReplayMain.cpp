// The fuzz targets of the default build: each file given (the files of a folder given, by name) is
// run once through the target, in one process and in the order given, so that CTest replays the
// seeds and the fault inputs without libFuzzer. A single allocation above the tests' ceiling ends
// the replay with the input that asked for it, and so does a peak resident memory above the limit
// the fuzzing runs are given (-rss_limit_mb=2048), which many small allocations can pass too.

#include "fuzz/FuzzSupport.h"
#include "testsupport/AllocationCeiling.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr long kReplayResidentLimitKiB = 2048L * 1024;

long peakResidentKiB()
{
    rusage usage {};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path given(argv[i]);
        if (std::filesystem::is_directory(given)) {
            std::vector<std::string> inFolder;
            for (const auto& entry : std::filesystem::directory_iterator(given))
                if (entry.is_regular_file())
                    inFolder.push_back(entry.path().string());
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else if (std::filesystem::is_regular_file(given)) {
            files.push_back(given.string());
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return 1;
        }
    }
    for (const std::string& file : files) {
        const fuzz::Bytes bytes = fuzz::readFile(file);
        const std::size_t refused = allocationceiling::refusedCount();
        std::fprintf(stderr, "replaying %s (%zu bytes)\n", file.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        if (allocationceiling::refusedCount() != refused) {
            std::fprintf(stderr, "%s asked for %zu bytes at once, above the ceiling of %zu\n", file.c_str(),
                allocationceiling::largestRefused(), allocationceiling::ceiling);
            std::abort();
        }
        if (peakResidentKiB() > kReplayResidentLimitKiB) {
            std::fprintf(stderr, "%s took %ld MiB resident, above the limit of %ld MiB\n", file.c_str(),
                peakResidentKiB() / 1024, kReplayResidentLimitKiB / 1024);
            std::abort();
        }
    }
    std::printf("%zu inputs replayed\n", files.size());
    return files.empty() ? 1 : 0;
}
