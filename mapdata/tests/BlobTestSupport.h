#pragma once

// Small fixtures for the blob container, blob set and name directory tests: files made by code.

#include "mapdata/blob/BlobNameKey.h"
#include "mapdata/blob/LittleEndian.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace blobtest {

using Bytes = std::vector<uint8_t>;

inline Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Text-like bytes that compress well.
inline Bytes compressible(size_t n, int seed = 0)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>("map tile data "[(i + size_t(seed)) % 14]);
    return b;
}

// Bytes that do not compress (a fixed pseudo-random sequence).
inline Bytes incompressible(size_t n, uint32_t seed = 12345)
{
    Bytes b(n);
    uint32_t x = seed;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = static_cast<uint8_t>(x >> 16);
    }
    return b;
}

// One name of a hand-made name directory dump.
struct DumpName {
    std::string name;
    int32_t indexInBlob;
};

// The bytes of a ".hashDump" with the names in bucketCount buckets, written field by field as the
// format says (optionally in the other byte order), independent of the reader under test.
inline Bytes hashDump(const std::vector<DumpName>& names, uint32_t bucketCount, bool otherOrder = false)
{
    Bytes out;
    auto put = [&](uint32_t v) { LittleEndian::append32(out, otherOrder ? LittleEndian::reversed32(v) : v); };
    put(0x00033C01u);
    put(static_cast<uint32_t>(names.size()));
    put(bucketCount);
    int32_t index = 0;
    for (const DumpName& n : names) {
        const BlobNameKey key = BlobNameKey::of(n.name.c_str());
        put(key.bucket(bucketCount));
        put(key.hash);
        put(0);
        put(0);
        put(static_cast<uint32_t>(n.indexInBlob));
        put(static_cast<uint32_t>(index++));
        out.insert(out.end(), key.digest, key.digest + 16);
    }
    return out;
}

// The bytes of a blob set directory: magic, count and (offset, size, flag) per block.
inline Bytes blobDirectory(const std::vector<std::pair<uint32_t, uint32_t>>& blocks, bool otherOrder = false)
{
    Bytes out;
    auto put = [&](uint32_t v) { LittleEndian::append32(out, otherOrder ? LittleEndian::reversed32(v) : v); };
    put(0x00033C01u);
    put(static_cast<uint32_t>(blocks.size()));
    for (const auto& b : blocks) {
        put(b.first);
        put(b.second);
        put(0);
    }
    return out;
}

// Lowers the file size limit of the process for one scope, so that writes past it fail as on a full
// disk (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }

private:
    rlimit saved {};
    void (*previous)(int) = SIG_DFL;
};

} // namespace blobtest
