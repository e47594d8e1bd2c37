#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace peakresident {

// A memory figure of this process from /proc/self/status ("VmHWM:", "VmRSS:"), in bytes; 0 when it
// cannot be read.
inline std::uint64_t statusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::strtoull(line.c_str() + std::string(key).size(), nullptr, 10) * 1024;
    return 0;
}

// The peak resident memory of this process as the kernel counts it (VmHWM), in bytes; 0 when it
// cannot be read. Tests measure it in a child process (a death test) that does only the work
// measured.
inline std::uint64_t bytes()
{
    return statusBytes("VmHWM:");
}

// The resident memory of this process now (VmRSS), in bytes; 0 when it cannot be read.
inline std::uint64_t currentBytes()
{
    return statusBytes("VmRSS:");
}

} // namespace peakresident
