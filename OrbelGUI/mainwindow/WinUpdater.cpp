#include "OrbelGUI/mainwindow/WinUpdater.h"

#include "OrbelGUI/mainwindow/UpdateClient.h"
#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/VersionControl.h"
#include "geoobjects/xml/XmlNesting.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>

#include <climits>

WinUpdater::WinUpdater(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(lbUpdates, &QListWidget::itemSelectionChanged, this, &WinUpdater::slotUpdateSelected);
    connect(pbLink, &QPushButton::clicked, this, &WinUpdater::slotLinkClicked);
    connect(pbClose, &QPushButton::clicked, this, &WinUpdater::slotCloseClicked);
    connect(pbInstall, &QPushButton::clicked, this, &WinUpdater::slotInstallClicked);
    // The end of the list transfer enables it.
    setEnabled(false);
}

WinUpdater::~WinUpdater()
{
    delete listBuffer;
    delete downloadFile;
}

void WinUpdater::closeEvent(QCloseEvent* event)
{
    event->accept();
}

const UpdateEntry* WinUpdater::entry(int slot) const
{
    return slot >= 0 && slot < maxEntries ? entries[slot].get() : nullptr;
}

void WinUpdater::checkForUpdates()
{
    checkForUpdates(new UpdateClient(VersionControl::instance()->updateServer()));
}

void WinUpdater::checkForUpdates(UpdateClient* newClient)
{
    delete client;
    client = newClient;
    client->setParent(this);
    connect(client, &UpdateClient::requestFinished, this, &WinUpdater::httpRequestFinished);
    connect(client, &UpdateClient::dataReadProgress, this, &WinUpdater::httpReadProgress);
    connect(client, &UpdateClient::done, this, &WinUpdater::httpDone);
    listPhase = true;
    delete listBuffer;
    listBuffer = new QBuffer;
    listBuffer->open(QIODevice::ReadWrite);
    client->get(VersionControl::instance()->updateDefinition(), listBuffer);
    show();
}

QString WinUpdater::versionText(int version)
{
    return QStringLiteral("%1.%2.%3").arg(version / 1000).arg(version % 1000 / 100).arg(version % 100);
}

int WinUpdater::readVersion(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    int i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-'))
        negative = bytes[i++] == '-';
    long long value = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (bytes[i] - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

QString WinUpdater::localFileName(const QString& file)
{
    int cut = -1;
    for (QChar separator : { QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':') })
        cut = std::max(cut, file.lastIndexOf(separator));
    const QString name = file.mid(cut + 1);
    return name == QLatin1String(".") || name == QLatin1String("..") ? QString() : name;
}

void WinUpdater::httpRequestFinished(int, bool)
{
}

void WinUpdater::readUpdateList()
{
    QDomDocument document;
    setDomContent(document, listBuffer->data(), false);
    const QString product = VersionControl::instance()->updateProduct();
    int slot = 0;
    for (QDomElement item = document.documentElement().firstChildElement(); !item.isNull();
         item = item.nextSiblingElement()) {
        if (item.tagName() != QLatin1String("Product"))
            continue;
        bool matching = false;
        for (QDomElement child = item.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.tagName() == QLatin1String("Name") && child.text() == product)
                matching = true;
            if (child.tagName() != QLatin1String("Update") || !matching)
                continue;
            // The table has twenty places; further updates of a longer list are left out.
            if (slot >= maxEntries)
                continue;
            auto update = std::make_unique<UpdateEntry>();
            for (QDomElement field = child.firstChildElement(); !field.isNull(); field = field.nextSiblingElement()) {
                const QString tag = field.tagName();
                if (tag == QLatin1String("Name"))
                    update->name = field.text();
                else if (tag == QLatin1String("Description"))
                    update->description = field.text();
                else if (tag == QLatin1String("Version"))
                    update->version = readVersion(field.text());
                else if (tag == QLatin1String("File"))
                    update->file = field.text();
                else if (tag == QLatin1String("Size"))
                    update->size = field.text();
                else if (tag == QLatin1String("Link"))
                    update->link = field.text();
            }
            bool known = false;
            for (const auto& k : knownUpdates)
                known = known || (k && k->name == update->name && k->version >= update->version);
            if (!known)
                lbUpdates->addItem(update->name);
            entries[slot++] = std::move(update);
        }
    }
}

void WinUpdater::httpDone(bool error)
{
    if (finished)
        return;
    if (!listPhase) {
        endDownload(error);
        return;
    }
    setEnabled(true);
    if (error) {
        finished = true;
        promptMessage(PromptIcon::Critical, this, tr("Fehler"),
            tr("Es konnten keine Updates ermittelt werden. Überprüfen Sie Ihre Internetverbindung!"), QMessageBox::Ok);
        close();
        return;
    }
    if (listBuffer)
        readUpdateList();
    delete listBuffer;
    listBuffer = nullptr;
    if (lbUpdates->count() == 0) {
        finished = true;
        promptMessage(PromptIcon::Information, this, tr("Updates"), tr("Keine Verfügbaren Updates!"), QMessageBox::Ok);
        close();
    }
}

void WinUpdater::slotUpdateSelected()
{
    QListWidgetItem* row = lbUpdates->currentItem();
    if (!row)
        return;
    for (const auto& update : entries) {
        if (!update || update->name != row->text())
            continue;
        tlDescription->setText(update->description);
        tlFileName->setText(update->file.mid(update->file.lastIndexOf(QLatin1Char('/')) + 1));
        tlName->setText(update->name);
        tlSize->setText(update->size);
        tlVersion->setText(versionText(update->version));
        link = update->link;
        selectedEntry = update.get();
        pbInstall->setEnabled(true);
    }
}

void WinUpdater::slotLinkClicked()
{
    // The address comes from the server: only a web page is opened.
    const QString scheme = QUrl(link).scheme().toLower();
    if (link.isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    openInBrowser(link.toLocal8Bit().constData(), 5);
}

void WinUpdater::slotCloseClicked()
{
    close();
}

void WinUpdater::slotInstallClicked()
{
    if (!selectedEntry || !client)
        return;
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/')
        + VersionControl::instance()->updateDownloadFolder().replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
    const QString name = localFileName(selectedEntry->file);
    delete downloadFile;
    downloadFile = new QFile(folder + QLatin1Char('/') + name);
    listPhase = false;
    cancelled = false;
    downloadPath = downloadFile->fileName();
    // A name that leads out of the folder, or a file that can't be written, fails as a download.
    if (name.isEmpty() || !downloadFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        endDownload(true);
        return;
    }
    progress = new QProgressDialog(this);
    progress->setLabelText(tr("Lade ") + name + tr(" herunter..."));
    connect(progress, &QProgressDialog::canceled, this, [this] {
        cancelled = true;
        if (client)
            client->abort();
    });
    progress->show();
    client->get(selectedEntry->file, downloadFile);
}

void WinUpdater::httpReadProgress(int done, int total)
{
    if (!progress)
        return;
    progress->setMaximum(total);
    progress->setValue(done);
    if (progress->wasCanceled() && client)
        client->abort();
}

void WinUpdater::endDownload(bool error)
{
    if (downloadFile)
        downloadFile->flush();
    const bool failed = error || !downloadFile || downloadFile->size() < minimumUpdateSize;
    if (failed) {
        promptMessage(PromptIcon::Critical, this, tr("Fehler"),
            tr("Das Update konnte nicht heruntergeladen werden. Überprüfen Sie Ihre Internetverbindung!"),
            QMessageBox::Ok);
        downloadPath.clear();
    } else if (!cancelled) {
        promptMessage(PromptIcon::Information, this, tr("Update"),
            tr("Das Update wurde heruntergeladen. Es liegt unter:") + QLatin1Char('\n')
                + QDir::toNativeSeparators(downloadPath) + QLatin1Char('\n')
                + tr("Bitte beenden Sie Ventora und installieren Sie das Update."),
            QMessageBox::Ok);
    }
    if (downloadFile)
        downloadFile->close();
    if (progress) {
        progress->close();
        // Not at once: the end may come from within the dialog's own cancel.
        progress->deleteLater();
        progress = nullptr;
    }
    close();
}
