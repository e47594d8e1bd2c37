#pragma once

#include "resources/base/CBaseObject.h"

#include <cstdint>

// Base of every resource held by a handle manager (CHandleManager.h): a texture, an image file, a
// texture-set descriptor, a scene configuration or a tile set. The manager creates it from a
// request (each family's setupFrom), counts its locks, ages it once per swap-out pass and swaps it
// out (unloadData) and in (load) while its handle lives.
class CBaseResource : public CBaseObject {
public:
    CBaseResource();
    ~CBaseResource() override = default;

    // Back to the empty state: no error pending, priority 1, use count, both times, age and group 0.
    virtual void reset();
    // Frees the resource's data when its handle is released; the object itself lives on until its
    // slot is reused or the manager goes.
    virtual void release() { }
    // (Re)loads the data into memory; the managers do not look at the answer.
    virtual bool load() = 0;
    // Frees the data held in memory (swap out).
    virtual void unloadData() = 0;
    // Bytes held in memory.
    virtual std::uint32_t memorySize() = 0;
    // True when the data must be loaded before use.
    virtual bool isEmpty() = 0;
    // Lower priority first; then the earlier access; then the smaller size. Equal in all: false.
    virtual bool lessThan(CBaseResource& other);
    // "CBaseResource <address in hexadecimal> type <type>", in a buffer of the calling thread that
    // the next call overwrites.
    virtual const char* describe();
    // The resource type number of the class (0 here).
    virtual int type() const { return 0; }

    std::int32_t priority = 1;
    std::uint32_t useCount = 0;
    std::int64_t accessTime = 0; // seconds since 1970: last access through a handle
    std::int64_t loadTime = 0; // end of the last successful set-up or reload
    std::uint32_t age = 0; // swap-out passes since the resource was last asked for a level
    std::int32_t group = 0; // eviction group: a swap-out pass unloads only its own group
    // The handle manager that holds the resource; set when it is created, not owned.
    CBaseObject* manager = nullptr;
};

// Seconds since 1970 from the C library's clock.
std::int64_t resourceClockNow();
