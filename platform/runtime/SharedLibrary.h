#pragma once

#include <string>

namespace platform {

// A library loaded at run time (dlopen) and its C functions. The library stays loaded while the
// object lives. Failures answer false or null; error() tells why (the loader's text).
class SharedLibrary {
public:
    SharedLibrary() = default;
    // Unloads the library.
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Loads the file at the path (a path without a slash is searched as the loader does). False,
    // with the loader's text in error(), when it can't be loaded or a library is loaded already.
    bool load(const std::string& path);
    // The address of the named function, or null when the library lacks it or is not loaded.
    void* symbol(const char* name);
    void unload();
    bool isLoaded() const { return handle != nullptr; }
    const std::string& error() const { return lastError; }

private:
    void* handle = nullptr;
    std::string lastError;
};

} // namespace platform
