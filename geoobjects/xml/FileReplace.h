#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file's contents as one step: the bytes go to a temporary file beside it, which is
// written whole (every write checked), flushed to the disk and then renamed over the file. On any
// failure the temporary file is removed and the old file stays as it was: CannotCreate when no
// temporary file could be made there, CannotWrite when writing, flushing or renaming failed. A file
// that does not exist yet is created.
enum class FileReplaceResult { Done, CannotCreate, CannotWrite };
FileReplaceResult replaceFileContents(const QString& path, const QByteArray& bytes);
