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

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <cstdlib>
#include <functional>
#include <sys/socket.h>

namespace phonelinktest {

class PhoneLinkPrompter : public Prompter {
public:
    PhoneLinkPrompter() { before = setPrompter(this); }
    ~PhoneLinkPrompter() override { setPrompter(before); }
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        texts << title + ": " + text.left(200);
        return QMessageBox::Ok;
    }
    QStringList texts;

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

// The phone app's side: a TCP client that collects the desktop's lines.
class TestPhone {
public:
    // Tries again while the desktop refuses (its server opens with the first datagram).
    bool connectToDesktop(int milliseconds = 5000)
    {
        return waitForPhoneLink(
            [this] {
                if (socket.state() == QAbstractSocket::UnconnectedState)
                    socket.connectToHost(QHostAddress::LocalHost, Connection::messagePort());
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
        socket.setReadBufferSize(bytes);
        QObject::connect(&socket, &QTcpSocket::readyRead, [this, bytes] {
            if (hasReset)
                return;
            received += socket.read(bytes - received.size());
            if (received.size() < bytes)
                return;
            const linger hard { 1, 0 }; // a reset, not an orderly close
            ::setsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            socket.abort();
            hasReset = true;
        });
    }
    bool hasReset = false;

    QTcpSocket socket;
    QByteArray received;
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

    PhoneLinkPrompter prompter;
};

} // namespace phonelinktest
