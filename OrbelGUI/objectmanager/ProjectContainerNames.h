#pragma once

#include <QString>
#include <QStringList>

// The names inside a project container: the project entry "<name>.yqt" (the container's file name
// with its last character replaced by "t"), the data folder "<container file name>.data" and the
// file entries "<data folder>/<file name>".
namespace ProjectContainerNames {

// Files of this size or more, and empty files, are not packed; entries are not unpacked beyond it.
constexpr qint64 sizeLimit = 536870912;

QString projectEntry(const QString& containerFileName);
QString dataFolder(const QString& containerFileName);
// The data folder that a project entry name implies ("Tour.yqt" gives "Tour.yqz.data").
QString dataFolderOfProjectEntry(const QString& projectEntry);
// A plain file name: not empty, no separator or drive colon, not "." or "..".
bool isPlainName(const QString& name);
// The names list read from the container: parts between "|" up to the first NUL, empty parts dropped.
QStringList splitNamesList(const QByteArray& data);

} // namespace ProjectContainerNames
