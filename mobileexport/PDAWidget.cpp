#include "mobileexport/PDAWidget.h"

#include "app/Prompt.h"
#include "mobileexport/QtDirectoryBrowser.h"
#include "mobileexport/QtDirectoryBrowserItem.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/RapiLibrary.h"

#include <QVBoxLayout>

PDAWidget::PDAWidget(QWidget* parent, Qt::WindowFlags flags, QStringList* folders)
    : QDialog(parent, flags)
{
    QString defaultFolder;
    if (!folders) {
        defaultFolder = QStringLiteral("\\Storage Card\\TrovelPND\\Tracks");
        if (!RapiHelper::deviceFileExists(defaultFolder))
            defaultFolder = QStringLiteral("\\Storage Card\\App\\TrovelPND\\Tracks");
    }
    browser = new QtDirectoryBrowser(QStringList(), this, nullptr);
    if (folders) {
        for (const QString& folder : *folders)
            if (RapiHelper::deviceFileExists(folder))
                browser->addMobileDevice(folder);
    } else {
        browser->addMobileDevice(defaultFolder);
    }
    browser->setDisplaySymlinkTargetsEnabled(false);
    browser->setDragDropEnabled(false);
    browser->setCopyPasteEnabled(false);
    for (int column : { 0, 1, 2, 4, 8 })
        browser->setColumnHidden(column, false);
    connect(browser, &QtDirectoryBrowser::itemDoubleClicked, this, &PDAWidget::slotItemDoubleClicked);
    layout = new QVBoxLayout(this);
    layout->addWidget(browser);
    transferMode = RapiTransfer;
    setMinimumSize(400, 300);
    resize(350, 480);
}

void PDAWidget::setStartPaths(const QStringList& paths)
{
    // An empty entry (no device folder found) lists nothing, not the working folder.
    QStringList folders;
    for (const QString& path : paths)
        if (!path.isEmpty())
            folders << path;
    browser->setStartPaths(folders);
}

void PDAWidget::btRefresh()
{
    browser->triggerFilesystemUpdate();
}

bool PDAWidget::showIfConnected()
{
    if (transferMode == RapiTransfer && !RapiLibrary::instance()->isConnected()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Es konnte keine Verbindung zum mobilen Gerät hergestellt werden."));
        return false;
    }
    show();
    return true;
}

void PDAWidget::slotItemDoubleClicked(QtDirectoryBrowserItem* item)
{
    if (!item)
        return;
    if (transferMode == RapiTransfer && item->itemType() != QtDirectoryBrowserItem::DeviceFileItem)
        return;
    QString path = item->path();
    if (path.right(4).toUpper() == QLatin1String(".GPX"))
        emit sigFileSelected(&path, transferMode);
}
