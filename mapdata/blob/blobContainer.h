#pragma once

#include "mapdata/blob/BlobNameKey.h"

#include <cstdint>
#include <memory>
#include <vector>

class blobObject;
class directoryInterface;
class xmlDirectory;

// A blob container: one file of byte blocks ("entries"), each found by a name, optionally
// gzip-compressed, with a directory at the end of the file (layout in blobContainerDirectory.cpp).
// It also reads the older container format, and stands in front of an external blob set with a
// separate name directory (blobObject, xmlDirectory) when the file opened in mode 0 is not a
// container but has a blob set directory beside it.
//
// Modes: 0 opens an existing file read-only; 1 opens read-write and creates a missing file; 2 opens
// for writing only (creating a missing file): entries can be added, none selected or read. Modes 1
// and 2 make an empty file a new container, as they make a missing one. Entries
// are appended where the directory was; the directory on disk is valid again after flush or close.
//
// Failures are answered by results only (false, -1, 0); nothing is shown or logged. Damaged files
// (wrong magic or versions, a directory that does not fit in the file, zero buckets) fail open and
// leave the container closed. Enciphered entries can be neither written nor read here: the cipher is
// not available. Not locked: one thread at a time; readers that share a container compare
// selectedEntry with the entry they selected and select again when another reader changed it.
class blobContainer {
public:
    blobContainer();
    // Constructs and calls open.
    blobContainer(const char* path, int mode, unsigned compressionKind);
    // Closes the container.
    ~blobContainer();
    blobContainer(const blobContainer&) = delete;
    blobContainer& operator=(const blobContainer&) = delete;

    // compressionKind (0-3, used for new files only): 0 never compresses, 1 compresses when addEntry
    // asks for it, 2 and 3 always; every kind but 0 also compresses the directory's name index.
    // False when the container is open already, the mode is unknown, the file is missing (mode 0),
    // cannot be opened or created, or is damaged; the container is closed then.
    bool open(const char* path, int mode, unsigned compressionKind);
    // Sets the size of the name index before the first addEntry (else it gets 100000 buckets).
    // Refused for read-only or closed containers, when buckets exist, and outside 1 to 100000000.
    bool reserveBuckets(int bucketCount);
    // Appends an entry under a unique name (null: an unnamed entry). False when the container is
    // read-only or closed, the name is present, the length is negative, the data is null, the entry
    // is to be enciphered, the file would pass 4 GiB, or a write fails (nothing is recorded then).
    bool addEntry(const char* name, const void* data, int length, bool encipher, bool compress);
    bool contains(const char* name) const;
    // Selects the named entry (null: the entry added last) and sets the read position to 0. False,
    // and nothing selected, in mode 2, when closed or when the name is unknown.
    bool selectEntry(const char* name);
    // The selected entry's uncompressed size; -1 in mode 2, when closed, when nothing is selected and
    // in external mode (where the size is not known).
    int getEntrySize() const;
    // Sets the read position; false in mode 2, when closed or nothing selected, for a negative
    // position and (outside external mode) for a position at or beyond the entry's size.
    bool seek(int position);
    // The read position, or -1 in mode 2, when closed or nothing selected.
    int tell() const;
    // Reads up to length bytes from the read position and advances it: the count read, 0 at the end
    // of the entry, -1 on failure. A compressed entry is read only whole, from position 0.
    int read(void* destination, int length);
    // Drops the selection; whether an entry was selected.
    bool deselect();
    // The number of the selected entry (1-based), 0 when none.
    int selectedEntry() const { return selected; }
    // Writes the directory behind the last entry and its offset into the header. False when closed,
    // read-only, or a write fails.
    bool flush();
    // Writes the directory of a writable container (flush) and closes the file. False when the
    // container was not open or the directory could not be written.
    bool close();

    bool isOpen() const { return fd >= 0 || externalSet; }
    int getEntryCount() const { return static_cast<int>(entries.size()); }

    // Bounds of reserveBuckets, and the index size without it.
    static constexpr int kMaxBuckets = 100000000;
    static constexpr int kDefaultBuckets = 100000;

private:
    struct EntryRecord {
        uint32_t offset = 0;
        uint32_t size = 0;
        bool enciphered = false;
        bool compressed = false;
    };
    // A key of the name index: the four digest words and its entry number (1-based).
    struct IndexNode {
        uint32_t words[4] = {};
        uint32_t entryNumber = 0;
        int32_t next = -1;
    };

    bool openExisting(bool mode0, bool& unknownMagic);
    bool openExternal(const char* path);
    bool readDirectory();
    bool readOlderDirectory();
    bool checkEntries(uint32_t dataStart) const;
    bool parseWordBlock(const std::vector<uint32_t>& words);
    void encodeWordBlock(std::vector<uint32_t>& words) const;
    uint32_t findEntry(const BlobNameKey& key) const;
    void insertKey(const BlobNameKey& key, uint32_t entryNumber);
    void resetState();
    int readCompressed(void* destination);

    int fd = -1;
    bool readOnly = false;
    bool writeOnly = false;
    bool olderFormat = false;
    bool externalSet = false;
    uint32_t directoryOffset = 0; // also the append position
    uint64_t fileBytes = 0; // the file's size when it was opened, for checking stored counts
    uint16_t version1 = 0;
    uint16_t version2 = 0;
    uint16_t version3 = 0;
    unsigned compressionKind = 0;

    std::vector<EntryRecord> entries;
    std::vector<int32_t> bucketHeads; // the first node of each bucket's chain, -1 when empty
    std::vector<IndexNode> nodes;

    int selected = 0;
    EntryRecord selection;
    int64_t readPosition = 0;
    int externalBlock = -1;

    std::unique_ptr<blobObject> externalBlobs;
    std::unique_ptr<directoryInterface> externalDirectory;
    std::unique_ptr<xmlDirectory> externalXml;
};
