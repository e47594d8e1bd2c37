/*
 * Stores numbered byte blocks in a data file and keeps their offsets and sizes in memory, loaded
 * from a directory file. Opening either reads that directory or starts an empty one, and the set
 * becomes valid after that step. Appending a block changes the data file and the records in
 * memory; the directory file catches up in flush(), which the destructor also calls. Reads check
 * the request against the block's record and the data file's real size before touching the bytes.
 */
#include "mapdata/blob/blobObject.h"

#include "geometry/base/ErrorReporting.h"
#include "mapdata/blob/LittleEndian.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>

namespace {

constexpr uint32_t kblobObjectMagic = 0x00033C01u;
// Offset, size and flag word, four bytes each.
constexpr int kRecordBytes = 12;

// Asks the descriptor, so the stream's read position stays put, but bytes still in the stdio
// buffer are not counted.
uint64_t fileSize(FILE* f)
{
    struct stat st { };
    if (fstat(fileno(f), &st) != 0)
        return 0;
    return static_cast<uint64_t>(st.st_size);
}

} // namespace

std::string blobObject::directoryPathFor(const std::string& dataPath)
{
    // This spelling wins when both files exist, and is also the answer when neither does, so a new
    // directory is created under it.
    const std::string designed = dataPath + ".blobDir";
    if (access(designed.c_str(), F_OK) == 0)
        return designed;
    const std::string lower = dataPath + ".blobdir";
    if (access(lower.c_str(), F_OK) == 0)
        return lower;
    return designed;
}

blobObject::blobObject(const char* path, bool openNow, bool openReadOnly)
    : readOnly(openReadOnly)
{
    if (path) {
        dataPath = path;
        directoryPath = directoryPathFor(dataPath);
    }
    if (!openNow)
        return;
    if (!path) {
        reportError(4, "blobObejct()", "no file set");
        return;
    }
    open();
}

blobObject::~blobObject()
{
    // Must come before closeFiles(): blocks appended since the last flush are listed in memory
    // alone, and flush() needs the open directory file.
    flush();
    closeFiles();
}

void blobObject::open()
{
    // Keeps the caller's wish, because readOnly may be set below when the data file opens only for
    // reading; creation depends on the wish, not on that fallback.
    const bool readOnlyWanted = readOnly;
    if (!readOnlyWanted)
        dataFile = std::fopen(dataPath.c_str(), "r+b");
    if (!dataFile) {
        dataFile = std::fopen(dataPath.c_str(), "rb");
        if (dataFile)
            readOnly = true;
    }
    // Reached when both earlier attempts failed, since "w+b" would empty an existing file.
    if (!dataFile && !readOnlyWanted)
        dataFile = std::fopen(dataPath.c_str(), "w+b");
    if (!dataFile) {
        reportError(4, "blobObject()", "File %s not found", dataPath.c_str());
        return;
    }

    directoryFile = std::fopen(directoryPath.c_str(), readOnly ? "rb" : "r+b");
    if (directoryFile) {
        // Unbuffered: every directory write is checked where it happens.
        setvbuf(directoryFile, nullptr, _IONBF, 0);
        // The set turns valid only once the whole directory has been read; otherwise both files
        // are closed and later reads and writes are refused.
        if (readDirectory())
            valid = true;
        else
            closeFiles();
        return;
    }
    // A set that is only read never creates its directory.
    if (!readOnly)
        directoryFile = std::fopen(directoryPath.c_str(), "w+b");
    if (!directoryFile) {
        reportError(4, "blobObject()", "File %s not found", directoryPath.c_str());
        return;
    }
    setvbuf(directoryFile, nullptr, _IONBF, 0);
    writeNewDirectory();
    valid = true;
}

// Loads the records from the stream's start and derives the append position. The magic comes first
// because it decides how every later field is read.
bool blobObject::readDirectory()
{
    uint8_t head[8];
    if (std::fread(head, 1, 4, directoryFile) != 4) {
        reportError(4, "blobObject()", "Read error: end of file");
        return false;
    }
    const uint32_t magic = LittleEndian::u32(head);
    // The bytes 01 3C 03 00 read as 0x00033C01, the normal order; 00 03 3C 01 read as 0x013C0300,
    // the reversed one.
    if (magic != kblobObjectMagic && magic != LittleEndian::reversed32(kblobObjectMagic)) {
        reportError(4, "blobObject()", "Read error: bad magic number");
        return false;
    }
    swapped = magic != kblobObjectMagic;
    if (std::fread(head + 4, 1, 4, directoryFile) != 4) {
        reportError(4, "blobObject()", "Read error: end of file");
        return false;
    }
    uint32_t count = LittleEndian::u32(head + 4);
    if (swapped)
        count = LittleEndian::reversed32(count);
    // The records must be in the file before anything is reserved for them.
    const uint64_t available = fileSize(directoryFile) - 8;
    // Multiplied in 64 bits: 400,000,000 records need 4,800,000,000 bytes, which would wrap in 32
    // bits and pass the check.
    if (uint64_t(count) * kRecordBytes > available) {
        reportError(4, "blobObject()", "Read error: end of file");
        return false;
    }
    std::vector<uint8_t> bytes(size_t(count) * kRecordBytes);
    if (count > 0 && std::fread(bytes.data(), 1, bytes.size(), directoryFile) != bytes.size()) {
        reportError(4, "blobObject()", "Read error: end of file");
        return false;
    }
    records.resize(count);
    appendPosition = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* r = bytes.data() + size_t(i) * kRecordBytes;
        Record& record = records[i];
        record.offset = LittleEndian::u32(r);
        record.size = LittleEndian::u32(r + 4);
        if (swapped) {
            record.offset = LittleEndian::reversed32(record.offset);
            record.size = LittleEndian::reversed32(record.size);
        }
        // One flag byte and three zero bytes; in the other byte order the flag is the last of them.
        record.enciphered = (r[8] | r[9] | r[10] | r[11]) != 0;
        // The sum of the sizes is the end of the data when blocks lie back to back, as blobwrite
        // lays them: sizes 10 and 20 put the next block at 30.
        appendPosition += record.size;
    }
    // Blocks appended in this machine's order would not read back from a set of the other order.
    if (swapped)
        readOnly = true;
    return true;
}

bool blobObject::writeNewDirectory()
{
    uint8_t head[8];
    LittleEndian::put32(head, kblobObjectMagic);
    LittleEndian::put32(head + 4, 0);
    bool ok = true;
    if (std::fwrite(head, 1, 4, directoryFile) != 4) {
        reportError(4, "blobObject()", "writing of magic number failed !");
        ok = false;
    }
    if (std::fwrite(head + 4, 1, 4, directoryFile) != 4) {
        reportError(4, "blobObject()", "writing of directory size failed !");
        ok = false;
    }
    return ok;
}

void blobObject::closeFiles()
{
    if (dataFile)
        std::fclose(dataFile);
    if (directoryFile)
        std::fclose(directoryFile);
    dataFile = nullptr;
    directoryFile = nullptr;
}

// The new block's number is its index in records. A length of 0 is accepted and adds an empty
// block that still takes a number.
int blobObject::blobwrite(const void* data, int length, bool encipher)
{
    if (readOnly)
        return -1;
    // An invalid set has no trustworthy append position: writing would overwrite its blocks.
    if (!valid || !dataFile || !data || length < 0)
        return -1;
    if (encipher) {
        reportError(4, "blobObject::blobwrite", "enciphered blocks cannot be written");
        return -1;
    }
    // Offsets are 32 bits wide in the directory.
    if (appendPosition + uint64_t(length) > UINT32_MAX)
        return -1;
    if (std::fseek(dataFile, static_cast<long>(appendPosition), SEEK_SET) != 0)
        return -1;
    // Flushed at once because blobread compares against the size the file system reports. The
    // record is added only after this succeeds, so a failed write leaves the count and append
    // position unchanged and the next block starts at the same place.
    if (std::fwrite(data, 1, size_t(length), dataFile) != size_t(length) || std::fflush(dataFile) != 0)
        return -1;
    Record record;
    record.offset = static_cast<uint32_t>(appendPosition);
    record.size = static_cast<uint32_t>(length);
    records.push_back(record);
    appendPosition += uint64_t(length);
    return static_cast<int>(records.size()) - 1;
}

uint8_t* blobObject::blobread(int index, blobPosition& where, int offset, int length, uint8_t* destination)
{
    if (!dataFile || !directoryFile || !valid)
        return nullptr;
    if (index < 0 || index >= getCount()) {
        reportError(4, "blobObject::blobread", "Read index out of range");
        return nullptr;
    }
    const Record& record = records[size_t(index)];
    // The whole size is taken whatever the offset: for a block of 100 bytes, offset 10 with length
    // 0 asks for bytes 10 to 110 and is refused below. To read a tail, pass its length.
    if (length == 0)
        length = static_cast<int>(std::min<uint32_t>(record.size, INT32_MAX));
    // Added in 64 bits, so a large offset and length cannot wrap around and look in range.
    if (offset < 0 || length < 0 || uint64_t(offset) + uint64_t(length) > record.size) {
        reportError(4, "blobObject::blobread", "offset read out of range");
        return nullptr;
    }
    if (record.enciphered) {
        reportError(4, "blobObject::blobread", "enciphered blocks cannot be read");
        return nullptr;
    }
    const uint64_t at = uint64_t(record.offset) + uint64_t(offset);
    // The directory's sizes are not trusted: bytes the data file does not hold are a read error
    // before anything is allocated for them.
    if (at + uint64_t(length) > fileSize(dataFile)) {
        reportError(4, "blobObject::blobread", "Read error at index %d of %d elements", index, getCount());
        // valid stays true here, but the null file pointers make later blobread and blobwrite
        // calls fail and flush() return false.
        closeFiles();
        return nullptr;
    }
    uint8_t* allocated = nullptr;
    if (!destination) {
        allocated = new (std::nothrow) uint8_t[size_t(length) + 1];
        if (!allocated)
            return nullptr;
        destination = allocated;
    }
    if (std::fseek(dataFile, static_cast<long>(at), SEEK_SET) != 0
        || std::fread(destination, 1, size_t(length), dataFile) != size_t(length)) {
        reportError(4, "blobObject::blobread", "Read error at index %d of %d elements", index, getCount());
        closeFiles();
        // Null when the caller supplied the destination, so only a buffer made here is freed.
        delete[] allocated;
        return nullptr;
    }
    // The reversal covers exactly the bytes just read: 01 02 03 04 comes back as 04 03 02 01.
    if (swapped)
        std::reverse(destination, destination + length);
    where.offset = static_cast<uint32_t>(at);
    where.length = static_cast<uint32_t>(length);
    return destination;
}

// Writes the complete directory over the old one from the start. Records are only ever added after
// loading, so the new content is never shorter than what it replaces. A failed step is remembered
// and the remaining ones are still tried.
bool blobObject::flush()
{
    // Also covers sets of the other byte order, which readDirectory makes read-only, so their
    // directory is never rewritten in this order.
    if (readOnly)
        return true;
    if (!directoryFile || !valid)
        return false;
    bool ok = true;
    std::rewind(directoryFile);
    uint8_t head[8];
    LittleEndian::put32(head, kblobObjectMagic);
    LittleEndian::put32(head + 4, static_cast<uint32_t>(records.size()));
    if (std::fwrite(head, 1, 4, directoryFile) != 4) {
        reportError(4, "blobObject::flush", "writing of magic number failed !");
        ok = false;
    }
    if (std::fwrite(head + 4, 1, 4, directoryFile) != 4) {
        reportError(4, "blobObject::flush", "writing of directory size failed !");
        ok = false;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(records.size() * kRecordBytes);
    for (const Record& record : records) {
        LittleEndian::append32(bytes, record.offset);
        LittleEndian::append32(bytes, record.size);
        LittleEndian::append32(bytes, record.enciphered ? 1u : 0u);
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), directoryFile) != bytes.size()) {
        reportError(4, "blobObject::flush", "writing directory entry failed !");
        ok = false;
    }
    if (dataFile && std::fflush(dataFile) != 0)
        ok = false;
    if (std::fflush(directoryFile) != 0)
        ok = false;
    return ok;
}
