/*
 * Keeps named byte entries in one file: a 15-byte header, the entries, then the directory at
 * directoryOffset. open starts a new file, reads an existing directory or falls back to an
 * external blob set of separate files. addEntry writes at directoryOffset and moves it on,
 * recording the entry in memory, and close flushes a writable container before dropping its state.
 * Reading goes through a selection: selectEntry picks an entry, and seek, tell and read then work
 * on that one.
 */
#include "mapdata/blob/blobContainer.h"

#include "mapdata/blob/GzipCodec.h"
#include "mapdata/blob/LittleEndian.h"
#include "mapdata/blob/PosixFileIO.h"
#include "mapdata/blob/blobObject.h"
#include "mapdata/blob/directoryInterface.h"
#include "mapdata/blob/xmlDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// Stored low byte first, so a container begins with the bytes 78 AB A0 07.
constexpr uint32_t kMagic = 0x07A0AB78u;
// Accepted for reading only: openExisting turns such a file down in modes 1 and 2.
constexpr uint32_t kOlderMagic = 0x07A0AB73u;
constexpr uint32_t kBlobSetMagic = 0x00033C01u;
// Magic in bytes 0 to 3, directory offset in 4 to 7, three 16-bit versions in 8 to 13, compression
// kind in the low two bits of byte 14.
constexpr uint32_t kHeaderBytes = 15;
// Entries of this size or less are never compressed.
constexpr int kSmallEntry = 49;

bool fileExists(const char* path)
{
    const int probe = ::open(path, O_RDONLY | O_CLOEXEC);
    if (probe < 0)
        return false;
    ::close(probe);
    return true;
}

// Whether path + ".blobdir" (or ".blobDir") starts with the magic of a blob set directory.
bool isExternalBlobSet(const char* path)
{
    const std::string directory = blobObject::directoryPathFor(path);
    const int probe = ::open(directory.c_str(), O_RDONLY | O_CLOEXEC);
    if (probe < 0)
        return false;
    uint8_t bytes[4];
    const bool ok = PosixFileIO::readAt(probe, bytes, 4, 0) && LittleEndian::u32(bytes) == kBlobSetMagic;
    ::close(probe);
    return ok;
}

} // namespace

blobContainer::blobContainer() = default;

blobContainer::blobContainer(const char* path, int mode, unsigned kind)
{
    open(path, mode, kind);
}

blobContainer::~blobContainer()
{
    close();
}

// Closes the descriptor without flushing. open calls it on every failure after the file was
// opened, so a failed open leaves no descriptor or half-read directory behind.
void blobContainer::resetState()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    readOnly = writeOnly = olderFormat = externalSet = false;
    directoryOffset = 0;
    fileBytes = 0;
    version1 = version2 = version3 = 0;
    entries.clear();
    bucketHeads.clear();
    nodes.clear();
    selected = 0;
    selection = EntryRecord();
    readPosition = 0;
    externalBlock = -1;
    externalBlobs.reset();
    externalDirectory.reset();
    externalXml.reset();
}

bool blobContainer::open(const char* path, int mode, unsigned kind)
{
    if (isOpen())
        return false;
    resetState();
    // resetState does not touch this value, so the kind of an earlier file is cleared here;
    // openExisting reads none for the older format, which stays at 0.
    compressionKind = 0;
    if (!path || mode < 0 || mode > 2)
        return false;

    const bool exists = fileExists(path);
    if (mode == 0 && !exists)
        return false;
    fd = ::open(path, mode == 0 ? O_RDONLY | O_CLOEXEC : O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // Entries are read and written by offset, not in sequence.
    posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    // Mode 0 only reads, 1 reads and writes, 2 only adds: its descriptor can read too, but
    // selectEntry and read refuse.
    readOnly = mode == 0;
    writeOnly = mode == 2;
    // An empty file (the fresh temporary a replacement made for the container) becomes a new one.
    struct stat st { };
    // In mode 0 an empty file is not fresh, as no header may be written; it goes on to
    // openExisting.
    const bool fresh = !exists || (!readOnly && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0);

    if (fresh) {
        uint8_t header[kHeaderBytes];
        LittleEndian::put32(header, kMagic);
        LittleEndian::put32(header + 4, kHeaderBytes);
        LittleEndian::put16(header + 8, 5);
        LittleEndian::put16(header + 10, 3);
        LittleEndian::put16(header + 12, 3);
        header[14] = static_cast<uint8_t>(kind & 3u);
        if (!PosixFileIO::writeAt(fd, header, sizeof header, 0)) {
            // A header that was not written whole would make the new file unreadable for good.
            resetState();
            // Only a file created by this call is removed; an empty one that was already there
            // stays.
            if (!exists)
                std::remove(path);
            return false;
        }
        compressionKind = kind & 3u;
        version1 = 5;
        version2 = 3;
        version3 = 3;
        // With no entries yet, the directory's place is right behind the header, and the first
        // entry will be written there.
        directoryOffset = kHeaderBytes;
        fileBytes = kHeaderBytes;
        return true;
    }

    bool unknownMagic = false;
    if (openExisting(mode == 0, unknownMagic))
        return true;
    // Must come before openExternal, which fills the object anew and sets no descriptor.
    resetState();
    // A file that is no container at all may be the data file of an external blob set.
    return mode == 0 && unknownMagic && openExternal(path);
}

bool blobContainer::openExisting(bool mode0, bool& unknownMagic)
{
    struct stat st { };
    if (fstat(fd, &st) != 0)
        return false;
    fileBytes = static_cast<uint64_t>(st.st_size);

    uint8_t header[kHeaderBytes];
    if (!PosixFileIO::readAt(fd, header, 4, 0)) {
        // A file of fewer than four bytes also counts as no container, so open may still try it as
        // an external set.
        unknownMagic = true;
        return false;
    }
    const uint32_t magic = LittleEndian::u32(header);
    if (magic == kOlderMagic) {
        olderFormat = true;
        if (!mode0)
            return false;
    } else if (magic != kMagic) {
        unknownMagic = true;
        return false;
    }
    if (!PosixFileIO::readAt(fd, header + 4, 4, 4))
        return false;
    directoryOffset = LittleEndian::u32(header + 4);
    // The magic and this field fill bytes 0 to 7, so the directory cannot begin before byte 8.
    if (directoryOffset <= 7)
        return false;
    if (!olderFormat) {
        if (!PosixFileIO::readAt(fd, header + 8, 7, 8))
            return false;
        version1 = LittleEndian::u16(header + 8);
        version2 = LittleEndian::u16(header + 10);
        version3 = LittleEndian::u16(header + 12);
        if (version1 < 5 || version2 < 3 || version3 > 3)
            return false;
        compressionKind = header[14] & 3u;
    }
    return olderFormat ? readOlderDirectory() : readDirectory();
}

bool blobContainer::openExternal(const char* path)
{
    if (!isExternalBlobSet(path))
        return false;
    // Everything of an external set is opened for reading only: nothing of it is ever written.
    externalBlobs.reset(new blobObject(path, true, true));
    // The directory built from this file turns a name into the block number that read passes to
    // blobread.
    externalXml.reset(new xmlDirectory((std::string(path) + ".xml").c_str()));
    externalDirectory = externalXml->buildDirectory();
    externalSet = true;
    readOnly = true;
    return true;
}

bool blobContainer::close()
{
    if (!isOpen())
        return false;
    bool ok = true;
    // Has to run while the descriptor is still open.
    if (!externalSet && !readOnly)
        ok = flush();
    if (fd >= 0 && ::close(fd) != 0 && !readOnly)
        ok = false;
    // Cleared even when closing failed, so that resetState does not close the same descriptor
    // again.
    fd = -1;
    resetState();
    return ok;
}

// The count can be set only while there is no bucket table, because a key's bucket is its hash
// modulo the count: hash 23 lies in bucket 3 of 10 but in bucket 5 of 9. Without this call the
// first addEntry takes the default count.
bool blobContainer::reserveBuckets(int bucketCount)
{
    if (!isOpen() || readOnly || externalSet || !bucketHeads.empty())
        return false;
    if (bucketCount < 1 || bucketCount > kMaxBuckets)
        return false;
    bucketHeads.assign(size_t(bucketCount), -1);
    return true;
}

// Entry numbers count from 1, which leaves 0 to mean not found. Only the chain of the key's bucket
// is walked, and all four digest words must match.
uint32_t blobContainer::findEntry(const BlobNameKey& key) const
{
    if (bucketHeads.empty())
        return 0;
    const uint32_t w[4] = { key.digestWord(0), key.digestWord(1), key.digestWord(2), key.digestWord(3) };
    for (int32_t i = bucketHeads[key.bucket(uint32_t(bucketHeads.size()))]; i >= 0; i = nodes[size_t(i)].next) {
        const IndexNode& node = nodes[size_t(i)];
        if (std::equal(w, w + 4, node.words))
            return node.entryNumber;
    }
    return 0;
}

void blobContainer::insertKey(const BlobNameKey& key, uint32_t entryNumber)
{
    IndexNode node;
    for (int i = 0; i < 4; ++i)
        node.words[i] = key.digestWord(i);
    node.entryNumber = entryNumber;
    const int32_t index = static_cast<int32_t>(nodes.size());
    // Added before link is taken below: push_back may move the nodes, and a pointer into them
    // would dangle.
    nodes.push_back(node);
    // New keys go to the end of their bucket's chain.
    int32_t* link = &bucketHeads[key.bucket(uint32_t(bucketHeads.size()))];
    // Following the link itself rather than the node makes an empty bucket the same case as the
    // end of a chain.
    while (*link >= 0)
        link = &nodes[size_t(*link)].next;
    *link = index;
}

bool blobContainer::addEntry(const char* name, const void* data, int length, bool encipher, bool compress)
{
    if (!isOpen() || readOnly || externalSet || length < 0 || !data)
        return false;
    // Enciphered entries are not written; the request fails before anything changes.
    if (encipher)
        return false;
    if (bucketHeads.empty())
        bucketHeads.assign(kDefaultBuckets, -1);
    BlobNameKey key;
    if (name) {
        key = BlobNameKey::of(name);
        // A name already in the index is refused, not replaced.
        if (findEntry(key) != 0)
            return false;
    }

    // Kind 0 never compresses, 1 leaves it to the caller, 2 and 3 always try.
    bool compressIt = compressionKind == 0 ? false : compressionKind == 1 ? compress : true;
    if (length <= kSmallEntry)
        compressIt = false;
    std::vector<uint8_t> stored;
    if (compressIt) {
        std::vector<uint8_t> gzip;
        // The compressed form is kept only when it saves more than its length field and a byte.
        if (GzipCodec::compress(data, size_t(length), gzip) && gzip.size() + 5 < size_t(length)) {
            // For 1000 bytes a 994-byte stream is kept (999 < 1000) and takes 998 bytes in the
            // file; one of 995 bytes is dropped and the data stored plain.
            stored.resize(4);
            LittleEndian::put32(stored.data(), static_cast<uint32_t>(gzip.size()));
            stored.insert(stored.end(), gzip.begin(), gzip.end());
        } else {
            compressIt = false;
        }
    }
    const void* bytes = compressIt ? static_cast<const void*>(stored.data()) : data;
    const size_t written = compressIt ? stored.size() : size_t(length);
    // Offsets are 32 bits wide: an entry may not end beyond 4 GiB.
    if (uint64_t(directoryOffset) + written > UINT32_MAX)
        return false;
    // The entry list, the index and directoryOffset change only after this succeeds, so a failed
    // write adds no entry.
    if (!PosixFileIO::writeAt(fd, bytes, written, directoryOffset))
        return false;

    EntryRecord record;
    record.offset = directoryOffset;
    // The size before compression; the stored size of a compressed entry stands in its own length
    // field.
    record.size = static_cast<uint32_t>(length);
    record.compressed = compressIt;
    entries.push_back(record);
    // The new entry's number is the list's size after the push. An entry without a name gets no
    // key, so selectEntry finds it only as the last one.
    if (name)
        insertKey(key, static_cast<uint32_t>(entries.size()));
    directoryOffset += static_cast<uint32_t>(written);
    return true;
}

bool blobContainer::contains(const char* name) const
{
    if (!name || !isOpen())
        return false;
    if (externalSet)
        return externalDirectory && externalDirectory->lookup(name) >= 0;
    return findEntry(BlobNameKey::of(name)) != 0;
}

bool blobContainer::selectEntry(const char* name)
{
    if (!isOpen() || writeOnly)
        return false;
    // Done before the lookup, so a failed call leaves nothing selected.
    deselect();
    if (externalSet) {
        const int block = name && externalDirectory ? externalDirectory->lookup(name) : -1;
        if (block < 0)
            return false;
        externalBlock = block;
        // Shifted by one because 0 means no selection and block 0 is valid.
        selected = block + 1;
        return true;
    }
    // A null name picks the entry added last; with no entries that gives 0 and fails below.
    const uint32_t number = name ? findEntry(BlobNameKey::of(name)) : static_cast<uint32_t>(entries.size());
    if (number < 1 || number > entries.size())
        return false;
    selected = static_cast<int>(number);
    selection = entries[number - 1];
    return true;
}

bool blobContainer::deselect()
{
    const bool had = selected != 0;
    selected = 0;
    selection = EntryRecord();
    readPosition = 0;
    externalBlock = -1;
    return had;
}

// Answers -1 for an external set too, and for a size an int cannot hold.
int blobContainer::getEntrySize() const
{
    if (writeOnly || !isOpen() || !selected || externalSet || selection.size > uint32_t(INT_MAX))
        return -1;
    return static_cast<int>(selection.size);
}

bool blobContainer::seek(int position)
{
    if (writeOnly || !isOpen() || !selected || position < 0)
        return false;
    // The end itself is not a valid position, so an empty entry cannot be sought at all. For an
    // external set no size is checked here.
    if (!externalSet && uint32_t(position) >= selection.size)
        return false;
    readPosition = position;
    return true;
}

int blobContainer::tell() const
{
    if (writeOnly || !isOpen() || !selected)
        return -1;
    return static_cast<int>(readPosition);
}

int blobContainer::read(void* destination, int length)
{
    if (writeOnly || !isOpen() || !selected || length <= 0)
        return -1;
    if (externalSet) {
        if (!externalBlobs || !destination || readPosition > INT_MAX)
            return -1;
        blobPosition where;
        if (!externalBlobs->blobread(
                externalBlock, where, static_cast<int>(readPosition), length, static_cast<uint8_t*>(destination)))
            return -1;
        // An external read moves the full length or fails; it is never cut short.
        readPosition += length;
        return length;
    }
    const int64_t left = int64_t(selection.size) - readPosition;
    if (left <= 0)
        return 0;
    // At position 90 of a 100-byte entry, asking for 50 gives 10, and the next call returns 0.
    const int count = static_cast<int>(std::min<int64_t>(length, left));
    if (!destination || selection.enciphered)
        return -1;
    if (selection.compressed) {
        // A compressed entry is read in one call from position 0 with room for all of it; after a
        // seek to 10, or with a shorter length, the read fails.
        if (readPosition != 0 || uint32_t(count) != selection.size)
            return -1;
        return readCompressed(destination);
    }
    if (!PosixFileIO::readAt(fd, destination, size_t(count), uint64_t(selection.offset) + uint64_t(readPosition)))
        return -1;
    readPosition += count;
    return count;
}

int blobContainer::readCompressed(void* destination)
{
    uint8_t lengthField[4];
    if (!PosixFileIO::readAt(fd, lengthField, 4, selection.offset))
        return -1;
    // Checked below before it sizes the buffer: for an entry at offset 15 with 200 stored bytes,
    // the directory must not begin before 219.
    const uint32_t storedLength = LittleEndian::u32(lengthField);
    // The stream lies between its length field and the directory.
    if (uint64_t(selection.offset) + 4 + storedLength > directoryOffset)
        return -1;
    std::vector<uint8_t> stream(storedLength);
    if (storedLength > 0 && !PosixFileIO::readAt(fd, stream.data(), storedLength, uint64_t(selection.offset) + 4))
        return -1;
    if (!GzipCodec::inflateExact(stream.data(), stream.size(), destination, selection.size))
        return -1;
    // Moves to the end as a plain read would, so the next read returns 0 until seek(0).
    readPosition = selection.size;
    return static_cast<int>(selection.size);
}
