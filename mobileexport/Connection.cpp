#include "mobileexport/Connection.h"

#include "app/Prompt.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostInfo>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <cerrno>
#include <cstdlib>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

quint16 connectionPortSetting(const char* name, quint16 fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    bool ok = false;
    const uint port = QString::fromLatin1(text).toUInt(&ok);
    return ok && port > 0 && port <= 65535 ? static_cast<quint16>(port) : fallback;
}

} // namespace

Connection* Connection::instance()
{
    static Connection* one = new Connection; // lives until the process ends
    return one;
}

QHostAddress Connection::broadcastAddress()
{
    const char* text = std::getenv("VENTORA_PHONELINK_BROADCAST");
    QHostAddress address;
    if (text && *text && address.setAddress(QString::fromLatin1(text)))
        return address;
    return QHostAddress(QHostAddress::Broadcast);
}

quint16 Connection::discoveryPort()
{
    return connectionPortSetting("VENTORA_PHONELINK_DISCOVERY_PORT", 45555);
}
quint16 Connection::messagePort()
{
    return connectionPortSetting("VENTORA_PHONELINK_MESSAGE_PORT", 45556);
}

Connection::Connection()
    : udpSocket(new QUdpSocket(this))
{
    if (!udpSocket->bind(QHostAddress(QHostAddress::AnyIPv4), discoveryPort(), QUdpSocket::ShareAddress))
        promptMessage(PromptIcon::Warning, nullptr, tr("FEHLER"), tr("Port konnte nicht geöffnet werden!"));
}

Connection::~Connection() = default;

void Connection::listen()
{
    if (!tcpServer) {
        tcpServer = new QTcpServer(this);
        connect(tcpServer, &QTcpServer::newConnection, this, &Connection::newTCPconnect);
    }
    if (tcpServer->isListening() || listenWarned)
        return;
    if (!tcpServer->listen(QHostAddress(QHostAddress::AnyIPv4), messagePort())) {
        listenWarned = true;
        promptMessage(PromptIcon::Warning, nullptr, tr("FEHLER"), tr("TCP-Server konnte nicht eröffnet werden!"));
    }
}

void Connection::stopListening()
{
    if (tcpServer)
        tcpServer->close();
    // A failed listen may be tried again by the next search.
    listenWarned = false;
}

bool Connection::isListening() const
{
    return tcpServer && tcpServer->isListening();
}

bool Connection::broadcast()
{
    if (!isListening() || announcement.isEmpty()) {
        // The host's name and address are looked up (a blocking call) once per search.
        const QString hostName = QHostInfo::localHostName();
        const QList<QHostAddress> addresses = QHostInfo::fromName(hostName).addresses();
        // Without an address the parentheses stay empty.
        announcement = QStringLiteral("Broadcast von %1 (%2)")
                           .arg(hostName, addresses.isEmpty() ? QString() : addresses.first().toString())
                           .toLatin1();
    }
    listen();
    udpSocket->writeDatagram(announcement, broadcastAddress(), discoveryPort());
    return true;
}

bool Connection::sendMessage(const QString& text)
{
    if (!tcpSocket || text.isEmpty())
        return false;
    const QByteArray bytes = text.toLatin1();
    return tcpSocket->write(bytes) == bytes.size();
}

QTcpSocket* Connection::takeSocket()
{
    QTcpSocket* socket = tcpSocket;
    tcpSocket = nullptr;
    pending.clear();
    pendingSearched = 0;
    if (socket)
        socket->disconnect(this);
    return socket;
}

void Connection::dropSocket()
{
    if (QTcpSocket* socket = takeSocket()) {
        socket->abort();
        socket->deleteLater();
    }
}

void Connection::closeSocket()
{
    QTcpSocket* socket = takeSocket();
    if (!socket)
        return;
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

namespace {

// Bytes the system still holds for the phone: not sent, or sent and not acknowledged; -1 when it
// cannot say.
int unacknowledgedBytes(int descriptor)
{
    int bytes = 0;
    return ::ioctl(descriptor, SIOCOUTQ, &bytes) == 0 ? bytes : -1;
}

} // namespace

bool Connection::closeSocketDelivered(int quietMilliseconds)
{
    QTcpSocket* socket = takeSocket();
    if (!socket)
        return false;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QTcpSocket::bytesWritten, &loop, &QEventLoop::quit);
    tick.start();
    // What the socket holds goes to the system first, as long as it makes progress.
    QElapsedTimer quiet;
    quiet.start();
    qint64 left = socket->bytesToWrite();
    while (socket->state() == QAbstractSocket::ConnectedState && left > 0 && quiet.elapsed() < quietMilliseconds) {
        socket->flush();
        loop.exec();
        if (socket->bytesToWrite() < left)
            quiet.restart();
        left = socket->bytesToWrite();
    }
    // A socket the phone closed or reset meanwhile, or one that still holds bytes, took nothing whole.
    const int descriptor = socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0
        ? ::dup(static_cast<int>(socket->socketDescriptor()))
        : -1;
    // The toolkit lets go of the connection; the duplicate keeps it, and the answer is read from it
    // alone (the toolkit would take a reset for an orderly close).
    socket->abort();
    socket->deleteLater();
    if (descriptor < 0)
        return false;
    ::shutdown(descriptor, SHUT_WR);
    bool delivered = false;
    bool answered = false;
    QSocketNotifier readable(descriptor, QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, [&] {
        char discard[4096];
        for (;;) {
            const ssize_t n = ::recv(descriptor, discard, sizeof discard, MSG_DONTWAIT);
            if (n > 0)
                continue; // the phone's words after the goodbye are not read
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            // Its close (0) after everything, or a reset (an error) before.
            delivered = n == 0;
            answered = true;
            readable.setEnabled(false);
            loop.quit();
            return;
        }
    });
    quiet.restart();
    int unsent = unacknowledgedBytes(descriptor);
    while (!answered && quiet.elapsed() < quietMilliseconds) {
        loop.exec();
        const int now = unacknowledgedBytes(descriptor);
        if (now < unsent)
            quiet.restart();
        unsent = now;
    }
    if (!answered) {
        // No close: taken when the phone acknowledged every byte and reset nothing.
        int error = 0;
        socklen_t length = sizeof error;
        delivered = unsent == 0 && ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    ::close(descriptor);
    return delivered;
}

void Connection::newTCPconnect()
{
    if (!tcpServer)
        return;
    while (tcpServer->hasPendingConnections()) {
        QTcpSocket* socket = tcpServer->nextPendingConnection();
        if (!tcpServer->isListening()) {
            // Came in just before the search ended.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The newest connection replaces the one before, which is closed: its sender is no longer
        // the phone being paired.
        dropSocket();
        tcpSocket = socket;
        connect(socket, &QTcpSocket::connected, this, &Connection::slotTCPconnected);
        connect(socket, &QTcpSocket::disconnected, this, &Connection::slotTCPdisconnected);
        connect(socket, &QAbstractSocket::errorOccurred, this, &Connection::slotTCPerror);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::slotTCPdataReady);
    }
}

void Connection::slotTCPdataReady()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket || socket != tcpSocket) {
        if (socket)
            socket->readAll();
        return;
    }
    pending += socket->readAll();
    int start = 0;
    QStringList lines;
    bool dropped = false;
    for (int end = pending.indexOf('\n', pendingSearched); end >= 0; end = pending.indexOf('\n', start)) {
        if (end - start <= maxLineBytes)
            lines << QString::fromUtf8(pending.constData() + start, end - start);
        else
            dropped = true;
        start = end + 1;
    }
    pending.remove(0, start);
    pendingSearched = pending.size();
    if (pending.size() > maxLineBytes) {
        // No phone sends a line that long.
        dropSocket();
        emit sigMessageTooLong();
        return;
    }
    for (const QString& line : lines) {
        // A listener may have dropped the socket meanwhile.
        if (tcpSocket != socket)
            return;
        if (!line.trimmed().isEmpty())
            emit sigMessage(line);
    }
    if (dropped && tcpSocket == socket)
        emit sigMessageTooLong();
}
