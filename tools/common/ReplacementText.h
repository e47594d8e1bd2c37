#pragma once

// What the tools tell a user about an output file that cannot be replaced (platform/files), in the
// words of their "<file>:<line>: <reason>" messages.

#include "platform/files/FileReplacement.h"
#include "platform/files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace tools {

// "a FIFO", "a folder", ...: what stands at a path that is not a regular file (links followed).
inline std::string nonRegularKind(const std::string& path)
{
    return platform::nonRegularKind(path);
}

inline std::string notRegularText(const std::string& path)
{
    return "is not a regular file (" + nonRegularKind(path) + "); nothing is written there";
}

// Why a path that cannot be followed to a file cannot be written, as far as the system tells.
inline std::string unresolvableText(const std::string& path)
{
    struct stat st { };
    if (::lstat(path.c_str(), &st) != 0 || ::stat(path.c_str(), &st) != 0) {
        switch (errno) {
        case ENAMETOOLONG:
            return "cannot be written: its name is too long";
        case ELOOP:
            return "cannot be written: its symbolic links form a loop";
        case EACCES:
            return "cannot be written: a folder on its way is closed";
        default:
            break;
        }
    }
    return "cannot be written: the path or its links cannot be followed";
}

// Empty when `path` can take a new file; else why not. Checked before a run does any work, so a
// run that could never put its file in place ends before it reads its input.
inline std::string replaceTargetRefusal(const std::string& path)
{
    const platform::ReplaceTarget target = platform::resolveReplaceTarget(path);
    switch (target.kind) {
    case platform::ReplaceTarget::Kind::Absent:
        return std::string();
    case platform::ReplaceTarget::Kind::Regular:
        if (const int error = platform::replaceTargetWriteError(target))
            return "cannot be written: " + std::string(std::strerror(error));
        return std::string();
    case platform::ReplaceTarget::Kind::NotRegular:
        return notRegularText(path);
    case platform::ReplaceTarget::Kind::NoFolder:
        return "cannot be written: its folder does not exist";
    case platform::ReplaceTarget::Kind::Unresolvable:
        break;
    }
    return unresolvableText(path);
}

// Why a replacement that was opened, written or committed failed.
inline std::string replacementFailureText(const std::string& path, const platform::FileReplacement& replacement)
{
    using Status = platform::FileReplacement::Status;
    switch (replacement.status()) {
    case Status::NotRegular:
        return notRegularText(path);
    case Status::NoFolder:
        return "cannot be written: its folder does not exist";
    case Status::FolderNotFlushed:
        return "is written, but its folder could not be flushed to the disk ("
            + std::string(std::strerror(replacement.error())) + "), so a power loss may bring back the old file";
    default:
        break;
    }
    return replacement.error() != 0 ? "cannot be written: " + std::string(std::strerror(replacement.error()))
                                    : std::string("cannot be written");
}

} // namespace tools
