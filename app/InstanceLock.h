#pragma once

#include <QString>

// Whether the program already runs for a user settings folder. Every running instance holds a
// shared lock (flock) on "Ventora.lock" in the folder for its whole life; the kernel drops it when
// the process ends, however it ends, so a crashed instance leaves the file but never the lock. An
// instance that can take the lock exclusively is alone. The last instance to leave removes the file.
//
// Errors: a folder where the file cannot be made or locked (read-only, missing) answers Alone: the
// program then starts as if it were alone. GUI thread only.
class InstanceLock {
public:
    enum class State { Alone, OthersRun };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Looks at the folder's lock. Alone: this instance now holds it. OthersRun: it holds nothing
    // until join().
    State acquire(const QString& folder);
    // Runs beside the others: holds the lock shared with them.
    void join();
    // Lets go of the lock; the last instance removes the file. Nothing when none is held.
    void release();
    bool holds() const { return m_fd >= 0 && m_held; }
    QString fileName() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_held = false;
};

// The program's lock of its user settings folder, held from the start-up's question to the end
// (app/Startup.cpp). releaseInstanceLock() is called on every way out that skips the destructors.
InstanceLock& programInstanceLock();
void releaseInstanceLock();

// The start-up's step before the settings are read: when the program already runs for the folder,
// asks (through the prompt layer) whether to start anyway or to end. Starting anyway makes this
// instance write only the settings and the window layout it changes (ConfigManager::
// setSharedUserFolder). False when the user chose to end.
bool claimUserFolder(const QString& folder);

// Whether a file can be made in the user settings folder; when not, says once (through the prompt
// layer) that this run keeps neither its settings nor its window layout, and why, and marks the
// settings so that the program's end does not try again (ConfigManager::setUserFolderWritable).
bool checkUserFolderWritable(const QString& folder);
