/* Stand-in of the Windows CE remote API for the tests: the folder $VENTORA_CE_STANDIN_ROOT plays the
   device (a device path "\A\b" is the file "<root>/A/b"); without the variable no device answers.
   Storage profiles come from $VENTORA_CE_STANDIN_PROFILES, "Profile=Folder" pairs separated by ';'.
   $VENTORA_CE_STANDIN_INIT_DELAY_MS makes the initialisation answer that many milliseconds late (a
   device that is slow or never answers). $VENTORA_CE_STANDIN_CUT_AFTER_BYTES cuts the link once a
   connection has written that many bytes: the write that passes it stops there, and every call
   fails until the next connection (a device pulled or reset mid-file). Paths are taken as ASCII.
   The move refuses a name that is taken, as the device's does. Built with CE_STANDIN_NO_MOVE it
   has no CeMoveFile at all, as an older library. */

#define _GNU_SOURCE

#include "platform/runtime/CeRemoteApi.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#define EXPORTED __attribute__((visibility("default")))

/* The link of the current connection: bytes written on it, and whether it was cut. */
static unsigned long long linkWritten = 0;
static int linkCut = 0;

static int localPath(const uint16_t* devicePath, char* out, size_t size)
{
    const char* root = getenv("VENTORA_CE_STANDIN_ROOT");
    if (!root || !devicePath || linkCut)
        return 0;
    size_t n = (size_t)snprintf(out, size, "%s", root);
    for (const uint16_t* c = devicePath; *c; ++c) {
        if (n + 1 >= size || *c > 127)
            return 0;
        out[n++] = *c == '\\' ? '/' : (char)*c;
    }
    out[n] = 0;
    return 1;
}

EXPORTED int32_t CeRapiInit(void)
{
    const char* delay = getenv("VENTORA_CE_STANDIN_INIT_DELAY_MS");
    if (delay && *delay) {
        const long ms = atol(delay);
        struct timespec rest = { ms / 1000, (ms % 1000) * 1000000L };
        while (nanosleep(&rest, &rest) != 0 && errno == EINTR) { }
    }
    linkWritten = 0;
    linkCut = 0;
    return getenv("VENTORA_CE_STANDIN_ROOT") ? 0 : -1;
}

EXPORTED int32_t CeRapiGetError(void)
{
    return linkCut ? (int32_t)0x80072746 : 0;
}

EXPORTED int32_t CeRapiUninit(void)
{
    return 0;
}

EXPORTED uint32_t CeGetFileAttributes(const uint16_t* path)
{
    char file[4096];
    struct stat info;
    if (!localPath(path, file, sizeof file) || stat(file, &info) != 0)
        return CE_INVALID_ATTRIBUTES;
    if (S_ISDIR(info.st_mode))
        return CE_ATTRIBUTE_DIRECTORY;
    return access(file, W_OK) == 0 ? 0 : CE_ATTRIBUTE_READONLY;
}

EXPORTED int32_t CeCreateDirectory(const uint16_t* path)
{
    char file[4096];
    return localPath(path, file, sizeof file) && mkdir(file, 0755) == 0;
}

EXPORTED int32_t CeDeleteFile(const uint16_t* path)
{
    char file[4096];
    return localPath(path, file, sizeof file) && unlink(file) == 0;
}

EXPORTED void* CeCreateFile(const uint16_t* path, int32_t mode)
{
    char file[4096];
    if (!localPath(path, file, sizeof file))
        return CE_INVALID_HANDLE;
    FILE* f = fopen(file, mode == CE_CREATE_ALWAYS ? "wb" : "rb");
    return f ? (void*)f : CE_INVALID_HANDLE;
}

EXPORTED int32_t CeReadFile(void* file, void* buffer, uint32_t size, uint32_t* done)
{
    *done = 0;
    if (linkCut)
        return 0;
    *done = (uint32_t)fread(buffer, 1, size, (FILE*)file);
    return !ferror((FILE*)file);
}

EXPORTED int32_t CeWriteFile(void* file, const void* buffer, uint32_t size, uint32_t* done)
{
    *done = 0;
    if (linkCut)
        return 0;
    uint32_t passed = size;
    const char* cut = getenv("VENTORA_CE_STANDIN_CUT_AFTER_BYTES");
    if (cut && *cut) {
        const unsigned long long limit = strtoull(cut, NULL, 10);
        if (linkWritten + size > limit) {
            passed = linkWritten < limit ? (uint32_t)(limit - linkWritten) : 0;
            linkCut = 1;
        }
    }
    *done = (uint32_t)fwrite(buffer, 1, passed, (FILE*)file);
    linkWritten += *done;
    return !linkCut && *done == size;
}

EXPORTED uint32_t CeGetFileSize(void* file)
{
    struct stat info;
    if (linkCut)
        return 0;
    return fstat(fileno((FILE*)file), &info) == 0 ? (uint32_t)info.st_size : 0;
}

EXPORTED int32_t CeCloseHandle(void* file)
{
    const int closed = fclose((FILE*)file) == 0;
    return closed && !linkCut;
}

#ifndef CE_STANDIN_NO_MOVE
/* Fails when anything is at the new name: nothing is replaced. */
EXPORTED int32_t CeMoveFile(const uint16_t* existing, const uint16_t* newName)
{
    char from[4096], to[4096];
    if (!localPath(existing, from, sizeof from) || !localPath(newName, to, sizeof to))
        return 0;
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 1;
    if (errno != EINVAL && errno != ENOSYS)
        return 0;
    /* A file system without the flag: the same check, not in one step (the device has one writer). */
    struct stat info;
    return lstat(to, &info) != 0 && errno == ENOENT && rename(from, to) == 0;
}
#endif

EXPORTED int32_t CeStorageFolder(const uint16_t* profile, uint16_t* folder, uint32_t size)
{
    const char* list = getenv("VENTORA_CE_STANDIN_PROFILES");
    char name[256];
    size_t n = 0;
    for (; profile[n] && n + 1 < sizeof name; ++n)
        name[n] = (char)profile[n];
    name[n] = 0;
    for (const char* entry = list; entry && *entry;) {
        const char* end = strchr(entry, ';');
        const size_t length = end ? (size_t)(end - entry) : strlen(entry);
        const char* equals = memchr(entry, '=', length);
        if (equals && (size_t)(equals - entry) == n && strncmp(entry, name, n) == 0) {
            const size_t valueLength = length - n - 1;
            if (valueLength + 1 > size)
                return 0;
            for (size_t i = 0; i < valueLength; ++i)
                folder[i] = (uint16_t)(unsigned char)equals[1 + i];
            folder[valueLength] = 0;
            return 1;
        }
        entry = end ? end + 1 : NULL;
    }
    return 0;
}

EXPORTED int32_t CeListFiles(const uint16_t* folder, uint16_t* names, uint32_t size)
{
    char dirPath[4096];
    if (!localPath(folder, dirPath, sizeof dirPath))
        return -1;
    DIR* dir = opendir(dirPath);
    if (!dir)
        return -1;
    int32_t count = 0;
    uint32_t used = 0;
    struct dirent* entry;
    while ((entry = readdir(dir)) != NULL) {
        char file[8192];
        struct stat info;
        snprintf(file, sizeof file, "%s/%s", dirPath, entry->d_name);
        if (stat(file, &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        const size_t length = strlen(entry->d_name);
        if (used + length + 2 > size) {
            closedir(dir);
            return -1;
        }
        for (size_t i = 0; i < length; ++i)
            names[used++] = (uint16_t)(unsigned char)entry->d_name[i];
        names[used++] = 0;
        ++count;
    }
    closedir(dir);
    if (used + 1 > size)
        return -1;
    names[used] = 0;
    return count;
}

/* Kt2GRapi's free-space functions over the file system that holds the folder; the answer text can
   be forced with $VENTORA_CE_STANDIN_FREE (to play a device that answers badly). */
EXPORTED int32_t CeRapiInvoke(const char* library, const char* function, uint32_t inputSize, const uint8_t* input,
    uint32_t* outputSize, uint8_t** output)
{
    if (linkCut || !library || strcmp(library, "Kt2GRapi") != 0 || !function || !output || !outputSize)
        return -1;
    uint16_t wide[1024];
    uint32_t n = 0;
    for (; n < inputSize && n + 1 < 1024; ++n)
        wide[n] = input[n];
    wide[n] = 0;
    char file[4096];
    struct statvfs info;
    if (!localPath(wide, file, sizeof file) || statvfs(file, &info) != 0)
        return -1;
    unsigned long long value = 0;
    if (strcmp(function, "GetFreeBytesAvailToCaller") == 0)
        value = (unsigned long long)info.f_bavail * info.f_frsize;
    else if (strcmp(function, "GetTotalNumberOfBytes") == 0)
        value = (unsigned long long)info.f_blocks * info.f_frsize;
    else if (strcmp(function, "GetTotalNumberOfFreeBytes") == 0)
        value = (unsigned long long)info.f_bfree * info.f_frsize;
    else
        return -1;
    const char* forced = getenv("VENTORA_CE_STANDIN_FREE");
    char text[64];
    if (forced)
        snprintf(text, sizeof text, "%s", forced);
    else
        snprintf(text, sizeof text, "%llu", value);
    *outputSize = (uint32_t)strlen(text) + 1;
    *output = (uint8_t*)malloc(*outputSize);
    if (!*output)
        return -1;
    memcpy(*output, text, *outputSize);
    return 0;
}

EXPORTED void CeRapiFreeBuffer(void* buffer)
{
    free(buffer);
}

EXPORTED int32_t CeStorageFolders(uint16_t* folders, uint32_t size)
{
    const char* list = getenv("VENTORA_CE_STANDIN_PROFILES");
    int32_t count = 0;
    uint32_t used = 0;
    for (const char* entry = list; entry && *entry;) {
        const char* end = strchr(entry, ';');
        const size_t length = end ? (size_t)(end - entry) : strlen(entry);
        const char* equals = memchr(entry, '=', length);
        if (equals) {
            const size_t valueLength = length - (size_t)(equals - entry) - 1;
            if (used + valueLength + 2 > size)
                return -1;
            for (size_t i = 0; i < valueLength; ++i)
                folders[used++] = (uint16_t)(unsigned char)equals[1 + i];
            folders[used++] = 0;
            ++count;
        }
        entry = end ? end + 1 : NULL;
    }
    if (used + 1 > size)
        return -1;
    folders[used] = 0;
    return count;
}

/* Seconds since 1970 as the device's 100 ns count since 1601. */
static uint64_t deviceTime(time_t seconds)
{
    return ((uint64_t)seconds + 11644473600ull) * 10000000ull;
}

/* Lists the folder of "<folder>\*". A file is read-only when its owner may not write it and hidden
   when its name begins with "."; the creation time is the modification time (which tests can set). */
EXPORTED int32_t CeFindAllFiles(const uint16_t* pattern, uint32_t flags, uint32_t* count, CeFindData** data)
{
    if (linkCut || !pattern || !count || !data)
        return 0;
    size_t length = 0;
    while (pattern[length])
        ++length;
    if (length < 2 || pattern[length - 1] != '*' || pattern[length - 2] != '\\' || length > 1024)
        return 0;
    uint16_t folder[1024];
    for (size_t i = 0; i + 2 < length; ++i)
        folder[i] = pattern[i];
    folder[length - 2] = 0;
    char dirPath[4096];
    if (!localPath(folder, dirPath, sizeof dirPath))
        return 0;
    DIR* dir = opendir(dirPath);
    if (!dir)
        return 0;
    size_t capacity = 16, used = 0;
    CeFindData* records = (CeFindData*)malloc(capacity * sizeof(CeFindData));
    struct dirent* entry;
    while (records && (entry = readdir(dir)) != NULL) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        char file[8192];
        struct stat info;
        snprintf(file, sizeof file, "%s/%s", dirPath, entry->d_name);
        if (stat(file, &info) != 0 || (!S_ISDIR(info.st_mode) && (flags & CE_FAF_FOLDERS_ONLY)))
            continue;
        if (used == capacity) {
            CeFindData* grown = (CeFindData*)realloc(records, 2 * capacity * sizeof(CeFindData));
            if (!grown)
                break;
            records = grown;
            capacity *= 2;
        }
        CeFindData* record = &records[used++];
        memset(record, 0, sizeof *record);
        record->attributes = S_ISDIR(info.st_mode) ? CE_ATTRIBUTE_DIRECTORY : CE_ATTRIBUTE_NORMAL;
        if (!(info.st_mode & S_IWUSR))
            record->attributes |= CE_ATTRIBUTE_READONLY;
        if (entry->d_name[0] == '.')
            record->attributes |= CE_ATTRIBUTE_HIDDEN;
        record->creationTime = deviceTime(info.st_mtime);
        record->lastWriteTime = deviceTime(info.st_mtime);
        record->lastAccessTime = deviceTime(info.st_atime);
        if (S_ISREG(info.st_mode)) {
            record->sizeLow = (uint32_t)((uint64_t)info.st_size & 0xffffffffu);
            if (flags & CE_FAF_SIZE_HIGH)
                record->sizeHigh = (uint32_t)((uint64_t)info.st_size >> 32);
        }
        for (size_t i = 0; i < 259 && entry->d_name[i]; ++i)
            record->name[i] = (uint16_t)(unsigned char)entry->d_name[i];
    }
    closedir(dir);
    if (!records)
        return 0;
    *count = (uint32_t)used;
    *data = records;
    return 1;
}
