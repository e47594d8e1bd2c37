/*
 * Keeps the paths to delete on an interrupt in fixed static tables, which the signal handler can
 * read without allocating or locking. Add and AddGroup claim an entry, fill it and only then mark
 * it registered; Remove and RemoveGroup free it. OnInterrupt deletes the registered paths, then
 * the groups, writes its lines and ends the process, so the interrupted code does not resume.
 */
#include "Projects/WkCommon/UtilProcs/InterruptCleanup.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Counts the terminating zero: the longest path or text has 4095 bytes.
constexpr size_t kInterruptCleanupPathSize = 4096;

// A slot is free (0), being written (1) or registered (2).
struct InterruptCleanupSlot {
    // The handler acts on 2 alone, so an interrupt that comes while a path is being copied skips
    // the half-written entry.
    std::atomic<int32_t> state { 0 };
    bool folder = false;
    char path[kInterruptCleanupPathSize] = {};
};

InterruptCleanupSlot g_interruptCleanupSlots[InterruptCleanup::kSlots];

// Files that go together, and what is said of them.
struct InterruptCleanupGroup {
    std::atomic<int32_t> state { 0 };
    int32_t count = 0;
    char files[InterruptCleanup::kGroupFiles][kInterruptCleanupPathSize] = {};
    char removed[kInterruptCleanupPathSize] = {};
    char kept[kInterruptCleanupPathSize] = {};
};

InterruptCleanupGroup g_interruptCleanupGroups[InterruptCleanup::kGroupSlots];

void WriteText(const char* text)
{
    size_t length = std::strlen(text);
    while (length > 0) {
        // write may take only part of the text, so the rest is sent again; an error ends the
        // attempt.
        const ssize_t written = write(STDOUT_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

// The files of a folder, then the folder; what cannot be removed stays.
void RemoveFolder(const char* path)
{
    // O_NOFOLLOW keeps a symbolic link at this path from leading the deletion into another folder.
    const int folder = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        alignas(8) char buffer[4096];
        // Removing entries while listing may hide others from the listing: list again until a pass
        // removes nothing.
        for (int pass = 0; pass < 8; pass++) {
            bool removed = false;
            lseek(folder, 0, SEEK_SET);
            for (;;) {
                // The system call is made directly because opendir and readdir may allocate
                // memory, which a signal handler must not do.
                const long count = syscall(SYS_getdents64, folder, buffer, sizeof buffer);
                if (count <= 0)
                    break;
                for (long offset = 0; offset < count;) {
                    // struct linux_dirent64: u64 inode, s64 offset, u16 record length, u8 type, name.
                    unsigned short recordLength = 0;
                    std::memcpy(&recordLength, buffer + offset + 16, sizeof recordLength);
                    // The name follows 8 + 8 + 2 + 1 = 19 bytes of fixed fields.
                    const char* name = buffer + offset + 19;
                    // With flags 0 unlinkat removes no directory, so a subfolder stays, and with
                    // it the folder, as rmdir takes only an empty one.
                    if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && unlinkat(folder, name, 0) == 0)
                        removed = true;
                    if (recordLength == 0)
                        break;
                    offset += recordLength;
                }
            }
            if (!removed)
                break;
        }
        close(folder);
    }
    rmdir(path);
}

void OnInterrupt(int signalNumber)
{
    for (InterruptCleanupSlot& slot : g_interruptCleanupSlots) {
        if (slot.state.load() != 2)
            continue;
        if (slot.folder)
            RemoveFolder(slot.path);
        else
            unlink(slot.path);
    }
    // The texts are written after the interrupt's own line.
    const char* said[InterruptCleanup::kGroupSlots] = {};
    for (int32_t g = 0; g < InterruptCleanup::kGroupSlots; g++) {
        InterruptCleanupGroup& group = g_interruptCleanupGroups[g];
        if (group.state.load() != 2)
            continue;
        bool removed = true;
        // Stops at the first file that stays; errno is looked at only after a failed unlink.
        for (int32_t i = 0; i < group.count && removed; i++)
            removed = unlink(group.files[i]) == 0 || errno == ENOENT;
        said[g] = removed ? group.removed : group.kept;
    }
    const int status = 128 + signalNumber;
    // The digits are made by hand: for 143, 143 / 100 = 1, 143 / 10 % 10 = 4 and 143 % 10 = 3.
    char number[4] = { char('0' + status / 100), char('0' + status / 10 % 10), char('0' + status % 10), 0 };
    WriteText(signalNumber == SIGINT ? "Interrupted (SIGINT)"
            : signalNumber == SIGHUP ? "Hung up (SIGHUP)"
                                     : "Terminated (SIGTERM)");
    WriteText(": the run's temporary files are removed, exit status ");
    WriteText(number);
    WriteText("\n");
    for (const char* text : said) {
        if (text != nullptr && text[0] != 0) {
            WriteText(text);
            WriteText("\n");
        }
    }
    // _exit skips destructors, exit handlers and the flushing of stdio buffers, which do not
    // belong in a signal handler.
    _exit(status);
}

} // namespace

// OnInterrupt names whatever is neither SIGINT nor SIGHUP as SIGTERM, so a signal added here needs
// a name there.
const int InterruptCleanup::kSignals[3] = { SIGINT, SIGTERM, SIGHUP };

void InterruptCleanup::Install()
{
    struct sigaction action = {};
    action.sa_handler = &OnInterrupt;
    // Blocks the three signals while the handler runs, so a second interrupt does not start it
    // again inside the first.
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kSignals)
        sigaddset(&action.sa_mask, signalNumber);
    for (const int signalNumber : kSignals) {
        // A signal the run was started to ignore (nohup, a background job) stays ignored.
        struct sigaction current = {};
        if (sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        sigaction(signalNumber, &action, nullptr);
    }
}

int32_t InterruptCleanup::Add(const std::string& path, bool folder)
{
    if (path.empty() || path.size() >= kInterruptCleanupPathSize)
        return -1;
    for (int32_t i = 0; i < kSlots; i++) {
        InterruptCleanupSlot& slot = g_interruptCleanupSlots[i];
        // Set anew for each slot, because a failed exchange writes the state it found into free.
        int32_t free = 0;
        if (!slot.state.compare_exchange_strong(free, 1))
            continue;
        slot.folder = folder;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.state.store(2);
        return i;
    }
    return -1;
}

void InterruptCleanup::Remove(int32_t slot)
{
    // The -1 of a failed Add is ignored here, so callers such as Scope can pass it on unchecked.
    if (slot >= 0 && slot < kSlots)
        g_interruptCleanupSlots[slot].state.store(0);
}

int32_t InterruptCleanup::AddGroup(
    const std::vector<std::string>& files, const std::string& removed, const std::string& kept)
{
    // Everything is checked before a group is claimed, so a refusal leaves no group stuck in state
    // 1.
    if (files.empty() || files.size() > static_cast<size_t>(kGroupFiles) || removed.size() >= kInterruptCleanupPathSize
        || kept.size() >= kInterruptCleanupPathSize)
        return -1;
    for (const std::string& file : files)
        if (file.empty() || file.size() >= kInterruptCleanupPathSize)
            return -1;
    for (int32_t g = 0; g < kGroupSlots; g++) {
        InterruptCleanupGroup& group = g_interruptCleanupGroups[g];
        int32_t free = 0;
        if (!group.state.compare_exchange_strong(free, 1))
            continue;
        group.count = static_cast<int32_t>(files.size());
        for (size_t i = 0; i < files.size(); i++)
            std::memcpy(group.files[i], files[i].c_str(), files[i].size() + 1);
        std::memcpy(group.removed, removed.c_str(), removed.size() + 1);
        std::memcpy(group.kept, kept.c_str(), kept.size() + 1);
        group.state.store(2);
        return g;
    }
    return -1;
}

void InterruptCleanup::RemoveGroup(int32_t slot)
{
    if (slot >= 0 && slot < kGroupSlots)
        g_interruptCleanupGroups[slot].state.store(0);
}
