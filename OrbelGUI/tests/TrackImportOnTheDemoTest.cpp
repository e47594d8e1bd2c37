// Track files imported on the demo as a user does it: the "Datei" tab's Import button, the file
// picked in the dialog. A log of void fixes gives its line; a log or an overlay cut short keeps what
// it held and says which lines were not read and why; one of garbage says so and adds nothing, as a
// point file (".csv") does, which is read as GPX.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "testsupport/TempFolder.h"

#include "MainWindowOnInstallation.h"

#include <QFile>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace track_import_on_the_demo_test {

using namespace mainwindowtest;

QByteArray sentence(const QByteArray& body)
{
    unsigned char sum = 0;
    for (int i = 1; i < body.size(); ++i)
        sum ^= static_cast<unsigned char>(body[i]);
    return body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// An overlay line of 200 points whose file ends after the 103rd.
QByteArray cutOverlay()
{
    QByteArray text = "[Symbol 1]\r\nTyp=3\r\nGroup=1\r\nCol=1+\r\nZoom=1\r\nSize=102\r\nArt=1\r\nPunkte=200\r\n";
    for (int i = 0; i < 103; ++i)
        text += "XKoord" + QByteArray::number(i) + "=9." + QByteArray::number(100000 + i) + "\r\nYKoord"
            + QByteArray::number(i) + "=49.250000\r\n";
    return text;
}

TEST(TrackImportOnTheDemo, TrackFilesReadInPartOrNotAtAllSayWhichLinesAndWhy)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder scratch("track-import");
    WinPyrel* w = mainWindowOnTheDemo(scratch);
    ASSERT_NE(w, nullptr) << "the demo product list";
    ASSERT_TRUE(showActive(w));
    GeoObjectManager* manager = GeoObjectManager::instance();

    const QByteArray voidFixes = sentence("$GPRMC,101500,V,4915.000,N,00930.000,E,0.0,0.0,170308,,")
        + sentence("$GPRMC,101501,V,4915.100,N,00930.000,E,0.0,0.0,170308,,")
        + sentence("$GPRMC,101502,V,4915.200,N,00930.000,E,0.0,0.0,170308,,");
    const QString overlayReason = QString::fromUtf8(
        "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei das falsche Format besitzt.");
    const struct {
        const char* name;
        QByteArray bytes;
        QString box; // %1 stands for the file's path
        int points; // of the one line made; -1: nothing made
    } cases[] = {
        { "void.log", voidFixes, "", 3 },
        { "cut.log", voidFixes + "$GPRMC,101503,V,4915.3",
            QString::fromUtf8(
                "warning Import unvollständig: Die folgende Datei wurde nicht vollständig gelesen: %1\n\n"
                "Gelesen: 3 Punkte aus 3 NMEA-Sätzen.\nNicht gelesen:\nZeile 4: die Datei endet mitten im Satz"),
            3 },
        { "garbage.log", QByteArray("\x1f\x8b\x08\0\xff\xfe\n\x01\x02\n", 10),
            "critical Fehler beim Import: " + overlayReason
                + QString::fromUtf8(" %1\n\nGelesen: 0 Punkte aus 0 NMEA-Sätzen.\nNicht gelesen:\n"
                                    "Zeile 1: kein NMEA-Satz\nZeile 2: kein NMEA-Satz"),
            -1 },
        { "cut.ovl", cutOverlay(),
            QString::fromUtf8("warning Import unvollständig: Die folgende Datei wurde nicht vollständig gelesen: %1\n\n"
                              "Gelesen: 1 Symbol.\nNicht gelesen:\nZeile 2: Symbol 1: 103 von 200 Punkten gelesen\n"
                              "Zeile 214: die Datei endet in Symbol 1, der Abschnitt [Overlay] fehlt"),
            103 },
        { "garbage.ovl", "Einkaufsliste\r\nBrot\r\nMilch\r\n",
            "critical Fehler beim Import: " + overlayReason
                + " %1\n\nGelesen: 0 Symbole.\nNicht gelesen:\nZeilen 1 bis 3: kein Symbol und kein Abschnitt "
                  "[Overlay]",
            -1 },
        // Point files are not read: the name's ".csv" reads it as GPX, which says where and why it
        // does not parse (the XML parser's reason in the toolkit's translation).
        { "points.csv", "9.5,49.25,\"Gipfel\"\r\n",
            "critical Fehler beim Import: "
                + QString::fromUtf8(
                    "Der Import der folgenden Datei konnte nicht beendet werden, da während des Imports "
                    "ein Fehler auftrat. %1\n\nGelesen: nichts.\nNicht gelesen:\nZeile 1: ")
                + QCoreApplication::translate("QXml", "error occurred while parsing element") + " (Spalte 1)",
            -1 },
    };

    PickingPrompter picker;
    Prompter* before = setPrompter(&picker);
    for (const auto& c : cases) {
        manager->deleteAll();
        manager->sendSigObjectListChanged();
        picker.boxes.clear();
        picker.file = QString::fromStdString(scratch.file(c.name));
        QFile file(picker.file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();

        // The "Datei" tab, then its Import button.
        QTabBar* tabs = w->Ribbon->ribbonTabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        ASSERT_EQ(w->Ribbon->currentIndex(), 0);
        ASSERT_TRUE(w->tb_file_formats_import->isVisible());
        QTest::mouseClick(w->tb_file_formats_import, Qt::LeftButton);
        QCoreApplication::processEvents();

        const QString box = c.box.isEmpty() ? QString() : c.box.arg(picker.file);
        EXPECT_EQ(picker.boxes.join(" | ").toStdString(), box.toStdString()) << c.name;
        const QList<KtGeoObject*> objects = manager->allObjects();
        if (c.points < 0) {
            EXPECT_TRUE(objects.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(objects.size(), 1) << c.name;
        ASSERT_EQ(objects[0]->type(), GEO_PATH) << c.name;
        EXPECT_EQ(static_cast<Path*>(objects[0])->pointCount(), c.points) << c.name;
    }
    setPrompter(before);
}

} // namespace track_import_on_the_demo_test
