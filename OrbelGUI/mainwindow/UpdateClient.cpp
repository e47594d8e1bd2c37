/*
 * Runs one HTTPS download at a time and writes its bytes to the caller's device as they arrive.
 * get drops a transfer in progress, starts the new one and returns its id; when the reply
 * finishes, the remaining bytes are written, reply is cleared, and requestFinished goes out before
 * done. The device is not owned here and has to outlive the transfer.
 */
#include "OrbelGUI/mainwindow/UpdateClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>

UpdateClient::UpdateClient(const QString& server, QObject* parent)
    : QObject(parent)
    , network(new QNetworkAccessManager(this))
{
    QString host = server.trimmed();
    const int scheme = host.indexOf(QStringLiteral("://"));
    if (scheme >= 0)
        host = host.mid(scheme + 3);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    base = QStringLiteral("https://") + host;
}

UpdateClient::~UpdateClient()
{
    if (reply) {
        reply->disconnect(this);
        reply->abort();
    }
}

int UpdateClient::get(const QString& path, QIODevice* into)
{
    if (reply) {
        // Disconnected before the abort, because abort emits finished: the replaced request then
        // ends without requestFinished or done.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    target = into;
    const QString sep = path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    QNetworkRequest request(QUrl(base + sep + path));
    // Redirects only to other https addresses.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!extraAuthorities.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(ssl.caCertificates() + extraAuthorities);
        request.setSslConfiguration(ssl);
    }
    reply = network->get(request);
    const int id = ++lastId;
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        if (reply && target && reply->isOpen())
            target->write(reply->readAll());
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        emit dataReadProgress(static_cast<int>(received), static_cast<int>(total));
    });
    connect(reply, &QNetworkReply::finished, this, [this, id] {
        QNetworkReply* finished = reply;
        if (!finished)
            return;
        if (target && finished->isOpen())
            target->write(finished->readAll());
        const bool error = finished->error() != QNetworkReply::NoError;
        // Cleared before the signals, so that a slot may call get again from done: it finds no
        // transfer to drop, and its new reply is not touched here.
        reply = nullptr;
        finished->deleteLater();
        emit requestFinished(id, error);
        emit done(error);
    });
    return id;
}

void UpdateClient::abort()
{
    if (reply)
        reply->abort();
}

void UpdateClient::addCaCertificates(const QList<QSslCertificate>& certificates)
{
    extraAuthorities += certificates;
}
