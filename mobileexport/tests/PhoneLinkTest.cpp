#include "mobileexport/tests/PhoneLinkTestSupport.h"

#include "mobileexport/Connection.h"
#include "mobileexport/PhoneLinkMessages.h"
#include "mobileexport/PhoneLinkWindow.h"

#include "app/Prompt.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

// The phone link over loopback: a test phone finds the desktop by its datagram, connects, pairs
// and exchanges messages with the windows.

namespace {

using namespace phonelinktest;

class PhoneLinkTest : public PhoneLinkFixture { };

} // namespace

TEST_F(PhoneLinkTest, APhoneFindsPairsAndReceivesMapAndLines)
{
    Path* chosen = addTour("Gewählt", 3, true);
    addTour("Andere", 2, false);
    addTour("Einzeln", 1, true);
    WinIPhoneConnect window(nullptr, Qt::WindowFlags());
    const QByteArray map = "{\"cmd\":\"SaveMapMessage\",\"version\":1,\"data\":\"" + QByteArray(300, 'M') + "\"}\n";
    window.setMapExport([&map](QBuffer* buffer) { return buffer->write(map) == map.size(); });

    QUdpSocket listener;
    ASSERT_TRUE(listener.bind(QHostAddress::AnyIPv4, Connection::discoveryPort(), QUdpSocket::ShareAddress));
    window.startSearch();
    EXPECT_EQ(window.stateText(), "Suche iPhone");
    ASSERT_TRUE(waitForPhoneLink([&] { return listener.hasPendingDatagrams(); }));
    QByteArray datagram(static_cast<int>(listener.pendingDatagramSize()), '\0');
    listener.readDatagram(datagram.data(), datagram.size());
    EXPECT_TRUE(datagram.startsWith("Broadcast von ")) << datagram.constData();
    EXPECT_TRUE(Connection::instance()->isListening());

    TestPhone phone;
    ASSERT_TRUE(phone.connectToDesktop());
    ASSERT_TRUE(waitForPhoneLink([&] { return window.currentPage() == 1; }));
    EXPECT_EQ(window.stateText(), "Verbindungsaufbau");
    // Connected, the desktop takes no other phone.
    EXPECT_FALSE(Connection::instance()->isListening());
    TestPhone intruder;
    EXPECT_FALSE(intruder.connectToDesktop(300));

    // The code arrives in two pieces; half a line is no message.
    phone.send("{\"cmd\":\"HELLOMESSAGE\",");
    waitForPhoneLink([] { return false; }, 50);
    EXPECT_EQ(window.currentPage(), 1);
    phone.send("\"password\":4711}\n");
    ASSERT_TRUE(waitForPhoneLink([&] { return window.currentPage() == 2; }));
    EXPECT_EQ(window.stateText(), QString::fromUtf8("Code überprüfen"));
    EXPECT_EQ(window.pairingCode(), 4711);

    window.editCode->setText("4712");
    EXPECT_FALSE(window.buttonContinue->isEnabled());
    window.slotCode();
    EXPECT_EQ(prompter.texts, QStringList { "Falscher Zahlencode: Bitte geben Sie den Code erneut ein." });
    EXPECT_EQ(window.currentPage(), 2);
    window.editCode->setText("4711");
    EXPECT_TRUE(window.buttonContinue->isEnabled());
    window.slotCode();
    EXPECT_EQ(window.currentPage(), 3);
    EXPECT_EQ(window.stateText(), "Auswahl");
    EXPECT_TRUE(window.radio_Lines->isEnabled());

    prompter.texts.clear();
    window.radio_All->setChecked(true);
    window.slotContinue();
    EXPECT_FALSE(window.isVisible());
    const QList<QByteArray> lines = phone.linesUntilClosed();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0] + '\n', map);
    EXPECT_EQ(QString::fromLatin1(lines[1] + '\n'), window.saveTourMessage(chosen));
    EXPECT_EQ(lines[2] + '\n', phonelink::goodbyeMessage().toLatin1());
    EXPECT_EQ(prompter.texts, QStringList { "Export erfolgt: Karte und Linien wurden übertragen." });
    EXPECT_EQ(Connection::instance()->tcpSocket, nullptr);
}

TEST_F(PhoneLinkTest, EachActionSendsWhatItNames)
{
    Path* tour = addTour("Nicht gewählt", 3, false);
    addTour("Ein Punkt", 1, false);
    const QByteArray map = "{\"cmd\":\"SaveMapMessage\",\"version\":1}\n";
    bool mapWorks = true;
    WinAndroidConnect window(nullptr, Qt::WindowFlags());
    window.setMapExport([&](QBuffer* buffer) { return mapWorks && buffer->write(map) == map.size(); });
    const QByteArray goodbye = phonelink::goodbyeMessage().trimmed().toLatin1();
    const QByteArray tourLine = window.saveTourMessage(tour).trimmed().toLatin1();
    const struct {
        QRadioButton* PhoneLinkWindow::*radio;
        bool mapWorks;
        QList<QByteArray> lines;
        QStringList boxes;
    } cases[] = {
        { &PhoneLinkWindow::radio_Map, true, { map.trimmed(), goodbye },
            { "Export erfolgt: Die Karte wurde übertragen." } },
        // Nothing selected: every path of two or more points.
        { &PhoneLinkWindow::radio_Lines, true, { tourLine, goodbye },
            { "Export erfolgt: Die Linien wurden übertragen." } },
        // A failed map export ends the link without a word.
        { &PhoneLinkWindow::radio_All, false, {}, {} },
    };
    for (const auto& c : cases) {
        TestPhone phone;
        ASSERT_TRUE(pair(window, phone, 1234));
        EXPECT_FALSE(window.radio_Lines->isEnabled());
        (window.*c.radio)->setChecked(true);
        mapWorks = c.mapWorks;
        prompter.texts.clear();
        window.slotContinue();
        EXPECT_EQ(phone.linesUntilClosed(), c.lines);
        EXPECT_EQ(prompter.texts, c.boxes);
        EXPECT_EQ(Connection::instance()->tcpSocket, nullptr);
    }

    // "Fortfahren" on the code page goes to the choice without a word.
    TestPhone phone;
    window.startSearch();
    ASSERT_TRUE(phone.connectToDesktop());
    phone.send("{\"cmd\":\"HELLOMESSAGE\",\"password\":\"0042\"}\n");
    ASSERT_TRUE(waitForPhoneLink([&] { return window.currentPage() == 2; }));
    // Enter takes only four digits; "Fortfahren" takes the number as soon as it is typed.
    const auto pressEnter = [&window] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(window.editCode, &press);
    };
    window.editCode->setText("42");
    prompter.texts.clear();
    pressEnter();
    EXPECT_EQ(window.currentPage(), 2);
    EXPECT_TRUE(prompter.texts.isEmpty());
    ASSERT_TRUE(window.buttonContinue->isEnabled());
    window.buttonContinue->click();
    EXPECT_EQ(window.currentPage(), 3);
    EXPECT_EQ(window.stateText(), QString::fromUtf8("Code überprüfen"));
    window.buttonCancel->click();
    EXPECT_EQ(phone.linesUntilClosed(), QList<QByteArray> { goodbye });

    // With its leading zeros the short code is confirmed by Enter.
    TestPhone again;
    window.startSearch();
    ASSERT_TRUE(again.connectToDesktop());
    again.send("{\"cmd\":\"HELLOMESSAGE\",\"password\":42}\n");
    ASSERT_TRUE(waitForPhoneLink([&] { return window.currentPage() == 2; }));
    window.editCode->setText("0042");
    pressEnter();
    EXPECT_EQ(window.currentPage(), 3);
    EXPECT_EQ(window.stateText(), "Auswahl");
    window.buttonCancel->click();
    EXPECT_EQ(again.linesUntilClosed(), QList<QByteArray> { goodbye });
    EXPECT_FALSE(window.isVisible());
}

// A phone app that takes 4,096 bytes of what it is sent and resets the connection: the desktop does
// not claim the transfer, it says that nothing arrived whole and how far it came. The user pairs by
// typing the code and chooses with the mouse.
TEST_F(PhoneLinkTest, APhoneThatResetsMidTourIsToldAsATransferThatDidNotArrive)
{
    addTour("Lange Runde", 3000, true);
    const QByteArray map = "{\"cmd\":\"SaveMapMessage\",\"version\":1,\"data\":\"" + QByteArray(60000, 'M') + "\"}\n";
    WinIPhoneConnect window(nullptr, Qt::WindowFlags());
    window.setMapExport([&map](QBuffer* buffer) { return buffer->write(map) == map.size(); });
    ASSERT_GT(window.saveTourMessage(static_cast<Path*>(GeoObjectManager::instance()->topLevelAt(0))).size(), 4096);
    const QRegularExpression why(" Das Mobiltelefon hat die Verbindung bei ([0-9]+) % der Übertragung getrennt.$");
    const struct {
        QRadioButton* PhoneLinkWindow::*radio;
        QString box;
    } cases[] = {
        { &PhoneLinkWindow::radio_Lines, "Export nicht erfolgt: Die Linien wurden nicht übertragen." },
        { &PhoneLinkWindow::radio_All, "Export nicht erfolgt: Karte und Linien wurden nicht übertragen." },
        { &PhoneLinkWindow::radio_Map, "Export nicht erfolgt: Die Karte wurde nicht übertragen." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        TestPhone phone;
        ASSERT_TRUE(pairByTyping(window, phone, 2468));
        QTest::mouseClick(window.*c.radio, Qt::LeftButton);
        ASSERT_TRUE((window.*c.radio)->isChecked());
        phone.resetAfter(4096);
        prompter.texts.clear();
        QTest::mouseClick(window.buttonContinue, Qt::LeftButton);
        EXPECT_TRUE(phone.hasReset);
        EXPECT_EQ(phone.received.size(), 4096);
        ASSERT_EQ(prompter.texts.size(), 1);
        EXPECT_TRUE(prompter.texts[0].startsWith(c.box)) << prompter.texts[0].toStdString();
        const QRegularExpressionMatch at = why.match(prompter.texts[0]);
        ASSERT_TRUE(at.hasMatch()) << prompter.texts[0].toStdString();
        EXPECT_LT(at.captured(1).toInt(), 100);
        EXPECT_EQ(Connection::instance()->tcpSocket, nullptr);
        EXPECT_FALSE(window.isVisible());
    }
}

// A phone that closes once it has read everything but before the goodbye, one that reads slowly and
// one that reads nothing: each sending is told what the phone is known to have, in the same words
// for the map, the lines and both. The mute phone's wait is cancelled in its progress window.
TEST_F(PhoneLinkTest, AnEarlyCloseASlowAndAMutePhoneAreToldWhatTheyTook)
{
    Path* tour = addTour("Lange Runde", 6000, true);
    const QByteArray map = "{\"cmd\":\"SaveMapMessage\",\"version\":1,\"data\":\"" + QByteArray(60000, 'M') + "\"}\n";
    WinIPhoneConnect window(nullptr, Qt::WindowFlags());
    window.setMapExport([&map](QBuffer* buffer) { return buffer->write(map) == map.size(); });
    const int tourBytes = window.saveTourMessage(tour).toLatin1().size();
    ASSERT_GT(tourBytes, 20000);
    enum class Phone { ClosesEarly, ReadsSlowly, StaysMute };
    const struct {
        QRadioButton* PhoneLinkWindow::*radio;
        const char* what;
        int payload;
    } sendings[] = {
        { &PhoneLinkWindow::radio_Map, "Die Karte wurde", int(map.size()) },
        { &PhoneLinkWindow::radio_Lines, "Die Linien wurden", tourBytes },
        { &PhoneLinkWindow::radio_All, "Karte und Linien wurden", int(map.size()) + tourBytes },
    };
    TransferCanceller cancelling;
    for (const Phone kind : { Phone::ClosesEarly, Phone::ReadsSlowly, Phone::StaysMute })
        for (const auto& sending : sendings) {
            SCOPED_TRACE(std::string(sending.what) + " / " + std::to_string(int(kind)));
            TestPhone phone;
            // The mute phone's buffer is small, so that the transfer waits for it.
            ASSERT_TRUE(pairByTyping(window, phone, 1357, kind == Phone::StaysMute ? 4096 : 0));
            QTest::mouseClick(window.*sending.radio, Qt::LeftButton);
            if (kind == Phone::ClosesEarly)
                phone.closeAfter(sending.payload);
            else if (kind == Phone::ReadsSlowly)
                phone.readSlowly(20, 20, 500);
            else {
                phone.stayMute();
                cancelling.start();
            }
            prompter.texts.clear();
            QTest::mouseClick(window.buttonContinue, Qt::LeftButton);
            cancelling.stop();
            ASSERT_EQ(prompter.texts.size(), 1);
            const QString box = prompter.texts[0];
            const QString what = QString::fromUtf8(sending.what);
            if (kind == Phone::ClosesEarly) {
                EXPECT_TRUE(phone.hasClosed);
                EXPECT_EQ(phone.received.size(), sending.payload);
                EXPECT_TRUE(box.startsWith("Export gesendet: " + what
                    + " vollständig gesendet. Das Mobiltelefon hat die Verbindung danach beendet, "))
                    << box.toStdString();
            } else if (kind == Phone::ReadsSlowly) {
                EXPECT_LT(phone.received.size(), sending.payload);
                EXPECT_EQ(box,
                    "Export gesendet: " + what
                        + " an das Mobiltelefon gesendet. Es hat den Empfang noch nicht bestätigt.");
            } else {
                const QRegularExpression cancelled("^Export abgebrochen: " + what
                    + " nicht übertragen. Die Übertragung wurde bei ([0-9]+) % abgebrochen.$");
                const QRegularExpressionMatch at = cancelled.match(box);
                ASSERT_TRUE(at.hasMatch()) << box.toStdString();
                EXPECT_LT(at.captured(1).toInt(), 100);
            }
            EXPECT_EQ(Connection::instance()->tcpSocket, nullptr);
        }
}

TEST_F(PhoneLinkTest, ToursFromThePhoneAreImportedOnceAndOnlyWhenAskedFor)
{
    // Both windows have searched once; the last one started owns the link.
    WinAndroidConnect android(nullptr, Qt::WindowFlags());
    WinIPhoneConnect iPhone(nullptr, Qt::WindowFlags());
    android.startSearch();
    TestPhone phone;
    ASSERT_TRUE(pair(iPhone, phone, 815));
    EXPECT_EQ(android.currentPage(), 0);

    Path tour(5);
    tour.setName("Vom Telefon");
    for (int i = 0; i < 4; ++i) {
        PathPoint p;
        p.setGeoPosition(8.5 + 0.001 * i, 47.5);
        tour.appendPoint(p, true);
    }
    QString saved = phonelink::saveTourMessage(tour);
    saved.chop(2); // the closing brace and the line feed
    const QString entry = "{" + saved.mid(saved.indexOf("\"name\"")) + "}";
    // Each later position is "?gE"; two bytes off cut the last one inside its second value.
    const QString cut
        = QString(entry)
              .replace("\"name\":\"Vom Telefon\"", "\"name\":\"Kaputt\"")
              .replace(QRegularExpression("\"encodedLatLngs\":\"([^\"]*)[^\"]{2}\""), "\"encodedLatLngs\":\"\\1\"");
    const QByteArray response
        = ("{\"cmd\":\"TourListResponse\",\"version\":1,\"tourList\":[" + entry + "," + cut + "]}\n").toUtf8();

    // Before the desktop asked, a tour list is dropped.
    phone.send(response);
    waitForPhoneLink([] { return false; }, 100);
    EXPECT_EQ(GeoObjectManager::instance()->topLevelCount(), 0);
    EXPECT_EQ(QtUndoStack::instance()->count(), 0);

    iPhone.radio_GetLines->setChecked(true);
    iPhone.slotContinue();
    EXPECT_EQ(phone.waitForLine(), phonelink::tourListRequest().trimmed().toLatin1());
    EXPECT_TRUE(iPhone.isAwaitingTours());

    // Two messages in one read: each is handled.
    phone.send("{\"cmd\":\"Ping\"}\n" + response);
    const QList<QByteArray> lines = phone.linesUntilClosed();
    EXPECT_EQ(lines, QList<QByteArray> { phonelink::goodbyeMessage().trimmed().toLatin1() });
    ASSERT_EQ(GeoObjectManager::instance()->topLevelCount(), 1);
    EXPECT_EQ(GeoObjectManager::instance()->topLevelAt(0)->name(), "Vom Telefon");
    EXPECT_EQ(static_cast<Path*>(GeoObjectManager::instance()->topLevelAt(0))->pointCount(), 4);
    EXPECT_EQ(QtUndoStack::instance()->count(), 1);
    // The import's box comes at once, that of the line not understood once the read is done.
    EXPECT_EQ(prompter.texts,
        (QStringList { "Import erfolgreich: Es wurde eine Linie importiert.",
            "Commando nicht erkannt: PING: {\"cmd\":\"Ping\"}" }));
    EXPECT_FALSE(iPhone.isVisible());
    android.hide();
}

TEST_F(PhoneLinkTest, HostileLinesDoNoHarm)
{
    WinIPhoneConnect window(nullptr, Qt::WindowFlags());
    window.startSearch();
    TestPhone phone;
    ASSERT_TRUE(phone.connectToDesktop());
    ASSERT_TRUE(waitForPhoneLink([&] { return window.currentPage() == 1; }));

    // A burst of twelve lines that are no messages, the first a megabyte of no JSON, the others
    // binary: one box names how many came and shows the start of the first, as text.
    QByteArray burst = QByteArray(1 << 20, 'x') + "\n";
    for (int i = 1; i < 12; ++i) {
        for (int b = 0; b < 64; ++b)
            if (char(b * 4 + i) != '\n')
                burst += char(b * 4 + i);
        burst += '\n';
    }
    phone.send(burst);
    ASSERT_TRUE(waitForPhoneLink([&] { return prompter.texts.size() == 1; }));
    waitForPhoneLink([] { return false; }, 100);
    ASSERT_EQ(prompter.texts.size(), 1) << prompter.texts.join('\n').toStdString();
    EXPECT_TRUE(prompter.texts[0].startsWith(
        "Commando nicht erkannt: : Das Mobiltelefon hat 12 Nachrichten geschickt, die nicht erkannt wurden. Die "
        "erste war:\nxxxx"))
        << prompter.texts[0].toStdString();
    EXPECT_LT(prompter.lengths[0], 1000);
    // A script alone: its own box with the whole line; neither is a message, the link goes on.
    phone.send("{\"cmd\":(function(){while(1){}})()}\n");
    ASSERT_TRUE(waitForPhoneLink([&] { return prompter.texts.size() == 2; }));
    EXPECT_EQ(prompter.texts[1], "Commando nicht erkannt: : {\"cmd\":(function(){while(1){}})()}");
    EXPECT_EQ(window.currentPage(), 1);
    // A tour list nobody asked for, as big as a megabyte.
    phone.send(
        "{\"cmd\":\"TOURLISTRESPONSE\",\"tourList\":[{\"encodedLatLngs\":\"" + QByteArray(1 << 20, '_') + "?\"}]}\n");
    phone.send("{\"cmd\":\"HELLOMESSAGE\",\"password\":99}\n");
    ASSERT_TRUE(waitForPhoneLink([&] { return window.currentPage() == 2; }));
    EXPECT_EQ(window.pairingCode(), 99);
    EXPECT_EQ(GeoObjectManager::instance()->topLevelCount(), 0);
    EXPECT_EQ(prompter.texts.size(), 2);

    // Hidden, the window takes no code.
    window.hide();
    phone.send("{\"cmd\":\"HELLOMESSAGE\",\"password\":1234}\n");
    waitForPhoneLink([] { return false; }, 100);
    EXPECT_EQ(window.pairingCode(), 99);

    // Cancel says goodbye and closes.
    window.slotCancel();
    EXPECT_EQ(phone.linesUntilClosed(), QList<QByteArray> { phonelink::goodbyeMessage().trimmed().toLatin1() });
}

TEST_F(PhoneLinkTest, TheConnectionSplitsLinesAndKeepsToItsPhone)
{
    Connection* link = Connection::instance();
    QStringList heard;
    QMetaObject::Connection listening
        = QObject::connect(link, &Connection::sigMessage, [&heard](const QString& text) { heard << text; });
    EXPECT_FALSE(link->sendMessage("x"));
    link->broadcast();
    link->broadcast();
    EXPECT_TRUE(link->isListening());

    TestPhone first;
    ASSERT_TRUE(first.connectToDesktop());
    ASSERT_TRUE(waitForPhoneLink([&] { return link->tcpSocket != nullptr; }));
    TestPhone second;
    ASSERT_TRUE(second.connectToDesktop());
    ASSERT_TRUE(
        waitForPhoneLink([&] { return link->tcpSocket && link->tcpSocket->peerPort() == second.socket.localPort(); }));
    // The replaced connection is closed and no longer heard.
    first.send("{\"from\":\"first\"}\n");
    EXPECT_TRUE(waitForPhoneLink([&] { return first.socket.state() == QAbstractSocket::UnconnectedState; }));

    second.send("{\"a\":1}\n{\"b\":2}\n{\"c\":");
    ASSERT_TRUE(waitForPhoneLink([&] { return heard.size() == 2; }));
    second.send("3}\n");
    ASSERT_TRUE(waitForPhoneLink([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (QStringList { "{\"a\":1}", "{\"b\":2}", "{\"c\":3}" }));

    EXPECT_FALSE(link->sendMessage(QString()));
    EXPECT_TRUE(link->sendMessage(QString::fromUtf8("Grüße\n")));
    EXPECT_EQ(second.waitForLine(),
        QByteArray("Gr\xfc\xdf"
                   "e"));

    // A line longer than any phone sends ends the connection.
    second.send(QByteArray(Connection::maxLineBytes + 1, 'x'));
    EXPECT_TRUE(waitForPhoneLink([&] { return second.socket.state() == QAbstractSocket::UnconnectedState; }, 20000));
    EXPECT_EQ(link->tcpSocket, nullptr);
    EXPECT_EQ(heard.size(), 3);

    // A listen that fails warns once per search.
    link->stopListening();
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::AnyIPv4, 0));
    const QByteArray port = qgetenv("VENTORA_PHONELINK_MESSAGE_PORT");
    setenv("VENTORA_PHONELINK_MESSAGE_PORT", QByteArray::number(occupant.serverPort()).constData(), 1);
    link->broadcast();
    link->broadcast();
    setenv("VENTORA_PHONELINK_MESSAGE_PORT", port.constData(), 1);
    EXPECT_EQ(prompter.texts, QStringList { QString::fromUtf8("FEHLER: TCP-Server konnte nicht eröffnet werden!") });
    QObject::disconnect(listening);
}
