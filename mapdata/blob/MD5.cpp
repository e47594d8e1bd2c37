/*
 * Computes MD5 digests with Crypto++, kept behind Engine so that the header does not need the
 * library. The finished flag makes update and finalize do nothing until init starts a new message.
 */
#include "mapdata/blob/MD5.h"

// CryptoPP::Weak exists only if this is defined before the include.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

#include <cstdio>
#include <cstring>

struct MD5::Engine {
    CryptoPP::Weak::MD5 hash;
};

MD5::MD5()
    : engine(new Engine)
{
}

MD5::~MD5() = default;

void MD5::init()
{
    engine->hash.Restart();
    std::memset(bytes, 0, sizeof bytes);
    hex[0] = '\0';
    finished = false;
}

void MD5::update(const void* data, size_t length)
{
    if (finished || !data || length == 0)
        return;
    engine->hash.Update(static_cast<const CryptoPP::byte*>(data), length);
}

MD5& MD5::computeString(const char* text)
{
    init();
    if (text)
        update(text, std::strlen(text));
    return *this;
}

void MD5::finalize()
{
    if (finished)
        return;
    // Final() also clears the engine's block buffer and restarts it.
    engine->hash.Final(bytes);
    finished = true;
}

const char* MD5::hexDigest()
{
    finalize();
    // An empty hex means the text has not been made for this digest.
    if (hex[0] == '\0') {
        for (int i = 0; i < 16; ++i)
            std::snprintf(hex + 2 * i, 3, "%02x", bytes[i]);
    }
    return hex;
}
