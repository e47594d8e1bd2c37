#include "mobileexport/QtDirectoryBrowserRapiItems.h"

#include "mobileexport/QWindowsIconProvider.h"
#include "mobileexport/QtDirectoryBrowser.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/RapiLibrary.h"

#include <QDateTime>
#include <QPixmap>

#include <algorithm>

#include <vector>

namespace {

// Everything a listing shows, and the size (both halves: sizes of 4 GiB and more stay right).
constexpr uint32_t kRapiItemsRequestFlags = CE_FAF_NAME | CE_FAF_SIZE_LOW | CE_FAF_SIZE_HIGH | CE_FAF_LASTWRITE_TIME
    | CE_FAF_LASTACCESS_TIME | CE_FAF_CREATION_TIME | CE_FAF_ATTRIBUTES;

// The device's own 16 x 16 picture: a handheld with its screen and keys.
const char* const kRapiDeviceIcon[]
    = { "16 16 5 1", ". c None", "# c #303030", "s c #5080c0", "l c #a0c8f0", "k c #808080", "...##########...",
          "..#kkkkkkkkkk#..", "..#k########k#..", "..#k#llllll#k#..", "..#k#lssssl#k#..", "..#k#lsllsl#k#..",
          "..#k#lssssl#k#..", "..#k#llllll#k#..", "..#k########k#..", "..#kkkkkkkkkk#..", "..#k##kkkk##k#..",
          "..#kkkk##kkkk#..", "..#k##kkkk##k#..", "..#kkkkkkkkkk#..", "...##########...", "................" };

QString rapiItemsChildPath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('\\')) ? folder + name : folder + QLatin1Char('\\') + name;
}

QString rapiItemsName(const CeFindData& record)
{
    int length = 0;
    while (length < 260 && record.name[length])
        ++length;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(record.name), length);
}

// A device time as stored (no time zone applied), "dd.MM.yyyy hh:mm".
QString rapiItemsTime(uint64_t ticks)
{
    const qint64 msecs = qint64(ticks / 10000) - qint64(11644473600) * 1000;
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

QString rapiItemsAttributes(const CeFindData& record)
{
    if (record.attributes & CE_ATTRIBUTE_READONLY)
        return QStringLiteral("R");
    if (record.attributes & CE_ATTRIBUTE_HIDDEN)
        return QStringLiteral("H");
    return QString();
}

quint64 rapiItemsSize(const CeFindData& record)
{
    return (quint64(record.sizeHigh) << 32) | record.sizeLow;
}

bool rapiItemsIsFolder(const CeFindData& record)
{
    return record.attributes & CE_ATTRIBUTE_DIRECTORY;
}

// The records of one request; released with the library's free function.
class RapiItemsListing {
public:
    explicit RapiItemsListing(const QtDirectoryBrowserItem* item)
    {
        const QString folder = item->path();
        const QString pattern
            = (folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\')) + QLatin1Char('*');
        uint32_t flags = kRapiItemsRequestFlags;
        if (item->browser()->displayDirectoriesOnly())
            flags |= CE_FAF_FOLDERS_ONLY;
        ok = RapiLibrary::instance()->findAllFiles(pattern, flags, &count, &records);
    }
    ~RapiItemsListing()
    {
        if (records)
            RapiLibrary::instance()->freeBuffer(records);
    }
    RapiItemsListing(const RapiItemsListing&) = delete;
    RapiItemsListing& operator=(const RapiItemsListing&) = delete;

    bool ok = false;
    uint32_t count = 0;
    CeFindData* records = nullptr;
};

void rapiItemsAddChild(QtDirectoryBrowserItem* parent, const CeFindData& record)
{
    const QString name = rapiItemsName(record);
    const QString path = rapiItemsChildPath(parent->path(), name);
    if (rapiItemsIsFolder(record))
        new QtDirectoryBrowserItemRapiDirectory(parent, path, name, rapiItemsTime(record.creationTime),
            rapiItemsTime(record.lastWriteTime), rapiItemsTime(record.lastAccessTime), rapiItemsAttributes(record));
    else if (!parent->browser()->displayDirectoriesOnly())
        new QtDirectoryBrowserItemRapiFile(parent, path, name, rapiItemsSize(record),
            rapiItemsTime(record.creationTime), rapiItemsTime(record.lastWriteTime),
            rapiItemsTime(record.lastAccessTime), rapiItemsAttributes(record));
}

// Merges a new request into the children: the first child of the same title takes the record's
// texts, records without one become children, children without a record go. Nothing changes
// when the request fails.
void rapiItemsMerge(QtDirectoryBrowserItem* item)
{
    RapiConnection connection;
    if (!connection.open)
        return;
    RapiItemsListing listing(item);
    if (!listing.ok)
        return;
    // The children as they were: new ones join in sorted places, which moves the indexes.
    std::vector<QtDirectoryBrowserItem*> children;
    for (int i = 0; i < item->childCount(); ++i)
        children.push_back(static_cast<QtDirectoryBrowserItem*>(item->child(i)));
    std::vector<bool> found(children.size(), false);
    for (uint32_t r = 0; r < listing.count; ++r) {
        const CeFindData& record = listing.records[r];
        const bool folder = rapiItemsIsFolder(record);
        if (!folder && item->browser()->displayDirectoriesOnly())
            continue;
        const QString name = rapiItemsName(record);
        bool matched = false;
        for (size_t c = 0; c < children.size() && !matched; ++c) {
            if (children[c]->title() != name)
                continue;
            if (auto* directory = dynamic_cast<QtDirectoryBrowserItemRapiDirectory*>(children[c]); directory && folder)
                directory->update(record);
            else if (auto* file = dynamic_cast<QtDirectoryBrowserItemRapiFile*>(children[c]); file && !folder)
                file->update(record);
            else
                continue;
            found[c] = matched = true;
        }
        if (!matched)
            rapiItemsAddChild(item, record);
    }
    for (size_t c = 0; c < children.size(); ++c)
        if (!found[c])
            delete children[c];
}

} // namespace

// --- device ---

QtDirectoryBrowserItemRapiDevice::QtDirectoryBrowserItemRapiDevice(
    QtDirectoryBrowser* browser, const QString& displayName)
    : QtDirectoryBrowserItem(browser, displayName, DeviceItem)
{
    setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    setIcon(0, QPixmap(kRapiDeviceIcon));
    attach();
}

QString QtDirectoryBrowserItemRapiDevice::path() const
{
    const QString& name = deviceName;
    if (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
        return name;
    return QStringLiteral("\\");
}

void QtDirectoryBrowserItemRapiDevice::setOpen(bool open)
{
    RapiConnection connection;
    if (!connection.open) {
        // Without a device nothing happens: a tree that opened the item itself gets it closed again.
        if (isExpanded() && !listed)
            setExpanded(false);
        return;
    }
    if (open && !listed) {
        deleteChildren();
        RapiItemsListing listing(this);
        if (!listing.ok) {
            setExpanded(false);
            return;
        }
        QStringList cards;
        if (browser()->displayRemovableDrivesOnly())
            cards = RapiHelper::storageCardFolders();
        for (uint32_t r = 0; r < listing.count; ++r) {
            const CeFindData& record = listing.records[r];
            if (rapiItemsIsFolder(record) && browser()->displayRemovableDrivesOnly()) {
                const QString folder = rapiItemsChildPath(path(), rapiItemsName(record)) + QLatin1Char('\\');
                const bool onCard = std::any_of(cards.begin(), cards.end(),
                    [&](const QString& card) { return folder.startsWith(card, Qt::CaseInsensitive); });
                if (!onCard)
                    continue;
            }
            rapiItemsAddChild(this, record);
        }
        listed = true;
    }
    setExpanded(open);
}

void QtDirectoryBrowserItemRapiDevice::refresh()
{
    if (listed)
        rapiItemsMerge(this);
}

// --- device folder ---

QtDirectoryBrowserItemRapiDirectory::QtDirectoryBrowserItemRapiDirectory(QtDirectoryBrowserItem* parent,
    const QString& path, const QString& name, const QString& created, const QString& modified, const QString& lastRead,
    const QString& attributes)
    : QtDirectoryBrowserItem(parent, name, DeviceDirectoryItem)
{
    devicePath = path;
    setDeviceTexts(created, modified, lastRead, attributes);
    setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    setIcon(0, browser()->iconProvider()->pixmapFor(QString(), true, true));
    attach();
}

QString QtDirectoryBrowserItemRapiDirectory::key(int, bool) const
{
    return QLatin1Char('!') + title();
}

void QtDirectoryBrowserItemRapiDirectory::update(const CeFindData& record)
{
    setDeviceTexts(rapiItemsTime(record.creationTime), rapiItemsTime(record.lastWriteTime),
        rapiItemsTime(record.lastAccessTime), rapiItemsAttributes(record));
}

void QtDirectoryBrowserItemRapiDirectory::setOpen(bool open)
{
    RapiConnection connection;
    if (!connection.open) {
        if (isExpanded() && !listed)
            setExpanded(false);
        return;
    }
    if (open && !listed) {
        listed = true;
        deleteChildren();
        RapiItemsListing listing(this);
        if (!listing.ok) {
            setExpanded(false);
            return;
        }
        // A folder with entries shows its handle through its children; an empty one keeps it.
        if (listing.count > 0)
            setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        for (uint32_t r = 0; r < listing.count; ++r)
            rapiItemsAddChild(this, listing.records[r]);
    }
    QtDirectoryBrowserNamespace::QWindowsIconProvider* icons = browser()->iconProvider();
    setIcon(0, open ? icons->openPixmapFor(QString(), true, true) : icons->pixmapFor(QString(), true, true));
    setExpanded(open);
}

void QtDirectoryBrowserItemRapiDirectory::refresh()
{
    if (listed)
        rapiItemsMerge(this);
}

// --- device file ---

QtDirectoryBrowserItemRapiFile::QtDirectoryBrowserItemRapiFile(QtDirectoryBrowserItem* parent, const QString& path,
    const QString& name, quint64 size, const QString& created, const QString& modified, const QString& lastRead,
    const QString& attributes)
    : QtDirectoryBrowserItem(parent, name, DeviceFileItem)
{
    devicePath = path;
    deviceSize = size;
    setDeviceTexts(created, modified, lastRead, attributes);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    setIcon(0, browser()->iconProvider()->pixmapFor(dot > 0 ? name.mid(dot) : QString(), true, false));
    attach();
}

QString QtDirectoryBrowserItemRapiFile::sizeText() const
{
    return formatSize(deviceSize, browser()->sizeStyle());
}

QString QtDirectoryBrowserItemRapiFile::key(int viewColumn, bool) const
{
    return viewColumn == 0 ? title() : QString();
}

void QtDirectoryBrowserItemRapiFile::update(const CeFindData& record)
{
    deviceSize = rapiItemsSize(record);
    setDeviceTexts(rapiItemsTime(record.creationTime), rapiItemsTime(record.lastWriteTime),
        rapiItemsTime(record.lastAccessTime), rapiItemsAttributes(record));
}
