#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The MD5 message digest (RFC 1321) with the usual incremental interface: start (construction or
// init), add bytes any number of times, finish once, then read the 16 bytes or their hexadecimal
// text. Blob name keys use it, and so do clients that send hex digests.
class MD5 {
public:
    MD5();
    ~MD5();
    MD5(const MD5&) = delete;
    MD5& operator=(const MD5&) = delete;

    // Starts a new digest, dropping whatever was added.
    void init();
    void update(const void* bytes, size_t length);
    // Starts a new digest of the text's bytes up to its terminator (none for null); returns itself.
    MD5& computeString(const char* text);
    // Pads and finishes the message; later calls keep the digest as it is.
    void finalize();
    // The finished digest (16 bytes); all zeros before finalize.
    const uint8_t* digest() const { return bytes; }
    // The digest as 32 lower-case hexadecimal characters, two per byte in byte order; finishes the
    // message first when that has not been done.
    const char* hexDigest();

private:
    struct Engine;
    std::unique_ptr<Engine> engine;
    uint8_t bytes[16] = {};
    char hex[33] = {};
    bool finished = false;
};
