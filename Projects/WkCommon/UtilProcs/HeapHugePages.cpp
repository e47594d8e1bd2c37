#include "Projects/WkCommon/UtilProcs/HeapHugePages.h"

#include <valgrind/valgrind.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const char* const kTunables = "GLIBC_TUNABLES";
const char* const kTunable = "glibc.malloc.hugetlb";
// Set across the restart: "-" when GLIBC_TUNABLES was not set, else "=" and its value.
const char* const kGiven = "WK_HEAP_TUNABLES_GIVEN";

bool g_restarted = false;

// Puts GLIBC_TUNABLES back as it was given.
void RestoreGiven(const char* given)
{
    if (given[0] == '=')
        setenv(kTunables, given + 1, 1);
    else
        unsetenv(kTunables);
}

} // namespace

namespace HeapHugePages {

void RestartWithHugePages(char** argv)
{
    if (const char* given = std::getenv(kGiven)) {
        const std::string kept = given;
        unsetenv(kGiven);
        RestoreGiven(kept.c_str());
        g_restarted = true;
        return;
    }
    if (argv == nullptr || RUNNING_ON_VALGRIND || KernelMode() != "madvise")
        return;
    const char* tunables = std::getenv(kTunables);
    if (tunables != nullptr && std::strstr(tunables, kTunable) != nullptr)
        return;
    const std::string given = tunables != nullptr ? std::string("=") + tunables : std::string("-");
    const std::string wanted
        = (tunables != nullptr && *tunables != 0 ? std::string(tunables) + ":" : std::string()) + kTunable + "=1";
    if (setenv(kGiven, given.c_str(), 1) != 0 || setenv(kTunables, wanted.c_str(), 1) != 0) {
        unsetenv(kGiven);
        RestoreGiven(given.c_str());
        return;
    }
    // Through the program's own path rather than /proc/self/exe, so that the process keeps its name
    // (ps, pkill); a program file replaced since this start is still run through the link.
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    const std::string self = length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
    const std::string deleted = " (deleted)";
    const bool usable = !self.empty() && static_cast<size_t>(length) < sizeof path - 1
        && (self.size() < deleted.size() || self.compare(self.size() - deleted.size(), deleted.size(), deleted) != 0);
    execv(usable ? self.c_str() : "/proc/self/exe", argv);
    // Not started again: on as it is.
    unsetenv(kGiven);
    RestoreGiven(given.c_str());
}

bool Restarted()
{
    return g_restarted;
}

std::string KernelMode()
{
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(in, line);
    const size_t open = line.find('[');
    const size_t close = line.find(']', open);
    return open == std::string::npos || close == std::string::npos ? std::string()
                                                                   : line.substr(open + 1, close - open - 1);
}

} // namespace HeapHugePages
