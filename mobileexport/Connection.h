#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTcpServer;
class QTimer;
class QTcpSocket;
class QUdpSocket;

// The network end of the phone link: announces the desktop by UDP datagram while a phone link window
// searches, accepts the phone app's TCP connection and hands each received line to the window that
// owns the link. Knows nothing of the messages. GUI thread only.
//
// Where it listens and sends are settings: $VENTORA_PHONELINK_BROADCAST (the datagram's address,
// 255.255.255.255 by default), $VENTORA_PHONELINK_DISCOVERY_PORT (45555) and
// $VENTORA_PHONELINK_MESSAGE_PORT (45556), read when they are used.
//
// Received bytes are split at line feeds; each complete line is one message, the rest waits for its
// line feed. Only the current phone socket is read: a connection it replaced is closed. A line longer
// than maxLineBytes drops the connection and is announced (sigMessageTooLong). The server accepts connections only
// between listen() (the first broadcast of a search) and stopListening() (the search is over).
class Connection : public QObject {
    Q_OBJECT
public:
    static constexpr int maxLineBytes = 32 * 1024 * 1024;

    // The one object, made on first use.
    static Connection* instance();
    ~Connection() override;

    // Announces the desktop once; the first call of a search opens the server. True.
    bool broadcast();
    // Latin-1, one byte per character; false without a phone socket, for an empty text, or when the
    // socket did not take all bytes.
    bool sendMessage(const QString& text);

    // The server stops taking connections; the phone socket stays.
    void stopListening();
    bool isListening() const;

    // A phone counts as connected while both are set.
    QTcpServer* tcpServer = nullptr; // child of the connection
    QTcpSocket* tcpSocket = nullptr; // the phone's connection, a child of the server; or null
    QUdpSocket* udpSocket = nullptr; // child of the connection

    // Deletes the phone socket (dropping what it had not sent) and clears the member.
    void dropSocket();
    // Clears the member and closes the phone socket once it has sent what it holds.
    void closeSocket();

    // What the phone is known to have of a transfer when it ends. "Taken" is what the phone's system
    // acknowledged: in its socket, read by the app or not.
    struct TransferOutcome {
        enum Kind {
            Confirmed, // it took everything and the goodbye, then closed its end: it read them
            EndedAfterAll, // it took everything, then ended the connection without that close
            Unconfirmed, // everything is in its socket, but it has not closed its end (yet)
            Ended, // it closed or reset the connection before it had taken everything
            Cancelled, // the user stopped the wait
            NoPhone, // there was no phone socket
        };
        Kind kind = NoPhone;
        // How much of the transfer's bytes the phone had taken, 0 to 100; -1 when not known.
        int percent = -1;
        // Whether the goodbye went out before the phone ended the connection (EndedAfterAll).
        bool goodbyeSent = false;
    };
    // Starts a transfer: the bytes sent from now on (sendMessage, sendBytes) are its bytes, and how
    // many of them the phone has taken is followed until finishTransfer.
    void beginTransfer();
    // Writes the bytes to the phone socket as they are; false without one or when it took fewer.
    bool sendBytes(const QByteArray& bytes);
    // Bytes of the transfer the phone has not taken yet, as last seen.
    qint64 bytesStillToTake() const { return transfer.written - transfer.taken; }
    // Ends the transfer and the phone socket, and learns what the phone took: waits until it has
    // taken every byte of the transfer, telling `progress` the percentage (false from it: the user
    // cancelled); then sends the goodbye, closes the sending half and waits for the phone's close, at
    // most quietMilliseconds without progress. The event loop runs meanwhile.
    TransferOutcome finishTransfer(
        const QString& goodbye, const std::function<bool(int percent)>& progress, int quietMilliseconds = 2000);

    // The window that the messages are meant for: the one that started the last search. Messages
    // go to it alone.
    void setOwner(QObject* window) { owner = window; }
    QObject* currentOwner() const { return owner; }

    // The settings.
    static QHostAddress broadcastAddress();
    static quint16 discoveryPort();
    static quint16 messagePort();

signals:
    void sigMessage(QString text);
    // The phone sent a line longer than maxLineBytes: it was dropped with the connection.
    void sigMessageTooLong();
    // The phone closed or reset the connection of the current phone socket.
    void sigPhoneGone();

public slots:
    void newTCPconnect();
    void slotTCPconnected() { }
    void slotTCPdisconnected();
    void slotTCPerror(QAbstractSocket::SocketError) { }
    void slotTCPdataReady();

private:
    Connection();
    // Clears the phone socket's member and its link to this object; the caller ends the socket.
    QTcpSocket* takeSocket();
    // Opens the server, warning once when it cannot listen.
    void listen();

    QByteArray pending; // received bytes after the last line feed
    // How far pending is known to hold no line feed: a long line arriving in many pieces is
    // searched once, not once per piece.
    int pendingSearched = 0;
    // The transfer under way (beginTransfer to finishTransfer, or until the socket is dropped): its
    // bytes written to the socket, those the socket handed to the system, those the phone had taken
    // when last seen, and a duplicate of the socket's descriptor that outlives the toolkit's close, so
    // that the system's count and the connection's state can be asked at the end.
    struct Transfer {
        bool running = false;
        qint64 written = 0;
        qint64 handed = 0;
        qint64 taken = 0;
        int descriptor = -1;
        QMetaObject::Connection handing;
    };
    // Reads how far the phone is; false once the connection is no longer open both ways.
    bool followTransfer();
    void endTransfer();
    Transfer transfer;
    QTimer* transferTimer = nullptr; // child; follows the transfer while other work runs

    QByteArray announcement; // the datagram of the current search
    QPointer<QObject> owner; // not owned
    bool listenWarned = false;
};
