/*
 * Builds the module table by pulling lines from /proc/self/maps through a MapsReader, parsing each
 * and merging the mappings of one path into one entry. SafeReader stands apart from this path: it
 * copies memory through its own pipe, which has to be empty again after each read. The working
 * storage is fixed arrays in the objects and on the stack.
 */
#include "Projects/WkCommon/UtilProcs/ProcessModules.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Cuts the text to size - 1 bytes and always terminates it. Size 0 has to leave first, because
// size - 1 would wrap to a huge length.
void CopyText(char* target, size_t size, const char* source)
{
    if (size == 0)
        return;
    size_t length = strnlen(source, size - 1);
    memcpy(target, source, length);
    target[length] = 0;
}

const char* BaseName(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The file version of a module: the program's own version; for a shared library the numbers after
// ".so." in its file name; else empty.
void GetModuleVersion(const ProcessModule& module, const char* programVersion, char* version, size_t size)
{
    if (module.isProgram) {
        CopyText(version, size, programVersion ? programVersion : "");
        return;
    }
    // The search starts at the file name, so ".so." in a folder name does not count. "libz.so.1.2"
    // gives "1.2"; "libfoo.so" gives an empty version.
    const char* so = strstr(BaseName(module.path), ".so.");
    CopyText(version, size, so ? so + 4 : "");
}

} // namespace

SafeReader::SafeReader()
{
    // Non-blocking, so that reading the emptied pipe returns at once; Drain relies on this to end.
    // Without a pipe both ends are -1 and Read refuses every request.
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        m_pipe[0] = m_pipe[1] = -1;
}

SafeReader::~SafeReader()
{
    if (m_pipe[0] >= 0) {
        close(m_pipe[0]);
        close(m_pipe[1]);
    }
}

bool SafeReader::Read(void* target, uintptr_t address, size_t size)
{
    // An empty Linux pipe takes 4096 bytes in one write, so a longer size is refused instead of
    // arriving in part.
    if (m_pipe[0] < 0 || address == 0 || size == 0 || size > 4096)
        return false;
    // The kernel checks the source address: an unmapped one gives EFAULT, not a fault.
    // The raw system call: a checking write() wrapper would look at the memory itself.
    ssize_t written = syscall(SYS_write, m_pipe[1], reinterpret_cast<const void*>(address), size);
    // A range that runs into an unmapped page may have been written in part. Those bytes must go,
    // or the next Read would return them ahead of its own.
    if (written != static_cast<ssize_t>(size)) {
        Drain();
        return false;
    }
    return read(m_pipe[0], target, size) == static_cast<ssize_t>(size);
}

void SafeReader::Drain()
{
    char scratch[256];
    while (read(m_pipe[0], scratch, sizeof scratch) > 0) { }
}

MapsReader::MapsReader()
    : m_fd(open("/proc/self/maps", O_RDONLY | O_CLOEXEC))
{
}

MapsReader::~MapsReader()
{
    if (m_fd >= 0)
        close(m_fd);
}

// Hands out lines in place: the result points into m_buffer and holds only until the next call,
// which may move the buffer's content.
const char* MapsReader::NextLine()
{
    for (;;) {
        char* newline = static_cast<char*>(memchr(m_buffer + m_start, '\n', m_end - m_start));
        if (newline != nullptr) {
            *newline = 0;
            const char* line = m_buffer + m_start;
            m_start = static_cast<size_t>(newline - m_buffer) + 1;
            return line;
        }
        if (m_fd < 0)
            return nullptr;
        // The unfinished line moves to the front to make room for the rest of it.
        memmove(m_buffer, m_buffer + m_start, m_end - m_start);
        m_end -= m_start;
        m_start = 0;
        if (m_end >= sizeof m_buffer - 1) // a line longer than the buffer: drop it
            m_end = 0;
        // One byte stays unused by the read, so m_end is at most 8191 and the line feed added
        // below still fits.
        ssize_t got = read(m_fd, m_buffer + m_end, sizeof m_buffer - 1 - m_end);
        // At the end or on an error the file is closed, and a last line without a line feed is
        // given one and returned by the next pass. The call after that finds no file and returns
        // null.
        if (got <= 0) {
            close(m_fd);
            m_fd = -1;
            if (m_end == 0)
                return nullptr;
            m_buffer[m_end++] = '\n';
            continue;
        }
        m_end += static_cast<size_t>(got);
    }
}

// The path is not copied but points into the line. "1000-2000 r-xp 0 08:01 42 /lib/a.so" gives
// start 0x1000, end 0x2000 and path "/lib/a.so".
bool ParseMapsLine(const char* line, ProcessRegion& region, const char** path)
{
    char* next = nullptr;
    region.start = strtoul(line, &next, 16);
    if (*next != '-')
        return false;
    region.end = strtoul(next + 1, &next, 16);
    while (*next == ' ')
        next++;
    for (int i = 0; i < 4; i++)
        region.perms[i] = next[i] ? next[i] : '-';
    region.perms[4] = 0;
    // Skip perms, offset, device and inode.
    for (int field = 0; field < 4; field++) {
        while (*next && *next != ' ')
            next++;
        while (*next == ' ')
            next++;
    }
    *path = next;
    region.hasPath = *next != 0;
    return true;
}

void ModuleTable::Load(const char* programVersion)
{
    m_count = 0;
    char exe[PATH_MAX];
    // readlink does not terminate its result. On failure exe becomes empty and no module is marked
    // as the program.
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    exe[length > 0 ? length : 0] = 0;

    MapsReader maps;
    while (const char* line = maps.NextLine()) {
        ProcessRegion region;
        const char* path = nullptr;
        // Anonymous mappings and names such as "[heap]" are not files and are passed over.
        if (!ParseMapsLine(line, region, &path) || path[0] != '/')
            continue;
        ProcessModule* module = FindByPath(path);
        if (module == nullptr) {
            // A full table skips new paths but reads on, since later lines may still widen a
            // module it already has.
            if (m_count == kMaxModules)
                continue;
            module = &m_modules[m_count++];
            module->base = region.start;
            module->end = region.end;
            CopyText(module->path, sizeof module->path, path);
            CopyText(module->name, sizeof module->name, BaseName(path));
            module->isProgram = exe[0] != 0 && strcmp(path, exe) == 0;
            GetModuleVersion(*module, programVersion, module->version, sizeof module->version);
        } else {
            // The range is the span from lowest start to highest end: mappings 0x1000-0x2000 and
            // 0x3000-0x4000 become 0x1000-0x4000.
            if (region.start < module->base)
                module->base = region.start;
            if (region.end > module->end)
                module->end = region.end;
        }
    }
}

// The end is exclusive. An address in a gap between two mappings of a module also counts as the
// module's, and the first match in table order wins.
const ProcessModule* ModuleTable::FindModule(uintptr_t address) const
{
    for (int i = 0; i < m_count; i++) {
        if (address >= m_modules[i].base && address < m_modules[i].end)
            return &m_modules[i];
    }
    return nullptr;
}

ProcessModule* ModuleTable::FindByPath(const char* path)
{
    for (int i = 0; i < m_count; i++) {
        if (strcmp(m_modules[i].path, path) == 0)
            return &m_modules[i];
    }
    return nullptr;
}
