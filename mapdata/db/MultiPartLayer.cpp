#include "mapdata/db/MultiPartLayer.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

const char* const kMultiPartLayerName = "multiPartWin32";

namespace {

constexpr int kMaxParts = 1001; // part 0 and the names -000 to -999

std::atomic<int64_t> partSizeSetting { kDefaultMultiPartSize };
sqlite3_vfs* platformLayer = nullptr; // every part is a file of this layer

// A zero-terminated name with a second terminator behind it: this platform's layer may look for URI
// parameters after a name.
std::unique_ptr<char[]> storedName(const std::string& name)
{
    std::unique_ptr<char[]> copy(new char[name.size() + 2]);
    std::memcpy(copy.get(), name.c_str(), name.size() + 1);
    copy[name.size() + 1] = '\0';
    return copy;
}

std::string partName(const std::string& name, int part)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%03d", part - 1);
    return name + suffix;
}

struct Part {
    sqlite3_file* file = nullptr; // a file object of the platform layer
    std::unique_ptr<char[]> name; // null for part 0 under SQLite's own name
};

struct PartSet {
    std::string name; // the logical file's name (part 0)
    std::unique_ptr<char[]> tempName; // part 0's name when SQLite gave none
    std::vector<Part> parts;
    int partFlags = 0; // flags with which parts 1 and later are opened or created
    int64_t partSize = kDefaultMultiPartSize;
};

// The file record SQLite allocates for this layer.
struct MultiPartFile {
    sqlite3_file base;
    PartSet* set;
    int lockLevel;
};

PartSet& setOf(sqlite3_file* file)
{
    return *reinterpret_cast<MultiPartFile*>(file)->set;
}

// Whether a file of that name is there, empty or not, even a link to nothing (the platform layer's
// access test counts an empty file as missing, which would leave empty parts behind).
bool exists(const char* name)
{
    struct stat st { };
    return lstat(name, &st) == 0;
}

// Opens one part through the platform layer; SQLite's result code.
int openPart(const char* name, int flags, Part& part, int* outFlags)
{
    sqlite3_file* file = static_cast<sqlite3_file*>(sqlite3_malloc(platformLayer->szOsFile));
    if (!file)
        return SQLITE_NOMEM;
    std::memset(file, 0, size_t(platformLayer->szOsFile));
    int ignored = 0;
    const int rc = platformLayer->xOpen(platformLayer, name, file, flags, outFlags ? outFlags : &ignored);
    if (rc != SQLITE_OK) {
        if (file->pMethods)
            file->pMethods->xClose(file);
        sqlite3_free(file);
        return rc;
    }
    part.file = file;
    return SQLITE_OK;
}

int closePart(Part& part)
{
    int rc = SQLITE_OK;
    if (part.file) {
        rc = part.file->pMethods->xClose(part.file);
        sqlite3_free(part.file);
        part.file = nullptr;
    }
    return rc;
}

int64_t sizeOf(const Part& part)
{
    sqlite3_int64 size = 0;
    if (part.file->pMethods->xFileSize(part.file, &size) != SQLITE_OK)
        return -1;
    return size;
}

int deleteOne(const char* name, int syncDirectory);

// --- file operations ---

int mpClose(sqlite3_file* file)
{
    MultiPartFile* p = reinterpret_cast<MultiPartFile*>(file);
    int rc = SQLITE_OK;
    if (p->set) {
        for (Part& part : p->set->parts) {
            if (closePart(part) != SQLITE_OK)
                rc = SQLITE_IOERR;
        }
        delete p->set;
        p->set = nullptr;
    }
    return rc;
}

int mpRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    PartSet& set = setOf(file);
    if (amount <= 0)
        return SQLITE_OK;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    const int64_t size = set.partSize;
    const bool acrossSeam = offset / size != (offset + amount - 1) / size;
    bool shortRead = false;
    int64_t at = offset;
    int left = amount;
    for (int piece = 0; left > 0; ++piece) {
        const int64_t k = at / size;
        const int64_t inPart = at - k * size;
        const int n = int(std::min<int64_t>(left, size - inPart));
        int rc = SQLITE_IOERR_SHORT_READ;
        if (k < int64_t(set.parts.size())) {
            Part& part = set.parts[size_t(k)];
            rc = part.file->pMethods->xRead(part.file, out, n, inPart);
        } else {
            std::memset(out, 0, size_t(n)); // parts are never created by reads
        }
        if (rc == SQLITE_IOERR_SHORT_READ) {
            // The platform layer zero-filled the missing bytes; each byte stays at its own offset.
            shortRead = true;
            if (acrossSeam)
                std::printf(piece == 0 ? "FILE1 TEMPAMT != TEMPGOT!\r\n" : "FILE2 TEMPAMT != TEMPGOT!\r\n");
        } else if (rc != SQLITE_OK) {
            return rc;
        }
        out += n;
        at += n;
        left -= n;
    }
    return shortRead ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

// Makes parts 0 to last exist: a part that gets a successor is first filled up to the part size, so
// that every part but the last holds the part size, and a new part starts empty even when a file of
// its name was left behind.
int ensureParts(PartSet& set, int64_t last)
{
    // A file opened for reading never gets a part.
    if (last >= kMaxParts || (set.partFlags & SQLITE_OPEN_READONLY))
        return SQLITE_FULL;
    while (int64_t(set.parts.size()) <= last) {
        Part& previous = set.parts.back();
        const int64_t previousSize = sizeOf(previous);
        if (previousSize < 0)
            return SQLITE_FULL;
        if (previousSize < set.partSize && previous.file->pMethods->xTruncate(previous.file, set.partSize) != SQLITE_OK)
            return SQLITE_FULL;
        Part part;
        part.name = storedName(partName(set.name, int(set.parts.size())));
        if (openPart(part.name.get(), set.partFlags | SQLITE_OPEN_CREATE, part, nullptr) != SQLITE_OK)
            return SQLITE_FULL;
        if (part.file->pMethods->xTruncate(part.file, 0) != SQLITE_OK) {
            closePart(part);
            return SQLITE_FULL;
        }
        set.parts.push_back(std::move(part));
    }
    return SQLITE_OK;
}

int mpWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    PartSet& set = setOf(file);
    if (amount <= 0)
        return SQLITE_OK;
    const int64_t size = set.partSize;
    if (ensureParts(set, (offset + amount - 1) / size) != SQLITE_OK)
        return SQLITE_FULL;
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    int64_t at = offset;
    int left = amount;
    while (left > 0) {
        const int64_t k = at / size;
        const int64_t inPart = at - k * size;
        const int n = int(std::min<int64_t>(left, size - inPart));
        Part& part = set.parts[size_t(k)];
        if (part.file->pMethods->xWrite(part.file, in, n, inPart) != SQLITE_OK)
            return SQLITE_FULL;
        in += n;
        at += n;
        left -= n;
    }
    return SQLITE_OK;
}

int mpTruncate(sqlite3_file* file, sqlite3_int64 newSize)
{
    PartSet& set = setOf(file);
    const int64_t p = newSize / set.partSize;
    // A size at or beyond the end of the last part leaves the file as it is.
    if (p >= int64_t(set.parts.size()))
        return SQLITE_OK;
    Part& holder = set.parts[size_t(p)];
    const int rc = holder.file->pMethods->xTruncate(holder.file, newSize - p * set.partSize);
    if (rc != SQLITE_OK)
        return rc;
    while (int64_t(set.parts.size()) > p + 1) {
        Part& last = set.parts.back();
        closePart(last);
        const std::string name = partName(set.name, int(set.parts.size()) - 1);
        if (exists(name.c_str()))
            deleteOne(name.c_str(), 0);
        set.parts.pop_back();
    }
    return SQLITE_OK;
}

int mpSync(sqlite3_file* file, int flags)
{
    PartSet& set = setOf(file);
    if (set.parts.empty())
        return SQLITE_IOERR;
    for (Part& part : set.parts) {
        const int rc = part.file->pMethods->xSync(part.file, flags);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

int mpFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    PartSet& set = setOf(file);
    int64_t total = 0;
    for (Part& part : set.parts) {
        const int64_t n = sizeOf(part);
        if (n < 0)
            return SQLITE_IOERR_FSTAT;
        total += n;
    }
    *size = total;
    return SQLITE_OK;
}

Part& firstPart(sqlite3_file* file)
{
    return setOf(file).parts.front();
}

int mpLock(sqlite3_file* file, int level)
{
    Part& part = firstPart(file);
    const int rc = part.file->pMethods->xLock(part.file, level);
    if (rc == SQLITE_OK)
        reinterpret_cast<MultiPartFile*>(file)->lockLevel = level;
    return rc;
}

int mpUnlock(sqlite3_file* file, int level)
{
    Part& part = firstPart(file);
    const int rc = part.file->pMethods->xUnlock(part.file, level);
    if (rc == SQLITE_OK)
        reinterpret_cast<MultiPartFile*>(file)->lockLevel = level;
    return rc;
}

int mpCheckReservedLock(sqlite3_file* file, int* result)
{
    Part& part = firstPart(file);
    return part.file->pMethods->xCheckReservedLock(part.file, result);
}

int mpFileControl(sqlite3_file* file, int op, void* arg)
{
    switch (op) {
    case SQLITE_FCNTL_LOCKSTATE:
        *static_cast<int*>(arg) = reinterpret_cast<MultiPartFile*>(file)->lockLevel;
        return SQLITE_OK;
    case SQLITE_FCNTL_VFSNAME:
        *static_cast<char**>(arg) = sqlite3_mprintf("%s", kMultiPartLayerName);
        return SQLITE_OK;
    default:
        // Size hints, chunk sizes and the like would be applied to part 0 alone: not offered.
        return SQLITE_NOTFOUND;
    }
}

int mpSectorSize(sqlite3_file*)
{
    return 512;
}

int mpDeviceCharacteristics(sqlite3_file*)
{
    return 0;
}

const sqlite3_io_methods partMethods = {
    1,
    mpClose,
    mpRead,
    mpWrite,
    mpTruncate,
    mpSync,
    mpFileSize,
    mpLock,
    mpUnlock,
    mpCheckReservedLock,
    mpFileControl,
    mpSectorSize,
    mpDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// --- layer operations ---

// A name for a file SQLite opens without one: the temporary folder, "etilqs_" and 20 letters and
// digits.
std::string temporaryName()
{
    static const char* const folders[] = { "/var/tmp", "/usr/tmp", "/tmp", "." };
    std::string folder;
    if (sqlite3_temp_directory)
        folder = sqlite3_temp_directory;
    for (const char* variable : { "SQLITE_TMPDIR", "TMPDIR" }) {
        const char* value = std::getenv(variable);
        if (folder.empty() && value && *value)
            folder = value;
    }
    for (const char* candidate : folders) {
        struct stat st { };
        if (folder.empty() && stat(candidate, &st) == 0 && S_ISDIR(st.st_mode))
            folder = candidate;
    }
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[20];
    sqlite3_randomness(sizeof random, random);
    std::string name = folder + "/etilqs_";
    for (unsigned char r : random)
        name += letters[r % 62];
    return name;
}

int mpOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    MultiPartFile* p = reinterpret_cast<MultiPartFile*>(file);
    std::memset(p, 0, sizeof *p);
    std::unique_ptr<PartSet> set(new PartSet);
    set->partSize = std::max<int64_t>(1, partSizeSetting.load());

    const char* first = name;
    int firstFlags = flags;
    if (!first) {
        set->tempName = storedName(temporaryName());
        first = set->tempName.get();
        firstFlags &= ~SQLITE_OPEN_URI;
    }
    set->name = first;
    int opened = 0;
    Part part0;
    const int rc = openPart(first, firstFlags, part0, &opened);
    if (rc != SQLITE_OK)
        return rc;
    set->parts.push_back(std::move(part0));

    // Further parts open as part 0 did: read-only when part 0 could only be read.
    set->partFlags = flags & ~SQLITE_OPEN_URI;
    if (opened & SQLITE_OPEN_READONLY)
        set->partFlags = (set->partFlags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    for (int k = 1; k < kMaxParts; ++k) {
        Part part;
        part.name = storedName(partName(set->name, k));
        if (!exists(part.name.get()))
            break;
        // A part that is there but will not open would silently cut the database short.
        if (openPart(part.name.get(), set->partFlags & ~SQLITE_OPEN_EXCLUSIVE, part, nullptr) != SQLITE_OK) {
            for (Part& open : set->parts)
                closePart(open);
            return SQLITE_CANTOPEN;
        }
        set->parts.push_back(std::move(part));
    }
    p->set = set.release();
    p->base.pMethods = &partMethods;
    if (outFlags)
        *outFlags = opened;
    return SQLITE_OK;
}

// Deletes one file; while it still exists, waits 100 ms and tries again, at most three more times.
int deleteOne(const char* name, int syncDirectory)
{
    int rc = platformLayer->xDelete(platformLayer, name, syncDirectory);
    for (int retry = 0; rc != SQLITE_OK && retry < 3 && exists(name); ++retry) {
        platformLayer->xSleep(platformLayer, 100000);
        rc = platformLayer->xDelete(platformLayer, name, syncDirectory);
    }
    return rc == SQLITE_OK || !exists(name) ? SQLITE_OK : SQLITE_IOERR_DELETE;
}

// Deletes the file and its parts: parts left behind would be taken up by the next file of that name.
int mpDelete(sqlite3_vfs*, const char* name, int syncDirectory)
{
    const int rc = deleteOne(name, syncDirectory);
    for (int k = 1; k < kMaxParts; ++k) {
        const std::string part = partName(name, k);
        if (!exists(part.c_str()))
            break;
        deleteOne(part.c_str(), syncDirectory);
    }
    return rc;
}

int mpAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return platformLayer->xAccess(platformLayer, name, flags, result);
}

int mpFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return platformLayer->xFullPathname(platformLayer, name, size, out);
}

void* mpDlOpen(sqlite3_vfs*, const char* name)
{
    return platformLayer->xDlOpen(platformLayer, name);
}

void mpDlError(sqlite3_vfs*, int size, char* out)
{
    platformLayer->xDlError(platformLayer, size, out);
}

void (*mpDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return platformLayer->xDlSym(platformLayer, handle, symbol);
}

void mpDlClose(sqlite3_vfs*, void* handle)
{
    platformLayer->xDlClose(platformLayer, handle);
}

int mpRandomness(sqlite3_vfs*, int size, char* out)
{
    return platformLayer->xRandomness(platformLayer, size, out);
}

int mpSleep(sqlite3_vfs*, int microseconds)
{
    return platformLayer->xSleep(platformLayer, microseconds);
}

int mpCurrentTime(sqlite3_vfs*, double* now)
{
    return platformLayer->xCurrentTime(platformLayer, now);
}

int mpGetLastError(sqlite3_vfs*, int size, char* out)
{
    return platformLayer->xGetLastError ? platformLayer->xGetLastError(platformLayer, size, out) : 0;
}

sqlite3_vfs multiPart;

} // namespace

void setMultiPartSize(int64_t bytes)
{
    partSizeSetting.store(bytes > 0 ? bytes : kDefaultMultiPartSize);
}

int64_t multiPartSize()
{
    return partSizeSetting.load();
}

bool registerMultiPartLayer()
{
    static std::mutex once;
    std::lock_guard<std::mutex> lock(once);
    if (sqlite3_vfs_find(kMultiPartLayerName))
        return true;
    platformLayer = sqlite3_vfs_find("unix");
    if (!platformLayer)
        platformLayer = sqlite3_vfs_find(nullptr);
    if (!platformLayer)
        return false;
    multiPart = sqlite3_vfs();
    multiPart.iVersion = 1;
    multiPart.szOsFile = sizeof(MultiPartFile);
    multiPart.mxPathname = platformLayer->mxPathname;
    multiPart.zName = kMultiPartLayerName;
    multiPart.xOpen = mpOpen;
    multiPart.xDelete = mpDelete;
    multiPart.xAccess = mpAccess;
    multiPart.xFullPathname = mpFullPathname;
    multiPart.xDlOpen = mpDlOpen;
    multiPart.xDlError = mpDlError;
    multiPart.xDlSym = mpDlSym;
    multiPart.xDlClose = mpDlClose;
    multiPart.xRandomness = mpRandomness;
    multiPart.xSleep = mpSleep;
    multiPart.xCurrentTime = mpCurrentTime;
    multiPart.xGetLastError = mpGetLastError;
    return sqlite3_vfs_register(&multiPart, 0) == SQLITE_OK;
}
