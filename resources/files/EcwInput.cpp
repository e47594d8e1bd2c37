/*
 * Gives one set of open, read, seek and tell calls over two kinds of source: a plain file, or an
 * entry in a container that a registered owner holds. A name of the form entry*id selects the
 * owner by its id, so the owner has to register before the open. Each handle keeps its own
 * position. Reads, seeks and tells first go through prepare, which refuses an entry handle whose
 * owner has left or changed its list.
 */
#include "resources/files/EcwInput.h"

#include "mapdata/blob/blobContainer.h"
#include "mapdata/blob/blobContainerList.h"
#include "platform/paths/FilePath.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

namespace {

// Holds plain pointers and owns none of them; an owner must unregister before it is destroyed,
// since lookups call into it.
struct Owners {
    std::mutex mutex;
    std::map<std::uint64_t, EcwInputOwner*> byId;
    // Ids count up and are not reused, so a handle of an owner that left cannot reach a later one.
    std::uint64_t nextId = 1;
};

Owners& owners()
{
    static Owners o;
    return o;
}

std::atomic<bool> installed { false };

// The owner's list when it is still the one the handle opened its entry in; null otherwise.
blobContainerList* currentList(const EcwInputHandle& h)
{
    // The owner is asked under the registry lock, so its ecwDataList and ecwDataListGeneration
    // must not register or unregister owners: the mutex is not recursive. The generation tells a
    // new list from an earlier one at the same address.
    Owners& o = owners();
    std::lock_guard<std::mutex> guard(o.mutex);
    auto it = o.byId.find(h.ownerId);
    if (it == o.byId.end())
        return nullptr;
    blobContainerList* list = it->second->ecwDataList();
    if (list != h.list || it->second->ecwDataListGeneration() != h.listGeneration)
        return nullptr;
    return list;
}

// Checks a handle of either kind; for an entry, selects it again when another reader moved the
// container's selection, and puts the container's read position to the handle's.
int prepare(EcwInputHandle* h, bool positionContainer)
{
    if (!h)
        return ecwInputNoHandle;
    if (h->file)
        return ecwInputOk;
    if (!h->list)
        return ecwInputNoHandle;
    if (!currentList(*h) || !h->container)
        return ecwInputFileError;
    // Handles on one container share its selection: after another handle selected entry B, a read
    // on entry A selects A again by name.
    if (h->container->selectedEntry() != h->selectedEntry) {
        if (!h->container->selectEntry(h->entryName.c_str()))
            return ecwInputFileError;
        h->selectedEntry = h->container->selectedEntry();
    }
    if (positionContainer && h->position < h->size && !h->container->seek(static_cast<int>(h->position)))
        return ecwInputFileError;
    return ecwInputOk;
}

} // namespace

void installEcwInput()
{
    installed = true;
}

std::uint64_t registerEcwInputOwner(EcwInputOwner* owner)
{
    Owners& o = owners();
    std::lock_guard<std::mutex> guard(o.mutex);
    const std::uint64_t id = o.nextId++;
    o.byId[id] = owner;
    return id;
}

void unregisterEcwInputOwner(std::uint64_t id)
{
    Owners& o = owners();
    std::lock_guard<std::mutex> guard(o.mutex);
    o.byId.erase(id);
}

int ecwInputOpenFile(const char* path, EcwInputHandle** handle)
{
    if (!handle)
        return ecwInputNoHandle;
    *handle = nullptr;
    auto* h = new (std::nothrow) EcwInputHandle;
    if (!h)
        return ecwInputNoMemory;
    h->file = path ? std::fopen(platform::resolveFilePath(path).c_str(), "rb") : nullptr;
    if (!h->file || fseeko(h->file, 0, SEEK_END) != 0) {
        ecwInputClose(h);
        return ecwInputNotFound;
    }
    const off_t end = ftello(h->file);
    if (end < 0 || fseeko(h->file, 0, SEEK_SET) != 0) {
        ecwInputClose(h);
        return ecwInputNotFound;
    }
    h->size = static_cast<std::uint64_t>(end);
    *handle = h;
    return ecwInputOk;
}

int ecwInputOpen(const char* name, EcwInputHandle** handle)
{
    if (!handle)
        return ecwInputNoHandle;
    *handle = nullptr;
    // The last star splits the name, so "a*b*12" means entry "a*b" of owner 12.
    const char* star = name ? std::strrchr(name, '*') : nullptr;
    if (!star || !installed)
        return ecwInputOpenFile(name, handle);

    // entry name "*" identifier: only digits after the star name a registered owner.
    std::uint64_t id = 0;
    const char* digits = star + 1;
    if (!*digits)
        return ecwInputNotFound;
    for (const char* p = digits; *p; ++p) {
        // The limit is checked before the multiplication, so that id * 10 + 9 still fits in 64
        // bits.
        if (*p < '0' || *p > '9' || id > (UINT64_MAX - 9) / 10)
            return ecwInputNotFound;
        id = id * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    auto* h = new (std::nothrow) EcwInputHandle;
    if (!h)
        return ecwInputNoMemory;
    h->entryName.assign(name, static_cast<size_t>(star - name));
    h->ownerId = id;
    {
        Owners& o = owners();
        std::lock_guard<std::mutex> guard(o.mutex);
        auto it = o.byId.find(id);
        if (it != o.byId.end()) {
            h->list = it->second->ecwDataList();
            h->listGeneration = it->second->ecwDataListGeneration();
        }
    }
    h->container = h->list ? h->list->findContainer(h->entryName.c_str()) : nullptr;
    // An unknown id leaves the list null and ends here too. A negative size has to be refused, or
    // the cast below would turn it into a huge one.
    if (!h->container || !h->container->selectEntry(h->entryName.c_str()) || h->container->getEntrySize() < 0) {
        ecwInputClose(h);
        return ecwInputNotFound;
    }
    h->selectedEntry = h->container->selectedEntry();
    h->size = static_cast<std::uint64_t>(h->container->getEntrySize());
    *handle = h;
    return ecwInputOk;
}

// Asks no owner, so an entry handle can still be closed after its owner has left; the container is
// not touched.
int ecwInputClose(EcwInputHandle* handle)
{
    if (!handle)
        return ecwInputNoHandle;
    if (handle->file)
        std::fclose(handle->file);
    delete handle;
    return ecwInputOk;
}

int ecwInputRead(EcwInputHandle* handle, void* buffer, std::uint32_t length)
{
    const int checked = prepare(handle, true);
    if (checked != ecwInputOk)
        return checked;
    if (length == 0)
        return ecwInputOk;
    // A read is all or nothing: with size 100 and position 90, 10 bytes pass and 11 fail.
    // Subtracting avoids an overflow of position + length.
    if (!buffer || handle->position >= handle->size || length > handle->size - handle->position)
        return ecwInputFileError;
    if (handle->file) {
        if (std::fread(buffer, 1, length, handle->file) != length)
            return ecwInputFileError;
    } else {
        unsigned char* out = static_cast<unsigned char*>(buffer);
        std::uint32_t done = 0;
        // The container may give less than asked, so the loop collects the rest; failing on 0
        // keeps it from running forever.
        while (done < length) {
            const int got = handle->container->read(out + done, static_cast<int>(length - done));
            if (got <= 0)
                return ecwInputFileError;
            done += static_cast<std::uint32_t>(got);
        }
    }
    handle->position += length;
    return ecwInputOk;
}

int ecwInputSeek(EcwInputHandle* handle, std::uint64_t offset)
{
    const int checked = prepare(handle, false);
    if (checked != ecwInputOk)
        return checked;
    // A file moves at once; for an entry only the position is noted, and the next read moves the
    // container. An offset past the end is not refused here but by the next read of at least one
    // byte.
    if (handle->file && fseeko(handle->file, static_cast<off_t>(offset), SEEK_SET) != 0)
        return ecwInputFileError;
    handle->position = offset;
    return ecwInputOk;
}

int ecwInputTell(EcwInputHandle* handle, std::uint64_t* position)
{
    const int checked = prepare(handle, false);
    if (checked != ecwInputOk)
        return checked;
    if (!position)
        return ecwInputNoHandle;
    *position = handle->position;
    return ecwInputOk;
}
