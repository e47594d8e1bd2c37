#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace platform {

// Where a write through a temporary file lands: the path itself, or, when the path is a symbolic
// link (or a chain of them), the file the last link names, so the link stays a link.
struct ReplaceTarget {
    enum class Kind {
        Absent, // nothing there yet: the file will be created (its folder exists)
        Regular, // a regular file: it will be replaced, keeping its permissions and owner
        NotRegular, // a device, FIFO, socket or folder: never written into, renamed or removed
        NoFolder, // the folder that would hold the file does not exist or is not a folder
        Unresolvable // a link loop, or a component that cannot be looked at (permissions)
    };
    Kind kind = Kind::Unresolvable;
    std::string path; // the final target (the path itself when it is no link)
    mode_t mode = 0; // permissions of an existing regular target
    uid_t owner = 0;
    gid_t group = 0;
};

// Follows `path` through its symbolic links (relative ones against the link's folder) and says
// what is there. A dangling link resolves to the file it names, which is then Absent.
ReplaceTarget resolveReplaceTarget(const std::string& path);

// 0 when the file at a resolved target may be written by this process (or there is none yet); else
// the errno of the system's own check with the effective ids (access(2)): EACCES for a file the
// user may not write, EROFS on a read-only file system, EPERM for an immutable file, ETXTBSY for a
// program that runs. The rename of a replacement needs only the folder's permission, so this is
// what keeps a write-protected file from being replaced.
int replaceTargetWriteError(const ReplaceTarget& target);

// True when both paths name one existing file (same device and inode, links followed): how
// callers tell that an output would overwrite one of their inputs, whatever its spelling.
bool isSameFile(const std::string& a, const std::string& b);

// The suffix of the program's own temporaries when the caller names none: "<target name>_temp.XXXXXX".
extern const char* const kReplacementSuffix;

// True when `name` is the name a replacement of the file `targetName` with the suffix gives its
// temporary: targetName + suffix + "." + six letters or digits, where a targetName too long for
// that to fit in one file name (NAME_MAX bytes) gives only as much of its start as fits (never half
// a UTF-8 character). An empty suffix matches nothing
// ("<name>.XXXXXX" may as well be a user's "notes.txt.backup").
bool isReplacementTemporaryName(const std::string& name, const std::string& targetName, const std::string& suffix);

// Removes what replacements of `path` (resolved through its links) with the suffix left behind when
// their process died: regular files named as isReplacementTemporaryName says, beside the target, that
// no live replacement holds (each holds a lock on its temporary until it is renamed or removed).
// Links, folders and every other name are left alone. Answers how many were removed.
int removeReplacementLeftovers(const std::string& path, const std::string& suffix = kReplacementSuffix);

// removeReplacementLeftovers for every regular file in the folder at once: what killed replacements
// of the folder's files left there (a program's settings folder at its start, where a file that is
// seldom written would otherwise keep them). Answers how many were removed.
int removeReplacementLeftoversIn(const std::string& folder, const std::string& suffix = kReplacementSuffix);

// Writes a file as one step: the bytes go to a fresh temporary in the target's folder, made with
// O_CREAT|O_EXCL under a random name ("<target name><suffix>.XXXXXX", private while it is written;
// a target name too long for that keeps only its start, isReplacementTemporaryName),
// so neither a planted link nor a leftover of an earlier run is ever written into; commit() gives it
// the old file's permissions (and its owner and group where the process may), flushes it, and
// renames it onto the resolved target, then flushes the target's folder. Until the rename the old
// file stays as it was; a replacement destroyed without commit() removes its temporary. A target
// that exists and is not a regular file, or one the user may not write (replaceTargetWriteError),
// is refused before anything is made.
// open() first removes the leftovers of earlier replacements of the same target and suffix that a
// killed process left (removeReplacementLeftovers), and holds a lock on its own temporary until
// the end, so that another process's clean-up never takes it.
//
// What a commit() that answers true promises: the new bytes and the name's change to them are on
// the disk (file and folder flushed), so the old file does not come back after a power loss or a
// crash of the system. On a file system that cannot flush a folder, or a folder the process cannot
// read, only the file's bytes are flushed.
//
// Writers that open files by name (SQLite, libxlsxwriter, minizip) write temporaryPath() between
// open() and commit(); they must write into that file, not replace it (commit() refuses a temporary
// that is no longer the file open() made).
class FileReplacement {
public:
    // NotWritable: the target is a file the user may not write (error() gives the system's reason);
    // nothing was made. FolderNotFlushed: the new file is in place under the name, but its folder
    // could not be flushed (error() says why), so a power loss may still bring back the old file.
    enum class Status {
        Closed,
        Open,
        Committed,
        NotRegular,
        NoFolder,
        CannotResolve,
        NotWritable,
        CannotCreate,
        CannotWrite,
        FolderNotFlushed
    };

    explicit FileReplacement(std::string path, std::string suffix = kReplacementSuffix);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Resolves the target and makes the temporary; false (and the status says why) when it cannot.
    bool open();
    // Appends bytes to the temporary, every byte or false (the replacement is then spoilt).
    bool write(const void* data, std::size_t size);
    // Flush, permissions, rename, folder flush. False leaves the old file untouched and removes the
    // temporary, except for FolderNotFlushed (the rename is done).
    bool commit();
    // Removes the temporary; the old file stays.
    void discard();

    Status status() const { return m_status; }
    int fd() const { return m_fd; }
    // The temporary file's path while open (for writers that open files by name, and for clean-up
    // on signals); empty otherwise.
    const std::string& temporaryPath() const { return m_temporary; }
    // The path as the caller named it, and the path the rename replaces (the link's target for a link).
    const std::string& path() const { return m_path; }
    const std::string& targetPath() const { return m_target.path; }
    // errno of the step that failed (0 when none did).
    int error() const { return m_errno; }

private:
    void fail(Status status, int error);
    bool takeOverOwnerAndMode();

    std::string m_path;
    std::string m_suffix;
    ReplaceTarget m_target;
    std::string m_temporary;
    int m_fd = -1;
    int m_errno = 0;
    Status m_status = Status::Closed;
};

// How a program tells its user that a replaced file is in place although its folder could not be
// flushed (FolderNotFlushed): given the path as the writer named it and the errno of the flush. None
// is installed at first; GUI thread only.
using FolderNotFlushedNotice = void (*)(const std::string& path, int error);
// Installs the notice (null for none) and answers the one before.
FolderNotFlushedNotice setFolderNotFlushedNotice(FolderNotFlushedNotice notice);

// commit() for a write that is done once its new file is in place: a folder that could not be
// flushed is told through the installed notice and answers true. Without a notice it answers as
// commit() does. The status keeps what happened (Committed or FolderNotFlushed).
bool commitInPlace(FileReplacement& replacement);

// The whole file in one call: Committed on success (also for a folder that could not be flushed,
// when the program's notice told it: commitInPlace), else the status of the step that failed.
FileReplacement::Status replaceFileWith(
    const std::string& path, const void* data, std::size_t size, const std::string& suffix = kReplacementSuffix);

} // namespace platform
