#pragma once

#include "ZtString/ZtString.h"

#include <string>

// The lock of a cluster database named with -db, held for the run's life: the file
// "<database>.lock" beside it, locked with flock, so that a second run on the same database is
// refused before it touches anything (it would move the first run's live database aside).
//
// The file also tells the next run whether the database at the path was left unfinished: the create
// step marks it while it builds the database (after the old one was moved to its backup) and clears
// the mark when the step has built the database. A run ended in between (a signal, a crash, a
// database error, a full disk, a stage that failed) leaves the mark, and the next run keeps the
// backup, which holds the database from before that run, instead of moving the unfinished one over
// it. The lock file is removed when a run ends without the mark; a left one is taken over by the
// next run. A file of that name that is no such lock file (a user's file, a link, a FIFO) or that
// another name also reaches (a hard link) is never written into or removed.
//
// Error channel: the result of Acquire (errno in GetError for CannotCreate) and false from the marks.
class ClusterDbLock {
public:
    // LinkedElsewhere: the lock file has another name too (a hard link), so writing it would
    // change another file; it is left alone.
    enum Result { Locked, InUse, NotALockFile, LinkedElsewhere, CannotCreate };

    ClusterDbLock() = default;
    ~ClusterDbLock();
    ClusterDbLock(const ClusterDbLock&) = delete;
    ClusterDbLock& operator=(const ClusterDbLock&) = delete;

    // Takes the lock of the database at path (never waits).
    Result Acquire(const ZtString& databasePath);
    // Gives the lock up; removes the lock file unless the database is marked unfinished.
    void Release();
    bool IsHeld() const { return m_handle >= 0; }

    // Whether an earlier run left the database at the path unfinished (as found by Acquire).
    bool WasLeftUnfinished() const { return m_leftUnfinished; }
    // The database at the path is being built / is no longer being built; false when the lock file
    // cannot be written.
    bool MarkUnfinished() { return Write(true); }
    // The database at the path was found unfinished by other means (its own mark): taken as left
    // unfinished by an earlier run, and marked so; false when the lock file cannot be written.
    bool NoteLeftUnfinished()
    {
        m_leftUnfinished = true;
        return Write(true);
    }
    bool MarkFinished() { return Write(false); }

    // "<database>.lock", in the system's form.
    static std::string LockPathOf(const ZtString& databasePath);
    int GetError() const { return m_error; }

private:
    bool Write(bool unfinished);

    std::string m_path;
    int m_handle = -1;
    int m_error = 0;
    bool m_leftUnfinished = false;
    bool m_unfinished = false;
};
