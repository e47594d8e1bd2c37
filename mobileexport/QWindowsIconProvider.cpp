/*
 * Turns a file, or just a file name, into a small pixmap: the two by-file methods take the icon
 * from the base provider, while the two "For" methods either forward to them or choose an icon
 * without looking at the file.
 */
#include "mobileexport/QWindowsIconProvider.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace QtDirectoryBrowserNamespace {

namespace {

QPixmap iconProviderSmall(const QIcon& icon, bool open)
{
    const QSize size(QWindowsIconProvider::smallIconSize, QWindowsIconProvider::smallIconSize);
    return icon.pixmap(size, QIcon::Normal, open ? QIcon::On : QIcon::Off);
}

// The theme's icon for a file name's type, by its name alone.
QIcon iconProviderByName(const QString& name)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    // The type's own icon comes first, then its generic one; a theme with neither leaves a null
    // icon, which pixmapFor() replaces with the plain file icon.
    const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    return themed;
}

} // namespace

QPixmap QWindowsIconProvider::pixmap(const QFileInfo& info) const
{
    return iconProviderSmall(icon(info), false);
}

QPixmap QWindowsIconProvider::openPixmap(const QFileInfo& info) const
{
    return iconProviderSmall(icon(info), true);
}

QPixmap QWindowsIconProvider::pixmapFor(const QString& path, bool byAttributes, bool isFolder) const
{
    if (!byAttributes)
        return pixmap(QFileInfo(path));
    if (isFolder)
        return iconProviderSmall(icon(QFileIconProvider::Folder), false);
    // The "x" gives a bare extension a base name: ".gpx" is looked up as "x.gpx".
    const QIcon byName = iconProviderByName(QStringLiteral("x") + path);
    return iconProviderSmall(byName.isNull() ? icon(QFileIconProvider::File) : byName, false);
}

QPixmap QWindowsIconProvider::openPixmapFor(const QString& path, bool byAttributes, bool isFolder) const
{
    if (!byAttributes)
        return openPixmap(QFileInfo(path));
    if (isFolder)
        return iconProviderSmall(icon(QFileIconProvider::Folder), true);
    return pixmapFor(path, true, false);
}

} // namespace QtDirectoryBrowserNamespace
