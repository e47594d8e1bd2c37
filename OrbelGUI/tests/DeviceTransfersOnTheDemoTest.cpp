// Maps onto a Windows CE device and a phone on the demo as a user sends them, in this process under an
// X server: the mobile chooser, the export dialog filled in, "Exportieren"; the device played by the
// tree's stand-in library, the phone by a test phone on the loopback network. What the user is asked
// and told, and when.
#include "OrbelGUI/WinPyrel.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"
#include "mobileexport/WinMobileSelect.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TempFolder.h"

#include "MainWindowOnInstallation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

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

// Fills in the export dialog as the user does (the name typed, the device folder chosen,
// "Exportieren" clicked) and answers the boxes from `answers` ("Nein" when none is left). Notes for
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
        QTest::mouseClick(dialog->exportPushButton, Qt::LeftButton);
        return shown->result();
    }

    WinMobileDeviceExportDialog* dialog;
    const int progressBefore;
    QString name; // empty: the name the dialog offers
    QString folder; // empty: the folder the dialog offers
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
    // The chooser's family and its entry, clicked.
    void choose(const char* family, const char* entry)
    {
        w->slotMobile(true);
        ASSERT_TRUE(w->mobileSelect->isVisible());
        w->mobileSelect->findChild<QAbstractButton*>(family)->click();
        w->mobileSelect->findChild<QAbstractButton*>(entry)->click();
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

} // namespace device_transfers_test
