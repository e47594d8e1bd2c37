#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace peakresident {

// The peak resident memory of this process as the kernel counts it (VmHWM), in bytes; 0 when it
// cannot be read. Tests measure it in a child process (a death test) that does only the work
// measured.
inline std::uint64_t bytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
    return 0;
}

}  // namespace peakresident
