#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The gzip streams (RFC 1952) of blob containers: deflate at level 6 with a 32 KiB window.
namespace GzipCodec {

// Compresses the bytes into one gzip stream; false when the compressor fails.
bool compress(const void* data, size_t length, std::vector<uint8_t>& out);

// Inflates one gzip stream into exactly expectedLength bytes at destination. False when the stream
// is damaged, ends early, or holds more or fewer bytes than expected.
bool inflateExact(const void* stream, size_t streamLength, void* destination, size_t expectedLength);

// The same into a buffer that grows with what the stream really holds, so that a damaged length in
// a file never reserves memory the data does not fill.
bool inflateExact(const void* stream, size_t streamLength, size_t expectedLength, std::vector<uint8_t>& out);

} // namespace GzipCodec
