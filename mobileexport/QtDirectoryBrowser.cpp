/*
 * Shows drives, start paths and mobile devices as a tree and copies files dropped on it. rebuild()
 * turns the paths in starts into top-level items after deleting the old ones, so a remembered item
 * pointer is looked up in allItems() before it is used again. shownColumns translates the view's
 * columns into fixed column numbers. The tree's signals are passed on with the browser's own item
 * type, the viewport's mouse events start drags and open the context menu, and a drop ends in
 * copyDroppedFile(). Both constructors need setUp() to run before they build items.
 */
#include "mobileexport/QtDirectoryBrowser.h"

#include "mobileexport/HeaderEventFilter.h"
#include "mobileexport/LocalFileCopy.h"
#include "mobileexport/QWindowsIconProvider.h"
#include "mobileexport/QtDirectoryBrowserAction.h"
#include "mobileexport/QtDirectoryBrowserPcItems.h"
#include "mobileexport/QtDirectoryBrowserRapiItems.h"
#include "mobileexport/RapiHelper.h"
#include "platform/media/DriveList.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// The index is the column number, shared with titles and actions. The macro only marks the texts
// for translation; setUp() translates them under the same "QObject" context, which has to match
// for a translation to be found.
const char* const kBrowserColumnTitles[9] = { QT_TRANSLATE_NOOP("QObject", "Name"),
    QT_TRANSLATE_NOOP("QObject", "Größe"), QT_TRANSLATE_NOOP("QObject", "Typ"), QT_TRANSLATE_NOOP("QObject", "Erzeugt"),
    QT_TRANSLATE_NOOP("QObject", "Geändert"), QT_TRANSLATE_NOOP("QObject", "Letzter Zugriff"),
    QT_TRANSLATE_NOOP("QObject", "Besitzer"), QT_TRANSLATE_NOOP("QObject", "Gruppe"),
    QT_TRANSLATE_NOOP("QObject", "Attribute") };

constexpr int kBrowserOpenDelayMs = 750;
constexpr int kBrowserDragDistance = 10;

// copyDroppedFile() picks the path separator and the copy direction by this, so an item type that
// stands for something on the device has to be listed here.
bool browserIsDeviceSide(const QtDirectoryBrowserItem* item)
{
    const int type = item->itemType();
    return type == QtDirectoryBrowserItem::DeviceItem || type == QtDirectoryBrowserItem::DeviceDirectoryItem
        || type == QtDirectoryBrowserItem::DeviceFileItem;
}

// The name of a dropped file: its path's last part, at '/' or '\'.
QString browserFileName(const QString& path)
{
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // Without a separator both searches give -1, so the cut starts at 0 and the whole string
    // stays; "a\b/c.gpx" is cut after the '/', the later of the two, and gives "c.gpx".
    return path.mid(cut + 1);
}

// Adds a parent before its children, in the order of the tree. The cast relies on the tree holding
// nothing but QtDirectoryBrowserItem objects; a plain QTreeWidgetItem added anywhere would break
// it.
void browserCollect(QTreeWidgetItem* item, QList<QtDirectoryBrowserItem*>& items)
{
    items << static_cast<QtDirectoryBrowserItem*>(item);
    for (int i = 0; i < item->childCount(); ++i)
        browserCollect(item->child(i), items);
}

// Marks the item's texts stale and lets it re-read itself, then its children. Files are re-read
// through their folder, which comes first (a file's own refresh would re-read the folder again and
// might delete the file while it is being walked).
void browserUpdate(QtDirectoryBrowserItem* item)
{
    item->markAllStale();
    const int type = item->itemType();
    if (type == QtDirectoryBrowserItem::FileItem || type == QtDirectoryBrowserItem::DeviceFileItem)
        return;
    // The refresh may change the children, so it comes before the walk over them. The loop asks
    // for childCount() on each pass instead of keeping a list of pointers that a child's refresh
    // could outdate.
    item->refresh();
    for (int i = 0; i < item->childCount(); ++i)
        browserUpdate(static_cast<QtDirectoryBrowserItem*>(item->child(i)));
}

} // namespace

QtDirectoryBrowser::QtDirectoryBrowser(QWidget* parent, const char* name)
    : QTreeWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setUp();
    // setUp() has only filled starts with the drives; their items are made here.
    rebuild();
}

QtDirectoryBrowser::QtDirectoryBrowser(const QStringList& startPaths, QWidget* parent, const char* name)
    : QTreeWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setUp();
    // Replaces the drives that setUp() put into starts, so the tree begins with the given paths
    // alone.
    setStartPaths(startPaths);
}

QtDirectoryBrowser::~QtDirectoryBrowser()
{
    // Deletes the items while the browser's members and the icon provider still exist. Left to the
    // base class, they would be deleted after both are gone.
    clear();
    delete icons;
}

void QtDirectoryBrowser::setUp()
{
    openTimer = new QTimer(this);
    openTimer->setSingleShot(true);
    connect(openTimer, &QTimer::timeout, this, &QtDirectoryBrowser::openFolder);
    viewport()->setAcceptDrops(true);
    setSelectionMode(QAbstractItemView::SingleSelection);

    columnSelectMenu = new QMenu(this);
    copyPasteContextMenu = new QMenu(this);
    headerFilter = new HeaderEventFilter(this);
    dragOverride = false;
    directoryFilter = 7;

    // Has to come before the loop that makes the column actions, which takes its texts from this
    // list.
    for (const char* title : kBrowserColumnTitles)
        titles << QCoreApplication::translate("QObject", title);

    sizes = FormattedSize;
    setRootIsDecorated(true);
    setDragDropEnabled(true);
    copyPaste = true;
    symlinkTargets = true;
    directoriesOnly = false;
    removableDrivesOnly = false;
    flags = WindowsStyle;

    appendAllDrives();

    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    header()->setFont(QFont(QStringLiteral("Sans Serif")));

    icons = new QtDirectoryBrowserNamespace::QWindowsIconProvider;

    for (int column = NameColumn; column <= LastColumn; ++column) {
        auto* action = new QtDirectoryBrowserAction(titles[column], this, column);
        action->setCheckable(true);
        action->setChecked(false);
        connect(action, &QtDirectoryBrowserAction::dbToggled, this, &QtDirectoryBrowser::showColumn);
        actions << action;
        // The name column gets an action too, so that an index into actions equals the column
        // number, but it stays out of the menu and can't be switched off there.
        if (column != NameColumn)
            columnSelectMenu->addAction(action);
    }
    showColumn(NameColumn, true);

    QAction* copy = copyPasteContextMenu->addAction(QStringLiteral("Copy"));
    QAction* paste = copyPasteContextMenu->addAction(QStringLiteral("Paste"));
    connect(copy, &QAction::triggered, this, &QtDirectoryBrowser::copyItem);
    connect(paste, &QAction::triggered, this, &QtDirectoryBrowser::pasteItem);

    // The header's mouse events arrive at its viewport.
    header()->viewport()->installEventFilter(headerFilter);
    connect(headerFilter, &HeaderEventFilter::rightButtonPress, this, &QtDirectoryBrowser::showColumnSelectMenu);
    connect(headerFilter, &HeaderEventFilter::leftButtonPressed, this, &QtDirectoryBrowser::overrideDrag);
    viewport()->installEventFilter(this);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &QtDirectoryBrowser::relayDoubleClicked);
    connect(this, &QTreeWidget::itemClicked, this, &QtDirectoryBrowser::relayClicked);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &QtDirectoryBrowser::relaySelectionChanged);
    connect(this, &QTreeWidget::itemExpanded, this, &QtDirectoryBrowser::relayExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &QtDirectoryBrowser::relayCollapsed);

    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
}

// Translates a position in the view to a column number: with columns 0 and 4 shown, position 1
// gives 4 and position 2 gives -1.
int QtDirectoryBrowser::columnOf(int viewColumn) const
{
    return viewColumn >= 0 && size_t(viewColumn) < shownColumns.size() ? shownColumns[size_t(viewColumn)] : -1;
}

QtDirectoryBrowserAction* QtDirectoryBrowser::columnAction(int column) const
{
    return actions.value(column, nullptr);
}

QList<QtDirectoryBrowserItem*> QtDirectoryBrowser::allItems() const
{
    QList<QtDirectoryBrowserItem*> items;
    for (int i = 0; i < topLevelItemCount(); ++i)
        browserCollect(topLevelItem(i), items);
    return items;
}

QtDirectoryBrowserItem* QtDirectoryBrowser::selectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<QtDirectoryBrowserItem*>(selected.first());
}

QtDirectoryBrowserItem* QtDirectoryBrowser::browserItemAt(const QPoint& viewportPosition) const
{
    return static_cast<QtDirectoryBrowserItem*>(itemAt(viewportPosition));
}

// --- columns ---

void QtDirectoryBrowser::updateHeader()
{
    QStringList labels;
    for (int column : shownColumns)
        labels << titles[column];
    // Setting the labels alone can add columns but not take them away, so the count is set first;
    // otherwise a hidden column would remain in the view.
    setColumnCount(labels.size());
    setHeaderLabels(labels);
    // Columns as wide as their widest shown text (the nested device items' names included).
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    viewport()->update();
}

void QtDirectoryBrowser::showColumn(int column, bool enable)
{
    if (column < NameColumn || column > LastColumn)
        return;
    // Keeps shownColumns ascending and free of duplicates. Columns from the new one upwards are
    // taken off the end, the new one is added and the others follow again: enabling 3 in {0, 2, 5}
    // takes off 5 and gives {0, 2, 3, 5}. Enabling 2 there takes off 2 and 5, and the check
    // against the column keeps 2 from being added twice.
    if (enable) {
        std::vector<int> removed;
        while (!shownColumns.empty() && shownColumns.back() >= column) {
            removed.insert(removed.begin(), shownColumns.back());
            shownColumns.pop_back();
        }
        shownColumns.push_back(column);
        for (int again : removed)
            if (again != column)
                shownColumns.push_back(again);
    } else {
        const auto shown = std::find(shownColumns.begin(), shownColumns.end(), column);
        if (shown == shownColumns.end())
            return;
        shownColumns.erase(shown);
    }
    updateHeader();
}

void QtDirectoryBrowser::setColumnHidden(int column, bool hidden)
{
    if (column < SizeColumn || column > LastColumn)
        return;
    // Goes through the action rather than calling showColumn() directly, so that the check mark in
    // the header's menu agrees with the columns. If the action already has the wanted state,
    // nothing is signalled.
    actions[column]->setChecked(!hidden);
}

void QtDirectoryBrowser::showColumnSelectMenu(QPoint globalPosition)
{
    columnSelectMenu->exec(globalPosition);
}

void QtDirectoryBrowser::showCopyPasteMenu(QPoint globalPosition)
{
    copyPasteContextMenu->exec(globalPosition);
}

void QtDirectoryBrowser::markColumnStale(int column)
{
    // Marks the texts of one column in the whole tree without re-reading any folder; a changed
    // filter needs triggerFilesystemUpdate() instead, because it can change which items there are.
    for (QtDirectoryBrowserItem* item : allItems())
        item->markStale(column);
    viewport()->update();
}

// --- settings ---

void QtDirectoryBrowser::triggerFilesystemUpdate()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        browserUpdate(static_cast<QtDirectoryBrowserItem*>(topLevelItem(i)));
    viewport()->update();
}

void QtDirectoryBrowser::setSizeStyle(SizeStyle style)
{
    sizes = style;
    markColumnStale(SizeColumn);
}

void QtDirectoryBrowser::setDragDropEnabled(bool enabled)
{
    // dragDrop stops eventFilter() from starting drags; the two calls after it do the same for
    // incoming drops, on the widget and on its viewport.
    dragDrop = enabled;
    setAcceptDrops(enabled);
    viewport()->setAcceptDrops(enabled);
}

void QtDirectoryBrowser::setDisplaySymlinkTargetsEnabled(bool enabled)
{
    symlinkTargets = enabled;
    markColumnStale(NameColumn);
}

void QtDirectoryBrowser::setDirFilter(int filter)
{
    directoryFilter = filter;
    triggerFilesystemUpdate();
}

// --- top level ---

void QtDirectoryBrowser::rebuild()
{
    // Both pointers refer to items that clear() is about to delete.
    dragEnterItem = nullptr;
    hoverItem = nullptr;
    clear();
    for (const QString& start : starts)
        new QtDirectoryBrowserItemDevice(this, start);
}

QStringList QtDirectoryBrowser::allDriveRoots()
{
    QStringList roots;
    for (const platform::Drive& drive : platform::listDrives())
        roots << QDir::toNativeSeparators(QString::fromStdString(drive.root));
    // A removable drive may already be in the general list, so it is added only if missing. Both
    // lists use native separators, without which the same root could differ in spelling and appear
    // twice.
    for (const QString& removable : removableDriveRoots())
        if (!roots.contains(removable))
            roots << removable;
    return roots;
}

QStringList QtDirectoryBrowser::removableDriveRoots()
{
    QStringList roots;
    for (const platform::Drive& drive : platform::listRemovableDrives())
        roots << QDir::toNativeSeparators(QString::fromStdString(drive.root));
    return roots;
}

void QtDirectoryBrowser::appendAllDrives()
{
    starts << allDriveRoots();
}

void QtDirectoryBrowser::setStartPaths(const QStringList& paths)
{
    starts = paths;
    rebuild();
}

void QtDirectoryBrowser::resetStartPaths()
{
    starts.clear();
    rebuild();
}

void QtDirectoryBrowser::showAllDrives()
{
    // appendAllDrives() adds to starts, so without emptying it first a second call would list the
    // drives twice.
    starts.clear();
    rebuild();
    appendAllDrives();
    rebuild();
}

void QtDirectoryBrowser::setOnlyLocalRemovableDisk()
{
    starts.clear();
    rebuild();
    // Each pass hands over a copy of starts with one more drive, and setStartPaths() rebuilds the
    // tree from it. With no removable drive the tree stays empty.
    for (const QString& drive : removableDriveRoots())
        setStartPaths(QStringList(starts) << drive);
    triggerFilesystemUpdate();
}

QtDirectoryBrowserItem* QtDirectoryBrowser::addMobileDevice()
{
    return addMobileDevice(QCoreApplication::translate("QtDirectoryBrowser", "Mobiles Gerät"));
}

QtDirectoryBrowserItem* QtDirectoryBrowser::addMobileDevice(const QString& name)
{
    // The new item belongs to the tree but isn't recorded in starts, so the next rebuild() removes
    // it and the device has to be added again.
    return new QtDirectoryBrowserItemRapiDevice(this, name);
}

void QtDirectoryBrowser::openPath(const QString& path)
{
    if (path.isEmpty())
        return;
    const QList<QtDirectoryBrowserItem*> items = allItems();
    for (int i = 1; i < items.size(); ++i)
        if (items[i]->isExpanded())
            items[i]->setExpanded(false);

    QtDirectoryBrowserItem* current = nullptr;
    QStringList parts;
    if (path.startsWith(QLatin1Char('\\'))) {
        // A path beginning with '\' is one on the device. The leading separator yields an empty
        // first part, "\A\B" giving "", "A" and "B", and the walk below looks for a child titled
        // with each of them in turn.
        parts = path.split(QLatin1Char('\\'));
        for (int i = 0; i < topLevelItemCount() && !current; ++i) {
            auto* item = static_cast<QtDirectoryBrowserItem*>(topLevelItem(i));
            if (item->itemType() == QtDirectoryBrowserItem::DeviceItem)
                current = item;
        }
    } else {
        // The drive whose root is the longest leading part of the path; the rest goes by folders.
        const QString native = QDir::toNativeSeparators(path);
        int best = -1;
        for (int i = 0; i < topLevelItemCount(); ++i) {
            auto* item = static_cast<QtDirectoryBrowserItem*>(topLevelItem(i));
            if (item->itemType() != QtDirectoryBrowserItem::DriveItem)
                continue;
            const QString root = item->path();
            // The root must end at a folder boundary: "/media/usb" leads "/media/usb/a" but not
            // "/media/usb2", where the character after it is '2'. Reading that character is within
            // range, since a path that starts with the root and isn't equal to it is longer.
            const bool leads = native == root
                || (native.startsWith(root)
                    && (root.endsWith(QDir::separator()) || native.at(root.size()) == QDir::separator()));
            // With the roots "/" and "/media/usb" both lead "/media/usb/a"; the longer one wins
            // and leaves "a" as the rest.
            if (leads && root.size() > best) {
                best = root.size();
                current = item;
            }
        }
        if (current) {
            QString rest = native.mid(best);
            if (rest.startsWith(QDir::separator()))
                rest.remove(0, 1);
            if (!rest.isEmpty())
                parts = rest.split(QDir::separator());
        }
    }
    if (!current)
        return;
    // Opens each folder before searching its children, and compares names without regard to case.
    // If a part isn't found, the walk ends there: the folders opened so far stay open and the
    // current item isn't changed.
    for (const QString& part : parts) {
        current->setOpen(true);
        QtDirectoryBrowserItem* next = nullptr;
        for (int i = 0; i < current->childCount() && !next; ++i) {
            auto* child = static_cast<QtDirectoryBrowserItem*>(current->child(i));
            if (child->title().toUpper() == part.toUpper())
                next = child;
        }
        if (!next)
            return;
        current = next;
    }
    setCurrentItem(current);
    scrollToItem(current);
    current->setOpen(true);
}

// --- item signals ---

void QtDirectoryBrowser::relayClicked(QTreeWidgetItem* item)
{
    if (item)
        emit itemClicked(static_cast<QtDirectoryBrowserItem*>(item));
}

void QtDirectoryBrowser::relayDoubleClicked(QTreeWidgetItem* item)
{
    if (item)
        emit itemDoubleClicked(static_cast<QtDirectoryBrowserItem*>(item));
}

void QtDirectoryBrowser::relaySelectionChanged()
{
    // An emptied selection, as after clear(), is not reported.
    if (QtDirectoryBrowserItem* item = selectedItem())
        emit itemSelected(item);
}

void QtDirectoryBrowser::relayExpanded(QTreeWidgetItem* item)
{
    // Expanding by the handle or the keyboard changes only the view's state; passing it to
    // setOpen() keeps the item in step with it.
    static_cast<QtDirectoryBrowserItem*>(item)->setOpen(true);
}

void QtDirectoryBrowser::relayCollapsed(QTreeWidgetItem* item)
{
    static_cast<QtDirectoryBrowserItem*>(item)->setOpen(false);
}

// --- mouse, drag source and clipboard ---

bool QtDirectoryBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport())
        return QTreeWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            pressPosition = mouse->pos();
        } else if (mouse->button() == Qt::RightButton) {
            // Handles the press first, so that the item under the pointer is selected before the
            // signal and the menu, whose Copy works on the selection. Returning true below keeps
            // the same press from being handled twice.
            mousePressEvent(mouse);
            if (QtDirectoryBrowserItem* item = browserItemAt(mouse->pos()))
                emit itemRightClicked(item);
            if (copyPaste)
                showCopyPasteMenu(mouse->globalPos());
            return true;
        }
    } else if (event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both axes and must exceed the limit: a move by 6 and 5 pixels
        // (11) starts a drag, one by 5 and 5 (10) does not.
        if ((mouse->buttons() & Qt::LeftButton) && dragDrop && !dragOverride && mouse->pos().y() > 0
            && (mouse->pos() - pressPosition).manhattanLength() > kBrowserDragDistance)
            startItemDrag(mouse->pos());
    }
    return QTreeWidget::eventFilter(watched, event);
}

void QtDirectoryBrowser::startItemDrag(const QPoint& position)
{
    QtDirectoryBrowserItem* item = browserItemAt(position);
    if (!item)
        return;
    // Presses on the expand handles do not drag.
    int depth = 0;
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        ++depth;
    const int nameLeft = header()->sectionViewportPosition(0);
    // Each level is indented once, plus once more when top-level items have handles: at depth 2
    // with an indentation of 20 the content begins 60 pixels, plus the style's margin, right of
    // the column's edge.
    const int contentLeft = nameLeft + indentation() * (depth + (rootIsDecorated() ? 1 : 0))
        + style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
    if (position.x() >= nameLeft && position.x() < contentLeft)
        return;
    auto* data = new QMimeData;
    data->setUrls({ QUrl::fromLocalFile(item->path()) });
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

void QtDirectoryBrowser::copyItem()
{
    QtDirectoryBrowserItem* item = selectedItem();
    if (!item)
        return;
    auto* data = new QMimeData;
    data->setUrls({ QUrl::fromLocalFile(item->path()) });
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void QtDirectoryBrowser::pasteItem()
{
    // The folders on the clipboard are found; pasting does nothing further with them.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasUrls())
        return;
    QStringList folders;
    for (const QUrl& url : data->urls()) {
        const QString path = url.toLocalFile();
        if (path != QLatin1String(".") && path != QLatin1String("..") && QFileInfo(path).isDir())
            folders << path;
    }
}

// --- drop target ---

void QtDirectoryBrowser::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    // Remembered because dragMoveEvent() moves the current item along with the pointer;
    // dragLeaveEvent() puts it back when the drag goes away without a drop.
    dragEnterItem = static_cast<QtDirectoryBrowserItem*>(currentItem());
    if (QtDirectoryBrowserItem* item = browserItemAt(event->pos())) {
        hoverItem = item;
        openTimer->start(kBrowserOpenDelayMs);
    }
    event->accept();
}

void QtDirectoryBrowser::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QtDirectoryBrowserItem* item = browserItemAt(event->pos());
    if (!item) {
        event->ignore();
        openTimer->stop();
        hoverItem = nullptr;
        return;
    }
    setCurrentItem(item);
    if (event->proposedAction() == Qt::LinkAction || event->proposedAction() == Qt::MoveAction)
        event->setDropAction(event->proposedAction());
    event->accept();
    // The timer restarts only when the pointer reaches another item. Restarting it on each move
    // would keep a folder from opening while the pointer trembles over it.
    if (item != hoverItem) {
        hoverItem = item;
        openTimer->start(kBrowserOpenDelayMs);
    }
}

void QtDirectoryBrowser::dragLeaveEvent(QDragLeaveEvent*)
{
    openTimer->stop();
    hoverItem = nullptr;
    // The tree may have been rebuilt or refreshed during the drag. The search compares addresses
    // without touching the item, so a pointer to a deleted one is merely not found.
    if (dragEnterItem && allItems().contains(dragEnterItem))
        setCurrentItem(dragEnterItem);
    dragEnterItem = nullptr;
}

void QtDirectoryBrowser::openFolder()
{
    openTimer->stop();
    // hoverItem may have been deleted while the timer ran, hence the search before its first use.
    // An item already expanded is left alone.
    if (hoverItem && allItems().contains(hoverItem) && !hoverItem->isExpanded()) {
        hoverItem->setOpen(true);
        viewport()->update();
    }
}

void QtDirectoryBrowser::dropEvent(QDropEvent* event)
{
    // The copy runs the event loop, so a further drop can be handled on this thread while the
    // first still holds the lock. A recursive mutex lets it in, where a plain one would block the
    // thread on itself.
    std::lock_guard<std::recursive_mutex> hold(dropLock);
    openTimer->stop();
    hoverItem = nullptr;
    QtDirectoryBrowserItem* under = browserItemAt(event->pos());
    if (!event->mimeData()->hasUrls() || !under) {
        event->ignore();
        return;
    }
    QStringList paths;
    // The whole list is gathered before the first copy, so a single URL that isn't a local file
    // ends the drop with nothing copied.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile())
            return;
        paths << url.toLocalFile();
    }
    const Qt::DropAction proposed = event->proposedAction();
    if (proposed == Qt::CopyAction || proposed == Qt::LinkAction || proposed == Qt::MoveAction)
        event->setDropAction(proposed);
    event->accept();
    // The item under the pointer is the target (the drag's moves select it on the way).
    setCurrentItem(under);
    for (const QString& path : paths) {
        // Asked for anew for each file, because the copy before it refreshed the tree and may have
        // removed the target; with nothing selected the file is skipped.
        QtDirectoryBrowserItem* target = selectedItem();
        if (target)
            copyDroppedFile(path, target);
    }
}

void QtDirectoryBrowser::copyDroppedFile(const QString& source, QtDirectoryBrowserItem* target)
{
    const bool onDevice = browserIsDeviceSide(target);
    const int type = target->itemType();
    QString targetFile;
    if (type == QtDirectoryBrowserItem::FileItem || type == QtDirectoryBrowserItem::DeviceFileItem) {
        targetFile = target->path();
    } else {
        // A folder, drive or device receives the file under its own name: "/tmp/b.gpx" dropped on
        // the device folder "\Maps" becomes "\Maps\b.gpx". A separator already at the end, as in
        // the root "/", isn't doubled. Dropping on a file instead uses that file's path as the
        // target.
        const QChar separator = onDevice ? QLatin1Char('\\') : QLatin1Char('/');
        targetFile = target->path();
        if (!targetFile.endsWith(separator))
            targetFile += separator;
        targetFile += browserFileName(source);
    }
    if (onDevice)
        targetFile.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // A device path (beginning with '\') comes from a device tree; any other path is a PC file.
    const bool fromDevice = source.startsWith(QLatin1Char('\\'));

    auto progress = std::make_unique<QProgressDialog>(
        tr("Kopiere") + QLatin1Char(' ') + source + QLatin1Char(' ') + tr("nach") + QLatin1Char(' ') + targetFile,
        tr("Kopieren abbrechen"), 0, 100, this);
    if (onDevice)
        RapiHelper::copyToDevice(source, targetFile, progress.get(), false, true);
    else if (fromDevice)
        RapiHelper::copyFromDevice(source, targetFile, progress.get(), false, true);
    else
        LocalFileCopy::copy(source, targetFile, progress.get(), true);
    // Removes the progress dialog before the target is refreshed.
    progress.reset();
    // The copy ran the event loop: the target may have gone meanwhile.
    if (allItems().contains(target))
        target->refresh();
    viewport()->update();
}
