#pragma once

#include <string>
#include <sys/types.h>

namespace platform {

// Opens the file at the path as open(2) does with the flags (O_CLOEXEC added), for every file a user
// names that a program reads or writes in place: it never waits (a FIFO without a writer, or without
// a reader when it is opened for writing, would block the open for ever) and takes nothing but a
// regular file. Answers the descriptor, in blocking mode, or -1 with errno set: the system's errno
// (ENXIO for a FIFO opened for writing that no one reads), EISDIR for a folder, EINVAL for a FIFO,
// device or socket (none of which is read or written at all).
int openRegularFile(const std::string& path, int flags, mode_t mode = 0644);

// "a FIFO", "a folder", "a socket", "a character device", "a block device": what stands at a path
// that is not a regular file (links followed); "something else" when it cannot be told.
std::string nonRegularKind(const std::string& path);

// What openRegularFile's errno says of the file, in a user's words: "is a folder", "is not a regular
// file (a FIFO)", or the system's text of any other errno.
std::string openFailureText(const std::string& path, int error);

} // namespace platform
