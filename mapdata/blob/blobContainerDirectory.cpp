// The directory block of a blob container, read at open and written by flush.
//
// File layout (little-endian): u32 magic 0x07A0AB78, u32 directoryOffset, u16 version1 (5),
// u16 version2 (3), u16 version3 (3), u8 compressionKind; the entries from offset 15; the directory
// block at directoryOffset:
//   u32 entryCount, u16 headerLength (3: the bytes that follow up to the records), u16 recordSize (9),
//   u8 reserved, then per entry u32 offset, u32 size (uncompressed), u8 flags (1 enciphered,
//   2 compressed), then u8 wordFlags (1: the word block is gzip), u32 wordCount, [u32 gzip length],
//   and the word block: bucketCount, then per bucket its chain of (entry number, four digest words)
//   ended by a 0 word.
// A compressed entry is a u32 stream length followed by a gzip stream. The older format (magic
// 0x07A0AB73, read only) has an 8-byte header and a directory of u32 entryCount, 8-byte records
// (offset; size with the enciphered flag in bit 31), u32 bucketCount and chains of u32 entry numbers
// each followed by 16 digest bytes, ended by a 0.
#include "mapdata/blob/blobContainer.h"

#include "mapdata/blob/GzipCodec.h"
#include "mapdata/blob/LittleEndian.h"
#include "mapdata/blob/PosixFileIO.h"

namespace {

constexpr uint32_t kblobContainerDirectoryHeaderBytes = 15;
constexpr uint32_t kOlderHeaderBytes = 8;

// Reads the directory block front to back and never past the end of the file, so that no stored
// count makes it reserve memory for bytes the file does not hold.
class BlockReader {
public:
    BlockReader(int file, uint64_t start, uint64_t fileBytes)
        : fd(file)
        , position(start)
        , end(fileBytes)
    {
    }

    uint64_t remaining() const { return position < end ? end - position : 0; }

    bool bytes(void* out, uint64_t count)
    {
        if (count > remaining() || !PosixFileIO::readAt(fd, out, size_t(count), position))
            return false;
        position += count;
        return true;
    }
    bool skip(uint64_t count)
    {
        if (count > remaining())
            return false;
        position += count;
        return true;
    }
    bool u8(uint8_t& v) { return bytes(&v, 1); }
    bool u16(uint16_t& v)
    {
        uint8_t b[2];
        if (!bytes(b, 2))
            return false;
        v = LittleEndian::u16(b);
        return true;
    }
    bool u32(uint32_t& v)
    {
        uint8_t b[4];
        if (!bytes(b, 4))
            return false;
        v = LittleEndian::u32(b);
        return true;
    }

private:
    int fd;
    uint64_t position;
    uint64_t end;
};

} // namespace

bool blobContainer::checkEntries(uint32_t dataStart) const
{
    // Every entry lies between the header and the directory; a stored size that runs past the
    // directory is damage, not data.
    for (const EntryRecord& e : entries) {
        const uint64_t stored = e.compressed ? 4 : e.size;
        if (e.offset < dataStart || uint64_t(e.offset) + stored > directoryOffset)
            return false;
    }
    return true;
}

bool blobContainer::readDirectory()
{
    BlockReader in(fd, directoryOffset, fileBytes);
    uint32_t entryCount = 0;
    uint16_t headerLength = 0;
    uint16_t recordSize = 0;
    uint8_t reserved = 0;
    if (!in.u32(entryCount) || !in.u16(headerLength) || !in.u16(recordSize) || !in.u8(reserved))
        return false;
    if (int16_t(headerLength) < 0 || int16_t(recordSize) < 9)
        return false;
    if (headerLength > 3 && !in.skip(headerLength - 3u))
        return false;
    if (uint64_t(entryCount) * recordSize > in.remaining())
        return false;
    std::vector<uint8_t> records(size_t(entryCount) * recordSize);
    if (!records.empty() && !in.bytes(records.data(), records.size()))
        return false;
    entries.resize(entryCount);
    for (uint32_t i = 0; i < entryCount; ++i) {
        const uint8_t* r = records.data() + size_t(i) * recordSize;
        entries[i].offset = LittleEndian::u32(r);
        entries[i].size = LittleEndian::u32(r + 4);
        entries[i].enciphered = (r[8] & 1) != 0;
        entries[i].compressed = (r[8] & 2) != 0;
    }
    if (!checkEntries(kblobContainerDirectoryHeaderBytes))
        return false;

    uint8_t wordFlags = 0;
    uint32_t wordCount = 0;
    if (!in.u8(wordFlags) || !in.u32(wordCount))
        return false;
    std::vector<uint32_t> words;
    std::vector<uint8_t> raw;
    if (wordFlags & 1) {
        uint32_t compressedLength = 0;
        if (!in.u32(compressedLength) || compressedLength > in.remaining())
            return false;
        std::vector<uint8_t> stream(compressedLength);
        if (compressedLength > 0 && !in.bytes(stream.data(), compressedLength))
            return false;
        if (!GzipCodec::inflateExact(stream.data(), stream.size(), uint64_t(wordCount) * 4, raw))
            return false;
    } else {
        if (uint64_t(wordCount) * 4 > in.remaining())
            return false;
        raw.resize(size_t(wordCount) * 4);
        if (!raw.empty() && !in.bytes(raw.data(), raw.size()))
            return false;
    }
    words.resize(wordCount);
    for (uint32_t i = 0; i < wordCount; ++i)
        words[i] = LittleEndian::u32(raw.data() + size_t(i) * 4);
    return parseWordBlock(words);
}

bool blobContainer::parseWordBlock(const std::vector<uint32_t>& words)
{
    // Every bucket takes at least its terminating 0 word: zero buckets, or more than the block can
    // hold, are damage (zero would also make every lookup divide by zero).
    if (words.size() < 2)
        return false;
    const uint32_t bucketCount = words[0];
    if (bucketCount == 0 || bucketCount > words.size() - 1)
        return false;
    bucketHeads.assign(bucketCount, -1);
    nodes.clear();
    size_t at = 1;
    for (uint32_t b = 0; b < bucketCount; ++b) {
        int32_t* link = &bucketHeads[b];
        for (;;) {
            if (at >= words.size())
                return false;
            const uint32_t entryNumber = words[at++];
            if (entryNumber == 0)
                break;
            if (at + 4 > words.size())
                return false;
            IndexNode node;
            for (int i = 0; i < 4; ++i)
                node.words[i] = words[at++];
            node.entryNumber = entryNumber;
            *link = static_cast<int32_t>(nodes.size());
            nodes.push_back(node);
            link = &nodes.back().next;
        }
    }
    // An empty container keeps no index: the first addEntry or reserveBuckets sizes it afresh.
    if (entries.empty()) {
        bucketHeads.clear();
        nodes.clear();
    }
    return true;
}

bool blobContainer::readOlderDirectory()
{
    BlockReader in(fd, directoryOffset, fileBytes);
    uint32_t entryCount = 0;
    if (!in.u32(entryCount) || entryCount == 0 || uint64_t(entryCount) * 8 > in.remaining())
        return false;
    entries.resize(entryCount);
    for (EntryRecord& e : entries) {
        uint32_t sizeAndFlag = 0;
        if (!in.u32(e.offset) || !in.u32(sizeAndFlag))
            return false;
        e.size = sizeAndFlag & 0x7fffffffu;
        e.enciphered = (sizeAndFlag & 0x80000000u) != 0;
        e.compressed = false;
    }
    if (!checkEntries(kOlderHeaderBytes))
        return false;
    uint32_t bucketCount = 0;
    if (!in.u32(bucketCount) || bucketCount == 0 || uint64_t(bucketCount) * 4 > in.remaining())
        return false;
    bucketHeads.assign(bucketCount, -1);
    nodes.clear();
    for (uint32_t b = 0; b < bucketCount; ++b) {
        int32_t* link = &bucketHeads[b];
        for (;;) {
            uint32_t entryNumber = 0;
            if (!in.u32(entryNumber))
                return false;
            if (entryNumber == 0)
                break;
            uint8_t digest[16];
            if (!in.bytes(digest, 16))
                return false;
            IndexNode node;
            for (int i = 0; i < 4; ++i)
                node.words[i] = LittleEndian::u32(digest + 4 * i);
            node.entryNumber = entryNumber;
            *link = static_cast<int32_t>(nodes.size());
            nodes.push_back(node);
            link = &nodes.back().next;
        }
    }
    return true;
}

void blobContainer::encodeWordBlock(std::vector<uint32_t>& words) const
{
    // A container without an index (no entry was ever added) gets one empty bucket, so that its
    // directory reads back.
    const size_t bucketCount = bucketHeads.empty() ? 1 : bucketHeads.size();
    words.clear();
    words.reserve(1 + bucketCount + 5 * nodes.size());
    words.push_back(static_cast<uint32_t>(bucketCount));
    for (size_t b = 0; b < bucketHeads.size(); ++b) {
        for (int32_t i = bucketHeads[b]; i >= 0; i = nodes[size_t(i)].next) {
            const IndexNode& node = nodes[size_t(i)];
            words.push_back(node.entryNumber);
            words.insert(words.end(), node.words, node.words + 4);
        }
        words.push_back(0);
    }
    if (bucketHeads.empty())
        words.push_back(0);
}

bool blobContainer::flush()
{
    if (!isOpen() || readOnly || externalSet)
        return false;
    uint8_t offsetField[4];
    LittleEndian::put32(offsetField, directoryOffset);
    if (!PosixFileIO::writeAt(fd, offsetField, 4, 4))
        return false;

    std::vector<uint8_t> block;
    block.reserve(9 + entries.size() * 9 + 16);
    LittleEndian::append32(block, static_cast<uint32_t>(entries.size()));
    LittleEndian::append16(block, 3);
    LittleEndian::append16(block, 9);
    LittleEndian::append8(block, 0);
    for (const EntryRecord& e : entries) {
        LittleEndian::append32(block, e.offset);
        LittleEndian::append32(block, e.size);
        LittleEndian::append8(block, uint8_t((e.enciphered ? 1 : 0) | (e.compressed ? 2 : 0)));
    }
    std::vector<uint32_t> words;
    encodeWordBlock(words);
    std::vector<uint8_t> raw;
    raw.reserve(words.size() * 4);
    for (uint32_t w : words)
        LittleEndian::append32(raw, w);
    std::vector<uint8_t> gzip;
    if (compressionKind != 0 && GzipCodec::compress(raw.data(), raw.size(), gzip)) {
        LittleEndian::append8(block, 1);
        LittleEndian::append32(block, static_cast<uint32_t>(words.size()));
        LittleEndian::append32(block, static_cast<uint32_t>(gzip.size()));
        block.insert(block.end(), gzip.begin(), gzip.end());
    } else {
        if (compressionKind != 0)
            return false;
        LittleEndian::append8(block, 0);
        LittleEndian::append32(block, static_cast<uint32_t>(words.size()));
        block.insert(block.end(), raw.begin(), raw.end());
    }
    return PosixFileIO::writeAt(fd, block.data(), block.size(), directoryOffset);
}
