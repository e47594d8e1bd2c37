#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file's contents as one step (platform/files/FileReplacement): the bytes go to a fresh
// temporary file beside the file (beside a link's target), which is written whole, flushed to the
// disk and renamed over it, keeping the old file's permissions; a link stays a link; the folder is
// flushed after the rename. On any failure the temporary file is removed and the old file stays as
// it was: CannotCreate when no temporary file could be made there, the path names something other
// than a regular file (a device, a FIFO, a folder) or a file the user may not write, CannotWrite
// when writing, flushing or renaming failed. Done when the new file is in place, also when its
// folder could not be flushed afterwards: the program's notice tells that
// (platform::setFolderNotFlushedNotice). A file that does not exist yet is created.
enum class FileReplaceResult { Done, CannotCreate, CannotWrite };
FileReplaceResult replaceFileContents(const QString& path, const QByteArray& bytes);
