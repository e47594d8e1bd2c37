// Run by HeapHugePagesTest: restarts itself as the compiler does, then prints what it finds, a
// line each: whether it was started again, GLIBC_TUNABLES ("(unset)" without one), whether the
// restart's own variable is left, whether its grown heap asked for huge pages ("na" where malloc is
// not glibc's), its process id and its arguments.
#include "Projects/WkCommon/UtilProcs/HeapHugePages.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// "1" when the heap mapping carries the huge-page advice (VmFlags "hg"), "0" when not.
std::string HeapAdvised()
{
#if defined(__SANITIZE_ADDRESS__)
    return "na";
#else
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inHeap = false;
    while (std::getline(smaps, line)) {
        if (line.find("[heap]") != std::string::npos)
            inHeap = true;
        else if (inHeap && line.compare(0, 8, "VmFlags:") == 0)
            return line.find(" hg") != std::string::npos ? "1" : "0";
    }
    return "0";
#endif
}

} // namespace

int main(int, char** argv)
{
    HeapHugePages::RestartWithHugePages(argv);
    // Below malloc's mmap threshold, so that the heap grows: 32 MiB in all.
    std::vector<void*> blocks;
    for (int i = 0; i < 512; i++)
        blocks.push_back(std::malloc(64 * 1024));
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("restarted %d\n", HeapHugePages::Restarted() ? 1 : 0);
    std::printf("tunables %s\n", tunables != nullptr ? tunables : "(unset)");
    std::printf("marker %d\n", std::getenv("WK_HEAP_TUNABLES_GIVEN") != nullptr ? 1 : 0);
    std::printf("heap %s\n", HeapAdvised().c_str());
    std::printf("pid %d\n", static_cast<int>(getpid()));
    for (int i = 1; argv[i] != nullptr; i++)
        std::printf("arg %s\n", argv[i]);
    for (void* block : blocks)
        std::free(block);
    return 0;
}
