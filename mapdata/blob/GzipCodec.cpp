#include "mapdata/blob/GzipCodec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace GzipCodec {

namespace {

constexpr int kLevel = 6;
constexpr int kGzipWindowBits = 15 + 16; // 32 KiB window, gzip wrapper
constexpr int kMemLevel = 8;

// zlib counts in uInt; the blob formats never hand it more than 4 GiB at once.
bool fitsZlib(size_t n)
{
    return n <= UINT_MAX;
}

} // namespace

bool compress(const void* data, size_t length, std::vector<uint8_t>& out)
{
    out.clear();
    if (!fitsZlib(length))
        return false;
    z_stream zs {};
    if (deflateInit2(&zs, kLevel, Z_DEFLATED, kGzipWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out.resize(deflateBound(&zs, static_cast<uLong>(length)) + 32);
    zs.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    zs.avail_in = static_cast<uInt>(length);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const size_t produced = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        out.clear();
        return false;
    }
    out.resize(produced);
    return true;
}

bool inflateExact(const void* stream, size_t streamLength, void* destination, size_t expectedLength)
{
    if (!fitsZlib(streamLength) || !fitsZlib(expectedLength))
        return false;
    z_stream zs {};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK)
        return false;
    zs.next_in = static_cast<Bytef*>(const_cast<void*>(stream));
    zs.avail_in = static_cast<uInt>(streamLength);
    // One spare byte tells a stream that holds more than expected from one that fits exactly.
    uint8_t spare = 0;
    zs.next_out = static_cast<Bytef*>(destination);
    zs.avail_out = static_cast<uInt>(expectedLength);
    int rc = inflate(&zs, Z_FINISH);
    if (rc != Z_STREAM_END && zs.avail_out == 0) {
        zs.next_out = &spare;
        zs.avail_out = 1;
        rc = inflate(&zs, Z_FINISH);
    }
    const bool ok = rc == Z_STREAM_END && zs.total_out == expectedLength;
    inflateEnd(&zs);
    return ok;
}

bool inflateExact(const void* stream, size_t streamLength, size_t expectedLength, std::vector<uint8_t>& out)
{
    out.clear();
    if (!fitsZlib(streamLength) || !fitsZlib(expectedLength))
        return false;
    z_stream zs {};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK)
        return false;
    zs.next_in = static_cast<Bytef*>(const_cast<void*>(stream));
    zs.avail_in = static_cast<uInt>(streamLength);
    constexpr size_t kStep = 1 << 20;
    int rc = Z_OK;
    // Grows by at most a step at a time, and never beyond the expected length plus the spare byte.
    while (rc == Z_OK) {
        const size_t have = zs.total_out;
        if (have > expectedLength)
            break;
        const size_t want = std::min(kStep, expectedLength + 1 - have);
        out.resize(have + want);
        zs.next_out = out.data() + have;
        zs.avail_out = static_cast<uInt>(want);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0)
            break; // the stream ends early
    }
    const bool ok = rc == Z_STREAM_END && zs.total_out == expectedLength;
    inflateEnd(&zs);
    out.resize(ok ? expectedLength : 0);
    return ok;
}

} // namespace GzipCodec
