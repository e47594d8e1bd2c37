#include "mapdata/blob/BlobNameKey.h"
#include "mapdata/blob/MD5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace blob_name_key_test {

namespace {

struct DigestCase {
    const char* text;
    const char* hex;
};

// The test suite of RFC 1321.
const DigestCase kDigests[] = {
    { "", "d41d8cd98f00b204e9800998ecf8427e" },
    { "a", "0cc175b9c0f1b6a831c399e269772661" },
    { "abc", "900150983cd24fb0d6963f7d28e17f72" },
    { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
    { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
    { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f" },
    { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
        "57edf4a22be3c955ac49da2e2107b67a" },
};

TEST(MD5Test, DigestsOfTheReferenceTexts)
{
    for (const DigestCase& c : kDigests) {
        MD5 whole;
        EXPECT_STREQ(whole.computeString(c.text).hexDigest(), c.hex) << '"' << c.text << '"';

        // The same bytes added in pieces of 7 give the same digest.
        MD5 pieces;
        const size_t n = std::strlen(c.text);
        for (size_t at = 0; at < n; at += 7)
            pieces.update(c.text + at, std::min<size_t>(7, n - at));
        pieces.finalize();
        EXPECT_STREQ(pieces.hexDigest(), c.hex) << '"' << c.text << '"';
    }
}

TEST(MD5Test, FinishingTwiceKeepsTheDigestAndInitStartsAfresh)
{
    MD5 md5;
    md5.computeString("abc");
    md5.finalize();
    md5.update("more", 4); // ignored once finished
    md5.finalize();
    EXPECT_STREQ(md5.hexDigest(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5.digest()[0], 0x90);
    EXPECT_EQ(md5.digest()[15], 0x72);

    md5.init();
    md5.update("a", 1);
    EXPECT_STREQ(md5.hexDigest(), "0cc175b9c0f1b6a831c399e269772661");
}

struct HashCase {
    const char* bytes;
    size_t length;
    uint32_t initval;
    uint32_t hash;
};

// Pinned values of the 1996 hash: they decide the buckets of every stored container and name
// directory. Lengths 0, 1, 3, 12 (one full block), 13 (a block and a byte), 21 and 30 walk every
// tail case; a Latin-1 byte above 0x7f is added as unsigned.
const HashCase kHashes[] = {
    { "", 0, 0, 0xbd49d10du },
    { "", 0, 1, 0x6ddfb8c9u },
    { "a", 1, 1, 0x75f1faadu },
    { "abc", 3, 1, 0x52188305u },
    { "0123456789ab", 12, 1, 0x66eb7a83u },
    { "0123456789abc", 13, 1, 0x8fdb0577u },
    { "features/features.cfg", 21, 1, 0xe315f187u },
    { "Four score and seven years ago", 30, 0, 0x50f2424bu },
    { "Four score and seven years ago", 30, 1, 0x89deae7eu },
    { "Stra\xdf"
      "e",
        6, 1, 0x2c079810u },
};

TEST(BlobNameKeyTest, JenkinsHashPinnedValues)
{
    for (const HashCase& c : kHashes)
        EXPECT_EQ(jenkinsHash(c.bytes, c.length, c.initval), c.hash) << '"' << c.bytes << "\" " << c.initval;
}

TEST(BlobNameKeyTest, KeyIsHashWithInitialValueOneAndDigestOfTheNameBytes)
{
    const BlobNameKey key = BlobNameKey::of("features/features.cfg");
    EXPECT_EQ(key.hash, 0xe315f187u);
    MD5 md5;
    md5.computeString("features/features.cfg").finalize();
    EXPECT_EQ(std::memcmp(key.digest, md5.digest(), 16), 0);
    // Digest words are the bytes read little-endian, four at a time.
    const uint8_t* d = md5.digest();
    EXPECT_EQ(key.digestWord(1), d[4] | (uint32_t(d[5]) << 8) | (uint32_t(d[6]) << 16) | (uint32_t(d[7]) << 24));
    // The bucket is the hash taken as unsigned: 0xe315f187 is above 2^31.
    EXPECT_EQ(key.bucket(100000), 0xe315f187u % 100000u);
    EXPECT_EQ(key.bucket(100000), 66119u);

    const BlobNameKey empty = BlobNameKey::of("");
    EXPECT_EQ(empty.hash, 0x6ddfb8c9u);
    EXPECT_EQ(empty.digest[0], 0xd4);
}

} // namespace

} // namespace blob_name_key_test
