/*
 * Maps entry names to their index in a blob through a chained hash table, and saves or restores
 * that table as a binary dump. A name is found by its digest: the digest picks the bucket and is
 * then compared with each element of the chain. dumpBinary writes a 12-byte header (magic, element
 * count, bucket count) and 40 bytes per element; readBinary checks the header against the file
 * size before it replaces the buckets, and accepts dumps of either byte order. The elements belong
 * to this class, so deleteElements has to free them before the nodes or the bucket array go.
 */
#include "mapdata/blob/blobHashTable.h"

#include "geometry/base/ErrorReporting.h"
#include "mapdata/blob/BlobNameKey.h"
#include "mapdata/blob/LittleEndian.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kblobHashTableMagic = 0x00033C01u;
constexpr int kElementWords = 10; // bucket, three keys, indexInBlob, indexInTable, four digest words
const char* const kWhere = "blobHashTable::readBinary()";

// The message for a failed read of word w (0-10) of an element.
const char* readFailure(int w)
{
    // Words 6 to 9 are the digest and share the last message.
    static const char* const fields[] = { "reading of index failed !", "reading of key1 failed !",
        "reading of key2 failed !", "reading of key3 failed !", "reading of indexInBlob failed !",
        "reading of indexInTable failed !", "reading of md5Key failed !" };
    return fields[w < 6 ? w : 6];
}

} // namespace

blobHashTable::blobHashTable(int requestedSize)
    : HashTable(requestedSize)
{
}

blobHashTable::~blobHashTable()
{
    deleteElements();
}

void blobHashTable::deleteElements()
{
    for (int b = 0; b < size; ++b) {
        for (HashNode* node = buckets[b]; node; node = node->next) {
            delete static_cast<blobHashElement*>(node->item);
            // Cleared so that no node still points at a freed element when clear runs.
            node->item = nullptr;
        }
    }
    clear();
}

// The largest bucket count accepted for a dump of this size: one bucket per element the file can
// hold, but at least the count used for kDirectoryBuckets, so that a sparsely filled table still
// loads. A 4012-byte file holds (4012 - 12) / 40 = 100 elements.
uint64_t blobHashTable::maxBucketsFor(uint64_t fileBytes)
{
    const uint64_t elements = fileBytes < 12 ? 0 : (fileBytes - 12) / (kElementWords * 4);
    return std::max<uint64_t>(uint64_t(HashTable::bucketCountFor(kDirectoryBuckets)), elements);
}

int blobHashTable::lookup(const char* name) const
{
    // An empty bucket array has to be turned away here, since the bucket is chosen by dividing by
    // size.
    if (!name || size <= 0)
        return -1;
    const BlobNameKey key = BlobNameKey::of(name);
    for (HashNode* node = buckets[key.bucket(static_cast<uint32_t>(size))]; node; node = node->next) {
        const blobHashElement* element = static_cast<const blobHashElement*>(node->item);
        // Different names can share a bucket, so only the whole digest decides. With equal digests
        // the element nearer the chain's head wins.
        if (element && std::memcmp(element->md5Key, key.digest, sizeof key.digest) == 0)
            return element->indexInBlob;
    }
    return -1;
}

bool blobHashTable::dumpBinary(const char* path) const
{
    const char* where = "blobHashTable::dumpBinary()";
    // Opening truncates an existing file, so an earlier dump at this path is gone even if writing
    // fails later.
    FILE* f = path ? std::fopen(path, "w+b") : nullptr;
    if (!f) {
        reportError(4, where, "File %s not created", path ? path : "");
        return false;
    }
    bool ok = true;
    // A failure is remembered in ok but does not stop the dump, so one full disk can produce many
    // reports.
    auto put = [&](uint32_t value, const char* failure) {
        uint8_t bytes[4];
        LittleEndian::put32(bytes, value);
        if (std::fwrite(bytes, 1, 4, f) != 4) {
            reportError(4, where, "%s", failure);
            ok = false;
        }
    };
    put(kblobHashTableMagic, "writing of magic number failed !");
    put(static_cast<uint32_t>(count), "writing of length failed !");
    put(static_cast<uint32_t>(size), "writing of l_size failed !");
    for (int b = 0; b < size; ++b) {
        for (HashNode* node = buckets[b]; node; node = node->next) {
            const blobHashElement* element = static_cast<const blobHashElement*>(node->item);
            if (!element)
                continue;
            put(static_cast<uint32_t>(b), "writing of index failed !");
            put(static_cast<uint32_t>(node->key1), "writing of key1 failed !");
            put(static_cast<uint32_t>(node->key2), "writing of key2 failed !");
            put(static_cast<uint32_t>(node->key3), "writing of key3 failed !");
            put(static_cast<uint32_t>(element->indexInBlob), "writing of indexInBlob failed !");
            put(static_cast<uint32_t>(element->indexInTable), "writing of indexInTable failed !");
            if (std::fwrite(element->md5Key, 1, 16, f) != 16) {
                reportError(4, where, "writing of md5Key failed !");
                ok = false;
            }
        }
    }
    // Buffered bytes may reach the disk only here, so a write error can first show up at the
    // close.
    if (std::fclose(f) != 0) {
        reportError(4, where, "File %s not written", path);
        ok = false;
    }
    // A dump that is not whole must not be read later as if it were.
    if (!ok)
        std::remove(path);
    return ok;
}

bool blobHashTable::readBinary(const char* path)
{
    // A file that cannot be opened leaves the current table untouched; each later failure goes
    // through fail, which empties it.
    FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) {
        reportError(4, kWhere, "File %s not found", path ? path : "");
        return false;
    }
    struct stat st { };
    // If the size cannot be determined it counts as 0, and then only a dump without elements
    // passes the checks below.
    const uint64_t fileBytes = fstat(fileno(f), &st) == 0 ? uint64_t(st.st_size) : 0;
    auto fail = [&](const char* message) {
        reportError(4, kWhere, "%s", message);
        std::fclose(f);
        deleteElements();
        return false;
    };

    uint8_t head[12];
    if (std::fread(head, 1, 4, f) != 4)
        return fail("Read error: bad magic number");
    const uint32_t magic = LittleEndian::u32(head);
    if (magic != kblobHashTableMagic && magic != LittleEndian::reversed32(kblobHashTableMagic))
        return fail("Read error: bad magic number");
    // A dump written in the other byte order shows its magic as 0x013C0300; every integer field is
    // then reversed by field.
    const bool swapped = magic != kblobHashTableMagic;
    auto field = [swapped](const uint8_t* p) {
        const uint32_t v = LittleEndian::u32(p);
        return swapped ? LittleEndian::reversed32(v) : v;
    };
    if (std::fread(head + 4, 1, 4, f) != 4)
        return fail("Read error: bad length");
    if (std::fread(head + 8, 1, 4, f) != 4)
        return fail("Read error: bad l_size");
    const uint32_t length = field(head + 4);
    const uint32_t bucketCount = field(head + 8);
    // Zero buckets would make every lookup divide by zero; counts beyond the file are damage, and
    // so are buckets that no writer would have made for it (a 12-byte dump could ask for 800 MB).
    if (bucketCount == 0 || bucketCount > maxBucketsFor(fileBytes))
        return fail("Read error: bad l_size");
    // Computed in 64 bits because a 32-bit product could wrap round and let a huge length through.
    if (uint64_t(length) * kElementWords * 4 > (fileBytes < 12 ? 0 : fileBytes - 12))
        return fail("Read error: bad length");

    // Has to run while buckets and size still describe the old table, as it walks the chains to
    // free the elements.
    deleteElements();
    // The trailing parentheses set every chain head to null; the insertion below and the clean-up
    // in fail both rely on that.
    HashNode** fresh = new (std::nothrow) HashNode*[bucketCount]();
    if (!fresh)
        return fail("Read error: bad l_size");
    delete[] buckets;
    buckets = fresh;
    // Lookups reduce the digest by this size, so it must be the one the stored bucket numbers were
    // made with.
    size = static_cast<int>(bucketCount);
    count = 0;

    uint8_t words[kElementWords * 4];
    for (uint32_t i = 0; i < length; ++i) {
        const size_t got = std::fread(words, 1, sizeof words, f);
        // The count of whole words read names the field that broke off: 22 bytes give 22 / 4 = 5,
        // indexInTable.
        if (got != sizeof words)
            return fail(readFailure(static_cast<int>(got / 4)));
        const uint32_t bucket = field(words);
        // The stored number is used directly as an array index, so it must lie below bucketCount.
        if (bucket >= bucketCount)
            return fail(readFailure(0));
        HashNode* node = newNode();
        blobHashElement* element = new (std::nothrow) blobHashElement;
        // Neither object is linked into the table yet, so deleteElements would not reach them and
        // they are released here.
        if (!node || !element) {
            delete element;
            recycleNode(node);
            return fail("Read error: bad length");
        }
        node->key1 = static_cast<int32_t>(field(words + 4));
        node->key2 = static_cast<int32_t>(field(words + 8));
        node->key3 = static_cast<int32_t>(field(words + 12));
        element->indexInBlob = static_cast<int32_t>(field(words + 16));
        element->indexInTable = static_cast<int32_t>(field(words + 20));
        // The digest is a byte string that dumpBinary writes as it stands, so it is copied
        // unreversed even from a dump of the other byte order.
        std::memcpy(element->md5Key, words + 24, 16);
        node->item = element;
        // Each element goes in at the head, which reverses a chain: one dumped as A, B is read
        // back as B, A.
        HashNode*& chain = buckets[bucket];
        node->next = chain;
        node->prev = nullptr;
        if (chain)
            chain->prev = node;
        chain = node;
        ++count;
    }
    std::fclose(f);
    return true;
}
