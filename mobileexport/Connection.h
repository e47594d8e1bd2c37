#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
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
    // Ends the phone socket after the last message of a transfer, as closeSocket does, and learns
    // whether the phone took it: writes out what the socket holds, closes the sending half and waits
    // for the phone's close, at most quietMilliseconds without progress once everything is out. False
    // when the phone reset the connection (or stopped taking bytes) first: then the transfer did not
    // arrive whole. A phone that keeps its end open after taking everything counts as having taken
    // it. The event loop runs meanwhile.
    bool closeSocketDelivered(int quietMilliseconds = 2000);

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

public slots:
    void newTCPconnect();
    void slotTCPconnected() { }
    void slotTCPdisconnected() { }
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
    QByteArray announcement; // the datagram of the current search
    QPointer<QObject> owner; // not owned
    bool listenWarned = false;
};
