/*
 * Holds the name and the flag common to file resources, with open methods that fail unless a
 * derived class overrides them; setupFrom leads to that override.
 */
#include "resources/files/CFileResource.h"

#include <new>
#include <strings.h>

void CFileResource::reset()
{
    CBaseResource::reset();
    forgetFileName();
    fileFlag = 0;
}

void CFileResource::release()
{
    forgetFileName();
    // Virtual, so the reset of the derived class runs here too.
    reset();
}

bool CFileResource::setupFrom(const FileOpenParams* params)
{
    return params && open(*params);
}

bool CFileResource::open(const FileOpenParams&)
{
    return false;
}

bool CFileResource::openByName(const char*)
{
    return false;
}

bool CFileResource::setFileName(const char* newName)
{
    if (!newName) {
        forgetFileName();
        return true;
    }
    if (hasName && ::strcasecmp(name.c_str(), newName) == 0)
        return true;
    try {
        name = newName;
    } catch (const std::bad_alloc&) {
        // A failed assignment leaves the former name in place.
        setError("Out Of Memory: could not allocate string");
        return false;
    }
    hasName = true;
    return true;
}

void CFileResource::forgetFileName()
{
    name.clear();
    hasName = false;
}
