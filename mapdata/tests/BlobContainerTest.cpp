/*
 * Pins the behaviour and the on-disk format of the single-file container by writing containers to
 * a temporary folder, closing them and reading them back. Mode 0 reads, mode 1 reads and writes,
 * and mode 2 writes only; the kind given at creation settles which entries are compressed. The
 * entries come first in the file and the directory goes behind them at close(), so a writer is
 * closed before the file is examined or opened by a reader. Some tests parse or patch the raw
 * bytes to check the format apart from the class.
 */
#include "mapdata/blob/blobContainer.h"

#include "mapdata/tests/BlobTestSupport.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace blob_container_test {

using namespace blobtest;

namespace {

// The flags byte of every entry record, read straight from the file's directory block.
std::vector<uint8_t> entryFlags(const Bytes& file)
{
    // The word at byte 4 is the offset of the directory. There follow a 4-byte count, a 2-byte
    // header length and the header itself, which starts with the record size. With a header length
    // of 3 the records start at dir + 9; the flags are byte 8 of a record, behind two 4-byte
    // words.
    const uint32_t dir = LittleEndian::u32(&file.at(4));
    const uint32_t count = LittleEndian::u32(&file.at(dir));
    const uint16_t recordSize = LittleEndian::u16(&file.at(dir + 6));
    const uint32_t records = dir + 4 + 2 + LittleEndian::u16(&file.at(dir + 4));
    std::vector<uint8_t> flags;
    for (uint32_t i = 0; i < count; ++i)
        flags.push_back(file.at(records + i * recordSize + 8));
    return flags;
}

// Selects and reads a whole entry; 0xEE stands for an entry that was not found and 0xEF for a
// failed read, so that either shows up as a mismatch with the expected bytes. It needs a container
// that knows its entry sizes, since a size of -1 would become a huge size_t.
Bytes readEntry(blobContainer& c, const char* name)
{
    if (!c.selectEntry(name))
        return Bytes { 0xEE };
    Bytes out(size_t(c.getEntrySize()));
    if (!out.empty() && c.read(out.data(), int(out.size())) != int(out.size()))
        return Bytes { 0xEF };
    return out;
}

struct StoredEntry {
    const char* name;
    Bytes data;
    bool compressFlag;
};

struct KindCase {
    unsigned kind;
    // Expected compressed bit per entry of entriesForRoundTrip(), in order.
    std::vector<bool> compressed;
};

// The order counts: kKinds lists its bits by position, and the last entry is the one that
// selecting a null name must return. The unnamed entry is checked through the entry count and its
// flags byte, as it cannot be asked for by name.
std::vector<StoredEntry> entriesForRoundTrip()
{
    return {
        { "small", compressible(49), true }, // at the limit: never compressed
        { "fifty", incompressible(50), true }, // compression would not save 5 bytes
        { "big", compressible(5000), true }, // compresses when the kind allows it
        { "asked-not", compressible(3000), false },
        { nullptr, compressible(700, 3), true }, // unnamed
        { "empty", Bytes(), true },
        { "dir/Sub File.TXT", compressible(120, 5), true },
    };
}

// Kind 0 compresses nothing, kind 1 follows the flag given to addEntry(), and kinds 2 and 3
// compress even the entry that asked not to be. The 49-byte, the incompressible and the empty
// entry stay plain under each kind.
const KindCase kKinds[] = {
    { 0, { false, false, false, false, false, false, false } },
    { 1, { false, false, true, false, true, false, true } },
    { 2, { false, false, true, true, true, false, true } },
    { 3, { false, false, true, true, true, false, true } },
};

TEST(BlobContainerTest, EntriesRoundTripForEveryKind)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(k.kind));
        TempFolder folder("blob");
        const std::string path = folder.file("c.blob");
        const std::vector<StoredEntry> stored = entriesForRoundTrip();
        {
            blobContainer writer(path.c_str(), 2, k.kind);
            ASSERT_TRUE(writer.isOpen());
            for (const StoredEntry& e : stored) {
                // data() of an empty vector may be null, so the empty entry passes a real address
                // along with its size of 0.
                const uint8_t dummy = 0;
                ASSERT_TRUE(writer.addEntry(
                    e.name, e.data.empty() ? &dummy : e.data.data(), int(e.data.size()), false, e.compressFlag));
            }
            EXPECT_TRUE(writer.close());
        }
        const Bytes file = readFile(path);
        ASSERT_EQ(file.at(14), k.kind);
        const std::vector<uint8_t> flags = entryFlags(file);
        ASSERT_EQ(flags.size(), k.compressed.size());
        // The flags byte is 2 for a compressed entry and 0 for a plain one.
        for (size_t i = 0; i < flags.size(); ++i)
            EXPECT_EQ(flags[i], k.compressed[i] ? 2 : 0) << "entry " << i;

        blobContainer reader(path.c_str(), 0, 0);
        ASSERT_TRUE(reader.isOpen());
        EXPECT_EQ(reader.getEntryCount(), int(stored.size()));
        for (const StoredEntry& e : stored) {
            if (!e.name)
                continue;
            EXPECT_TRUE(reader.contains(e.name)) << e.name;
            EXPECT_EQ(readEntry(reader, e.name), e.data) << e.name;
        }
        EXPECT_FALSE(reader.contains("dir/sub file.txt")); // names are exact
        EXPECT_FALSE(reader.contains("missing"));
        // A null name selects the entry added last.
        EXPECT_EQ(readEntry(reader, nullptr), stored.back().data);
        // Entry numbers start at 1, so the last of seven is number 7 and 0 is left to mean no
        // selection.
        EXPECT_EQ(reader.selectedEntry(), int(stored.size()));
        EXPECT_TRUE(reader.close());
    }
}

// Fixes the format byte by byte. The directory starts at 0x12 = 18, which is the 15-byte header
// plus the 3 data bytes, and the record gives offset 0x0F = 15 and length 3. The index is 7 words
// long: the bucket count, the entry number, four words of digest and the end of the chain. A
// change to these bytes fails here even when writer and reader still agree with each other.
TEST(BlobContainerTest, GoldenBytesOfATinyContainer)
{
    TempFolder folder("blob");
    const std::string path = folder.file("tiny.blob");
    {
        blobContainer c(path.c_str(), 2, 0);
        ASSERT_TRUE(c.reserveBuckets(1));
        ASSERT_TRUE(c.addEntry("a", "xyz", 3, false, false));
        ASSERT_TRUE(c.close());
    }
    // MD5("a") = 0cc175b9 c0f1b6a8 31c399e2 69772661.
    const Bytes expected = {
        0x78, 0xAB, 0xA0, 0x07, 0x12, 0x00, 0x00, 0x00, 0x05, 0x00, 0x03, 0x00, 0x03, 0x00, 0x00, // header
        'x', 'y', 'z', // entry 1
        0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x09, 0x00, 0x00, // count, 3, 9, 0
        0x0F, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, // record
        0x00, 0x07, 0x00, 0x00, 0x00, // plain, 7 words
        0x01, 0x00, 0x00, 0x00, // one bucket
        0x01, 0x00, 0x00, 0x00, 0x0c, 0xc1, 0x75, 0xb9, 0xc0, 0xf1, 0xb6, 0xa8, // entry 1, digest
        0x31, 0xc3, 0x99, 0xe2, 0x69, 0x77, 0x26, 0x61, 0x00, 0x00, 0x00, 0x00, // chain end
    };
    EXPECT_EQ(readFile(path), expected);
}

TEST(BlobContainerTest, ReadingInPiecesSeekAndTell)
{
    TempFolder folder("blob");
    const std::string path = folder.file("c.blob");
    const Bytes plain = compressible(35, 1);
    const Bytes packed = compressible(400, 2);
    {
        blobContainer c(path.c_str(), 1, 1);
        ASSERT_TRUE(c.addEntry("plain", plain.data(), int(plain.size()), false, false));
        ASSERT_TRUE(c.addEntry("packed", packed.data(), int(packed.size()), false, true));
        ASSERT_TRUE(c.close());
    }
    blobContainer c(path.c_str(), 0, 0);
    ASSERT_TRUE(c.selectEntry("plain"));
    EXPECT_EQ(c.tell(), 0);
    uint8_t buffer[500];
    // 35 bytes in steps of 10 give three full pieces, one of 5 and then 0 at the end.
    const int expectedPieces[] = { 10, 10, 10, 5, 0 };
    Bytes joined;
    for (int expected : expectedPieces) {
        const int got = c.read(buffer, 10);
        EXPECT_EQ(got, expected);
        if (got > 0)
            joined.insert(joined.end(), buffer, buffer + got);
    }
    EXPECT_EQ(joined, plain);
    EXPECT_EQ(c.tell(), 35);
    // The end can be reached by reading, where tell() gives 35, but not by seeking: the last valid
    // target is 34, the size less one.
    EXPECT_FALSE(c.seek(35));
    EXPECT_FALSE(c.seek(-1));
    ASSERT_TRUE(c.seek(34));
    EXPECT_EQ(c.read(buffer, 10), 1);
    EXPECT_EQ(buffer[0], plain[34]);
    EXPECT_EQ(c.read(nullptr, 10), 0); // nothing left comes before the destination check
    ASSERT_TRUE(c.seek(0));
    EXPECT_EQ(c.read(nullptr, 10), -1);

    // A compressed entry reads only whole, from position 0, and never more than its size.
    ASSERT_TRUE(c.selectEntry("packed"));
    EXPECT_EQ(c.getEntrySize(), 400);
    EXPECT_EQ(c.read(buffer, 100), -1);
    ASSERT_TRUE(c.seek(1));
    EXPECT_EQ(c.read(buffer, 500), -1);
    ASSERT_TRUE(c.seek(0));
    EXPECT_EQ(c.read(buffer, 500), 400);
    EXPECT_EQ(Bytes(buffer, buffer + 400), packed);
    // The whole read moved the position to 400, so there is nothing left and the result is 0, not
    // -1.
    EXPECT_EQ(c.read(buffer, 500), 0);

    EXPECT_TRUE(c.deselect());
    EXPECT_FALSE(c.deselect());
    EXPECT_EQ(c.getEntrySize(), -1);
    EXPECT_EQ(c.tell(), -1);
    EXPECT_EQ(c.read(buffer, 1), -1);
    EXPECT_FALSE(c.selectEntry("unknown"));
    EXPECT_EQ(c.selectedEntry(), 0);
}

TEST(BlobContainerTest, RefusedCalls)
{
    TempFolder folder("blob");
    const std::string path = folder.file("c.blob");
    const Bytes data = compressible(80);

    blobContainer closed;
    EXPECT_FALSE(closed.addEntry("a", data.data(), 80, false, false));
    EXPECT_FALSE(closed.reserveBuckets(10));
    EXPECT_FALSE(closed.selectEntry("a"));
    EXPECT_FALSE(closed.flush());
    EXPECT_FALSE(closed.close());
    EXPECT_FALSE(closed.open(path.c_str(), 3, 0));
    EXPECT_FALSE(closed.open(nullptr, 1, 0));
    EXPECT_FALSE(closed.open(path.c_str(), 0, 0)); // mode 0 never creates
    EXPECT_FALSE(std::filesystem::exists(path));

    blobContainer c(path.c_str(), 2, 0);
    ASSERT_TRUE(c.isOpen());
    EXPECT_FALSE(c.open(path.c_str(), 2, 0)); // already open
    EXPECT_FALSE(c.reserveBuckets(0));
    EXPECT_FALSE(c.reserveBuckets(blobContainer::kMaxBuckets + 1));
    EXPECT_FALSE(c.addEntry("a", data.data(), -1, false, false));
    EXPECT_FALSE(c.addEntry("a", nullptr, 80, false, false));
    EXPECT_FALSE(c.addEntry("a", data.data(), 80, true, false)); // no cipher here
    ASSERT_TRUE(c.addEntry("a", data.data(), 80, false, false));
    EXPECT_FALSE(c.addEntry("a", data.data(), 80, false, false)); // names are unique
    EXPECT_TRUE(c.addEntry(nullptr, data.data(), 80, false, false));
    EXPECT_TRUE(c.addEntry(nullptr, data.data(), 80, false, false)); // unnamed entries may repeat
    // The first addEntry() creates the index, so the bucket count has to be chosen before it.
    EXPECT_FALSE(c.reserveBuckets(10)); // buckets exist now
    // Mode 2 writes only.
    EXPECT_FALSE(c.selectEntry("a"));
    EXPECT_EQ(c.getEntrySize(), -1);
    EXPECT_EQ(c.tell(), -1);
    EXPECT_TRUE(c.close());

    blobContainer reader(path.c_str(), 0, 0);
    ASSERT_TRUE(reader.isOpen());
    EXPECT_FALSE(reader.addEntry("b", data.data(), 80, false, false));
    EXPECT_FALSE(reader.reserveBuckets(10));
    EXPECT_FALSE(reader.flush());
    EXPECT_TRUE(reader.close()); // nothing to write: closing a reader succeeds
}

TEST(BlobContainerTest, WritingModesOnAnExistingContainerAppend)
{
    TempFolder folder("blob");
    const std::string path = folder.file("c.blob");
    const Bytes first = compressible(300, 1);
    const Bytes second = incompressible(200);
    const Bytes third = compressible(90, 4);
    {
        blobContainer c(path.c_str(), 2, 2);
        // The file gets kind 2, so this entry is compressed although its flag is false.
        ASSERT_TRUE(c.addEntry("first", first.data(), int(first.size()), false, false));
        ASSERT_TRUE(c.close());
    }
    {
        // Mode 2 keeps the entries and the file's kind, and appends.
        blobContainer c(path.c_str(), 2, 0);
        ASSERT_TRUE(c.isOpen());
        EXPECT_EQ(c.getEntryCount(), 1);
        EXPECT_FALSE(c.addEntry("first", first.data(), 10, false, false));
        ASSERT_TRUE(c.addEntry("second", second.data(), int(second.size()), false, false));
        ASSERT_TRUE(c.close());
    }
    {
        // Mode 1 reads what it finds and what it adds.
        blobContainer c(path.c_str(), 1, 0);
        ASSERT_TRUE(c.addEntry("third", third.data(), int(third.size()), false, true));
        EXPECT_EQ(readEntry(c, "first"), first);
        EXPECT_EQ(readEntry(c, "third"), third);
        ASSERT_TRUE(c.close());
    }
    blobContainer c(path.c_str(), 0, 0);
    EXPECT_EQ(c.getEntryCount(), 3);
    EXPECT_EQ(readEntry(c, "first"), first);
    EXPECT_EQ(readEntry(c, "second"), second);
    EXPECT_EQ(readEntry(c, "third"), third);
    // Under kind 0 the third entry would be plain, so its 2 shows that the kind of the file
    // outlived the 0 passed on reopening. The second is plain because its bytes do not compress.
    EXPECT_EQ(entryFlags(readFile(path)), (std::vector<uint8_t> { 2, 0, 2 }));
}

TEST(BlobContainerTest, EmptyContainerGetsAnEmptyDirectoryAndReopens)
{
    for (unsigned kind : { 0u, 1u }) {
        TempFolder folder("blob");
        const std::string path = folder.file("empty.blob");
        {
            blobContainer c(path.c_str(), 2, kind);
            ASSERT_TRUE(c.isOpen());
            // close() writes a directory even without entries; the reopening below relies on it.
            EXPECT_TRUE(c.close());
        }
        blobContainer reader;
        ASSERT_TRUE(reader.open(path.c_str(), 0, 0)) << "kind " << kind;
        EXPECT_EQ(reader.getEntryCount(), 0);
        EXPECT_FALSE(reader.selectEntry(nullptr));
        EXPECT_FALSE(reader.contains("a"));
        ASSERT_TRUE(reader.close());

        // The reopened empty container sizes its index afresh and takes entries.
        blobContainer writer(path.c_str(), 1, 0);
        // Accepted because the container has no entry yet; after the first one the bucket count is
        // fixed.
        ASSERT_TRUE(writer.reserveBuckets(7));
        ASSERT_TRUE(writer.addEntry("a", "abc", 3, false, false));
        ASSERT_TRUE(writer.close());
        blobContainer again(path.c_str(), 0, 0);
        EXPECT_EQ(readEntry(again, "a"), (Bytes { 'a', 'b', 'c' }));
    }
}

TEST(BlobContainerTest, DirectoryHeaderLongerThanThreeBytesIsSkipped)
{
    TempFolder folder("blob");
    const std::string path = folder.file("c.blob");
    {
        blobContainer c(path.c_str(), 2, 0);
        ASSERT_TRUE(c.reserveBuckets(5));
        ASSERT_TRUE(c.addEntry("one", "first entry", 11, false, false));
        ASSERT_TRUE(c.addEntry("two", "second", 6, false, false));
        ASSERT_TRUE(c.close());
    }
    Bytes file = readFile(path);
    // The two entries take 11 + 6 bytes, so the directory starts at 15 + 17 = 32. The length at 36
    // goes from 3 to 5, and two filler bytes go in at 41, where the records began, which moves
    // them to 43. The offsets in the records stay right, as the entry data lies in front of the
    // insertion.
    const uint32_t dir = LittleEndian::u32(&file[4]);
    LittleEndian::put16(&file[dir + 4], 5);
    file.insert(file.begin() + dir + 9, { 0xAA, 0xBB });
    writeFile(path, file);

    blobContainer c(path.c_str(), 0, 0);
    ASSERT_TRUE(c.isOpen());
    EXPECT_EQ(readEntry(c, "one"), (Bytes { 'f', 'i', 'r', 's', 't', ' ', 'e', 'n', 't', 'r', 'y' }));
    EXPECT_EQ(readEntry(c, "two"), (Bytes { 's', 'e', 'c', 'o', 'n', 'd' }));
}

TEST(BlobContainerTest, ManyNamesInFewBucketsStayApart)
{
    TempFolder folder("blob");
    const std::string path = folder.file("c.blob");
    {
        blobContainer c(path.c_str(), 2, 1);
        // Three buckets for 200 names put at least 67 into one of them, so lookups must walk long
        // chains and tell the names apart within them.
        ASSERT_TRUE(c.reserveBuckets(3));
        for (int i = 0; i < 200; ++i) {
            const std::string name = "tile_" + std::to_string(i) + ".png";
            const Bytes data = compressible(size_t(60 + i), i);
            ASSERT_TRUE(c.addEntry(name.c_str(), data.data(), int(data.size()), false, i % 2 == 0));
        }
        ASSERT_TRUE(c.close());
    }
    blobContainer c(path.c_str(), 0, 0);
    for (int i = 0; i < 200; ++i) {
        const std::string name = "tile_" + std::to_string(i) + ".png";
        ASSERT_EQ(readEntry(c, name.c_str()), compressible(size_t(60 + i), i)) << name;
        EXPECT_EQ(c.selectedEntry(), i + 1);
    }
}

TEST(BlobContainerTest, OpeningForReadingNeverWrites)
{
    TempFolder folder("blob");
    const std::string path = folder.file("c.blob");
    {
        blobContainer c(path.c_str(), 2, 3);
        const Bytes data = compressible(1000);
        ASSERT_TRUE(c.addEntry("a", data.data(), int(data.size()), false, false));
        ASSERT_TRUE(c.close());
    }
    const Bytes before = readFile(path);
    // The times are taken before chmod(), which leaves the modification time alone. They catch a
    // write that puts back the same bytes, which comparing the content would miss.
    struct stat st { };
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    {
        blobContainer c(path.c_str(), 0, 0);
        ASSERT_TRUE(c.isOpen());
        EXPECT_EQ(readEntry(c, "a").size(), 1000u);
        EXPECT_TRUE(c.close());
    }
    EXPECT_EQ(readFile(path), before);
    struct stat after { };
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, st.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, st.st_mtim.tv_nsec);
}

TEST(BlobContainerTest, CloseReportsAFailedDirectoryWrite)
{
    TempFolder folder("blob");
    const std::string path = folder.file("full.blob");
    blobContainer c(path.c_str(), 2, 0);
    const Bytes data = incompressible(4096);
    // Kind 0 stores the entry as it is, so with the 15-byte header the file is exactly as long as
    // the limit set below, and no further byte fits.
    ASSERT_TRUE(c.addEntry("a", data.data(), int(data.size()), false, false));
    {
        // The directory no longer fits: the disk is "full" right behind the entry.
        FileSizeLimit limit(15 + 4096);
        EXPECT_FALSE(c.addEntry("b", data.data(), int(data.size()), false, false));
        EXPECT_FALSE(c.flush());
        EXPECT_FALSE(c.close());
    }
    // The container is closed even though writing its directory failed, so a second close() could
    // not repeat the attempt.
    EXPECT_FALSE(c.isOpen());
}

} // namespace

} // namespace blob_container_test
