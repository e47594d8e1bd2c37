// Maps onto a Windows CE device and a phone on the demo as a user sends them, in this process under an
// X server: the mobile chooser, the export dialog filled in, "Exportieren"; the device played by the
// tree's stand-in library, the phone by a test phone on the loopback network. What the user is asked
// and told, and when.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "mobileexport/PhoneLinkMessages.h"
#include "mobileexport/PhoneLinkWindow.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"
#include "mobileexport/WinMobileSelect.h"
#include "mobileexport/tests/PhoneLinkTestSupport.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TempFolder.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"

#include "MainWindowOnInstallation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace device_transfers_test {

using namespace mainwindowtest;

// Every progress window the program holds, shown or not yet shown.
int progressWindows()
{
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        count += qobject_cast<QProgressDialog*>(top) != nullptr;
    return count;
}

// Fills in the export dialog as the user does (the name typed, the device folder and the resolution
// chosen, "Exportieren" clicked) and answers the boxes from `answers` ("Nein" when none is left). Notes for
// each box the progress windows made since the user began, shown or not.
class DeviceUser : public CancellingPrompter {
public:
    explicit DeviceUser(WinMobileDeviceExportDialog* exportDialog)
        : dialog(exportDialog)
        , progressBefore(progressWindows())
    {
        before = setPrompter(this);
    }
    ~DeviceUser() override { setPrompter(before); }
    QMessageBox::StandardButton message(PromptIcon icon, QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton standard) override
    {
        progressAtBox << progressWindows() - progressBefore;
        // A question the case did not expect is answered "Nein", which ends every loop of questions.
        if (answers.isEmpty() && (buttons & QMessageBox::No)) {
            asked << title + QStringLiteral("|") + text;
            return QMessageBox::No;
        }
        return CancellingPrompter::message(icon, parent, title, text, buttons, standard);
    }
    int execDialog(QDialog* shown) override
    {
        shown->setResult(QDialog::Rejected);
        if (shown != dialog)
            return shown->result();
        if (!folder.isEmpty())
            dialog->directoryTreeWidget->setPathLabel(folder);
        if (!name.isEmpty()) {
            dialog->filenameLineEdit->selectAll();
            QTest::keyClicks(dialog->filenameLineEdit, name);
        }
        if (resolution >= 0)
            dialog->resolutionComboBox->setCurrentIndex(resolution);
        QTest::mouseClick(dialog->exportPushButton, Qt::LeftButton);
        return shown->result();
    }

    WinMobileDeviceExportDialog* dialog;
    const int progressBefore;
    QString name; // empty: the name the dialog offers
    QString folder; // empty: the folder the dialog offers
    int resolution = -1; // the map resolution's entry; -1: the one the dialog offers
    QList<int> progressAtBox;

private:
    Prompter* before = nullptr;
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class DeviceTransfersOnTheDemo : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        // The Windows CE device is the stand-in library, its storage below a folder of the case.
        setenv("VENTORA_CE_LIBRARY", VENTORA_CE_STANDIN, 1);
        setenv("VENTORA_CE_STANDIN_ROOT", device.path().c_str(), 1);
        setenv("VENTORA_CE_STANDIN_PROFILES", "SD=Storage Card;SDMemory=Storage Card", 1);
        const bool another = !mainWindowInstallation().empty();
        w = mainWindowOnTheDemo(user);
        if (!w && another)
            GTEST_SKIP() << "another main window lives in this process: CTest runs each case alone";
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(showActive(w));
        w->slot2D(true);
    }
    void TearDown() override
    {
        for (const char* name : { "VENTORA_CE_STANDIN_ROOT", "VENTORA_CE_STANDIN_PROFILES" })
            unsetenv(name);
    }
    // The chooser's family and its entry (none: the family alone), clicked.
    void choose(const char* family, const char* entry)
    {
        w->slotMobile(true);
        ASSERT_TRUE(w->mobileSelect->isVisible());
        QTest::mouseClick(w->mobileSelect->findChild<QAbstractButton*>(family), Qt::LeftButton);
        if (entry)
            QTest::mouseClick(w->mobileSelect->findChild<QAbstractButton*>(entry), Qt::LeftButton);
    }
    QString onDevice(const char* path) const { return QString::fromStdString(device.file(path)); }

    TempFolder user { "demo-device-transfers" };
    TempFolder device { "demo-ce-device" };
    WinPyrel* w = nullptr;
};

// "Kartenexport zum PDA" and "Kartenexport auf Vantel IBEX" onto a card that holds the map's files:
// the user is asked once whether they may be replaced, before the map is made and with no progress
// window over the question; "Nein" ends the export there, and a write-protected file is said in one
// box before anything is made.
TEST_F(DeviceTransfersOnTheDemo, TheDeviceFilesAreAskedAboutOnceBeforeTheWork)
{
    const QByteArray old("old map");
    const QString question = QStringLiteral("Achtung|Vorhandene Datei überschreiben?");
    const QString failed = QStringLiteral("Fehler|Der Kartenexport war nicht erfolgreich.");
    const struct {
        const char* what;
        const char* family;
        const char* entry;
        const char* folder; // where the dialog is pointed, empty: where it points itself
        const char* name; // typed into the dialog, empty: its own
        const char* oldFile;
        bool readOnly;
        QList<QMessageBox::StandardButton> answers;
        QStringList boxes;
        bool replaced;
    } cases[] = {
        { "PDA, replaced", "buttonPDA", "b_Kt2Go_Map2PDA", "\\Storage Card\\Karten", "karte",
            "Storage Card/Karten/karte.k2g", false, { QMessageBox::Yes },
            { question, QStringLiteral("Information|Der Kartenexport war erfolgreich.") }, true },
        { "PDA, kept", "buttonPDA", "b_Kt2Go_Map2PDA", "\\Storage Card\\Karten", "karte",
            "Storage Card/Karten/karte.k2g", false, { QMessageBox::No },
            { question, QStringLiteral("Warnung|Die Datei konnte nicht auf dem mobilen Gerät angelegt werden."),
                failed },
            false },
        { "PDA, write-protected", "buttonPDA", "b_Kt2Go_Map2PDA", "\\Storage Card\\Karten", "karte",
            "Storage Card/Karten/karte.k2g", true, {},
            { QStringLiteral("Achtung|Die Datei ist schon vorhanden und schreibgeschützt. Daher kann diese nicht "
                             "überschrieben werden. Der Vorgang wird abgebrochen."),
                failed },
            false },
        // The raster map of the MyNav road, made by Tilepress.
        { "MyNav, replaced", "buttonMyNav", "b_MyNav_Map2Mobile", "", "", "SDMMC/My Raster/Kartello/Raster.bin", false,
            { QMessageBox::Yes }, { question, QStringLiteral("Information|Der Kartenexport war erfolgreich.") }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = onDevice(c.oldFile);
        QDir(onDevice("Storage Card")).removeRecursively();
        QDir(onDevice("SDMMC")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        std::unique_ptr<SmallDisk> card;
        if (c.readOnly) {
            // A write-protected card: its files are read-only whoever asks.
            card = std::make_unique<SmallDisk>(onDevice("Storage Card").toStdString(), 1024 * 1024);
            if (!card->active()) {
                std::cout << "The write-protected card is not tried: " << SmallDisk::reason() << "\n";
                continue;
            }
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        }
        ASSERT_TRUE(writeFileBytes(file, old));
        if (card) {
            ASSERT_TRUE(card->makeReadOnly());
        }
        DeviceUser answering(w->mobileExportDialog);
        answering.folder = QString::fromLatin1(c.folder);
        answering.name = QString::fromLatin1(c.name);
        answering.answers = c.answers;
        choose(c.family, c.entry);
        EXPECT_EQ(answering.asked, c.boxes) << answering.asked.join('\n').toStdString();
        for (int i = 0; i < answering.asked.size() && i < answering.progressAtBox.size(); ++i)
            if (answering.asked[i] == question || answering.asked[i].contains(QStringLiteral("schreibgeschützt"))) {
                EXPECT_EQ(answering.progressAtBox[i], 0) << "a progress window stands over the box";
            }
        if (c.replaced) {
            EXPECT_NE(fileBytes(file), old) << "the map's new file on the device";
        } else {
            EXPECT_EQ(fileBytes(file), old);
        }
        card.reset();
    }
}

// The chooser's iPhone entry, the code typed, what to send clicked and "Fortfahren": the export
// dialog sends the demo's map section, the selected line goes after it. A phone that resets part way
// and one that closes once it has the line (both sent map and line), one that reads slowly (sent the
// line) and one that reads nothing (sent the map, its wait cancelled by the user) are each told what
// the program knows of what arrived.
TEST_F(DeviceTransfersOnTheDemo, APhoneIsToldWhatItTookHoweverItEndsTheTransfer)
{
    // Ports of the case's own, and datagrams that stay on the loopback network.
    setenv("VENTORA_PHONELINK_MESSAGE_PORT", QByteArray::number(phonelinktest::unusedPhoneLinkPort()).constData(), 1);
    QUdpSocket udpProbe;
    ASSERT_TRUE(udpProbe.bind(QHostAddress(QHostAddress::LocalHost), 0));
    setenv("VENTORA_PHONELINK_DISCOVERY_PORT", QByteArray::number(udpProbe.localPort()).constData(), 1);
    udpProbe.close();
    setenv("VENTORA_PHONELINK_BROADCAST", "127.0.0.1", 1);

    // The map zoomed in with the mouse wheel: a section of a few hundred kilobytes, not megabytes.
    Viewer2D* view = w->win2D()->view();
    const BBox2D whole = view->visibleArea();
    for (int notch = 0; notch < 80 && view->visibleArea().getWidth() > whole.getWidth() / 8; ++notch) {
        const QPoint middle(view->width() / 2, view->height() / 2);
        QWheelEvent wheel(QPointF(middle), QPointF(view->mapToGlobal(middle)), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        QCoreApplication::processEvents();
    }
    const BBox2D area = view->visibleArea();
    ASSERT_LT(area.getWidth(), whole.getWidth() / 2) << "the wheel zoomed the map in";
    auto* line = new Path(5);
    line->setName("Zum Telefon");
    for (int i = 0; i < 3; ++i) {
        PathPoint point;
        point.setPosition((area.min.x + area.max.x) / 2 + 100 * i, (area.min.y + area.max.y) / 2);
        line->appendPoint(point, true);
    }
    line->updateGeometry(false);
    GeoObjectManager::instance()->addObject(line);
    GeoObjectManager::instance()->setAllSelected(false);
    line->setSelected(true);

    phonelinktest::TransferCanceller cancelling;
    enum class Phone { Resets, ClosesAfterTheLine, ReadsSlowly, StaysMute };
    const struct {
        Phone phone;
        QRadioButton* PhoneLinkWindow::*radio;
        const char* box; // a pattern
    } cases[] = {
        { Phone::Resets, &PhoneLinkWindow::radio_All,
            "^Export nicht erfolgt\\|Karte und Linien wurden nicht übertragen\\. Das Mobiltelefon hat die Verbindung "
            "bei "
            "[0-9]{1,2} % der Übertragung getrennt\\.$" },
        { Phone::ClosesAfterTheLine, &PhoneLinkWindow::radio_All,
            "^Export gesendet\\|Karte und Linien wurden vollständig gesendet\\. Das Mobiltelefon hat die Verbindung "
            "danach beendet, " },
        // The line alone fits into the phone's socket.
        { Phone::ReadsSlowly, &PhoneLinkWindow::radio_Lines,
            "^Export gesendet\\|Die Linien wurden an das Mobiltelefon gesendet\\. Es hat den Empfang noch nicht "
            "bestätigt\\.$" },
        { Phone::StaysMute, &PhoneLinkWindow::radio_Map,
            "^Export abgebrochen\\|Die Karte wurde nicht übertragen\\. Die Übertragung wurde bei [0-9]{1,2} % "
            "abgebrochen\\.$" },
    };
    const QByteArray tourLine = phonelink::saveTourMessage(*line).toLatin1();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        DeviceUser user(w->mobileExportDialog);
        choose("buttonIPhone", nullptr);
        WinIPhoneConnect* link = w->objectPanel()->iPhoneConnect.get();
        ASSERT_TRUE(link->isVisible());
        phonelinktest::TestPhone phone;
        // The mute phone's buffer is small, so that the transfer waits for it.
        ASSERT_TRUE(phone.connectToDesktop(20000, c.phone == Phone::StaysMute ? 2048 : 0));
        phone.send("{\"cmd\":\"HELLOMESSAGE\",\"version\":1,\"password\":2468}\n");
        ASSERT_TRUE(phonelinktest::waitForPhoneLink([&] { return link->currentPage() == 2; }, 20000));
        QTest::keyClicks(link->editCode, "2468");
        QTest::keyClick(link->editCode, Qt::Key_Return);
        ASSERT_EQ(link->currentPage(), 3);
        QTest::mouseClick(link->*c.radio, Qt::LeftButton);
        switch (c.phone) {
        case Phone::Resets:
            phone.resetAfter(8192);
            break;
        case Phone::ClosesAfterTheLine:
            phone.closeAfterLineStartingWith(tourLine.left(40));
            break;
        case Phone::ReadsSlowly:
            phone.readSlowly(20, 20, 500);
            break;
        case Phone::StaysMute:
            phone.stayMute();
            cancelling.start();
            break;
        }
        QTest::mouseClick(link->buttonContinue, Qt::LeftButton);
        cancelling.stop();
        ASSERT_EQ(user.asked.size(), 1) << user.asked.join('\n').toStdString();
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.box)).match(user.asked[0]).hasMatch())
            << user.asked[0].toStdString();
        if (c.phone == Phone::ClosesAfterTheLine) {
            EXPECT_TRUE(phone.received.endsWith(tourLine)) << "the phone had the map and the line";
        }
        EXPECT_FALSE(link->isVisible());
    }
    GeoObjectManager::instance()->deleteAll();
}

} // namespace device_transfers_test
