// Blob containers, container lists, external blob sets and their name directories (".blobDir",
// ".hashDump").

#include "fuzz/FuzzSupport.h"

#include "mapdata/blob/blobContainer.h"
#include "mapdata/blob/blobContainerList.h"
#include "mapdata/blob/blobHashTable.h"
#include "mapdata/blob/blobObject.h"
#include "mapdata/tests/BlobTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using fuzz::Bytes;

namespace {

// The order of the values is part of the input layout: the first byte modulo readerCount picks the
// reader, so a byte of 7 gives 7 % 5 = 2, blobSet. A value inserted before others makes inputs
// already stored go to another reader.
enum Reader : std::uint8_t {
    container, // a container file, opened read-only; its entries read whole and in pieces
    list, // a list file naming two containers
    blobSet, // a data file and its ".blobDir": every block read
    hashDump, // a ".hashDump": read, looked up, dumped and read again
    externalSet, // a blob set with its XML directory and dump, read through a container
    readerCount
};

// Names the seeds store; the fuzzer finds others only by their digests.
const char* const names[] = { "a", "b", "tile.png", "Product.xml", "Dataconfig.xml", "t_3.png", "0_0.jpg" };

// Needs an entry selected in c. It draws on the bytes left behind the file parts, one for the
// position and one for each piece, so what one entry consumes shifts what the next one gets.
void readSelected(blobContainer& c, fuzz::Input& in)
{
    // The size comes from the file under test: a negative one is skipped, as is one above 16 MiB,
    // so that the harness itself does not allocate what a damaged entry claims. The extra byte
    // keeps the buffer from being empty when the size is 0.
    const int size = c.getEntrySize();
    if (size >= 0 && size <= (1 << 24)) {
        Bytes whole(static_cast<std::size_t>(size) + 1);
        c.read(whole.data(), size);
    }
    // Pieces from a position: a compressed entry refuses them.
    unsigned char piece[64];
    // A piece is 1 to 64 bytes, so it fits the buffer and is not an empty request: a byte of 200
    // gives 1 + 200 % 64 = 9. Once the input is used up its bytes are 0, and the rest of the entry
    // is read byte by byte until read returns 0 or less.
    if (c.seek(in.byte()))
        while (c.read(piece, 1 + in.byte() % sizeof piece) > 0) { }
    c.tell();
}

void readContainer(const std::string& path, fuzz::Input& in)
{
    blobContainer c;
    if (!c.open(path.c_str(), 0, 0))
        return;
    for (const char* name : names) {
        c.contains(name);
        if (c.selectEntry(name))
            readSelected(c, in);
    }
    if (c.selectEntry(nullptr))
        readSelected(c, in);
    c.deselect();
    c.close();
}

void readList(const std::string& path, fuzz::Input& in)
{
    blobContainerList containers;
    if (!containers.readList(path.c_str()))
        return;
    for (const char* name : names) {
        if (!containers.selectEntry(name))
            continue;
        const int size = containers.getEntrySize();
        // The buffer has exactly the entry's size, and an entry of 0 bytes is left out because an
        // empty vector may have no storage to point to.
        if (size > 0 && size <= (1 << 24)) {
            Bytes bytes(static_cast<std::size_t>(size));
            containers.read(bytes.data(), size);
        }
        containers.findContainer(name);
    }
    containers.paths();
    (void)in;
}

void readBlobSet(const std::string& path, fuzz::Input& in)
{
    blobObject set(path.c_str(), true, true);
    // The count is what the set reports for files under test: the cap bounds the work of one
    // input, and a count of 0 or less reads nothing.
    const int count = std::min(set.getCount(), 4096);
    for (int i = 0; i < count; ++i) {
        blobPosition where;
        // The arrays blobread returns belong to the caller, and the unique_ptr releases them after
        // each round.
        std::unique_ptr<std::uint8_t[]> whole(set.blobread(i, where, 0, 0, nullptr));
        std::unique_ptr<std::uint8_t[]> piece(set.blobread(i, where, in.byte(), in.byte(), nullptr));
    }
}

// A dump that reads must give the same lookups after it was written and read again.
void readHashDump(const std::string& path)
{
    // The two tables are constructed with different arguments, 10 and 5, so the sizes compared
    // below cannot agree merely because both began alike. A dump that is refused ends the check
    // without a finding.
    blobHashTable table(10);
    if (!table.readBinary(path.c_str()))
        return;
    const std::string again = fuzz::scratchPath("again.hashDump");
    if (!table.dumpBinary(again.c_str()))
        return;
    blobHashTable copy(5);
    if (!copy.readBinary(again.c_str()) || copy.getCount() != table.getCount() || copy.getSize() != table.getSize()) {
        std::fprintf(stderr, "a dump written from a table read back differently\n");
        std::abort();
    }
    // Names that are missing from the dump are compared too: both tables must give the same answer
    // for them.
    for (const char* name : names)
        if (copy.lookup(name) != table.lookup(name)) {
            std::fprintf(stderr, "a dump written from a table looks \"%s\" up differently\n", name);
            std::abort();
        }
}

} // namespace

// Each case takes its parts in the order in which seedInputs writes them, and has all its files in
// place before the reader opens the first. What is left of the input then steers positions and
// lengths.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::clearScratch();
    fuzz::Input in(data, size);
    switch (in.byte() % readerCount) {
    case container: {
        const Bytes file = in.part();
        readContainer(fuzz::writeScratch("c.blob", file), in);
        break;
    }
    case list: {
        const std::string path = fuzz::writeScratch("set.lst", in.part());
        // The file names have to be those the list seed names, "c1.blob" and "c2.blob"; the parts
        // are taken in separate statements, which fixes their order.
        fuzz::writeScratch("c1.blob", in.part());
        fuzz::writeScratch("c2.blob", in.part());
        readList(path, in);
        break;
    }
    case blobSet: {
        const std::string path = fuzz::writeScratch("s.dat", in.part());
        fuzz::writeScratch("s.dat.blobDir", in.part());
        readBlobSet(path, in);
        break;
    }
    case hashDump:
        // The dump is the whole rest of the input, without a length in front, so it is not held to
        // the 65535 bytes of a part.
        readHashDump(fuzz::writeScratch("names.hashDump", in.rest()));
        break;
    case externalSet: {
        const std::string path = fuzz::writeScratch("e.dat", in.part());
        fuzz::writeScratch("e.dat.blobDir", in.part());
        // The XML file is there but empty, and no part of the input stands for it: the third part
        // goes to the dump beside it.
        fuzz::writeScratch("e.dat.xml", Bytes());
        fuzz::writeScratch("e.dat.xml.hashDump", in.part());
        readContainer(path, in);
        break;
    }
    }
    return 0;
}

namespace {

Bytes containerOf(
    const std::vector<std::pair<std::string, std::string>>& entries, unsigned compression, bool older = false)
{
    const std::string path = fuzz::scratchPath("seed.blob");
    // Every call uses the same path, so the file of the call before is removed first.
    std::remove(path.c_str());
    {
        blobContainer c;
        c.open(path.c_str(), 1, compression);
        c.reserveBuckets(older ? 3 : 17);
        for (const auto& e : entries)
            c.addEntry(e.first.c_str(), e.second.data(), static_cast<int>(e.second.size()), false, compression != 0);
        c.close();
    }
    // Read only after the container was closed and its scope left, when the file is complete.
    return fuzz::readFile(path);
}

// A blob set written by blobObject, with a name directory dump for its blocks.
struct SetFiles {
    Bytes data;
    Bytes directory;
    Bytes dump;
};

SetFiles blobSetOf(const std::vector<std::pair<std::string, std::string>>& blocks)
{
    const std::string path = fuzz::scratchPath("seed.dat");
    std::remove(path.c_str());
    std::remove((path + ".blobDir").c_str());
    // Pairs each name with the number blobwrite returned for its block, which is what the dump
    // stores for the name.
    std::vector<blobtest::DumpName> dumpNames;
    {
        blobObject set(path.c_str(), true);
        for (const auto& b : blocks)
            dumpNames.push_back({ b.first, set.blobwrite(b.second.data(), static_cast<int>(b.second.size()), false) });
    }
    // The set has no explicit close here: the scope above ends its life before its two files are
    // read back.
    return { fuzz::readFile(path), fuzz::readFile(path + ".blobDir"), blobtest::hashDump(dumpNames, 7) };
}

} // namespace

std::vector<fuzz::NamedInput> fuzz::seedInputs()
{
    using fuzz::InputWriter;
    const std::vector<std::pair<std::string, std::string>> entries = { { "a", "first entry" },
        { "tile.png", std::string(300, 'x') }, { "Product.xml", "<Root><PRODUCT>P</PRODUCT></Root>" } };
    std::vector<NamedInput> seeds;
    // The 3 is the position sought in "a", the first name tried. The bytes after it read as 0, so
    // later entries are sought at 0.
    seeds.push_back({ "container-plain", InputWriter(container).part(containerOf(entries, 0)).byte(3).take() });
    seeds.push_back({ "container-compressed", InputWriter(container).part(containerOf(entries, 1)).byte(0).take() });
    seeds.push_back({ "container-always-compressed", InputWriter(container).part(containerOf(entries, 2)).take() });
    seeds.push_back({ "list-two-containers",
        InputWriter(list)
            .part(bytesOf("c1.blob\nc2.blob\n"))
            .part(containerOf({ { "a", "in one" } }, 0))
            .part(containerOf({ { "b", "in two" }, { "t_3.png", "tile" } }, 1))
            .take() });
    const SetFiles set = blobSetOf({ { "a", "block zero" }, { "tile.png", std::string(100, 'p') }, { "b", "" } });
    // The 2 and the 5 go to the partial read of block 0; the blocks after it get zeros, the same
    // arguments as their whole read.
    seeds.push_back({ "blob-set", InputWriter(blobSet).part(set.data).part(set.directory).byte(2).byte(5).take() });
    seeds.push_back({ "hash-dump", InputWriter(hashDump).rest(set.dump).take() });
    seeds.push_back({ "hash-dump-other-order",
        InputWriter(hashDump).rest(blobtest::hashDump({ { "a", 1 }, { "0_0.jpg", 2 } }, 5, true)).take() });
    seeds.push_back(
        { "external-set", InputWriter(externalSet).part(set.data).part(set.directory).part(set.dump).take() });
    // Removes the seed.blob and seed.dat files that the helpers left in the scratch folder; the
    // seeds hold their own copies of the bytes.
    clearScratch();
    return seeds;
}

// Both inputs are tiny files whose stored numbers claim far more than they hold. The block size
// 0x80000000 is 2,147,483,648, one more than a signed 32-bit number can hold.
std::vector<fuzz::NamedInput> fuzz::faultInputs()
{
    using fuzz::InputWriter;
    std::vector<NamedInput> faults;
    // A 20-byte directory whose one block asks for 2 GiB of a 100-byte data file: allocated whole
    // before the read failed.
    faults.push_back({ "fault2-blob-directory-asking-2-gib",
        InputWriter(blobSet).part(Bytes(100, 'd')).part(blobtest::blobDirectory({ { 0, 0x80000000u } })).take() });
    // A 12-byte dump asking for 10^8 buckets: 800 MB zero-filled.
    faults.push_back(
        { "fault7-dump-asking-10-8-buckets", InputWriter(hashDump).rest(blobtest::hashDump({}, 100000000)).take() });
    return faults;
}
