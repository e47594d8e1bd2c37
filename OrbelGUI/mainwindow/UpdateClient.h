#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

// The update dialog's transfers: one request at a time from the update server over HTTPS, with
// the certificate checked against the system's authorities. The bytes of a reply go into the
// device given; progress, the end of the request and the end of the transfer are signalled, the
// last two with true for an error (no connection, a refused certificate, a status of 400 or more)
// or an abort.
class UpdateClient : public QObject {
    Q_OBJECT
public:
    // The server as the product names it ("host" or "host:port"); a scheme given is replaced by
    // https, since the file downloaded is to be installed.
    explicit UpdateClient(const QString& server, QObject* parent = nullptr);
    ~UpdateClient() override;

    // Starts fetching the path into the open device, ending a transfer in progress; the request's id.
    int get(const QString& path, QIODevice* into);
    // Ends the transfer in progress: it then ends with an error.
    void abort();
    // Trusts these authorities as well (the tests' own).
    void addCaCertificates(const QList<QSslCertificate>& certificates);
    QString serverAddress() const { return base; }

signals:
    void dataReadProgress(int done, int total);
    void requestFinished(int id, bool error);
    void done(bool error);

private:
    QString base;
    QNetworkAccessManager* network;
    QPointer<QNetworkReply> reply;
    QIODevice* target = nullptr;
    QList<QSslCertificate> extraAuthorities;
    int lastId = 0;
};
