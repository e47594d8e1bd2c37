#pragma once

#include "resources/base/CBaseObject.h"
#include "resources/base/CBaseResource.h"
#include "resources/base/CHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

template<class T, class Handle> class CHandleManager;

// A slot table of resources of class T (a CBaseResource with a Request type and a virtual
// setupFrom(const Request*)), known outside only by handles with generation numbers. It creates
// resources from requests through its factory, counts locks, swaps unused resources out and reloads
// them on demand, and keeps memory totals. It takes no lock: its owner serialises creation, the
// other operations come from the thread that uses the owner.
//
// Every operation by handle first checks the handle: the null handle, an index beyond the table,
// another manager's kind and a generation that is not the slot's (a released slot holds 0) reach
// nothing, and the operation answers its nothing value (null, 0, false) and changes nothing. A stale
// handle can thus never lock, unlock, release or unload the resource that now occupies its slot.
template<class T, class Tag> class CHandleManager<T, CHandle<Tag>> : public CBaseObject {
public:
    using Handle = CHandle<Tag>;
    using Request = typename T::Request;
    // Makes a new, not yet set-up resource for a request, or null (for example for a file kind
    // without reader).
    using Factory = T* (*)(const Request& request);

    static constexpr std::uint32_t maxSlots = 65536;

    CHandleManager(Factory factory, std::uint32_t kind)
        : factory(factory)
        , kind(kind)
    {
    }
    ~CHandleManager() override { releaseAll(); }
    CHandleManager(const CHandleManager&) = delete;
    CHandleManager& operator=(const CHandleManager&) = delete;

    // Creates and sets up a resource for the request in a free slot (the last one freed first) or a
    // new one. On success the handle goes to out and the resource is answered, loaded and unlocked.
    // Failures answer null, set out to the null handle and leave the reason in this manager's error:
    // "Out Of Memory" when the factory gives no object, "too many resources" when the table is full,
    // or the resource's own message when its set-up fails (its slot is then released again).
    T* createResource(Handle& out, const Request& request)
    {
        out = Handle();
        std::uint32_t slot;
        const bool reuse = !freeSlots.empty();
        if (!reuse && resources.size() >= maxSlots) {
            setError("too many resources");
            return nullptr;
        }
        const std::uint32_t generation = HandleGenerations<Tag>::next();
        std::unique_ptr<T> made(factory(request));
        if (reuse) {
            slot = freeSlots.back();
            freeSlots.pop_back();
            // The slot's old object goes now that the slot is taken again.
            resources[slot].reset();
            if (!made) {
                freeSlots.push_back(slot);
                setError("Out Of Memory");
                return nullptr;
            }
            resources[slot] = std::move(made);
            generations[slot] = generation;
        } else {
            if (!made) {
                setError("Out Of Memory");
                return nullptr;
            }
            slot = static_cast<std::uint32_t>(resources.size());
            resources.push_back(std::move(made));
            generations.push_back(generation);
        }
        const Handle handle = Handle::make(slot, generation, kind);
        T* resource = resources[slot].get();
        resource->accessTime = resourceClockNow();
        resource->manager = this;
        if (!resource->setupFrom(&request)) {
            setError("%s", resource->getError());
            releaseResource(handle);
            return nullptr;
        }
        resource->loadTime = resourceClockNow();
        memoryInUse += resource->memorySize();
        out = handle;
        return resource;
    }

    // The resource of a live handle, its access time stamped; never loads.
    T* getResource(Handle handle)
    {
        T* resource = resolve(handle);
        if (resource)
            resource->accessTime = resourceClockNow();
        return resource;
    }

    // getResource, and a swapped-out resource is loaded again. The use count stays as it was.
    T* getLoadedResource(Handle handle)
    {
        T* resource = getResource(handle);
        if (resource && resource->isEmpty())
            reload(*resource);
        return resource;
    }

    // One more use; a swapped-out resource is loaded again. Neither access time nor age changes.
    T* lockResource(Handle handle)
    {
        T* resource = resolve(handle);
        if (!resource)
            return nullptr;
        ++resource->useCount;
        if (resource->isEmpty())
            reload(*resource);
        return resource;
    }

    // One use less unless already 0; answers the remaining count.
    std::uint32_t unlockResource(Handle handle)
    {
        T* resource = resolve(handle);
        if (!resource)
            return 0;
        if (resource->useCount > 0)
            --resource->useCount;
        return resource->useCount;
    }

    // Frees the slot of an unlocked resource and calls its release; a locked one stays as it is.
    // The object stays in the slot until the slot is reused or the manager goes.
    void releaseResource(Handle handle)
    {
        T* resource = resolve(handle);
        if (!resource || resource->useCount > 0)
            return;
        generations[handle.index()] = 0;
        freeSlots.push_back(handle.index());
        subtractInUse(resource->memorySize());
        resource->release();
    }

    // After a resource changed its size from oldSize.
    void updateMemorySize(Handle handle, std::uint32_t oldSize)
    {
        T* resource = resolve(handle);
        if (!resource)
            return;
        const std::uint32_t size = resource->memorySize();
        subtractInUse(oldSize);
        memoryInUse += size;
        loadedBytes += size;
    }

    // Swaps one resource out, whatever its use count.
    void unloadResource(Handle handle)
    {
        T* resource = resolve(handle);
        if (!resource)
            return;
        const std::uint32_t size = resource->memorySize();
        resource->unloadData();
        if (resource->isEmpty())
            subtractInUse(size);
    }

    bool isResourceLocked(Handle handle)
    {
        T* resource = resolve(handle);
        return resource && resource->useCount > 0;
    }

    // The swap-out pass over all slots, released ones included: an unlocked resource whose age
    // reached the limit is swapped out when it belongs to the pass's group; every resource ages by
    // one. With limit 1 once per frame, a resource neither locked nor asked for a level survives
    // one pass and goes in the next.
    void swapOutUnused(std::uint32_t ageLimit, std::int32_t passGroup)
    {
        for (auto& slot : resources) {
            T* resource = slot.get();
            if (!resource)
                continue;
            if (resource->useCount == 0 && resource->age >= ageLimit) {
                const std::uint32_t size = resource->memorySize();
                if (resource->group == passGroup) {
                    resource->unloadData();
                    if (resource->isEmpty()) {
                        ++swapOutCount;
                        swappedOutBytes += size;
                        subtractInUse(size);
                    }
                }
            }
            ++resource->age;
        }
    }

    // Swaps out every loaded resource, locked or not.
    void swapOutAll()
    {
        for (auto& slot : resources) {
            T* resource = slot.get();
            if (!resource || resource->isEmpty())
                continue;
            const std::uint32_t size = resource->memorySize();
            resource->unloadData();
            ++swapOutCount;
            swappedOutBytes += size;
            if (resource->isEmpty())
                subtractInUse(size);
        }
    }

    virtual void resetStatistics()
    {
        memoryInUse = 0;
        memoryBudget = 0;
        swapOutCount = 0;
        swappedOutBytes = 0;
        loadCount = 0;
        loadedBytes = 0;
    }

    // Deletes every resource object and empties the table, then resetStatistics.
    void releaseAll()
    {
        resources.clear();
        generations.clear();
        freeSlots.clear();
        resetStatistics();
    }

    // Recorded only: neither creation nor locking compares memory totals with it.
    void setMemoryBudget(std::uint32_t bytes) { memoryBudget = bytes; }

    std::uint32_t getMemoryInUse() const { return memoryInUse; }
    std::uint32_t getMemoryBudget() const { return memoryBudget; }
    std::uint32_t getSwapOutCount() const { return swapOutCount; }
    std::uint32_t getSwappedOutBytes() const { return swappedOutBytes; }
    std::uint32_t getLoadCount() const { return loadCount; }
    std::uint32_t getLoadedBytes() const { return loadedBytes; }
    std::uint32_t slotCount() const { return static_cast<std::uint32_t>(resources.size()); }
    std::uint32_t getKind() const { return kind; }

private:
    T* resolve(Handle handle) const
    {
        if (handle.isNull() || handle.kind() != kind)
            return nullptr;
        const std::uint32_t index = handle.index();
        if (index >= generations.size() || generations[index] != handle.generation())
            return nullptr;
        return resources[index].get();
    }

    void reload(T& resource)
    {
        resource.load();
        ++loadCount;
        resource.loadTime = resourceClockNow();
        const std::uint32_t size = resource.memorySize();
        memoryInUse += size;
        loadedBytes += size;
    }

    void subtractInUse(std::uint32_t size) { memoryInUse = size < memoryInUse ? memoryInUse - size : 0; }

    Factory factory;
    std::uint32_t kind;
    std::vector<std::unique_ptr<T>> resources; // owned; a released slot keeps its object
    std::vector<std::uint32_t> generations; // 0 marks a free slot; as long as resources
    std::vector<std::uint32_t> freeSlots; // a stack: the last slot freed is reused first
    std::uint32_t memoryInUse = 0;
    std::uint32_t memoryBudget = 0;
    std::uint32_t swapOutCount = 0;
    std::uint32_t swappedOutBytes = 0;
    std::uint32_t loadCount = 0;
    std::uint32_t loadedBytes = 0;
};
