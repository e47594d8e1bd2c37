#include "mobileexport/QtDirectoryBrowserPcItems.h"

#include "mobileexport/QWindowsIconProvider.h"
#include "mobileexport/QtDirectoryBrowser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QLocale>

namespace {

// The entries of a PC folder under the browser's filter (hidden and system entries left out).
QFileInfoList pcItemsEntries(const QString& folder, const QtDirectoryBrowser* browser)
{
    QDir::Filters filter = QDir::Dirs | QDir::NoDotAndDotDot;
    if (browser->dirFilter() != 1)
        filter |= QDir::Files | QDir::Drives;
    return QDir(folder).entryInfoList(filter, QDir::NoSort);
}

// One child item for an entry: links and files become file items (unless folders only), folders
// folder items.
void pcItemsAddChild(QtDirectoryBrowserItem* parent, const QFileInfo& entry)
{
    if (!entry.isDir() || entry.isSymLink()) {
        if (!parent->browser()->displayDirectoriesOnly())
            new QtDirectoryBrowserItemFile(parent, entry.absoluteFilePath());
    } else {
        new QtDirectoryBrowserItemDirectory(parent, entry.absoluteFilePath());
    }
}

void pcItemsList(QtDirectoryBrowserItem* item, const QString& folder)
{
    for (const QFileInfo& entry : pcItemsEntries(folder, item->browser()))
        pcItemsAddChild(item, entry);
}

// Matches the folder's entries against the children by exact file name: matched children stay
// (and read their sizes and dates again, so a refresh never shows stale ones), new entries become
// children, children without an entry go.
void pcItemsMerge(QtDirectoryBrowserItem* item, const QString& folder)
{
    QHash<QString, QtDirectoryBrowserItem*> children;
    for (int i = 0; i < item->childCount(); ++i) {
        auto* child = static_cast<QtDirectoryBrowserItem*>(item->child(i));
        children.insert(child->fileInfo().fileName(), child);
    }
    for (const QFileInfo& entry : pcItemsEntries(folder, item->browser())) {
        QtDirectoryBrowserItem* matched = children.take(entry.fileName());
        if (matched)
            matched->rereadFileInfo();
        else
            pcItemsAddChild(item, entry);
    }
    for (QtDirectoryBrowserItem* gone : children)
        delete gone;
}

QString pcItemsDate(const QDateTime& time)
{
    return time.isValid() ? QLocale::system().toString(time, QLocale::ShortFormat) : QString();
}

QDateTime pcItemsCreated(const QFileInfo& info)
{
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.metadataChangeTime();
}

} // namespace

// --- drive ---

QtDirectoryBrowserItemDevice::QtDirectoryBrowserItemDevice(QtDirectoryBrowser* browser, const QString& startPath)
    : QtDirectoryBrowserItem(browser, QDir::fromNativeSeparators(startPath), DriveItem)
    , root(startPath)
{
    setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    setIcon(0, browser->iconProvider()->pixmap(info));
    attach();
}

QString QtDirectoryBrowserItemDevice::path() const
{
    return title();
}

QString QtDirectoryBrowserItemDevice::typeText() const
{
    return QStringLiteral("Laufwerk");
}

QString QtDirectoryBrowserItemDevice::nameText() const
{
    // A drive is named by its root (a mount point's own name would hide where it is).
    return root;
}

QString QtDirectoryBrowserItemDevice::ownerText() const
{
    return info.owner();
}

QString QtDirectoryBrowserItemDevice::groupText() const
{
    return info.group();
}

QString QtDirectoryBrowserItemDevice::key(int viewColumn, bool) const
{
    return text(viewColumn);
}

void QtDirectoryBrowserItemDevice::setOpen(bool open)
{
    if (open && !listed) {
        listed = true;
        pcItemsList(this, info.absoluteFilePath());
    }
    setExpanded(open);
}

void QtDirectoryBrowserItemDevice::refresh()
{
    info.refresh();
    if (listed)
        pcItemsMerge(this, info.absoluteFilePath());
}

// --- folder ---

QtDirectoryBrowserItemDirectory::QtDirectoryBrowserItemDirectory(
    QtDirectoryBrowserItem* parent, const QString& absolutePath)
    : QtDirectoryBrowserItem(parent, absolutePath, DirectoryItem)
{
    setChildIndicatorPolicy(
        info.isReadable() ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    setIcon(0, browser()->iconProvider()->pixmap(info));
    attach();
}

QString QtDirectoryBrowserItemDirectory::path() const
{
    return info.absoluteFilePath();
}

QString QtDirectoryBrowserItemDirectory::typeText() const
{
    return QStringLiteral("Verzeichnis");
}

QString QtDirectoryBrowserItemDirectory::createdText() const
{
    return pcItemsDate(pcItemsCreated(info));
}

QString QtDirectoryBrowserItemDirectory::modifiedText() const
{
    return pcItemsDate(info.lastModified());
}

QString QtDirectoryBrowserItemDirectory::lastReadText() const
{
    return pcItemsDate(info.lastRead());
}

QString QtDirectoryBrowserItemDirectory::ownerText() const
{
    return info.owner();
}

QString QtDirectoryBrowserItemDirectory::groupText() const
{
    return info.group();
}

void QtDirectoryBrowserItemDirectory::setOpen(bool open)
{
    if (open && !listed) {
        listed = true;
        pcItemsList(this, info.absoluteFilePath());
    }
    QtDirectoryBrowserNamespace::QWindowsIconProvider* icons = browser()->iconProvider();
    setIcon(0, open ? icons->openPixmap(info) : icons->pixmap(info));
    setExpanded(open);
}

void QtDirectoryBrowserItemDirectory::refresh()
{
    info.refresh();
    if (listed)
        pcItemsMerge(this, info.absoluteFilePath());
}

// --- file ---

QtDirectoryBrowserItemFile::QtDirectoryBrowserItemFile(QtDirectoryBrowserItem* parent, const QString& absolutePath)
    : QtDirectoryBrowserItem(parent, absolutePath, FileItem)
{
    setIcon(0, browser()->iconProvider()->pixmap(info));
    attach();
}

QString QtDirectoryBrowserItemFile::path() const
{
    return info.absoluteFilePath();
}

QString QtDirectoryBrowserItemFile::sizeText() const
{
    if (info.isSymLink())
        return QString();
    return formatSize(quint64(info.size()), browser()->sizeStyle());
}

QString QtDirectoryBrowserItemFile::typeText() const
{
    return info.isSymLink() ? QCoreApplication::translate("QObject", "Verknüpfung")
                            : QCoreApplication::translate("QObject", "Datei");
}

QString QtDirectoryBrowserItemFile::createdText() const
{
    return pcItemsDate(pcItemsCreated(info));
}

QString QtDirectoryBrowserItemFile::modifiedText() const
{
    return pcItemsDate(info.lastModified());
}

QString QtDirectoryBrowserItemFile::lastReadText() const
{
    return pcItemsDate(info.lastRead());
}

QString QtDirectoryBrowserItemFile::ownerText() const
{
    return info.owner();
}

QString QtDirectoryBrowserItemFile::groupText() const
{
    return info.group();
}
