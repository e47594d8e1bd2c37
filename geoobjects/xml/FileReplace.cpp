#include "geoobjects/xml/FileReplace.h"

#include "platform/files/FileReplacement.h"

#include <QFile>

// Qt's QSaveFile is not used: with a full disk (or a file size limit) its commit reports success
// for a file cut short after the first partial write, and it replaces a link with a file.
FileReplaceResult replaceFileContents(const QString& path, const QByteArray& bytes)
{
    using Status = platform::FileReplacement::Status;
    platform::FileReplacement replacement(QFile::encodeName(path).toStdString());
    if (replacement.open() && replacement.write(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        platform::commitInPlace(replacement);
    switch (replacement.status()) {
    case Status::Committed:
    case Status::FolderNotFlushed: // in place; the program's notice told the rest
        return FileReplaceResult::Done;
    case Status::CannotWrite:
        return FileReplaceResult::CannotWrite;
    default:
        return FileReplaceResult::CannotCreate;
    }
}
