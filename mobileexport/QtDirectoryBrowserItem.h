#pragma once

#include <QFileInfo>
#include <QString>
#include <QTreeWidgetItem>

#include <bitset>

class QtDirectoryBrowser;

// An entry of the directory browser: a PC drive, folder or file, or the Windows CE device, one of
// its folders or files. Column texts are computed lazily, once per column, until the column is
// marked stale again; the first column sorts folders before files through a "!" key prefix.
// A concrete item joins its view or parent only at the end of its own constructor (attach), so the
// view never asks a half-built item for its texts. GUI thread only.
class QtDirectoryBrowserItem : public QTreeWidgetItem {
public:
    // The kinds other panels compare against.
    enum ItemType {
        DriveItem = 1,
        DirectoryItem = 2,
        FileItem = 3,
        DeviceItem = 4,
        DeviceDirectoryItem = 5,
        DeviceFileItem = 6
    };

    ~QtDirectoryBrowserItem() override;

    // The item's full path: a PC path in its native form, or a device path with '\' separators.
    virtual QString path() const = 0;
    // Re-reads the item's contents; the base refreshes the parent item, if any.
    virtual void refresh();
    virtual QString sizeText() const = 0;
    virtual QString typeText() const = 0;
    // The file name; a drive root's full path; with the browser's link targets on, "name -> target".
    virtual QString nameText() const;
    virtual QString createdText() const = 0;
    virtual QString modifiedText() const = 0;
    virtual QString lastReadText() const = 0;
    virtual QString ownerText() const = 0;
    virtual QString groupText() const = 0;
    // WindowsStyle: "R" when the owner may not write, then "H" when hidden; UnixStyle: "rwxr-x---".
    virtual QString flagsText() const;
    // Opens or closes the item; folders and drives list their contents the first time.
    virtual void setOpen(bool open);
    // The sort key of a view column: "!" and the name for folders in the first column, the name for
    // other items there, empty in the other columns.
    virtual QString key(int viewColumn, bool ascending) const;

    int itemType() const { return type; }
    QtDirectoryBrowser* browser() const { return owner; }
    const QFileInfo& fileInfo() const { return info; }
    // The text of the first view column.
    QString title() const { return text(0); }

    // Reads the PC file's information again (sizes, dates, permissions).
    void rereadFileInfo() { info.refresh(); }
    // Marks the cached text of one Column (or of all) for recomputation.
    void markStale(int column);
    void markAllStale();

    QVariant data(int viewColumn, int role) const override;
    bool operator<(const QTreeWidgetItem& other) const override;

    // The size texts of PC files: FormattedSize "    0  B", "%5d  B", "%5.1f KB", "%5.1f MB",
    // "%5.1f GB"; UnformattedSize the count right-aligned in ten places (ten blanks for 0).
    static QString formatSize(quint64 size, int sizeStyle);

protected:
    QtDirectoryBrowserItem(QtDirectoryBrowser* browser, const QString& path, int itemType);
    QtDirectoryBrowserItem(QtDirectoryBrowserItem* parent, const QString& path, int itemType);
    void setUpInfo(const QString& path);
    // The ready-made dates and attribute letters of a Windows CE item.
    void setDeviceTexts(
        const QString& created, const QString& modified, const QString& lastRead, const QString& attributes);
    // Puts the finished item into its view (top level) or under its parent item.
    void attach();
    // Deletes every child item.
    void deleteChildren();
    QString columnText(int column) const;

    QFileInfo info;
    mutable std::bitset<9> stale;
    mutable QString cached[9];
    QtDirectoryBrowser* owner = nullptr;
    QtDirectoryBrowserItem* parentItem = nullptr;
    // The Windows CE items' ready-made fields (the device is never looked at through info).
    QString deviceName;
    QString devicePath;
    quint64 deviceSize = 0;
    QString modifiedDeviceText;
    QString createdDeviceText;
    QString lastReadDeviceText;
    QString attributeText;
    int type = 0;
};
