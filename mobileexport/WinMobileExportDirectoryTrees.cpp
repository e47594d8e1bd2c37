/*
 * Builds the folder chooser of the map export and switches its one tree between four sources.
 * configure turns the mode bits into a call of one of the show methods, each of which resets the
 * browser's start paths, retitles the group box and sets up its own source; after that the filters
 * are set and the folders re-read. A pick in the tree comes back through slotSetPathLabel into
 * setPathLabel. The text of pathLabel is the only store of the chosen folder, so selectedPath and
 * pathChanged both report that text.
 */
#include "mobileexport/WinMobileExportDirectoryTrees.h"

#include "mobileexport/QtDirectoryBrowser.h"
#include "mobileexport/QtDirectoryBrowserItem.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

void Ui_GUI_MobileExportDirectoryTrees::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("GUI_MobileExportDirectoryTrees"));
    verticalLayout = new QVBoxLayout(form);
    auto* row = new QHBoxLayout;
    label = new QLabel(form);
    label->setObjectName(QStringLiteral("label"));
    QFont bold = label->font();
    bold.setWeight(75);
    bold.setBold(true);
    bold.setStyleStrategy(QFont::PreferAntialias);
    QFont kerned = bold;
    kerned.setKerning(true);
    label->setFont(kerned);
    pathLabel = new QLabel(form);
    pathLabel->setObjectName(QStringLiteral("pathLabel"));
    pathLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pathLabel->setFont(bold);
    // A long path goes on over further lines, broken after its separators, rather than being cut.
    pathLabel->setWordWrap(true);
    pathLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(label);
    // The stretch factor of 1 gives the path all spare width, while the caption keeps its own
    // size.
    row->addWidget(pathLabel, 1);
    verticalLayout->addLayout(row);
    directoryTreeWidget = new QGroupBox(form);
    directoryTreeWidget->setObjectName(QStringLiteral("directoryTreeWidget"));
    verticalLayout->addWidget(directoryTreeWidget, 1);
    spacer = new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    verticalLayout->addItem(spacer);
    retranslateUi(form);
}

void Ui_GUI_MobileExportDirectoryTrees::retranslateUi(QWidget* form)
{
    const char* const context = "GUI_MobileExportDirectoryTrees";
    form->setWindowTitle(
        QCoreApplication::translate(context, "Wählen Sie ein Zielverzeichnis für den Kartenexport aus"));
    label->setText(QCoreApplication::translate(context, "Ihr Zielpfad:"));
    // Only the first title: each show method sets its own, so a call of retranslateUi after
    // configure would bring this one back.
    directoryTreeWidget->setTitle(QCoreApplication::translate(context, "Mobiles Gerät"));
}

WinMobileExportDirectoryTrees::WinMobileExportDirectoryTrees(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setupUi(this);
    // Made without a parent: addWidget below gives it to directoryTreeWidget, because a layout
    // hands its widgets to the widget it is installed on.
    browser = new QtDirectoryBrowser(nullptr, nullptr);
    browser->setDisplayDirectoriesOnly(true);
    browser->setCopyPasteEnabled(false);
    browser->openPath(QStringLiteral("\\"));
    pathLabel->setText(QString());
    auto* treeLayout = new QHBoxLayout(directoryTreeWidget);
    treeLayout->addWidget(browser);
    connect(browser, &QtDirectoryBrowser::itemSelected, this, &WinMobileExportDirectoryTrees::slotSetPathLabel);
}

WinMobileExportDirectoryTrees::~WinMobileExportDirectoryTrees()
{
    // Deleting a child takes it off its parent's list, so the QWidget destructor that runs later
    // does not delete the browser a second time.
    delete browser;
}

void WinMobileExportDirectoryTrees::configure(int flags)
{
    // Tested first and left at once, before the path is emptied, so a folder chosen earlier
    // survives hiding the tree.
    if (flags & NoTree) {
        directoryTreeWidget->hide();
        return;
    }
    setPathLabel(QString());
    directoryTreeWidget->show();
    const auto finishTree = [&] {
        browser->setDisplayDirectoriesOnly(flags & FoldersOnly);
        browser->setDirFilter(1);
        browser->triggerFilesystemUpdate();
    };
    // The two tests are separate on purpose of order: with 3 (TreeOnPc and TreeOnDevice) the PC
    // tree is built first and the device branch then resets and replaces it. With 6 (TreeOnDevice
    // and FoldersOnly) only showDevice runs, and finishTree limits the tree to folders.
    if (flags & TreeOnPc) {
        if (flags & RemovableMedia)
            showRemovableDrives();
        else
            showPcDrives();
        finishTree();
    }
    if (flags & TreeOnDevice) {
        if (flags & RemovableMedia)
            showMemoryCards();
        else
            showDevice(deviceFolder);
        finishTree();
    }
}

QString WinMobileExportDirectoryTrees::selectedPath() const
{
    return pathLabel->text();
}

void WinMobileExportDirectoryTrees::setPathLabel(const QString& text)
{
    // Compared before setText overwrites the old text. The signal follows the update, so a
    // receiver that calls selectedPath gets the new path; setting the same text again is silent.
    const bool changed = pathLabel->text() != text;
    pathLabel->setText(text);
    if (changed)
        emit pathChanged(text);
}

void WinMobileExportDirectoryTrees::setDevicePath(const QString& path)
{
    deviceFolder = path;
    // "\Maps\" is stored as "\Maps", and a lone "\" becomes empty, which showDevice treats as no
    // folder given. The tree on screen follows only at the next configure.
    if (deviceFolder.endsWith(QLatin1Char('/')) || deviceFolder.endsWith(QLatin1Char('\\')))
        deviceFolder.chop(1);
}

void WinMobileExportDirectoryTrees::refreshTree()
{
    if (browser)
        browser->triggerFilesystemUpdate();
}

void WinMobileExportDirectoryTrees::clearTree()
{
    // Neither the group title nor the chosen path changes here, so selectedPath still answers the
    // earlier pick.
    browser->resetStartPaths();
}

void WinMobileExportDirectoryTrees::showPcDrives()
{
    browser->resetStartPaths();
    directoryTreeWidget->setTitle(QCoreApplication::translate("WinMobileExportDirectoryTrees", "Ihr PC"));
    browser->showAllDrives();
}

void WinMobileExportDirectoryTrees::showDevice(const QString& folder)
{
    browser->resetStartPaths();
    directoryTreeWidget->setTitle(QCoreApplication::translate("WinMobileExportDirectoryTrees", "Ihr mobiles Gerät"));
    if (folder.isEmpty())
        browser->addMobileDevice();
    else
        browser->addMobileDevice(folder);
}

void WinMobileExportDirectoryTrees::showRemovableDrives()
{
    browser->resetStartPaths();
    directoryTreeWidget->setTitle(
        QCoreApplication::translate("WinMobileExportDirectoryTrees", "Ihre Wechseldatenträger"));
    browser->setOnlyLocalRemovableDisk();
}

void WinMobileExportDirectoryTrees::showMemoryCards()
{
    browser->resetStartPaths();
    directoryTreeWidget->setTitle(
        QCoreApplication::translate("WinMobileExportDirectoryTrees", "Ihre Speicherkarten bzw. Flashspeicher"));
    browser->addMobileDevice();
    browser->setDisplayRemovableDrivesOnly(true);
}

void WinMobileExportDirectoryTrees::slotSetPathLabel(QtDirectoryBrowserItem* item)
{
    // A null item means that nothing is selected and empties the path.
    setPathLabel(item ? item->path() : QString());
}
