#pragma once

#include "resources/base/CBaseResource.h"
#include "resources/files/FileKind.h"
#include "resources/files/FileOpenParams.h"

#include <atomic>
#include <cstdint>
#include <string>

// A resource read from a file: image files, texture-set descriptors, scene configurations and tile
// sets. CFileManager creates it from FileOpenParams and hands out its handle.
class CFileResource : public CBaseResource {
public:
    using Request = FileOpenParams;

    CFileResource() = default;

    // Resets the base and forgets the name.
    void reset() override;
    // Frees the name, then reset.
    void release() override;
    int type() const override { return 6; }

    // With parameters, open with them and answer its result; without, false.
    virtual bool setupFrom(const FileOpenParams* params);
    virtual bool open(const FileOpenParams& params);
    virtual bool openByName(const char* fileName);

    // Keeps the stored name when it equals the new one without regard to case, else replaces it.
    // Answers false after "Out Of Memory: could not allocate string" when no memory can be had.
    bool setFileName(const char* fileName);
    // The name, or null when none is stored.
    const char* fileName() const { return hasName ? name.c_str() : nullptr; }
    FileKind fileKind() const { return fileKindFromName(fileName()); }
    // The stored name opens for reading.
    bool isFileReadable() const { return fileIsReadable(fileName()); }

    // Set through CFileManager::setFileFlag; the tile-set readers test it, reload their container
    // lists and clear it (on their loader threads, hence atomic).
    std::atomic<std::uint8_t> fileFlag { 0 };

protected:
    void forgetFileName();

private:
    std::string name;
    bool hasName = false;
};
