#pragma once

// The phone link over loopback for the tests: a prompter that records the boxes, a test phone that
// finds the desktop, connects and exchanges lines, and a fixture with ports of its own and the
// pairing of a window with the phone.
#include "mobileexport/Connection.h"
#include "mobileexport/PhoneLinkWindow.h"

#include "app/Prompt.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <cstdlib>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace phonelinktest {

class PhoneLinkPrompter : public Prompter {
public:
    PhoneLinkPrompter() { before = setPrompter(this); }
    ~PhoneLinkPrompter() override { setPrompter(before); }
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        texts << title + ": " + text.left(200);
        lengths << text.size();
        return QMessageBox::Ok;
    }
    QStringList texts;
    QList<int> lengths; // of each box's whole text

private:
    Prompter* before = nullptr;
};

inline bool waitForPhoneLink(const std::function<bool()>& done, int milliseconds = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

inline quint16 unusedPhoneLinkPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The phone app's side: a TCP client that collects the desktop's lines, and the ways a phone app
// goes wrong: it resets, closes early, reads slowly or not at all.
class TestPhone {
public:
    // Tries again while the desktop refuses (its server opens with the first datagram). With
    // `receiveBuffer` the connection's receive buffer is that small from its start.
    bool connectToDesktop(int milliseconds = 5000, int receiveBuffer = 0)
    {
        return waitForPhoneLink(
            [this, receiveBuffer] {
                if (socket.state() == QAbstractSocket::UnconnectedState) {
                    if (receiveBuffer <= 0) {
                        socket.connectToHost(QHostAddress::LocalHost, Connection::messagePort());
                    } else if (!connectSmall(receiveBuffer)) {
                        return false;
                    }
                }
                return socket.state() == QAbstractSocket::ConnectedState;
            },
            milliseconds);
    }
    void send(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // Every line received up to the desktop's close.
    QList<QByteArray> linesUntilClosed()
    {
        waitForPhoneLink([this] {
            received += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        });
        received += socket.readAll();
        QList<QByteArray> lines = received.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QByteArray waitForLine()
    {
        waitForPhoneLink([this] {
            received += socket.readAll();
            return received.contains('\n');
        });
        const int end = received.indexOf('\n');
        const QByteArray line = received.left(end);
        received.remove(0, end + 1);
        return line;
    }
    // From now on reads only `bytes` bytes of what the desktop sends and then resets the connection,
    // the rest unread, as a phone app does that crashes in the middle of a tour.
    void resetAfter(int bytes)
    {
        endAfter(bytes, [this] {
            const linger hard { 1, 0 }; // a reset, not an orderly close
            ::setsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            socket.abort();
            hasReset = true;
        });
    }
    bool hasReset = false;

    // From now on reads `bytes` bytes and then closes its end in order, as an app does that leaves
    // once it has what it wanted (a close with bytes unread becomes a reset in the system).
    void closeAfter(int bytes)
    {
        endAfter(bytes, [this] {
            socket.close();
            hasClosed = true;
        });
    }
    bool hasClosed = false;

    // From now on reads what comes up to the end of the first line that begins with `prefix`, then
    // closes its end, whatever came after that line unread. The bytes are read from the system
    // without the toolkit, which would read ahead.
    void closeAfterLineStartingWith(const QByteArray& prefix)
    {
        own = ::dup(static_cast<int>(socket.socketDescriptor()));
        socket.abort(); // the duplicate keeps the connection
        notifier = std::make_unique<QSocketNotifier>(own, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, prefix] {
            char bytes[65536];
            const ssize_t n = ::recv(own, bytes, sizeof bytes, MSG_PEEK | MSG_DONTWAIT);
            if (n <= 0) {
                notifier->setEnabled(false);
                return;
            }
            // Where the line with the prefix ends in what is there, if it does.
            ssize_t take = n;
            bool found = false;
            int lineStart = received.lastIndexOf('\n') + 1;
            QByteArray seen = received;
            for (ssize_t i = 0; i < n && !found; ++i) {
                seen += bytes[i];
                if (bytes[i] != '\n')
                    continue;
                if (seen.mid(lineStart).startsWith(prefix)) {
                    take = i + 1;
                    found = true;
                }
                lineStart = seen.size();
            }
            const ssize_t got = ::recv(own, bytes, static_cast<size_t>(take), MSG_DONTWAIT);
            if (got > 0)
                received.append(bytes, static_cast<int>(got));
            if (found && got == take) {
                notifier->setEnabled(false);
                ::close(own);
                own = -1;
                hasClosed = true;
            }
        });
    }
    ~TestPhone()
    {
        notifier.reset();
        if (own >= 0)
            ::close(own);
    }

    // From now on takes `first` bytes, then `step` bytes every `milliseconds`, as an app does that
    // reads slowly; it never closes its end.
    void readSlowly(int first, int step, int milliseconds)
    {
        socket.setReadBufferSize(first);
        slow.setInterval(milliseconds);
        QObject::connect(&slow, &QTimer::timeout, [this, step] { received += socket.read(step); });
        QObject::connect(&socket, &QTcpSocket::readyRead, [this, first] {
            if (received.isEmpty()) {
                received += socket.read(first);
                slow.start();
            }
        });
    }

    // From now on reads nothing at all.
    void stayMute() { socket.setReadBufferSize(1); }

    QTcpSocket socket;
    QByteArray received;

private:
    // Reads `bytes` bytes of what comes, no more, then ends the connection with `end`.
    void endAfter(int bytes, const std::function<void()>& end)
    {
        socket.setReadBufferSize(bytes);
        QObject::connect(&socket, &QTcpSocket::readyRead, [this, bytes, end] {
            if (ended)
                return;
            received += socket.read(bytes - received.size());
            if (received.size() < bytes)
                return;
            ended = true;
            end();
        });
    }
    bool ended = false;

    // A blocking connect of a socket whose receive buffer is set first, handed to the toolkit.
    bool connectSmall(int receiveBuffer)
    {
        const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
        if (descriptor < 0)
            return false;
        ::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in desktop {};
        desktop.sin_family = AF_INET;
        desktop.sin_port = htons(Connection::messagePort());
        desktop.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(descriptor, reinterpret_cast<sockaddr*>(&desktop), sizeof desktop) != 0) {
            ::close(descriptor);
            return false;
        }
        return socket.setSocketDescriptor(descriptor);
    }
    QTimer slow;
    int own = -1; // the descriptor read without the toolkit, or -1
    std::unique_ptr<QSocketNotifier> notifier;
};

// The user's click on "&Abbruch" of the transfer's progress window once it shows, from start().
class TransferCanceller {
public:
    TransferCanceller()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(top))
                    if (progress->isVisible() && progress->labelText() == QStringLiteral("Übertragung läuft..."))
                        if (auto* button = progress->findChild<QPushButton*>()) {
                            QTest::mouseClick(button, Qt::LeftButton);
                            timer.stop();
                        }
        });
    }
    void start() { timer.start(); }
    void stop() { timer.stop(); }

private:
    QTimer timer;
};

class PhoneLinkFixture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Ports of their own, and datagrams that stay on the loopback network.
        setenv("VENTORA_PHONELINK_MESSAGE_PORT", QByteArray::number(unusedPhoneLinkPort()).constData(), 1);
        QUdpSocket probe;
        probe.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
        setenv("VENTORA_PHONELINK_DISCOVERY_PORT", QByteArray::number(probe.localPort()).constData(), 1);
        setenv("VENTORA_PHONELINK_BROADCAST", "127.255.255.255", 1);
    }
    void SetUp() override
    {
        CoordManager::instance()->setMapSystem(csGK, 3);
        QtUndoStack::instance(1)->clear();
    }
    void TearDown() override
    {
        Connection* link = Connection::instance();
        link->dropSocket();
        link->stopListening();
        link->setOwner(nullptr);
        QtUndoStack::instance()->clear();
        GeoObjectManager::instance()->deleteAll();
    }

    static Path* addTour(const QString& name, int points, bool selected)
    {
        auto* path = new Path(5);
        path->setName(name);
        for (int i = 0; i < points; ++i) {
            PathPoint p;
            p.setGeoPosition(9.0 + 0.01 * i, 48.0 + 0.02 * i);
            p.setHeight(300 + i);
            path->appendPoint(p, true);
        }
        path->updateGeometry(false);
        path->setSelected(selected);
        GeoObjectManager::instance()->addObject(path);
        return path;
    }

    // Search, connect and pair the window with the phone by the code.
    static bool pair(PhoneLinkWindow& window, TestPhone& phone, int code)
    {
        window.startSearch();
        if (!phone.connectToDesktop())
            return false;
        phone.send(QStringLiteral("{\"cmd\":\"HelloMessage\",\"version\":1,\"password\":%1}\n").arg(code).toUtf8());
        if (!waitForPhoneLink([&] { return window.currentPage() == 2; }))
            return false;
        window.editCode->setText(QString::number(code));
        window.slotCode();
        return window.currentPage() == 3;
    }

    // As the user pairs: the code the phone sent typed into the window and Enter; `receiveBuffer` as
    // for connectToDesktop.
    static bool pairByTyping(PhoneLinkWindow& window, TestPhone& phone, int code, int receiveBuffer = 0)
    {
        window.startSearch();
        if (!phone.connectToDesktop(5000, receiveBuffer))
            return false;
        phone.send(QStringLiteral("{\"cmd\":\"HELLOMESSAGE\",\"password\":%1}\n").arg(code).toUtf8());
        if (!waitForPhoneLink([&] { return window.currentPage() == 2; }))
            return false;
        QTest::keyClicks(window.editCode, QString::number(code));
        QTest::keyClick(window.editCode, Qt::Key_Return);
        return window.currentPage() == 3;
    }

    PhoneLinkPrompter prompter;
};

} // namespace phonelinktest
