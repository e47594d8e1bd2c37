/*
 * Tests the external form of blob storage and how a container reads it: a data file, a directory
 * file of offsets and sizes, and a dump that maps names to block numbers. blobObject writes and
 * reads blocks by number, blobHashTable turns a name into such a number, and blobContainer in mode
 * 0 joins both so that a block can be read by name. Since these files must agree, several tests
 * damage one and check the report captured from the failing call. Where a set must leave its files
 * alone, they are compared after it is destroyed, so that late writes count too.
 */
#include "mapdata/blob/blobContainer.h"
#include "mapdata/blob/blobHashTable.h"
#include "mapdata/blob/blobObject.h"
#include "mapdata/blob/directoryInterface.h"
#include "mapdata/blob/xmlDirectory.h"

#include "geometry/tests/ReportCapture.h"
#include "mapdata/tests/BlobTestSupport.h"
#include "testsupport/AllocationCeiling.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace blob_set_test {

using namespace blobtest;

namespace {

// Reads a block or a part of it into memory that blobread() allocates when it gets no buffer; the
// caller owns it and frees it with delete[]. A length of 0 asks for the whole block, and
// where.length then gives the real one. A failed read comes back as the single byte 0xEE.
Bytes readBlock(blobObject& set, int index, int offset = 0, int length = 0)
{
    blobPosition where;
    std::unique_ptr<uint8_t[]> bytes(set.blobread(index, where, offset, length, nullptr));
    if (!bytes)
        return Bytes { 0xEE };
    return Bytes(bytes.get(), bytes.get() + where.length);
}

TEST(BlobSetTest, NewSetWritesBlocksAndReadsThemBack)
{
    TempFolder folder("blobset");
    const std::string data = folder.file("tiles.dat");
    const Bytes a = compressible(100);
    const Bytes b = incompressible(37);
    {
        blobObject set(data.c_str(), true);
        ASSERT_TRUE(set.isValid());
        EXPECT_FALSE(set.isReadOnly());
        // A new set starts with a directory of magic and a zero count.
        EXPECT_EQ(readFile(data + ".blobDir"), blobDirectory({}));
        EXPECT_EQ(set.blobwrite(a.data(), int(a.size()), false), 0);
        EXPECT_EQ(set.blobwrite(b.data(), int(b.size()), false), 1);
        // A block of length 0 still gets a number and a directory record, { 137, 0 } below,
        // because the data ends at 100 + 37.
        EXPECT_EQ(set.blobwrite(b.data(), 0, false), 2);
        EXPECT_EQ(readBlock(set, 1), b);
    }
    // Compared once the set is destroyed, when the directory must list the blocks as offset and
    // size; each offset is the sum of the sizes before it.
    EXPECT_EQ(readFile(data + ".blobDir"), blobDirectory({ { 0, 100 }, { 100, 37 }, { 137, 0 } }));
    Bytes joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    EXPECT_EQ(readFile(data), joined);

    blobObject set(data.c_str(), true);
    ASSERT_EQ(set.getCount(), 3);
    EXPECT_EQ(readBlock(set, 0), a);
    EXPECT_EQ(readBlock(set, 0, 10, 5), Bytes(a.begin() + 10, a.begin() + 15));
    blobPosition where;
    uint8_t into[8];
    // With a buffer passed in, the result is that same pointer and nothing has to be freed. The
    // offset reported counts from the start of the data file: block 1 begins at 100, plus 2 gives
    // 102.
    EXPECT_EQ(set.blobread(1, where, 2, 8, into), into);
    EXPECT_EQ(where.offset, 102u);
    EXPECT_EQ(where.length, 8u);
    EXPECT_EQ(Bytes(into, into + 8), Bytes(b.begin() + 2, b.begin() + 10));
    // Appending continues behind the last block.
    EXPECT_EQ(set.blobwrite(a.data(), 3, false), 3);
    EXPECT_EQ(readBlock(set, 3), Bytes(a.begin(), a.begin() + 3));
}

TEST(BlobSetTest, ReadsOutOfRangeAreReported)
{
    TempFolder folder("blobset");
    const std::string data = folder.file("s.dat");
    blobObject set(data.c_str(), true);
    ASSERT_EQ(set.blobwrite(compressible(100).data(), 100, false), 0);

    struct Case {
        int index;
        int offset;
        int length;
        const char* report;
    };
    // The one block has 100 bytes. Offset 10 with length 0 asks for 10 + 100 = 110 and 90 + 11
    // gives 101, both too far; 90 + 10 = 100 ends exactly at the limit and is read below.
    const Case cases[] = {
        { 1, 0, 0, "Read index out of range" }, // the record count itself
        { -1, 0, 0, "Read index out of range" },
        { 0, 10, 0, "offset read out of range" }, // length 0 means the whole block
        { 0, 90, 11, "offset read out of range" },
        { 0, -1, 5, "offset read out of range" },
    };
    for (const Case& c : cases) {
        blobPosition where;
        // Starts as a non-null value, so that only a real null return passes the check; the
        // pointer is not followed.
        uint8_t* got = reinterpret_cast<uint8_t*>(1);
        const std::string text
            = captureReports([&] { got = set.blobread(c.index, where, c.offset, c.length, nullptr); });
        EXPECT_EQ(got, nullptr);
        EXPECT_NE(text.find(c.report), std::string::npos) << text;
        EXPECT_NE(text.find("blobObject::blobread"), std::string::npos) << text;
    }
    EXPECT_EQ(readBlock(set, 0, 90, 10).size(), 10u);
    EXPECT_EQ(readBlock(set, 0, 0, 100).size(), 100u);
}

TEST(BlobSetTest, BlocksBeyondTheDataFileAreReadErrorsBeforeAnythingIsAllocated)
{
    // The directory claims what the 100-byte data file does not hold.
    struct Case {
        const char* what;
        uint32_t offset;
        uint32_t size;
        int readOffset;
        int readLength;
    };
    // The fourth case stays inside its block, as 5 + 10 is less than 20, but 90 + 15 = 105 lies
    // behind the 100 bytes of the file. So a read has to be checked against the file as well as
    // against the directory.
    const Case cases[] = {
        { "a 2 GiB block", 0, 0x80000000u, 0, 0 },
        { "a block behind the end", 1000, 10, 0, 0 },
        { "a block over the end", 90, 20, 0, 0 },
        { "a range over the end", 90, 20, 5, 10 },
    };
    for (const Case& c : cases) {
        TempFolder folder("blobset");
        const std::string data = folder.file("s.dat");
        writeFile(data, compressible(100));
        writeFile(data + ".blobDir", blobDirectory({ { c.offset, c.size } }));
        blobObject set(data.c_str(), true, true);
        ASSERT_TRUE(set.isValid()) << c.what;
        const std::size_t refusedBefore = allocationceiling::refusedCount();
        blobPosition where;
        uint8_t* got = reinterpret_cast<uint8_t*>(1);
        const std::string text
            = captureReports([&] { got = set.blobread(0, where, c.readOffset, c.readLength, nullptr); });
        EXPECT_EQ(got, nullptr) << c.what;
        EXPECT_NE(text.find("Read error at index 0 of 1 elements"), std::string::npos) << c.what << ": " << text;
        // The count of refused allocations stays as it was, so the 2 GiB claim was turned down
        // before memory for it was asked for.
        EXPECT_EQ(allocationceiling::refusedCount(), refusedBefore) << c.what;
    }
}

TEST(BlobSetTest, DamagedDirectoriesLeaveTheSetInvalid)
{
    struct Case {
        const char* what;
        Bytes directory;
        const char* report;
    };
    Bytes huge = blobDirectory({ { 0, 10 } });
    Bytes cut = blobDirectory({ { 0, 10 }, { 10, 5 } });
    cut.pop_back();
    LittleEndian::put32(&huge[4], 0x20000000u); // a count whose records are not in the file
    // The magic takes bytes 0 to 3 and the count 4 to 7, so 2 bytes end inside the first and 5
    // inside the second.
    const Case cases[] = {
        { "bad magic", Bytes { 1, 2, 3, 4, 0, 0, 0, 0 }, "Read error: bad magic number" },
        { "too short for the magic", Bytes { 1, 0x3C }, "Read error: end of file" },
        { "too short for the count", Bytes { 0x01, 0x3C, 0x03, 0x00, 0x01 }, "Read error: end of file" },
        { "records cut short", cut, "Read error: end of file" },
        { "count beyond the file", huge, "Read error: end of file" },
    };
    for (const Case& c : cases) {
        TempFolder folder("blobset");
        const std::string data = folder.file("s.dat");
        writeFile(data, compressible(15));
        writeFile(data + ".blobDir", c.directory);
        std::string text;
        {
            // Built inside the capture, as the constructor does the reporting, but kept beyond it
            // to check that an invalid set refuses reading, writing and flushing.
            std::unique_ptr<blobObject> set;
            text = captureReports([&] { set.reset(new blobObject(data.c_str(), true)); });
            EXPECT_FALSE(set->isValid()) << c.what;
            blobPosition where;
            EXPECT_EQ(set->blobread(0, where, 0, 0, nullptr), nullptr) << c.what;
            EXPECT_EQ(set->blobwrite("abc", 3, false), -1) << c.what;
            EXPECT_FALSE(set->flush()) << c.what;
        }
        // The set is gone by now, so the comparisons below also cover what its destructor does.
        EXPECT_NE(text.find(c.report), std::string::npos) << c.what << ": " << text;
        // Neither file was touched.
        EXPECT_EQ(readFile(data + ".blobDir"), c.directory) << c.what;
        EXPECT_EQ(readFile(data), compressible(15)) << c.what;
    }
}

TEST(BlobSetTest, SetOfTheOtherByteOrderReadsReversedBlocksAndIsNeverWritten)
{
    TempFolder folder("blobset");
    const std::string data = folder.file("s.dat");
    writeFile(data, Bytes { 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    // Only the directory is written in the other byte order, and that alone makes the set count as
    // swapped. Each block is then read backwards as a whole, so 5 bytes come out as 9, 8, 7, 6, 5
    // and not in groups of four.
    const Bytes directory = blobDirectory({ { 0, 4 }, { 4, 5 } }, true);
    writeFile(data + ".blobDir", directory);
    {
        blobObject set(data.c_str(), true);
        ASSERT_TRUE(set.isValid());
        EXPECT_TRUE(set.isSwapped());
        // Writing is refused although read-only was not asked for, which keeps the two byte orders
        // from mixing in one set.
        EXPECT_TRUE(set.isReadOnly());
        EXPECT_EQ(readBlock(set, 0), (Bytes { 4, 3, 2, 1 }));
        EXPECT_EQ(readBlock(set, 1), (Bytes { 9, 8, 7, 6, 5 }));
        EXPECT_EQ(set.blobwrite("x", 1, false), -1);
    }
    EXPECT_EQ(readFile(data + ".blobDir"), directory);
    EXPECT_EQ(readFile(data), (Bytes { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
}

TEST(BlobSetTest, ReadOnlySetCreatesAndWritesNothing)
{
    TempFolder folder("blobset");
    const std::string data = folder.file("s.dat");
    // With true as the third argument a missing file is an error, where the two-argument form
    // creates a new set.
    std::string text = captureReports([&] {
        blobObject missing(data.c_str(), true, true);
        EXPECT_FALSE(missing.isValid());
    });
    EXPECT_NE(text.find("File " + data + " not found"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_FALSE(std::filesystem::exists(data + ".blobDir"));

    writeFile(data, Bytes { 1, 2, 3 });
    text = captureReports([&] {
        blobObject noDirectory(data.c_str(), true, true);
        EXPECT_FALSE(noDirectory.isValid());
    });
    EXPECT_NE(text.find("File " + data + ".blobDir not found"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(data + ".blobDir"));

    writeFile(data + ".blobDir", blobDirectory({ { 0, 3 } }));
    {
        blobObject set(data.c_str(), true, true);
        ASSERT_TRUE(set.isValid());
        EXPECT_EQ(set.blobwrite("x", 1, false), -1);
        EXPECT_EQ(readBlock(set, 0), (Bytes { 1, 2, 3 }));
    }
    EXPECT_EQ(readFile(data + ".blobDir"), blobDirectory({ { 0, 3 } }));

    text = captureReports([] { blobObject none(nullptr, true); });
    EXPECT_NE(text.find("no file set"), std::string::npos) << text;
}

TEST(BlobSetTest, DirectoryFileOfEitherSpellingIsFound)
{
    TempFolder folder("blobset");
    const std::string data = folder.file("s.dat");
    writeFile(data, Bytes { 5, 6 });
    writeFile(data + ".blobdir", blobDirectory({ { 0, 2 } }));
    // An existing directory in the lower-case spelling is used; if there is neither, the answer is
    // the name with .blobDir, which is also what a new set creates.
    EXPECT_EQ(blobObject::directoryPathFor(data), data + ".blobdir");
    blobObject set(data.c_str(), true);
    ASSERT_TRUE(set.isValid());
    EXPECT_EQ(readBlock(set, 0), (Bytes { 5, 6 }));
    EXPECT_EQ(blobObject::directoryPathFor(folder.file("new.dat")), folder.file("new.dat") + ".blobDir");
}

TEST(BlobHashTableTest, DumpsReadWriteAndLookUp)
{
    TempFolder folder("blobset");
    const std::string dump = folder.file("names.hashDump");
    // "b" and "d" share a bucket of three; "x" is in no bucket.
    std::vector<DumpName> names = { { "a", 4 }, { "b", 0 }, { "c", 7 }, { "tiles/0_0.jpg", 12 } };
    writeFile(dump, hashDump(names, 3));

    // The size given here gives way to that of the dump: getSize() is 3 afterwards, not 10.
    blobHashTable table(10);
    ASSERT_TRUE(table.readBinary(dump.c_str()));
    EXPECT_EQ(table.getCount(), 4);
    EXPECT_EQ(table.getSize(), 3);
    // Block number 0, held by "b", is a valid answer, so a missing name has to be -1.
    for (const DumpName& n : names)
        EXPECT_EQ(table.lookup(n.name.c_str()), n.indexInBlob) << n.name;
    EXPECT_EQ(table.lookup("x"), -1);
    EXPECT_EQ(table.lookup(nullptr), -1);

    // A dump of what was read reads back to the same lookups.
    const std::string again = folder.file("again.hashDump");
    ASSERT_TRUE(table.dumpBinary(again.c_str()));
    EXPECT_EQ(readFile(again).size(), readFile(dump).size());
    blobHashTable copy(5);
    ASSERT_TRUE(copy.readBinary(again.c_str()));
    for (const DumpName& n : names)
        EXPECT_EQ(copy.lookup(n.name.c_str()), n.indexInBlob) << n.name;

    // A dump of the other byte order reads the same.
    writeFile(dump, hashDump(names, 3, true));
    blobHashTable swapped(10);
    ASSERT_TRUE(swapped.readBinary(dump.c_str()));
    for (const DumpName& n : names)
        EXPECT_EQ(swapped.lookup(n.name.c_str()), n.indexInBlob) << n.name;
}

TEST(BlobHashTableTest, NameIsFoundOnlyInItsOwnBucket)
{
    TempFolder folder("blobset");
    const std::string dump = folder.file("names.hashDump");
    // In a dump the magic, the number of names and the bucket count take 12 bytes, so byte 12
    // starts the first record with its bucket number.
    Bytes bytes = hashDump({ { "moved", 3 }, { "stays", 5 } }, 7);
    // Put "moved" into a bucket that is not its own: its digest is then never looked at.
    const uint32_t own = BlobNameKey::of("moved").bucket(7);
    // The remainder keeps the number between 0 and 6, so the dump is accepted and just the lookup
    // misses: it searches the bucket that the hash of the name gives.
    LittleEndian::put32(&bytes[12], (own + 1) % 7);
    writeFile(dump, bytes);
    blobHashTable table(10);
    ASSERT_TRUE(table.readBinary(dump.c_str()));
    EXPECT_EQ(table.lookup("moved"), -1);
    EXPECT_EQ(table.lookup("stays"), 5);

    // An empty dump gives an empty table of its bucket count, up to the name directory's own.
    for (int buckets : { 11, 151813 }) {
        writeFile(dump, hashDump({}, buckets));
        // The same table is read again, which replaces its content: "stays" is gone afterwards.
        // 151813 is the largest count accepted; the next test has 151814 refused.
        ASSERT_TRUE(table.readBinary(dump.c_str())) << buckets;
        EXPECT_EQ(table.getCount(), 0);
        EXPECT_EQ(table.getSize(), buckets);
        EXPECT_EQ(table.lookup("stays"), -1);
    }
}

TEST(BlobHashTableTest, DamagedDumpsAreRefusedAndLeaveAnEmptyTable)
{
    const Bytes valid = hashDump({ { "a", 1 }, { "b", 2 } }, 5);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* report;
    };
    // Copies the valid dump and replaces one word: 0 is the magic, 4 the number of names, 8 the
    // bucket count and 12 the bucket of the first name.
    auto with = [&](size_t at, uint32_t value) {
        Bytes b = valid;
        LittleEndian::put32(&b[at], value);
        return b;
    };
    // 6 bytes end inside the number of names and 10 inside the bucket count. With 5 buckets the
    // numbers run from 0 to 4, so 5 is the first one out of range. A length of 3 is one more than
    // the two names the file holds.
    const Case cases[] = {
        { "bad magic", with(0, 0x12345678u), "Read error: bad magic number" },
        { "empty file", Bytes(), "Read error: bad magic number" },
        { "no length", Bytes(valid.begin(), valid.begin() + 6), "Read error: bad length" },
        { "no bucket count", Bytes(valid.begin(), valid.begin() + 10), "Read error: bad l_size" },
        { "zero buckets", with(8, 0), "Read error: bad l_size" },
        { "more buckets than any table", with(8, 0x7FFFFFFFu), "Read error: bad l_size" },
        { "more buckets than the file could describe", hashDump({}, 100000000), "Read error: bad l_size" },
        { "one bucket more than the name directory's", hashDump({}, 151814), "Read error: bad l_size" },
        { "length beyond the file", with(4, 3), "Read error: bad length" },
        { "huge length", with(4, 0x40000000u), "Read error: bad length" },
        { "bucket number out of range", with(12, 5), "reading of index failed !" },
    };
    TempFolder folder("blobset");
    const std::string dump = folder.file("d.hashDump");
    for (const Case& c : cases) {
        // The table is filled from the valid dump first, so that the count of 0 at the end shows
        // that a failed read drops the old names too.
        writeFile(dump, valid);
        blobHashTable table(10);
        ASSERT_TRUE(table.readBinary(dump.c_str()));
        writeFile(dump, c.bytes);
        bool ok = true;
        const std::string text = captureReports([&] { ok = table.readBinary(dump.c_str()); });
        EXPECT_FALSE(ok) << c.what;
        EXPECT_NE(text.find(c.report), std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(table.getCount(), 0) << c.what;
        EXPECT_EQ(table.lookup("a"), -1) << c.what;
    }
    blobHashTable table(10);
    const std::string text = captureReports([&] { EXPECT_FALSE(table.readBinary(folder.file("none").c_str())); });
    EXPECT_NE(text.find("not found"), std::string::npos) << text;
}

TEST(BlobHashTableTest, FailedDumpSaysSoAndRemovesItsFile)
{
    TempFolder folder("blobset");
    const std::string source = folder.file("big.hashDump");
    std::vector<DumpName> names;
    for (int i = 0; i < 2000; ++i)
        names.push_back({ "name" + std::to_string(i), i });
    writeFile(source, hashDump(names, 101));
    blobHashTable table(10);
    ASSERT_TRUE(table.readBinary(source.c_str()));

    const std::string target = folder.file("out.hashDump");
    bool ok = true;
    std::string text;
    {
        FileSizeLimit limit(4096); // far less than the 80 KB dump
        text = captureReports([&] { ok = table.dumpBinary(target.c_str()); });
    }

    EXPECT_FALSE(ok);
    EXPECT_NE(text.find("blobHashTable::dumpBinary()"), std::string::npos) << text;
    // The partly written file must not remain, as a later reader would find a dump cut short.
    EXPECT_FALSE(std::filesystem::exists(target));

    const std::string unwritable = folder.file("no/such/folder/x.hashDump");
    const std::string created = captureReports([&] { EXPECT_FALSE(table.dumpBinary(unwritable.c_str())); });
    EXPECT_NE(created.find("not created"), std::string::npos) << created;
}

// An external blob set as the map export leaves it: data file, directory, XML file and dump.
struct ExternalSet {
    std::string data;
    // In the order of writing, so the position is the block number: a.jpg is 0.
    std::vector<std::pair<std::string, Bytes>> blocks;
};

// Writes the blocks through blobObject and keeps the numbers it returns for the dump. The inner
// block ends the writer first, so that the data file and the directory are complete before the
// other files join them. The XML file holds a bare element and no names; those come from the dump.
ExternalSet makeExternalSet(const TempFolder& folder)
{
    ExternalSet set;
    set.data = folder.file("export.blob");
    set.blocks = { { "a.jpg", compressible(300) }, { "b.jpg", incompressible(40) }, { "c/d.png", compressible(7, 2) } };
    std::vector<DumpName> names;
    {
        blobObject writer(set.data.c_str(), true);
        for (const auto& b : set.blocks)
            names.push_back({ b.first, writer.blobwrite(b.second.data(), int(b.second.size()), false) });
    }
    writeFile(set.data + ".xml", Bytes { '<', 'x', '/', '>' });
    writeFile(set.data + ".xml.hashDump", hashDump(names, 17));
    return set;
}

TEST(BlobContainerExternalTest, ContainerReadsAnExternalBlobSetByName)
{
    TempFolder folder("blobset");
    const ExternalSet set = makeExternalSet(folder);
    blobContainer c;
    ASSERT_TRUE(c.open(set.data.c_str(), 0, 0));
    for (const auto& b : set.blocks) {
        EXPECT_TRUE(c.contains(b.first.c_str())) << b.first;
        ASSERT_TRUE(c.selectEntry(b.first.c_str())) << b.first;
        EXPECT_EQ(c.getEntrySize(), -1); // not known in this mode
        Bytes got(b.second.size());
        EXPECT_EQ(c.read(got.data(), int(got.size())), int(got.size()));
        EXPECT_EQ(got, b.second) << b.first;
        EXPECT_EQ(c.tell(), int(got.size()));
        // Past the block's end the set refuses.
        const std::string text = captureReports([&] { EXPECT_EQ(c.read(got.data(), 1), -1); });
        EXPECT_NE(text.find("offset read out of range"), std::string::npos);
    }
    // Block 0 is found: its number is 0, its selection is not "none".
    ASSERT_TRUE(c.selectEntry("a.jpg"));
    EXPECT_NE(c.selectedEntry(), 0);
    ASSERT_TRUE(c.seek(100));
    uint8_t piece[5];
    EXPECT_EQ(c.read(piece, 5), 5);
    EXPECT_EQ(Bytes(piece, piece + 5), Bytes(set.blocks[0].second.begin() + 100, set.blocks[0].second.begin() + 105));

    EXPECT_FALSE(c.contains("missing.jpg"));
    EXPECT_FALSE(c.selectEntry("missing.jpg"));
    // A null name has no last entry to fall back on here, unlike in a container of its own format.
    EXPECT_FALSE(c.selectEntry(nullptr));
    EXPECT_FALSE(c.addEntry("new", "x", 1, false, false));
    EXPECT_TRUE(c.close());
    EXPECT_FALSE(c.isOpen());
}

TEST(BlobContainerExternalTest, ExternalSetIsNeverWrittenAndNeedsModeZero)
{
    TempFolder folder("blobset");
    const ExternalSet set = makeExternalSet(folder);
    const Bytes data = readFile(set.data);
    const Bytes directory = readFile(set.data + ".blobDir");
    const Bytes dump = readFile(set.data + ".xml.hashDump");
    {
        blobContainer c(set.data.c_str(), 0, 0);
        ASSERT_TRUE(c.isOpen());
        ASSERT_TRUE(c.selectEntry("b.jpg"));
        uint8_t buffer[40];
        EXPECT_EQ(c.read(buffer, 40), 40);
    }
    EXPECT_EQ(readFile(set.data), data);
    EXPECT_EQ(readFile(set.data + ".blobDir"), directory);
    EXPECT_EQ(readFile(set.data + ".xml.hashDump"), dump);

    for (int mode : { 1, 2 }) {
        blobContainer c;
        EXPECT_FALSE(c.open(set.data.c_str(), mode, 0)) << mode;
    }
    EXPECT_EQ(readFile(set.data), data);

    // Without a readable dump the set opens but finds no names.
    std::filesystem::remove(set.data + ".xml.hashDump");
    // Opening needs the data file and the .blobDir file; the dump counts only for finding names,
    // and its absence must not make the container create one.
    blobContainer noNames(set.data.c_str(), 0, 0);
    ASSERT_TRUE(noNames.isOpen());
    EXPECT_FALSE(noNames.selectEntry("a.jpg"));
    EXPECT_FALSE(std::filesystem::exists(set.data + ".xml.hashDump"));

    // A data file without a blob set directory is no container at all.
    std::filesystem::remove(set.data + ".blobDir");
    blobContainer none;
    EXPECT_FALSE(none.open(set.data.c_str(), 0, 0));
}

TEST(BlobContainerExternalTest, DirectoryInterfaceAndXmlDirectory)
{
    TempFolder folder("blobset");
    const std::string xml = folder.file("set.xml");
    // Only the dump is written, not set.xml itself: buildDirectory() finds its names in the file
    // with .hashDump added to the path.
    writeFile(xml + ".hashDump", hashDump({ { "one", 1 }, { "two", 2 } }, 13));
    xmlDirectory finder(xml.c_str());
    // The caller owns the result, which is null when there is no dump, as at the end of this test.
    std::unique_ptr<directoryInterface> directory = finder.buildDirectory();
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->lookup("two"), 2);
    EXPECT_EQ(directory->lookup("three"), -1);
    const std::string saved = folder.file("saved.hashDump");
    ASSERT_TRUE(directory->save(saved.c_str()));
    directoryInterface loaded;
    EXPECT_FALSE(loaded.load(folder.file("missing").c_str()));
    ASSERT_TRUE(loaded.load(saved.c_str()));
    EXPECT_EQ(loaded.lookup("one"), 1);

    xmlDirectory none(folder.file("none.xml").c_str());
    EXPECT_FALSE(none.buildDirectory());
}

} // namespace

} // namespace blob_set_test
