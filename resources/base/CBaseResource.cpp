/*
 * Gives resources their neutral starting values, an ordering and a short description, and supplies
 * the clock in seconds.
 */
#include "resources/base/CBaseResource.h"

#include <cstdio>
#include <ctime>

CBaseResource::CBaseResource()
{
    // The derived parts do not exist yet: this is the base's own reset.
    CBaseResource::reset();
}

// The manager pointer is left as it was, so a resource stays tied to its manager across a reset.
void CBaseResource::reset()
{
    clearError();
    priority = 1;
    useCount = 0;
    accessTime = 0;
    loadTime = 0;
    age = 0;
    group = 0;
}

bool CBaseResource::lessThan(CBaseResource& other)
{
    if (priority != other.priority)
        return priority < other.priority;
    if (accessTime != other.accessTime)
        return accessTime < other.accessTime;
    // Access times are whole seconds, so resources touched within the same second are ordered by
    // size.
    return memorySize() < other.memorySize();
}

const char* CBaseResource::describe()
{
    thread_local char text[128];
    std::snprintf(text, sizeof text, "CBaseResource %lx type %d",
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)), type());
    return text;
}

std::int64_t resourceClockNow()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}
