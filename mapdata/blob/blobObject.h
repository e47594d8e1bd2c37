#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Where blobread found its bytes: the absolute offset in the data file and the byte count.
struct blobPosition {
    uint32_t offset = 0;
    uint32_t length = 0;
};

// An external blob set: a data file of byte blocks numbered from 0, with a directory file beside it
// (data path + ".blobDir": magic 0x00033C01, the block count, then per block its offset, size and
// enciphered flag, all little-endian). A directory whose magic reads reversed was written with the
// other byte order: its fields are reversed when read, and so is every block read from the set.
//
// Failures are reported through the geometry library's error reporter at level 4 and answered with
// -1 or null. A set whose directory is damaged stays invalid: it reads nothing and writes nothing. A
// read error inside a block closes both files. Not locked: one thread at a time.
class blobObject {
public:
    // With openNow, opens (or creates) the set; else it stays closed. With readOnly both files are
    // opened for reading only, nothing is created, and the set never writes.
    blobObject(const char* dataPath, bool openNow, bool readOnly = false);
    // flush, then closes both files.
    virtual ~blobObject();
    blobObject(const blobObject&) = delete;
    blobObject& operator=(const blobObject&) = delete;

    // Appends a block; its number, or -1 for a read-only or invalid set, an enciphered block (no
    // cipher is available here) or a failed write.
    int blobwrite(const void* data, int length, bool encipher);
    // Reads length bytes (0: the whole block) from offset within the block into destination, or into
    // a new buffer that the caller frees with delete[] when destination is null. The bytes, or null
    // when the set is closed or invalid, the block or range is out of range, the block is enciphered
    // or the read fails.
    uint8_t* blobread(int index, blobPosition& where, int offset, int length, uint8_t* destination);
    // Rewrites the directory file and flushes both files; nothing for a read-only or invalid set.
    // False when a write failed.
    bool flush();

    bool isValid() const { return valid; }
    bool isReadOnly() const { return readOnly; }
    bool isSwapped() const { return swapped; }
    int getCount() const { return static_cast<int>(records.size()); }

    // The directory file of a data file: data path + ".blobDir", or + ".blobdir" when only that
    // spelling exists (names written on a file system that ignores letter case).
    static std::string directoryPathFor(const std::string& dataPath);

private:
    struct Record {
        uint32_t offset = 0;
        uint32_t size = 0;
        uint8_t enciphered = 0;
    };

    void open();
    bool readDirectory();
    bool writeNewDirectory();
    void closeFiles();

    std::string dataPath;
    std::string directoryPath;
    FILE* dataFile = nullptr;
    FILE* directoryFile = nullptr;
    std::vector<Record> records;
    uint64_t appendPosition = 0;
    bool readOnly = false;
    bool swapped = false;
    bool valid = false;
};
