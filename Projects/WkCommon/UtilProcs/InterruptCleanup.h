#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What an interrupted run (SIGINT, SIGTERM, SIGHUP: a closed terminal ends a run as a kill does)
// leaves behind is removed before the process ends: the temporary files and folders the run
// registered here while they exist. Once Install ran, such a signal removes every registered file,
// and every registered folder with the files in it, writes one line to the standard output and
// ends the process with 128 + the signal's number (130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP). The handler does
// only that (system calls that are safe in a signal handler); the run's other files, and anything not registered, stay
// as they are.
//
// At most kSlots paths are registered at once; Add answers -1 when all are taken (the path is then
// left behind on an interrupt, as without this class).
class InterruptCleanup {
public:
    static constexpr int32_t kSlots = 16;
    // The signals that end a run through the clean-up.
    static const int kSignals[3];

    // Installs the handlers of kSignals for the rest of the process; a signal that is ignored when
    // the process starts (nohup, a background job) stays ignored.
    static void Install();
    // Registers a file, or a folder (a flat one: its files, then itself), for removal on an interrupt;
    // the slot to give to Remove, -1 when none is free or the path is too long.
    static int32_t Add(const std::string& path, bool folder);
    // The path of the slot is no longer removed on an interrupt (it was moved into place or removed).
    static void Remove(int32_t slot);

    // Registers files that go together (a database, the files beside it, then its lock): on an
    // interrupt they are removed in their order, after the registered paths, until one cannot be
    // removed (one that is gone already counts as removed); then the line removed (all of them went)
    // or kept (one stayed, and the later ones with it) is written after the interrupt's own line.
    // At most kGroupFiles files and kGroupSlots groups at once; the slot to give to RemoveGroup, -1
    // when none is free or a path or text is too long.
    static constexpr int32_t kGroupSlots = 2;
    static constexpr int32_t kGroupFiles = 6;
    static int32_t AddGroup(const std::vector<std::string>& files, const std::string& removed, const std::string& kept);
    static void RemoveGroup(int32_t slot);

    // Registers a path for its lifetime.
    class Scope {
    public:
        Scope(const std::string& path, bool folder)
            : m_slot(Add(path, folder))
        {
        }
        ~Scope() { Remove(m_slot); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        int32_t m_slot;
    };
};
