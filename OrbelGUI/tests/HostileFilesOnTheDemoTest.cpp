// Hostile XML files given to the program on the demo as a user gives them: imported with the "Datei"
// tab's Import button, opened with its "Laden" button, the file picked in the dialog. Each shape
// cost seconds and gigabytes or aborted the program: an entity bomb behind a padded declaration that
// names UTF-16LE, UTF-32 or IBM500 (the gate read one encoding, the parser another), the same bomb
// in UTF-7 behind a declaration of 70,000 blanks, attribute defaults declared for thousands of
// elements, elements of thousands of attributes, a GPX of 1 GiB, a TCX of 105 MB, a KMZ of twenty
// 60 MiB documents, a KML line of millions of points written as "9,9 ". Each is refused in under a
// second with its format's status and a box that says why, the process growing by a few MB, and
// nothing joins the project.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "testsupport/HostileXml.h"
#include "testsupport/PeakResident.h"
#include "testsupport/TempFolder.h"

#include "MainWindowOnInstallation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTabBar>
#include <QTest>

#include <minizip/zip.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace hostile_files_on_the_demo_test {

using namespace mainwindowtest;

// What one step cost: its seconds and how far the process's peak resident memory rose (MB).
struct Cost {
    double seconds = 0;
    double grown = 0;
};

Cost measured(const std::function<void()>& step)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = static_cast<double>(peakresident::bytes());
    QElapsedTimer timer;
    timer.start();
    step();
    return { static_cast<double>(timer.nsecsElapsed()) / 1e9,
        (static_cast<double>(peakresident::bytes()) - before) / (1 << 20) };
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

// A file of the head and then as many zero bytes as make its size, none of them on the disk.
void writeSparse(const QString& path, const QByteArray& head, qint64 size)
{
    write(path, head);
    ASSERT_TRUE(QFile::resize(path, size));
}

// A KMZ of `entries` documents of one placemark whose name is `nameBytes` long, each entry
// within the archive's bound of one entry; the document is deflated once and stored raw.
void writeNamesKmz(const QString& path, int entries, int nameBytes)
{
    const QByteArray document = "<kml><Placemark><name>" + QByteArray(nameBytes, 'n')
        + "</name><Point><coordinates>9.5,47.2</coordinates></Point></Placemark></kml>";
    z_stream stream {};
    ASSERT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray deflated(static_cast<int>(deflateBound(&stream, static_cast<uLong>(document.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(document.constData()));
    stream.avail_in = static_cast<uInt>(document.size());
    stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
    stream.avail_out = static_cast<uInt>(deflated.size());
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    deflated.resize(static_cast<int>(stream.total_out));
    deflateEnd(&stream);
    const uLong crc
        = crc32(0, reinterpret_cast<const Bytef*>(document.constData()), static_cast<uInt>(document.size()));

    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (int i = 0; i < entries; ++i) {
        zip_fileinfo info {};
        const QByteArray name = "doc" + QByteArray::number(i) + ".kml";
        ASSERT_EQ(zipOpenNewFileInZip2(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 1),
            ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, deflated.constData(), static_cast<unsigned>(deflated.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZipRaw(zip, static_cast<uLong>(document.size()), crc), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// A KMZ of the one document.
void writeKmz(const QString& path, const QByteArray& document)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    zip_fileinfo info {};
    ASSERT_EQ(zipOpenNewFileInZip(zip, "doc.kml", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9), ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, document.constData(), static_cast<unsigned>(document.size())), ZIP_OK);
    zipCloseFileInZip(zip);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

const QByteArray kGpxRoot = "gpx version=\"1.1\" creator=\"t\"";
const QByteArray kWaypoint = "wpt lat=\"47.2\" lon=\"9.5\"";
const QByteArray kTcxRoot
    = "TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\"";
const QByteArray kKmlRoot = "kml xmlns=\"http://www.opengis.net/kml/2.2\"";
const QByteArray kProjectRoot = "Root FileFormat=\"Ventora-Project-File\"";

// What the box says of a declaration in a document's internal subset.
const QString kDeclaration
    = QString::fromUtf8("Deklaration im DOCTYPE (<!ATTLIST>, <!ELEMENT>, <!NOTATION>): Dateien mit "
                        "solchen Deklarationen werden nicht gelesen");
const QString kLongDeclaration = QString::fromUtf8("XML-Deklaration nicht in den ersten 4096 Bytes beendet");
const QString kAttributes = QString::fromUtf8("Mehr als 256 Attribute an einem Element");

WinPyrel* window(TempFolder& scratch)
{
    WinPyrel* w = mainWindowOnTheDemo(scratch);
    if (w && !showActive(w))
        return nullptr;
    return w;
}

TEST(HostileFilesOnTheDemo, EachHostileImportIsRefusedSoonAndLeanAndSaysWhy)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder scratch("hostile-imports");
    WinPyrel* w = window(scratch);
    ASSERT_NE(w, nullptr) << "the demo product list";
    GeoObjectManager* manager = GeoObjectManager::instance();

    const QString notRead = QString::fromUtf8(
        "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei nicht gelesen werden konnte.");
    const QString failed = QString::fromUtf8(
        "Der Import der folgenden Datei konnte nicht beendet werden, da während des Imports ein Fehler auftrat.");
    const QString points = QString::fromUtf8("mehr als 1.000.000 Punkte: so große Dateien kann das Programm nicht "
                                             "aufnehmen");
    // 1.5 KB, behind the same padded declaration: the gate read UTF-16 and passed it, the DOM read it
    // as UTF-8 and gave the waypoint a name of 20,000 characters.
    const QByteArray declaration = hostilexml::paddedDeclarationBomb("UTF-16LE", "gpx", "wpt", 0);
    const QByteArray twoLevels = declaration.left(declaration.indexOf("<!DOCTYPE")) + "<!DOCTYPE gpx [<!ENTITY a \""
        + QByteArray(20, 'x') + "\"><!ENTITY b \"" + QByteArray("&a;").repeated(10)
        + "\">]>\n<gpx><wpt lat=\"1\" lon=\"2\"><name>" + QByteArray("&b;").repeated(100) + "</name></wpt></gpx>\n";
    const struct Case {
        const char* name;
        int type; // the import's index
        std::function<void(const QString& path)> write;
        const QString& reason; // the status's text
        QString unread; // the line of the box that tells why; empty: a parser's reason on line 1
    } cases[] = {
        { "padded-utf16le.gpx", 0,
            [&](const QString& p) { write(p, hostilexml::paddedDeclarationBomb("UTF-16LE", kGpxRoot, kWaypoint)); },
            failed, QString() },
        { "padded-utf32.gpx", 0,
            [&](const QString& p) { write(p, hostilexml::paddedDeclarationBomb("UTF-32", kGpxRoot, kWaypoint)); },
            failed, QString() },
        { "padded-ibm500.gpx", 0,
            [&](const QString& p) { write(p, hostilexml::paddedDeclarationBomb("IBM500", kGpxRoot, kWaypoint)); },
            failed, QString() },
        { "padded-utf16le.tcx", 11,
            [&](const QString& p) { write(p, hostilexml::paddedDeclarationBomb("UTF-16LE", kTcxRoot, "Courses")); },
            failed, QString() },
        { "padded-utf16le.xol", 6,
            [&](const QString& p) { write(p, hostilexml::paddedDeclarationBomb("UTF-16LE", "overlays", "overlay")); },
            notRead, QString() },
        { "two-levels.gpx", 0, [&](const QString& p) { write(p, twoLevels); }, failed, QString() },
        { "utf7.kml", 2, [&](const QString& p) { write(p, hostilexml::utf7Bomb(kKmlRoot, "Placemark")); }, notRead,
            "Zeile 1: " + kLongDeclaration },
        { "utf7.kmz", 10, [&](const QString& p) { writeKmz(p, hostilexml::utf7Bomb(kKmlRoot, "Placemark")); }, notRead,
            "Zeile 1: " + kLongDeclaration },
        { "defaults.kml", 2, [&](const QString& p) { write(p, hostilexml::attributeDefaults("kml", "b")); }, notRead,
            QStringLiteral("Zeile 2: %1 (Spalte 18)").arg(kDeclaration) },
        { "attributes.gpx", 0,
            [&](const QString& p) { write(p, hostilexml::manyAttributes("gpx", kWaypoint, 4096, 10)); }, notRead,
            QStringLiteral("Zeile 3: %1 (Spalte 2203)").arg(kAttributes) },
        { "attributes.kml", 2,
            [&](const QString& p) { write(p, hostilexml::manyAttributes(kKmlRoot, "Placemark", 4096, 5)); }, notRead,
            QStringLiteral("Zeile 3: %1 (Spalte 2206)").arg(kAttributes) },
        { "gibibyte.gpx", 0,
            [&](const QString& p) {
                writeSparse(p, "<?xml version=\"1.0\"?>\n<gpx>\n<wpt lat=\"1\" lon=\"2\"/>\n", qint64(1) << 30);
            },
            notRead, QString::fromUtf8("Zeile 1: Dokument größer als 268435456 Bytes") },
        { "long.tcx", 11,
            [&](const QString& p) { writeSparse(p, "<?xml version=\"1.0\"?>\n<" + kTcxRoot + ">\n", 105'000'000); },
            notRead, QString::fromUtf8("Zeile 1: Dokument größer als 67108864 Bytes") },
        { "twenty-names.kmz", 10, [&](const QString& p) { writeNamesKmz(p, 20, 60 << 20); }, notRead,
            QString::fromUtf8("Zeile 1: Dokument größer als 67108864 Bytes") },
        { "compact-line.kml", 2,
            [&](const QString& p) {
                write(p,
                    "<kml><Placemark><LineString><coordinates>" + QByteArray("9,9 ").repeated(2'000'000)
                        + "</coordinates></LineString></Placemark></kml>");
            },
            notRead, "Zeile 1: " + points },
    };

    PickingPrompter picker;
    Prompter* before = setPrompter(&picker);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->deleteAll();
        manager->sendSigObjectListChanged();
        picker.boxes.clear();
        picker.file = QString::fromStdString(scratch.file(c.name));
        c.write(picker.file);

        // The "Datei" tab, then its Import button.
        QTabBar* tabs = w->Ribbon->ribbonTabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        ASSERT_TRUE(w->tb_file_formats_import->isVisible());
        const Cost cost = measured([&] {
            QTest::mouseClick(w->tb_file_formats_import, Qt::LeftButton);
            QCoreApplication::processEvents();
        });
        QFile::remove(picker.file);

        const QString head = "critical Fehler beim Import: " + c.reason + " " + picker.file
            + QString::fromUtf8("\n\nGelesen: nichts.\nNicht gelesen:\n");
        ASSERT_EQ(picker.boxes.size(), 1) << picker.boxes.join(" | ").toStdString();
        if (c.unread.isEmpty())
            EXPECT_TRUE(picker.boxes[0].startsWith(head + "Zeile 1: ")) << picker.boxes[0].toStdString();
        else
            EXPECT_EQ(picker.boxes[0].toStdString(), (head + c.unread).toStdString());
        EXPECT_EQ(manager->objectCount(), 0);
        EXPECT_LT(cost.seconds, 1.0);
        EXPECT_LT(cost.grown, 16.0);
        std::printf("%s: refused in %.3f s, %.1f MB more\n", c.name, cost.seconds, cost.grown);
    }
    setPrompter(before);
}

TEST(HostileFilesOnTheDemo, LadenOfAHostileProjectIsRefusedSoonAndLeanAndSaysWhy)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder scratch("hostile-projects");
    WinPyrel* w = window(scratch);
    ASSERT_NE(w, nullptr) << "the demo product list";

    const struct Case {
        const char* name;
        std::function<void(const QString& path)> write;
        QString reason; // the line of the box after the file's name; empty: a parser's reason on line 1
    } cases[] = {
        { "padded-utf16le.yqt",
            [](const QString& p) { write(p, hostilexml::paddedDeclarationBomb("UTF-16LE", kProjectRoot, "Content")); },
            QString() },
        { "utf7.yqt", [](const QString& p) { write(p, hostilexml::utf7Bomb(kProjectRoot, "Content")); },
            QStringLiteral("Zeile 1, Spalte 0: ") + kLongDeclaration },
        { "defaults.yqt", [](const QString& p) { write(p, hostilexml::attributeDefaults(kProjectRoot, "Content")); },
            QStringLiteral("Zeile 2, Spalte 19: ") + kDeclaration },
        { "attributes.yqt",
            [](const QString& p) { write(p, hostilexml::manyAttributes(kProjectRoot, "Content", 4096, 10)); },
            QStringLiteral("Zeile 3, Spalte 2204: ") + kAttributes },
        { "large.yqt",
            [](const QString& p) { writeSparse(p, "<?xml version=\"1.0\"?>\n<" + kProjectRoot + ">\n", 300'000'000); },
            QString::fromUtf8("Dokument größer als 268435456 Bytes") },
    };

    PickingPrompter picker;
    Prompter* before = setPrompter(&picker);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picker.boxes.clear();
        picker.file = QString::fromStdString(scratch.file(c.name));
        c.write(picker.file);

        QTabBar* tabs = w->Ribbon->ribbonTabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        ASSERT_TRUE(w->tb_file_project_open->isVisible());
        const Cost cost = measured([&] {
            QTest::mouseClick(w->tb_file_project_open, Qt::LeftButton);
            QCoreApplication::processEvents();
        });
        QFile::remove(picker.file);

        const QString head = QString::fromUtf8("warning Projekt laden: Fehler beim Laden des Projektes!\n\nDatei ")
            + picker.file + " kann nicht gelesen werden!\n";
        ASSERT_EQ(picker.boxes.size(), 1) << picker.boxes.join(" | ").toStdString();
        if (c.reason.isEmpty())
            EXPECT_TRUE(picker.boxes[0].startsWith(head + "Zeile 1, Spalte ")) << picker.boxes[0].toStdString();
        else
            EXPECT_EQ(picker.boxes[0].toStdString(), (head + c.reason).toStdString());
        EXPECT_EQ(GeoObjectManager::instance()->objectCount(), 0);
        EXPECT_NE(ProjectManager::instance()->fileName(), picker.file);
        EXPECT_LT(cost.seconds, 1.0);
        EXPECT_LT(cost.grown, 16.0);
        std::printf("%s: refused in %.3f s, %.1f MB more\n", c.name, cost.seconds, cost.grown);
    }
    setPrompter(before);
}

} // namespace hostile_files_on_the_demo_test
