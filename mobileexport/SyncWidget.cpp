/*
 * Builds a dialog with two directory browsers and turns its button clicks into copies of single
 * files. Each copy slot reads the selection of both browsers, lets syncTargetFolder settle the
 * destination folder, joins that folder's path with the source's file name and passes both paths
 * to syncCopy. The two directions differ in the item types they accept and in the separator:
 * backslashes for the device, QDir's separator for the PC. No selection is kept between clicks.
 */
#include "mobileexport/SyncWidget.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "mobileexport/QtDirectoryBrowser.h"
#include "mobileexport/QtDirectoryBrowserItem.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/RapiLibrary.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Only unhides: a column that is not in the list keeps the state the browser gave it.
void syncShowColumns(QtDirectoryBrowser* browser)
{
    for (int column : { 0, 1, 2, 4, 8 })
        browser->setColumnHidden(column, false);
}

// The folder item a copy goes into: the target itself when it is a folder of the wanted kinds,
// else its parent when that is; null otherwise.
QtDirectoryBrowserItem* syncTargetFolder(QtDirectoryBrowserItem* target, int rootType, int folderType)
{
    // The null test comes first because the parent lookup below may pass a null pointer.
    const auto fits = [&](QtDirectoryBrowserItem* item) {
        return item && (item->itemType() == rootType || item->itemType() == folderType);
    };
    if (fits(target))
        return target;
    // A selected file leads to the folder that holds it, so the copy lands beside it. The search
    // goes up one level only. dynamic_cast gives null for a null parent or one of another class,
    // and fits rejects that.
    auto* up = dynamic_cast<QtDirectoryBrowserItem*>(target->parent());
    return fits(up) ? up : nullptr;
}

// Adds the separator only where the folder lacks it: "C:\" and "a.txt" give "C:\a.txt", while
// "C:\maps" gives "C:\maps\a.txt".
QString syncJoin(const QString& folder, const QString& name, QChar separator)
{
    return folder.endsWith(separator) ? folder + name : folder + separator + name;
}

// One copy with its progress dialog; the copy reports its own failures. The folder is re-read
// either way.
void syncCopy(
    SyncWidget* window, const QString& source, const QString& target, bool toDevice, QtDirectoryBrowserItem* folder)
{
    // The window is the dialog's Qt parent, yet the unique_ptr deletes the dialog first; a deleted
    // QObject leaves its parent's child list, so it is not deleted twice.
    auto progress = std::make_unique<QProgressDialog>(SyncWidget::tr("Kopiere") + QLatin1Char(' ') + source
            + QLatin1Char(' ') + SyncWidget::tr("nach") + QLatin1Char(' ') + target,
        SyncWidget::tr("Kopieren abbrechen"), 0, 100, window);
    if (toDevice)
        RapiHelper::copyToDevice(source, target, progress.get(), false, true);
    else
        RapiHelper::copyFromDevice(source, target, progress.get(), false, true);
    // The dialog goes before the folder is re-read, so that it does not stay on screen meanwhile.
    progress.reset();
    folder->refresh();
}

} // namespace

SyncWidget::SyncWidget(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    mainLayout = new QHBoxLayout(this);
    // The layout imposes no size on the window, which leaves the 400 x 300 minimum set below as
    // the limit for shrinking.
    mainLayout->setSizeConstraint(QLayout::SetNoConstraint);
    mainLayout->setContentsMargins(5, 5, 5, 5);

    pcBrowser = new QtDirectoryBrowser(this, nullptr);
    pcBrowser->setDragDropEnabled(false);
    syncShowColumns(pcBrowser);

    deviceBrowser = new QtDirectoryBrowser(QStringList(), this, nullptr);
    deviceBrowser->addMobileDevice();
    deviceBrowser->setDisplaySymlinkTargetsEnabled(false);
    deviceBrowser->setDragDropEnabled(false);
    syncShowColumns(deviceBrowser);

    buttonColumn = new QWidget(this);
    buttonLayout = new QVBoxLayout(buttonColumn);
    buttonLayout->setContentsMargins(5, 5, 5, 5);
    leftToRightButton = new QPushButton(QStringLiteral(">>"), buttonColumn);
    rightToLeftButton = new QPushButton(QStringLiteral("<<"), buttonColumn);
    refreshButton = new QPushButton(QStringLiteral("Aktualisieren"), buttonColumn);
    buttonLayout->addStretch(4);
    buttonLayout->addWidget(leftToRightButton, 1);
    buttonLayout->addSpacing(20);
    buttonLayout->addWidget(rightToLeftButton, 1);
    buttonLayout->addSpacing(20);
    buttonLayout->addWidget(refreshButton, 1);
    buttonLayout->addStretch(4);

    // The stretch factors 13 : 1 : 13 aim at 13/27, about 48 %, of the width for each browser.
    mainLayout->addWidget(pcBrowser, 13);
    mainLayout->addWidget(buttonColumn, 1);
    mainLayout->addWidget(deviceBrowser, 13);

    connect(leftToRightButton, &QPushButton::clicked, this, &SyncWidget::btLeftToRightClicked);
    connect(rightToLeftButton, &QPushButton::clicked, this, &SyncWidget::btRightToLeftClicked);
    connect(refreshButton, &QPushButton::clicked, this, &SyncWidget::btRefresh);
    setMinimumSize(400, 300);
    resize(640, 480);
}

// The connection is tested at the moment of showing, and the copy slots do not repeat the test.
// show() does not block, so true means that the window was opened, not that the user is done with
// it.
bool SyncWidget::showIfConnected()
{
    if (!RapiLibrary::instance()->isConnected()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Es konnte keine Verbindung zum mobilen Gerät hergestellt werden."));
        return false;
    }
    show();
    return true;
}

void SyncWidget::btLeftToRightClicked()
{
    QtDirectoryBrowserItem* source = pcBrowser->selectedItem();
    QtDirectoryBrowserItem* target = deviceBrowser->selectedItem();
    if (!source || !target || source->itemType() != QtDirectoryBrowserItem::FileItem)
        return;
    QtDirectoryBrowserItem* folder
        = syncTargetFolder(target, QtDirectoryBrowserItem::DeviceItem, QtDirectoryBrowserItem::DeviceDirectoryItem);
    if (!folder)
        return;
    const QString sourcePath = source->path();
    // The replacement runs over the joined path, so it also converts slashes that came with the
    // folder: "/Storage/maps" and "a.cld" are joined to "/Storage/maps\a.cld" and become
    // "\Storage\maps\a.cld".
    const QString targetPath = syncJoin(folder->path(), source->fileInfo().fileName(), QLatin1Char('\\'))
                                   .replace(QLatin1Char('/'), QLatin1Char('\\'));
    syncCopy(this, sourcePath, targetPath, true, folder);
}

void SyncWidget::btRightToLeftClicked()
{
    QtDirectoryBrowserItem* source = deviceBrowser->selectedItem();
    QtDirectoryBrowserItem* target = pcBrowser->selectedItem();
    if (!source || !target || source->itemType() != QtDirectoryBrowserItem::DeviceFileItem)
        return;
    QtDirectoryBrowserItem* folder
        = syncTargetFolder(target, QtDirectoryBrowserItem::DriveItem, QtDirectoryBrowserItem::DirectoryItem);
    if (!folder)
        return;
    // With one kind of separator a single search finds the name: in "\Maps\a.cld" the last
    // backslash is at 5, so mid(6) gives "a.cld". Without a backslash lastIndexOf gives -1, and
    // mid(0) keeps the whole text.
    const QString sourcePath = QString(source->path()).replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString name = sourcePath.mid(sourcePath.lastIndexOf(QLatin1Char('\\')) + 1);
    const QString targetPath = syncJoin(folder->path(), name, QDir::separator());
    syncCopy(this, sourcePath, targetPath, false, folder);
}

void SyncWidget::btRefresh()
{
    WaitCursorScope wait;
    pcBrowser->triggerFilesystemUpdate();
    deviceBrowser->triggerFilesystemUpdate();
}
