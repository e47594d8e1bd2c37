/*
 * Checks that a blob container refuses damaged files instead of reading beyond their contents. The
 * tests write a small valid container, change chosen bytes in a memory copy, save that under
 * another name and open it again. Damage to the header, directory or word block must make open
 * fail, while damage inside one compressed entry must show only when that entry is read. A
 * hand-built file in the older format covers reading without write access. The offsets used here
 * all follow from the directory position stored at byte 4, so the helpers and the damage cases
 * depend on the same layout.
 */
#include "mapdata/blob/GzipCodec.h"
#include "mapdata/blob/blobContainer.h"

#include "mapdata/tests/BlobTestSupport.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace blob_container_damage_test {

using namespace blobtest;

namespace {

// A valid container of kind 0 with three buckets and two named entries; the damage cases below
// change its bytes.
Bytes validContainer(const TempFolder& folder, unsigned kind = 0)
{
    const std::string path = folder.file("valid.blob");
    blobContainer c(path.c_str(), 2, kind);
    c.reserveBuckets(3);
    // Entry "a" is stored compressed and "b" plain, so the tests have one of each; the file is
    // read back only after close.
    const Bytes a = compressible(64);
    c.addEntry("a", a.data(), int(a.size()), false, true);
    c.addEntry("b", "bee", 3, false, false);
    c.close();
    return readFile(path);
}

uint32_t dirOf(const Bytes& f)
{
    return LittleEndian::u32(&f[4]);
}

// Offsets inside the plain directory of validContainer(kind 0): two 9-byte records.
uint32_t wordFlagsAt(const Bytes& f)
{
    // The directory starts with 9 bytes, among them the entry count at +0, the header length at +4
    // and the record size at +6. Each record holds an offset, a size at +4 and a flag byte at +8.
    // With two records the word block begins at 9 + 18 = 27: a flag byte, the word count at +1,
    // and at +5 the bucket count if plain or the stream length if compressed.
    return dirOf(f) + 9 + 2 * 9;
}

// One way to spoil a file: what names the case in a failure message, and damage edits a fresh copy
// of the valid bytes.
struct DamageCase {
    const char* what;
    std::function<void(Bytes&)> damage;
};

// These edits rely on the plain word block of kind 0, where the bucket count can be patched in
// place and the last four bytes of the file are the end of the last chain.
const DamageCase kDamage[] = {
    { "file shorter than the header", [](Bytes& f) { f.resize(10); } },
    { "directory offset 7", [](Bytes& f) { LittleEndian::put32(&f[4], 7); } },
    { "directory offset beyond the file", [](Bytes& f) { LittleEndian::put32(&f[4], uint32_t(f.size()) + 100); } },
    { "version1 below 5", [](Bytes& f) { LittleEndian::put16(&f[8], 4); } },
    { "version2 below 3", [](Bytes& f) { LittleEndian::put16(&f[10], 2); } },
    { "version3 above 3", [](Bytes& f) { LittleEndian::put16(&f[12], 4); } },
    { "older format with a cut directory", [](Bytes& f) { LittleEndian::put32(&f[0], 0x07A0AB73u); } },
    { "directory cut short", [](Bytes& f) { f.pop_back(); } },
    { "entry count beyond the file", [](Bytes& f) { LittleEndian::put32(&f[dirOf(f)], 0x10000000u); } },
    { "negative header length", [](Bytes& f) { LittleEndian::put16(&f[dirOf(f) + 4], 0x8000); } },
    { "record size below 9", [](Bytes& f) { LittleEndian::put16(&f[dirOf(f) + 6], 8); } },
    { "entry size past the directory", [](Bytes& f) { LittleEndian::put32(&f[dirOf(f) + 9 + 9 + 4], 1000); } },
    { "entry offset inside the header", [](Bytes& f) { LittleEndian::put32(&f[dirOf(f) + 9 + 9], 3); } },
    { "word count beyond the file", [](Bytes& f) { LittleEndian::put32(&f[wordFlagsAt(f) + 1], 0x40000000u); } },
    { "zero buckets", [](Bytes& f) { LittleEndian::put32(&f[wordFlagsAt(f) + 5], 0); } },
    { "more buckets than words", [](Bytes& f) { LittleEndian::put32(&f[wordFlagsAt(f) + 5], 1000); } },
    { "chain running past the word block",
        [](Bytes& f) {
            // The last chain's terminating 0 becomes an entry number.
            LittleEndian::put32(&f[f.size() - 4], 1);
        } },
    { "word block said to be compressed", [](Bytes& f) { f[wordFlagsAt(f)] = 1; } },
};

TEST(BlobContainerDamageTest, DamagedFilesDoNotOpen)
{
    TempFolder folder("blob");
    const Bytes valid = validContainer(folder);
    {
        // The untouched file has to open first; otherwise the refusals below could come from a bad
        // fixture and would prove nothing about the damage.
        blobContainer c(folder.file("valid.blob").c_str(), 0, 0);
        ASSERT_TRUE(c.isOpen());
        ASSERT_TRUE(c.selectEntry("b"));
    }
    for (const DamageCase& d : kDamage) {
        Bytes bytes = valid;
        d.damage(bytes);
        const std::string path = folder.file("damaged.blob");
        writeFile(path, bytes);
        // The file is written once for all three modes, so a change made by any of them shows in
        // the byte comparison after the loop.
        for (int mode : { 0, 1, 2 }) {
            blobContainer c;
            EXPECT_FALSE(c.open(path.c_str(), mode, 0)) << d.what << ", mode " << mode;
            EXPECT_FALSE(c.isOpen()) << d.what;
        }
        // A writer that refused the file left it as it was.
        EXPECT_EQ(readFile(path), bytes) << d.what;
    }
}

// The directory of a kind 1 container holds a gzip word block; rewrite it with other contents.
void replaceWordBlock(Bytes& f, uint32_t wordCount, const Bytes& stream)
{
    const uint32_t at = wordFlagsAt(f);
    // ASSERT_EQ requires a function returning void and leaves only this helper, so the calling
    // test carries on after a failure here.
    ASSERT_EQ(f[at], 1);
    // Keeps the flag byte and cuts off everything after it, which works because the word block is
    // the last part of the file. The length written below is the size of the given stream, so the
    // two agree even for a shortened stream.
    f.resize(at + 1);
    LittleEndian::append32(f, wordCount);
    LittleEndian::append32(f, uint32_t(stream.size()));
    f.insert(f.end(), stream.begin(), stream.end());
}

TEST(BlobContainerDamageTest, DamagedCompressedWordBlocksDoNotOpen)
{
    TempFolder folder("blob");
    const Bytes valid = validContainer(folder, 1);
    const uint32_t at = wordFlagsAt(valid);
    const uint32_t wordCount = LittleEndian::u32(&valid[at + 1]);
    const uint32_t streamLength = LittleEndian::u32(&valid[at + 5]);
    // The stream follows the flag byte, the word count and the stream length, 1 + 4 + 4 = 9 bytes
    // into the block.
    const Bytes stream(valid.begin() + at + 9, valid.begin() + at + 9 + streamLength);
    Bytes words(wordCount * 4);
    ASSERT_TRUE(GzipCodec::inflateExact(stream.data(), stream.size(), words.data(), words.size()));

    Bytes zeroBuckets = words;
    // Word 0 is the bucket count. It has to be patched in the inflated words and compressed again,
    // so that the stream itself is intact and only its meaning is wrong.
    LittleEndian::put32(zeroBuckets.data(), 0);
    Bytes zeroBucketsStream;
    ASSERT_TRUE(GzipCodec::compress(zeroBuckets.data(), zeroBuckets.size(), zeroBucketsStream));
    Bytes brokenStream = stream;
    // XOR with a nonzero value is certain to change the byte, whatever it held.
    brokenStream[brokenStream.size() / 2] ^= 0x5A;

    struct Case {
        const char* what;
        uint32_t wordCount;
        Bytes stream;
    };
    // The huge count times 4 is 0xFFFFFFFC, which still fits 32 bits, so this case tests a very
    // large size and not one that wrapped to a small one.
    const Case cases[] = {
        { "one word more than the stream holds", wordCount + 1, stream },
        { "one word less than the stream holds", wordCount - 1, stream },
        { "a huge word count", 0x3FFFFFFFu, stream },
        { "a damaged stream", wordCount, brokenStream },
        { "zero buckets", wordCount, zeroBucketsStream },
        { "a stream cut short", wordCount, Bytes(stream.begin(), stream.begin() + stream.size() / 2) },
    };
    for (const Case& c : cases) {
        Bytes bytes = valid;
        replaceWordBlock(bytes, c.wordCount, c.stream);
        const std::string path = folder.file("damaged.blob");
        writeFile(path, bytes);
        blobContainer container;
        EXPECT_FALSE(container.open(path.c_str(), 0, 0)) << c.what;
    }
    // The unchanged block still opens.
    Bytes bytes = valid;
    // Goes through the same helper as the damaged cases, which shows that rewriting the block does
    // not itself make a file unreadable.
    replaceWordBlock(bytes, wordCount, stream);
    writeFile(folder.file("same.blob"), bytes);
    blobContainer same(folder.file("same.blob").c_str(), 0, 0);
    EXPECT_TRUE(same.contains("b"));
}

TEST(BlobContainerDamageTest, DamagedCompressedEntryFailsTheRead)
{
    TempFolder folder("blob");
    Bytes bytes = validContainer(folder, 1);
    // Entry "a" (64 compressible bytes) is compressed at offset 15: length field, then gzip.
    ASSERT_EQ(bytes[dirOf(bytes) + 9 + 8], 2);
    // The length field takes bytes 15 to 18 and the stream starts at 19, which is why the first
    // case below flips a byte at 15 + 4 + half the length.
    const uint32_t streamLength = LittleEndian::u32(&bytes[15]);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // The last two cases leave the stream alone and change the size in the directory record of "a"
    // from 64 to 65 or 63, so a stream that inflates properly must still match the recorded size
    // exactly.
    const Case cases[] = {
        { "flipped byte in the stream", [&](Bytes& f) { f[15 + 4 + streamLength / 2] ^= 0xFF; } },
        { "stream length past the directory", [](Bytes& f) { LittleEndian::put32(&f[15], 0x7FFFFFFFu); } },
        { "stream holds fewer bytes than the entry", [&](Bytes& f) { LittleEndian::put32(&f[dirOf(f) + 9 + 4], 65); } },
        { "stream holds more bytes than the entry", [&](Bytes& f) { LittleEndian::put32(&f[dirOf(f) + 9 + 4], 63); } },
    };
    for (const Case& c : cases) {
        Bytes damaged = bytes;
        c.damage(damaged);
        const std::string path = folder.file("damaged.blob");
        writeFile(path, damaged);
        blobContainer container(path.c_str(), 0, 0);
        // The directory is intact in these cases, so opening and selecting must succeed and only
        // the read may fail.
        ASSERT_TRUE(container.isOpen()) << c.what;
        ASSERT_TRUE(container.selectEntry("a")) << c.what;
        uint8_t buffer[128];
        EXPECT_EQ(container.read(buffer, container.getEntrySize()), -1) << c.what;
        // The plain entry beside it still reads.
        ASSERT_TRUE(container.selectEntry("b"));
        // A failed read must not spoil the container for the entries after it.
        EXPECT_EQ(container.read(buffer, 3), 3);
    }
}

// An older-format container made by hand: 8-byte header, plain entries, 8-byte records with the
// enciphered flag in bit 31, and chains of entry numbers each followed by 16 digest bytes.
Bytes olderContainer(const std::vector<std::pair<std::string, Bytes>>& named, uint32_t enciphered, uint32_t buckets)
{
    Bytes f;
    LittleEndian::append32(f, 0x07A0AB73u);
    // Holds the place of the directory offset, which is known and filled in only once the entry
    // data is written.
    LittleEndian::append32(f, 0);
    std::vector<std::pair<uint32_t, uint32_t>> records;
    for (const auto& n : named) {
        // The offset is taken before the data is appended; the first entry therefore starts at 8,
        // right after the header.
        records.push_back({ uint32_t(f.size()), uint32_t(n.second.size()) });
        f.insert(f.end(), n.second.begin(), n.second.end());
    }
    LittleEndian::put32(&f[4], uint32_t(f.size()));
    LittleEndian::append32(f, uint32_t(named.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        LittleEndian::append32(f, records[i].first);
        // enciphered counts entries from 1, so 0 marks none of them.
        LittleEndian::append32(f, records[i].second | (i + 1 == enciphered ? 0x80000000u : 0u));
    }
    LittleEndian::append32(f, buckets);
    for (uint32_t b = 0; b < buckets; ++b) {
        for (size_t i = 0; i < named.size(); ++i) {
            const BlobNameKey key = BlobNameKey::of(named[i].first.c_str());
            if (key.bucket(buckets) != b)
                continue;
            // Numbers start at 1 because a 0 in this place ends the chain.
            LittleEndian::append32(f, uint32_t(i + 1));
            f.insert(f.end(), key.digest, key.digest + 16);
        }
        // Written for an empty bucket too, since the chains follow one another without any index.
        LittleEndian::append32(f, 0);
    }
    return f;
}

TEST(BlobContainerDamageTest, OlderFormatIsReadOnly)
{
    TempFolder folder("blob");
    const std::string path = folder.file("old.blob");
    const Bytes one = compressible(100);
    const Bytes two = { 't', 'w', 'o' };
    // "secret" is the third entry and the one marked enciphered; the names are spread over two
    // buckets.
    writeFile(path, olderContainer({ { "one", one }, { "two", two }, { "secret", Bytes(20, 7) } }, 3, 2));

    for (int mode : { 1, 2 }) {
        blobContainer c;
        EXPECT_FALSE(c.open(path.c_str(), mode, 0)) << mode;
    }
    blobContainer c(path.c_str(), 0, 0);
    ASSERT_TRUE(c.isOpen());
    EXPECT_EQ(c.getEntryCount(), 3);
    ASSERT_TRUE(c.selectEntry("one"));
    Bytes buffer(100);
    EXPECT_EQ(c.read(buffer.data(), 100), 100);
    EXPECT_EQ(buffer, one);
    ASSERT_TRUE(c.selectEntry("two"));
    // Asking for 100 bytes of a 3-byte entry returns 3, the entry's own size.
    EXPECT_EQ(c.read(buffer.data(), 100), 3);
    // Enciphered entries are listed but cannot be read here.
    ASSERT_TRUE(c.selectEntry("secret"));
    // The size must come back as 20, without the flag kept in bit 31 of the same field.
    EXPECT_EQ(c.getEntrySize(), 20);
    EXPECT_EQ(c.read(buffer.data(), 20), -1);
    // Closed here because the same path is written again below.
    EXPECT_TRUE(c.close());

    Bytes zeroBuckets = olderContainer({ { "one", one } }, 0, 1);
    // Counted from the end: the closing 0 takes 4 bytes, the single chain link 4 + 16 = 20, and
    // the bucket count the 4 before them. The file is 148 bytes long, so the count lies at 120.
    LittleEndian::put32(&zeroBuckets[zeroBuckets.size() - 4 - 20 - 4], 0);
    writeFile(path, zeroBuckets);
    blobContainer damaged;
    EXPECT_FALSE(damaged.open(path.c_str(), 0, 0));
}

} // namespace

} // namespace blob_container_damage_test
