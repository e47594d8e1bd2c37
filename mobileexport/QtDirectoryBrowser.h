#pragma once

#include <QPoint>
#include <QStringList>
#include <QTreeWidget>

#include <mutex>
#include <vector>

class HeaderEventFilter;
class QMenu;
class QTimer;
class QtDirectoryBrowserAction;
class QtDirectoryBrowserItem;
namespace QtDirectoryBrowserNamespace {
class QWindowsIconProvider;
}

// A tree of the PC's drives, folders and files and of the folders and files of the Windows CE
// device. Up to nine columns, chosen in a header menu; folders are listed when first opened;
// dragging a file onto a folder or file of the tree copies it (PC to device, device to PC, PC to
// PC), each file with its own progress dialog. Copy failures are reported by the copy operations
// themselves. GUI thread only.
class QtDirectoryBrowser : public QTreeWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList startPaths READ startPaths WRITE setStartPaths RESET resetStartPaths)
    Q_PROPERTY(SizeStyle sizeStyle READ sizeStyle WRITE setSizeStyle)
    Q_PROPERTY(FlagStyle flagStyle READ flagStyle WRITE setFlagStyle)
    Q_PROPERTY(bool dragDropEnabled READ dragDropEnabled WRITE setDragDropEnabled)
    Q_PROPERTY(bool copyPasteEnabled READ copyPasteEnabled WRITE setCopyPasteEnabled)
    Q_PROPERTY(bool displaySymlinkTargets READ displaySymlinkTargets WRITE setDisplaySymlinkTargetsEnabled)
    Q_PROPERTY(bool displayDirectoriesOnly READ displayDirectoriesOnly WRITE setDisplayDirectoriesOnly)
public:
    enum Column {
        NameColumn = 0,
        SizeColumn,
        TypeColumn,
        CreatedColumn,
        ModifiedColumn,
        ReadColumn,
        OwnerColumn,
        GroupColumn,
        FlagsColumn,
        LastColumn = FlagsColumn
    };
    Q_ENUM(Column)
    enum SizeStyle { UnformattedSize = 0, FormattedSize = 1 };
    Q_ENUM(SizeStyle)
    enum FlagStyle { UnixStyle = 0, WindowsStyle = 1 };
    Q_ENUM(FlagStyle)

    // A tree of all local drives.
    explicit QtDirectoryBrowser(QWidget* parent = nullptr, const char* name = nullptr);
    // A tree of the given start paths (none for an empty list).
    QtDirectoryBrowser(const QStringList& startPaths, QWidget* parent = nullptr, const char* name = nullptr);
    ~QtDirectoryBrowser() override;

    QStringList startPaths() const { return starts; }
    SizeStyle sizeStyle() const { return sizes; }
    FlagStyle flagStyle() const { return flags; }
    bool dragDropEnabled() const { return dragDrop; }
    bool copyPasteEnabled() const { return copyPaste; }
    bool displaySymlinkTargets() const { return symlinkTargets; }
    bool displayDirectoriesOnly() const { return directoriesOnly; }
    bool displayRemovableDrivesOnly() const { return removableDrivesOnly; }
    // The folder-listing filter of PC folders: 7 folders, files and drives; 1 folders only.
    int dirFilter() const { return directoryFilter; }
    QtDirectoryBrowserNamespace::QWindowsIconProvider* iconProvider() const { return icons; }
    // For each view column, in view order, the Column it shows (always ascending).
    const std::vector<int>& visibleColumns() const { return shownColumns; }
    // The Column of a view column; -1 outside.
    int columnOf(int viewColumn) const;
    QString columnTitle(int column) const { return titles.value(column); }
    QMenu* columnMenu() const { return columnSelectMenu; }
    QMenu* copyPasteMenu() const { return copyPasteContextMenu; }
    QtDirectoryBrowserAction* columnAction(int column) const;

    // A device item at the top level: "Mobiles Gerät" at the device's root, or one of that name
    // (a name beginning with '\' or '/' is also its starting folder).
    QtDirectoryBrowserItem* addMobileDevice();
    QtDirectoryBrowserItem* addMobileDevice(const QString& name);
    // Opens the items along a path and selects its last one. A device path begins with '\'; a PC
    // path starts at the drive whose root is its longest leading part.
    void openPath(const QString& path);
    // Start paths: all local drives.
    void showAllDrives();
    // Shows (false) or hides (true) a column 1..8 through its menu entry; column 0 is ignored.
    void setColumnHidden(int column, bool hidden);
    // Stores the PC folder-listing filter and re-reads the tree.
    void setDirFilter(int filter);
    // The local drives: the machine's drives and its removable ones, each root once.
    static QStringList allDriveRoots();
    static QStringList removableDriveRoots();
    // The selected item, or null.
    QtDirectoryBrowserItem* selectedItem() const;
    // The items of the tree, parents before children.
    QList<QtDirectoryBrowserItem*> allItems() const;

public slots:
    void triggerFilesystemUpdate();
    void setSizeStyle(SizeStyle style);
    void setDragDropEnabled(bool enabled);
    void setCopyPasteEnabled(bool enabled) { copyPaste = enabled; }
    void setDisplaySymlinkTargetsEnabled(bool enabled);
    void setStartPaths(const QStringList& paths);
    void resetStartPaths();
    void setDisplayDirectoriesOnly(bool enabled) { directoriesOnly = enabled; }
    void setDisplayRemovableDrivesOnly(bool enabled) { removableDrivesOnly = enabled; }
    void setOnlyLocalRemovableDisk();
    void setFlagStyle(FlagStyle style) { flags = style; }

signals:
    void itemClicked(QtDirectoryBrowserItem* item);
    void itemDoubleClicked(QtDirectoryBrowserItem* item);
    void itemRightClicked(QtDirectoryBrowserItem* item);
    void itemSelected(QtDirectoryBrowserItem* item);

protected slots:
    void showColumnSelectMenu(QPoint globalPosition);
    void showCopyPasteMenu(QPoint globalPosition);
    void showColumn(int column, bool enable);
    void overrideDrag(bool enabled) { dragOverride = enabled; }
    void copyItem();
    void pasteItem();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void openFolder();
    void relayClicked(QTreeWidgetItem* item);
    void relayDoubleClicked(QTreeWidgetItem* item);
    void relaySelectionChanged();
    void relayExpanded(QTreeWidgetItem* item);
    void relayCollapsed(QTreeWidgetItem* item);

private:
    void setUp();
    void rebuild();
    void appendAllDrives();
    void markColumnStale(int column);
    void startItemDrag(const QPoint& position);
    // Copies one dropped file to the target item (into it when it is a folder, over it when a file).
    void copyDroppedFile(const QString& source, QtDirectoryBrowserItem* target);
    void updateHeader();
    QtDirectoryBrowserItem* browserItemAt(const QPoint& viewportPosition) const;

    QStringList titles;
    QMenu* columnSelectMenu = nullptr;
    QList<QtDirectoryBrowserAction*> actions; // children of the view
    QMenu* copyPasteContextMenu = nullptr;
    HeaderEventFilter* headerFilter = nullptr; // child of the view
    QPoint pressPosition;
    std::vector<int> shownColumns;
    SizeStyle sizes = FormattedSize;
    QStringList starts;
    FlagStyle flags = WindowsStyle;
    bool dragDrop = true;
    bool copyPaste = true;
    bool dragOverride = false;
    bool symlinkTargets = true;
    bool directoriesOnly = false;
    bool removableDrivesOnly = false;
    int directoryFilter = 7;
    QtDirectoryBrowserNamespace::QWindowsIconProvider* icons = nullptr; // owned
    QtDirectoryBrowserItem* dragEnterItem = nullptr;
    QtDirectoryBrowserItem* hoverItem = nullptr;
    QTimer* openTimer = nullptr; // child of the view
    // Held for the whole of a drop: the copies run the event loop, which may deliver another drop.
    std::recursive_mutex dropLock;
};
