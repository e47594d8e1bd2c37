#pragma once

#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "ZtString/ZtString.h"

#include <cstdint>
#include <string>

// The folder of a run's private cluster database: "QVXCreator-XXXXXX" in the system's temporary
// folder ($TMPDIR, else /tmp), made anew for each run and removed with everything in it when the run
// ends, also on SIGINT and SIGTERM (InterruptCleanup). While the run lives it holds a lock on the
// file "QVXCreator.lock" in the folder; a run killed outright (SIGKILL) leaves its folder, and the
// next run that makes a folder removes every such folder whose lock no live process holds. A folder
// without that lock file, of another user, or that is no folder is left alone.
class PrivateWorkFolder {
public:
    static constexpr const char* kPrefix = "QVXCreator-";
    static constexpr const char* kLockName = "QVXCreator.lock";

    PrivateWorkFolder() = default;
    ~PrivateWorkFolder();
    PrivateWorkFolder(const PrivateWorkFolder&) = delete;
    PrivateWorkFolder& operator=(const PrivateWorkFolder&) = delete;

    // Removes the stale folders, then makes the folder and takes its lock; false when it cannot be
    // made (nothing is left then; GetError tells why).
    bool Create();
    // errno of the step of Create that failed (0 when none did).
    int GetError() const { return m_error; }
    // Removes the folder with its files and gives the lock up; nothing when there is none.
    void Remove();
    bool IsCreated() const { return !m_path.empty(); }
    // The folder, without a closing separator.
    ZtString GetPath() const { return PathFromNative(m_path); }

    // Removes the folders of earlier runs in root that no live run holds; the number removed. Each
    // is logged (user-visible).
    static int32_t RemoveStale(const std::string& root);
    // The temporary folder: $TMPDIR when set, else /tmp.
    static std::string TemporaryRoot();

private:
    std::string m_path;
    int m_lock = -1;
    int m_error = 0;
    int32_t m_interruptSlot = -1;
};
