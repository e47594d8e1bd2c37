#include "mobileexport/PDAWidget.h"

#include "app/Prompt.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/RapiLibrary.h"

#include <QDir>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

const int kPathRole = Qt::UserRole;

}  // namespace

PDAWidget::PDAWidget(QWidget* parent, Qt::WindowFlags flags, QStringList* folders)
    : QDialog(parent, flags), browser(new QListWidget(this))
{
    if (folders) {
        for (const QString& folder : *folders)
            if (RapiHelper::deviceFileExists(folder))
                roots << folder;
    } else {
        const QString tracks = QStringLiteral("\\Storage Card\\TrovelPND\\Tracks");
        roots << (RapiHelper::deviceFileExists(tracks) ? tracks : QStringLiteral("\\Storage Card\\App\\TrovelPND\\Tracks"));
    }
    connect(browser, &QListWidget::itemDoubleClicked, this, &PDAWidget::slotItemDoubleClicked);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser);
    setMinimumSize(400, 300);
    resize(350, 480);
}

void PDAWidget::setStartPaths(const QStringList& paths)
{
    roots = paths;
    btRefresh();
}

void PDAWidget::btRefresh()
{
    browser->clear();
    for (const QString& root : roots) {
        if (transferMode == RapiTransfer) {
            for (const QString& name : RapiHelper::deviceFiles(root)) {
                auto* item = new QListWidgetItem(name, browser);
                item->setData(kPathRole, root + QLatin1Char('\\') + name);
            }
        } else if (!root.isEmpty()) {
            const QDir folder(root);
            for (const QString& name : folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
                auto* item = new QListWidgetItem(name, browser);
                item->setData(kPathRole, folder.filePath(name));
            }
        }
    }
}

QStringList PDAWidget::listedPaths() const
{
    QStringList paths;
    for (int i = 0; i < browser->count(); ++i)
        paths << browser->item(i)->data(kPathRole).toString();
    return paths;
}

bool PDAWidget::showIfConnected()
{
    if (transferMode == RapiTransfer && !RapiLibrary::instance()->isConnected()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
                      tr("Es konnte keine Verbindung zum mobilen Gerät hergestellt werden."));
        return false;
    }
    btRefresh();
    show();
    return true;
}

void PDAWidget::slotItemDoubleClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    QString path = item->data(kPathRole).toString();
    if (path.right(4).toUpper() == QLatin1String(".GPX"))
        emit sigFileSelected(&path, transferMode);
}
