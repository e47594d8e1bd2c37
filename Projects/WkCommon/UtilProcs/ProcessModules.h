#pragma once

#include <cstddef>
#include <cstdint>

// What the crash report reads about its own process, without allocating memory and without
// faulting on unreadable addresses: memory through a pipe, the mappings and modules from
// /proc/self/maps.

// Reads memory of the process: a read of an unmapped address fails instead of faulting.
class SafeReader {
public:
    SafeReader();
    ~SafeReader();
    SafeReader(const SafeReader&) = delete;
    SafeReader& operator=(const SafeReader&) = delete;

    // Copies size bytes (at most 4096) at address; false when any of them is unreadable.
    bool Read(void* target, uintptr_t address, size_t size);

private:
    void Drain();
    int m_pipe[2];
};

// One mapping of /proc/self/maps.
struct ProcessRegion {
    uintptr_t start;
    uintptr_t end;
    char perms[5]; // "rwxp"
    bool hasPath;
};

// Reads /proc/self/maps line by line into a fixed buffer.
class MapsReader {
public:
    MapsReader();
    ~MapsReader();
    MapsReader(const MapsReader&) = delete;
    MapsReader& operator=(const MapsReader&) = delete;

    // The next line without its line feed; null at the end.
    const char* NextLine();

private:
    int m_fd;
    char m_buffer[8192];
    size_t m_start = 0;
    size_t m_end = 0;
};

// Parses "start-end perms offset dev inode path"; path points at the path (empty for none).
bool ParseMapsLine(const char* line, ProcessRegion& region, const char** path);

// A loaded file: the program or a shared library, with the address range of its mappings.
struct ProcessModule {
    uintptr_t base;
    uintptr_t end;
    bool isProgram;
    char path[512];
    char name[25]; // file name, cut to 24 characters
    char version[27]; // file version, empty when unknown
};

// The modules of the process, up to 100, in the order of their first mapping.
class ModuleTable {
public:
    static constexpr int kMaxModules = 100;

    // Reads the current modules; programVersion is the version of the program file.
    void Load(const char* programVersion);
    // The module whose range holds the address, or null.
    const ProcessModule* FindModule(uintptr_t address) const;
    int Count() const { return m_count; }
    const ProcessModule& At(int i) const { return m_modules[i]; }

private:
    ProcessModule* FindByPath(const char* path);

    ProcessModule m_modules[kMaxModules];
    int m_count = 0;
};
