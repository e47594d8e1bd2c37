#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class blobContainer;
class blobContainerList;

// The file input of the region decoder (RegionDecoder): plain files, and, once installEcwInput has
// run, image files stored as entries of an image tile set's data list. Such an entry is named
// entry name + "*" + the identifier under which its tile set registered itself; the identifier is a
// number handed out by the registry, never an address, so a name from a file can only reach a tile
// set that is registered.
//
// Every function answers one of the codes below. Entries of one container may be read through
// several handles: each read selects its entry again when another reader changed the container's
// selection, and puts the container's read position back to its own.

// A tile set whose data list the input reads.
class EcwInputOwner {
public:
    virtual ~EcwInputOwner() = default;
    // The current data list, or null.
    virtual blobContainerList* ecwDataList() = 0;
    // Counts the replacements of the data list, so that a handle notices a list that was replaced.
    virtual std::uint32_t ecwDataListGeneration() = 0;
};

enum EcwInputCode {
    ecwInputOk = 0,
    ecwInputNotFound = 2, // the file or entry was not found
    ecwInputNoMemory = 46, // no memory for the handle
    ecwInputNoHandle = 47, // no handle, or nothing to read from
    ecwInputFileError = 48, // a read came short, or the owner's data list changed or went
};

// One opened input: a plain file, or an entry of a container of an owner's data list.
struct EcwInputHandle {
    blobContainer* container = nullptr;
    blobContainerList* list = nullptr;
    std::uint32_t listGeneration = 0;
    int selectedEntry = 0; // the container's selectedEntry when this handle last selected its entry
    std::uint64_t position = 0;
    std::uint64_t ownerId = 0;
    FILE* file = nullptr;
    std::string entryName;
    // Bytes of the file or entry.
    std::uint64_t size = 0;
};

// Makes names of the form entry "*" identifier refer to entries of registered owners, from now on
// and for the whole process.
void installEcwInput();
// Registers a tile set for its entries; the identifier to write after "*".
std::uint64_t registerEcwInputOwner(EcwInputOwner* owner);
// Forgets a tile set; handles that still refer to it answer ecwInputFileError.
void unregisterEcwInputOwner(std::uint64_t id);

// Opens a name: with a "*" (and the input installed) an entry of the identified owner's data list,
// else a plain file (backslashes and letter case as platform/paths resolves them). ecwInputNotFound
// when the file, the owner or the entry is missing.
int ecwInputOpen(const char* name, EcwInputHandle** handle);
// Opens a plain file whatever its name holds.
int ecwInputOpenFile(const char* path, EcwInputHandle** handle);
int ecwInputClose(EcwInputHandle* handle);
// Reads exactly length bytes at the handle's position and advances it; ecwInputFileError when fewer
// bytes are there.
int ecwInputRead(EcwInputHandle* handle, void* buffer, std::uint32_t length);
// Moves the handle's position (it may lie at or beyond the end; reads there fail).
int ecwInputSeek(EcwInputHandle* handle, std::uint64_t offset);
int ecwInputTell(EcwInputHandle* handle, std::uint64_t* position);
