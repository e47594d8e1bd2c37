#pragma once

#include <QFileIconProvider>
#include <QPixmap>

class QFileInfo;

namespace QtDirectoryBrowserNamespace {

// Small (16 x 16) icons of the platform's icon theme for the browser's items: by the file itself,
// or by attributes only (the generic folder, or the icon of a file name's extension).
class QWindowsIconProvider : public QFileIconProvider {
public:
    QPixmap pixmap(const QFileInfo& info) const;
    QPixmap openPixmap(const QFileInfo& info) const;
    // byAttributes: not looking at the file (path may be just an extension such as ".gpx");
    // isFolder with it: the generic folder.
    QPixmap pixmapFor(const QString& path, bool byAttributes, bool isFolder) const;
    QPixmap openPixmapFor(const QString& path, bool byAttributes, bool isFolder) const;

    static constexpr int smallIconSize = 16;
};

} // namespace QtDirectoryBrowserNamespace
