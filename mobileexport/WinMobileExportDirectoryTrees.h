#pragma once

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class QtDirectoryBrowser;
class QtDirectoryBrowserItem;

// The form of the target-folder chooser.
class Ui_GUI_MobileExportDirectoryTrees {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QLabel* pathLabel = nullptr;
    QGroupBox* directoryTreeWidget = nullptr;
    QSpacerItem* spacer = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

// Where the device export puts the map: one folder tree (the PC's drives, the Windows CE device,
// the PC's removable drives or the device's storage cards) in a titled group box, and above it the
// folder the user picked. The export dialog switches the tree with configure and reads
// selectedPath when the export starts.
class WinMobileExportDirectoryTrees : public QWidget, public Ui_GUI_MobileExportDirectoryTrees {
    Q_OBJECT
public:
    // Bits of the mode given to configure.
    enum TreeModeFlags {
        TreeOnPc = 1, // the PC's drives (its removable drives with RemovableMedia)
        TreeOnDevice = 2, // the device from the device folder (its storage cards with RemovableMedia)
        FoldersOnly = 4, // folders only
        RemovableMedia = 8, // the removable variant of the tree
        NoTree = 16 // hide the tree; the other bits are then ignored
    };

    explicit WinMobileExportDirectoryTrees(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WinMobileExportDirectoryTrees() override;

    // Switches the tree (see TreeModeFlags); without NoTree the chosen folder is emptied. With
    // both TreeOnPc and TreeOnDevice the device tree is the one shown.
    void configure(int flags);
    // The chosen folder (the text of pathLabel); empty when none.
    QString selectedPath() const;
    void setPathLabel(const QString& text);
    // The device folder the device tree starts from, stored without one trailing '/' or '\'.
    void setDevicePath(const QString& path);
    QString devicePath() const { return deviceFolder; }
    // Re-reads every shown folder.
    void refreshTree();
    void clearTree();
    void showPcDrives();
    void showDevice(const QString& folder);
    void showRemovableDrives();
    void showMemoryCards();

    QtDirectoryBrowser* tree() const { return browser; }

public slots:
    void slotSetPathLabel(QtDirectoryBrowserItem* item);

signals:
    // The chosen folder changed (picked in the tree or set).
    void pathChanged(const QString& path);

private:
    QtDirectoryBrowser* browser = nullptr; // owned (placed in directoryTreeWidget)
    QString deviceFolder;
};
