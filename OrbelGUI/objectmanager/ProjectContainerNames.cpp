/*
 * Derives the entry names of a project container by pure string work, without file access or
 * shared state, and checks or splits names read from one.
 */
#include "OrbelGUI/objectmanager/ProjectContainerNames.h"

namespace ProjectContainerNames {

QString projectEntry(const QString& containerFileName)
{
    QString name = containerFileName;
    // Index size() - 1 would be -1 for an empty name, which therefore stays empty.
    if (!name.isEmpty())
        name[name.size() - 1] = QLatin1Char('t');
    return name;
}

QString dataFolder(const QString& containerFileName)
{
    return containerFileName + QStringLiteral(".data");
}

QString dataFolderOfProjectEntry(const QString& projectEntry)
{
    QString name = projectEntry;
    // Reverses projectEntry only for container names ending in "z"; any other last letter is lost
    // there.
    if (!name.isEmpty())
        name[name.size() - 1] = QLatin1Char('z');
    return name + QStringLiteral(".data");
}

bool isPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return true;
}

QStringList splitNamesList(const QByteArray& data)
{
    const int end = data.indexOf('\0');
    // Without a NUL, end is -1 and all bytes count; "a||b\0c" gives "a" and "b".
    const QString text = QString::fromLatin1(end < 0 ? data : data.left(end));
    return text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

} // namespace ProjectContainerNames
