#include "platform/runtime/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

SharedLibrary::~SharedLibrary()
{
    unload();
}

bool SharedLibrary::load(const std::string& path)
{
    if (handle) {
        lastError = "a library is loaded already";
        return false;
    }
    handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = ::dlerror();
        lastError = text ? text : "cannot load " + path;
        return false;
    }
    lastError.clear();
    return true;
}

void* SharedLibrary::symbol(const char* name)
{
    if (!handle || !name)
        return nullptr;
    ::dlerror();
    void* address = ::dlsym(handle, name);
    if (const char* text = ::dlerror()) {
        lastError = text;
        return nullptr;
    }
    return address;
}

void SharedLibrary::unload()
{
    if (handle)
        ::dlclose(handle);
    handle = nullptr;
}

} // namespace platform
