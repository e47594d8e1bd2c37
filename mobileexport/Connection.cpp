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

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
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
    return sendBytes(text.toLatin1());
}

bool Connection::sendBytes(const QByteArray& bytes)
{
    if (!tcpSocket)
        return false;
    const qint64 taken = tcpSocket->write(bytes);
    if (transfer.running && taken > 0)
        transfer.written += taken;
    return taken == bytes.size();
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
    endTransfer();
    if (QTcpSocket* socket = takeSocket()) {
        socket->abort();
        socket->deleteLater();
    }
}

void Connection::closeSocket()
{
    endTransfer();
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

// The state of the connection in the system (TCP_ESTABLISHED, TCP_CLOSE_WAIT after the phone's
// orderly close, TCP_CLOSE after a reset); -1 when it cannot say.
int connectionState(int descriptor)
{
    tcp_info info {};
    socklen_t length = sizeof info;
    if (::getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return -1;
    return info.tcpi_state;
}

int percentOf(qint64 part, qint64 whole)
{
    if (whole <= 0)
        return 100;
    return static_cast<int>(std::clamp<qint64>(part * 100 / whole, 0, 100));
}

} // namespace

void Connection::beginTransfer()
{
    endTransfer();
    if (!tcpSocket || tcpSocket->state() != QAbstractSocket::ConnectedState)
        return;
    transfer.running = true;
    // The toolkit closes its descriptor when the phone closes or resets; this one stays, so that the
    // connection can still be asked what the phone took. It is closed by endTransfer.
    transfer.descriptor = ::dup(static_cast<int>(tcpSocket->socketDescriptor()));
    transfer.handing = connect(tcpSocket, &QTcpSocket::bytesWritten, this, [this](qint64 bytes) {
        if (transfer.running)
            transfer.handed += bytes;
    });
    if (!transferTimer) {
        transferTimer = new QTimer(this);
        transferTimer->setInterval(50);
        connect(transferTimer, &QTimer::timeout, this, [this] { followTransfer(); });
    }
    transferTimer->start();
}

bool Connection::followTransfer()
{
    if (!transfer.running || transfer.descriptor < 0)
        return false;
    const int state = connectionState(transfer.descriptor);
    // After a reset the system has dropped what it held: the count from before stands.
    if (state == TCP_ESTABLISHED || state == TCP_CLOSE_WAIT) {
        const int unacknowledged = unacknowledgedBytes(transfer.descriptor);
        if (unacknowledged >= 0)
            transfer.taken = std::max(transfer.taken, transfer.handed - unacknowledged);
    }
    return state == TCP_ESTABLISHED;
}

void Connection::endTransfer()
{
    if (transferTimer)
        transferTimer->stop();
    if (transfer.descriptor >= 0)
        ::close(transfer.descriptor);
    disconnect(transfer.handing);
    transfer = Transfer();
}

Connection::TransferOutcome Connection::finishTransfer(
    const QString& goodbye, const std::function<bool(int)>& progress, int quietMilliseconds)
{
    TransferOutcome outcome;
    if (!transfer.running || transfer.descriptor < 0 || !tcpSocket) {
        dropSocket();
        return outcome;
    }
    if (transferTimer)
        transferTimer->stop();
    const int descriptor = transfer.descriptor;
    const qint64 payload = transfer.written;
    QTcpSocket* socket = tcpSocket;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QTcpSocket::bytesWritten, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    tick.start();

    // Until the phone has taken every byte of the transfer, or ends the connection first.
    bool open = followTransfer();
    while (open && transfer.taken < payload) {
        outcome.percent = percentOf(transfer.taken, payload);
        if (progress && !progress(outcome.percent)) {
            outcome.kind = TransferOutcome::Cancelled;
            dropSocket();
            return outcome;
        }
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->flush();
        loop.exec();
        open = followTransfer();
    }
    outcome.percent = percentOf(transfer.taken, payload);
    if (progress)
        progress(outcome.percent);
    if (transfer.taken < payload) {
        outcome.kind = TransferOutcome::Ended;
        dropSocket();
        return outcome;
    }
    if (!open) {
        // Everything arrived in the phone's socket before it ended the connection.
        outcome.kind = TransferOutcome::EndedAfterAll;
        dropSocket();
        return outcome;
    }

    // The goodbye, then the sending half closed; the phone's close says it read everything.
    const QByteArray last = goodbye.toLatin1();
    QElapsedTimer quiet;
    quiet.start();
    if (!last.isEmpty() && socket->write(last) == last.size()) {
        qint64 left = socket->bytesToWrite();
        while (socket->state() == QAbstractSocket::ConnectedState && left > 0 && quiet.elapsed() < quietMilliseconds) {
            socket->flush();
            loop.exec();
            if (socket->bytesToWrite() < left)
                quiet.restart();
            left = socket->bytesToWrite();
        }
        outcome.goodbyeSent = socket->state() == QAbstractSocket::ConnectedState && left == 0;
    }
    // The toolkit lets go of the connection; the duplicate keeps it, and the answer is read from it
    // alone (the toolkit would take a reset for an orderly close).
    disconnect(transfer.handing);
    transfer = Transfer(); // the descriptor is this function's to close from here on
    if (QTcpSocket* toolkitSocket = takeSocket()) {
        toolkitSocket->abort();
        toolkitSocket->deleteLater();
    }
    if (!outcome.goodbyeSent) {
        ::close(descriptor);
        outcome.kind = TransferOutcome::EndedAfterAll;
        return outcome;
    }
    ::shutdown(descriptor, SHUT_WR);
    bool answered = false;
    bool closed = false;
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
            // Its close (0) after everything, or a reset (an error).
            closed = n == 0;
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
    if (answered)
        outcome.kind = closed ? TransferOutcome::Confirmed : TransferOutcome::EndedAfterAll;
    else
        outcome.kind = TransferOutcome::Unconfirmed;
    ::close(descriptor);
    return outcome;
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

void Connection::slotTCPdisconnected()
{
    if (sender() && sender() == tcpSocket)
        emit sigPhoneGone();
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
