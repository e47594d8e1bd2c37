#include "geoobjects/xml/FileReplace.h"

#include "platform/files/FileReplacement.h"

#include <QFile>

// Qt's QSaveFile is not used: with a full disk (or a file size limit) its commit reports success
// for a file cut short after the first partial write, and it replaces a link with a file.
FileReplaceResult replaceFileContents(const QString& path, const QByteArray& bytes)
{
    using Status = platform::FileReplacement::Status;
    const QByteArray target = QFile::encodeName(path);
    switch (platform::replaceFileWith(target.toStdString(), bytes.constData(), static_cast<std::size_t>(bytes.size()))) {
    case Status::Committed:
        return FileReplaceResult::Done;
    case Status::CannotWrite:
    case Status::FolderNotFlushed:
        return FileReplaceResult::CannotWrite;
    default:
        return FileReplaceResult::CannotCreate;
    }
}
