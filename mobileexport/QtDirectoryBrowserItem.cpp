#include "mobileexport/QtDirectoryBrowserItem.h"

#include "mobileexport/QtDirectoryBrowser.h"

#include <QDir>

QtDirectoryBrowserItem::QtDirectoryBrowserItem(QtDirectoryBrowser* browser, const QString& path, int itemType)
    : QTreeWidgetItem(QTreeWidgetItem::UserType + itemType)
    , owner(browser)
    , type(itemType)
{
    setUpInfo(path);
}

QtDirectoryBrowserItem::QtDirectoryBrowserItem(QtDirectoryBrowserItem* parent, const QString& path, int itemType)
    : QTreeWidgetItem(QTreeWidgetItem::UserType + itemType)
    , owner(parent->browser())
    , parentItem(parent)
    , type(itemType)
{
    setUpInfo(path);
}

void QtDirectoryBrowserItem::setUpInfo(const QString& path)
{
    stale.set();
    // A device item's "path" is its display name, which the PC's file system knows nothing of.
    if (type >= DeviceItem)
        deviceName = path;
    else
        info = QFileInfo(path);
}

QtDirectoryBrowserItem::~QtDirectoryBrowserItem() = default;

void QtDirectoryBrowserItem::setDeviceTexts(
    const QString& created, const QString& modified, const QString& lastRead, const QString& attributes)
{
    createdDeviceText = created;
    modifiedDeviceText = modified;
    lastReadDeviceText = lastRead;
    attributeText = attributes;
}

void QtDirectoryBrowserItem::attach()
{
    if (parentItem)
        parentItem->addChild(this);
    else if (owner)
        owner->addTopLevelItem(this);
}

void QtDirectoryBrowserItem::deleteChildren()
{
    const QList<QTreeWidgetItem*> children = takeChildren();
    qDeleteAll(children);
}

void QtDirectoryBrowserItem::refresh()
{
    if (auto* up = dynamic_cast<QtDirectoryBrowserItem*>(parent()))
        up->refresh();
}

QString QtDirectoryBrowserItem::nameText() const
{
    if (type >= DeviceItem)
        return deviceName;
    QString name = info.fileName();
    if (name.isEmpty())
        name = QDir::toNativeSeparators(info.absoluteFilePath());
    if (info.isSymLink() && owner && owner->displaySymlinkTargets())
        name += QStringLiteral(" -> ") + info.symLinkTarget();
    return name;
}

QString QtDirectoryBrowserItem::flagsText() const
{
    const QFile::Permissions permissions = info.permissions();
    if (!owner || owner->flagStyle() == QtDirectoryBrowser::WindowsStyle) {
        // The owner's write bit stands for the read-only attribute (whoever runs the program).
        QString text;
        if (!(permissions & QFile::WriteOwner))
            text += QLatin1Char('R');
        if (info.isHidden())
            text += QLatin1Char('H');
        return text;
    }
    const QFile::Permission bits[9] = { QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner, QFile::ReadGroup,
        QFile::WriteGroup, QFile::ExeGroup, QFile::ReadOther, QFile::WriteOther, QFile::ExeOther };
    const char letters[] = "rwx";
    QString text;
    for (int i = 0; i < 9; ++i)
        text += (permissions & bits[i]) ? QLatin1Char(letters[i % 3]) : QLatin1Char('-');
    return text;
}

void QtDirectoryBrowserItem::setOpen(bool open)
{
    setExpanded(open);
}

QString QtDirectoryBrowserItem::key(int viewColumn, bool) const
{
    if (viewColumn != 0)
        return QString();
    if (type >= DeviceItem)
        return deviceName;
    return info.isDir() ? QLatin1Char('!') + info.fileName() : info.fileName();
}

void QtDirectoryBrowserItem::markStale(int column)
{
    if (column >= 0 && column < 9)
        stale.set(size_t(column));
}

void QtDirectoryBrowserItem::markAllStale()
{
    stale.set();
}

QString QtDirectoryBrowserItem::columnText(int column) const
{
    switch (column) {
    case QtDirectoryBrowser::NameColumn:
        return nameText();
    case QtDirectoryBrowser::SizeColumn:
        return sizeText();
    case QtDirectoryBrowser::TypeColumn:
        return typeText();
    case QtDirectoryBrowser::CreatedColumn:
        return createdText();
    case QtDirectoryBrowser::ModifiedColumn:
        return modifiedText();
    case QtDirectoryBrowser::ReadColumn:
        return lastReadText();
    case QtDirectoryBrowser::OwnerColumn:
        return ownerText();
    case QtDirectoryBrowser::GroupColumn:
        return groupText();
    case QtDirectoryBrowser::FlagsColumn:
        return flagsText();
    default:
        return QString();
    }
}

QVariant QtDirectoryBrowserItem::data(int viewColumn, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QTreeWidgetItem::data(viewColumn, role);
    const int column = owner ? owner->columnOf(viewColumn) : -1;
    if (column < 0)
        return QString();
    if (stale.test(size_t(column))) {
        stale.reset(size_t(column));
        cached[column] = columnText(column);
    }
    return cached[column];
}

bool QtDirectoryBrowserItem::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const auto* item = dynamic_cast<const QtDirectoryBrowserItem*>(&other);
    if (!item)
        return QTreeWidgetItem::operator<(other);
    return key(column, true) < item->key(column, true);
}

QString QtDirectoryBrowserItem::formatSize(quint64 size, int sizeStyle)
{
    if (sizeStyle == QtDirectoryBrowser::UnformattedSize)
        return size == 0 ? QString(10, QLatin1Char(' ')) : QString::asprintf("%10llu", (unsigned long long)size);
    if (size == 0)
        return QStringLiteral("    0  B");
    if (size < 1024)
        return QString::asprintf("%5u  B", unsigned(size));
    if (size < 1048576)
        return QString::asprintf("%5.1f KB", double(size) / 1024.0);
    if (size < 1073741824)
        return QString::asprintf("%5.1f MB", double(size) / 1048576.0);
    return QString::asprintf("%5.1f GB", double(size) / 1073741824.0);
}
