// Track files with a damaged coordinate, imported on the demo as a user does it (the "Datei" tab's
// Import button, the file picked in the dialog) and exported again with the tab's Export button:
// for every reader and every way a number is damaged (NaN, an infinity, beyond the degrees, empty,
// 400 digits, off the range), the point or object is left out rather than put at 0 or off the range,
// a position that is in no fix (a NMEA latitude of the fix before) is never made, one box names what
// was left out and where, and neither the export nor the project holds such a value. Point files
// (".csv") are read as GPX by the window: their reader is run through the factory.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "formats/FormatFactory.h"
#include "formats/project/ProjectManager.h"
#include "formats/sgn/WinBundesland.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "testsupport/TempFolder.h"

#include "MainWindowOnInstallation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include <minizip/zip.h>

#include <cstdlib>
#include <vector>

namespace damaged_track_values_test {

using namespace mainwindowtest;

// Picks the file in the import dialog, gives the name to export to, accepts the sign file's region
// dialog as it stands and records the boxes.
class TrackFilePrompter : public Prompter {
public:
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return { file }; }
    QString saveFileNameAndFilter(QWidget*, const QString&, const QString&, const QString&, QString* filter) override
    {
        if (filter)
            filter->clear();
        return exportFile;
    }
    int execDialog(QDialog*) override { return QDialog::Accepted; }
    QMessageBox::StandardButton message(PromptIcon icon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        boxes << QString(icon == PromptIcon::Warning ? "warning " : "other ") + title + ": " + text;
        return QMessageBox::Ok;
    }
    QString file;
    QString exportFile;
    QStringList boxes;
};

// A damaged value as the box shows it: its first 24 characters.
QString shown(const QByteArray& damaged)
{
    const QString text = QString::fromLatin1(damaged);
    return text.size() > 24 ? text.left(24) + QChar(0x2026) : text;
}

QByteArray sentence(const QByteArray& body)
{
    unsigned char sum = 0;
    for (int i = 1; i < body.size(); ++i)
        sum ^= static_cast<unsigned char>(body[i]);
    return body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

QByteArray gga(const char* time, const QByteArray& latitude, const char* longitude)
{
    return sentence(QByteArray("$GPGGA,") + time + "," + latitude + ",N," + longitude + ",E,1,08,1.0,300.0,M,48.0,M,,");
}

QByteArray kml(const QByteArray& d)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml><Document>\n"
           "<Placemark><name>Hütte</name><Point><coordinates>9.12,"
        + d
        + ",0</coordinates></Point></Placemark>\n"
          "<Placemark><name>Tour</name><LineString><coordinates>9.10,48.80,0 9.15,"
        + d + ",0 9.20,48.90,0</coordinates></LineString></Placemark>\n</Document></kml>\n";
}

QByteArray kmz(const QString& folder, const QByteArray& d)
{
    const QString name = folder + "/built.kmz";
    zipFile zip = zipOpen64(QFile::encodeName(name).constData(), APPEND_STATUS_CREATE);
    const QByteArray document = kml(d);
    zip_fileinfo info {};
    zipOpenNewFileInZip(zip, "doc.kml", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, document.constData(), static_cast<unsigned>(document.size()));
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
    QFile in(name);
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    in.close();
    QFile::remove(name);
    return bytes;
}

QByteArray tcxPoint(const char* time, const QByteArray& latitude, const char* longitude)
{
    return QByteArray("<Trackpoint><Time>") + time + "</Time><Position><LatitudeDegrees>" + latitude
        + "</LatitudeDegrees><LongitudeDegrees>" + longitude + "</LongitudeDegrees></Position></Trackpoint>\n";
}

// The sign coordinates of a position in the first region of the dialog, tiles 5 and 5.
QByteArray signSection(int number, double lon, double lat, const QByteArray* damagedY)
{
    WinBundesland region;
    region.setPart(5, 5);
    double x = 0, y = 0;
    region.Geo2Sign(lon, lat, x, y);
    return "[Sign" + QByteArray::number(number) + "]\nText = Schild\nP.x = " + QByteArray::number(x, 'f', 6)
        + "\nP.y = " + (damagedY ? *damagedY : QByteArray::number(y, 'f', 6)) + "\n";
}

// One reader: the file it is given, with the damaged text in place of one coordinate, and what the
// import keeps and tells.
struct Reader {
    const char* kind;
    const char* file;
    std::function<QByteArray(const QByteArray& damaged)> bytes;
    QByteArray outOfRange; // a number of the coordinate's syntax beyond its system's range
    int points; // the good points kept, over all objects
    std::function<QStringList(const QByteArray& damaged)> told; // what the box says
    const char* exportName; // the file the objects are exported to
    std::vector<P2D> good; // the kept positions where the file gives them in degrees
};

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

std::vector<Reader> readers(const QString& folder)
{
    return {
        { "GPX", "tour.gpx",
            [](const QByteArray& d) {
                return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"Test\">\n"
                       "<wpt lat=\""
                    + d
                    + "\" lon=\"9.12\"><name>Hütte</name></wpt>\n<trk><name>Tour</name><trkseg>\n"
                      "<trkpt lat=\"48.80\" lon=\"9.10\"><ele>310</ele></trkpt>\n<trkpt lat=\""
                    + d
                    + "\" lon=\"9.15\"><ele>320</ele></trkpt>\n<trkpt lat=\"48.90\" "
                      "lon=\"9.20\"><ele>330</ele></trkpt>\n"
                      "</trkseg></trk></gpx>\n";
            },
            "95.5", 2,
            [](const QByteArray& d) {
                return QStringList {
                    u("Punkt \u201eHütte\u201c: ausgelassen, Position unlesbar: lat=\"%1\" in Zeile 3").arg(shown(d)),
                    u("Linie \u201eTour\u201c: Punkt 2 ausgelassen, Position unlesbar: lat=\"%1\" in Zeile 6")
                        .arg(shown(d)),
                };
            },
            "out.gpx", { P2D(9.10, 48.80), P2D(9.20, 48.90) } },
        { "KML", "tour.kml", kml, "95.5", 2,
            [](const QByteArray& d) {
                return QStringList {
                    u("Punkt \u201eHütte\u201c: ausgelassen, Position unlesbar: coordinates=\"%1\"")
                        .arg(shown("9.12," + d + ",0")),
                    u("Linie \u201eTour\u201c: Punkt 2 ausgelassen, Position unlesbar: coordinates=\"%1\"")
                        .arg(shown("9.15," + d + ",0")),
                };
            },
            "out.kml", { P2D(9.10, 48.80), P2D(9.20, 48.90) } },
        { "KMZ", "tour.kmz", [folder](const QByteArray& d) { return kmz(folder, d); }, "95.5", 2,
            [](const QByteArray& d) {
                return QStringList { u("Linie \u201eTour\u201c: Punkt 2 ausgelassen, Position unlesbar: "
                                       "coordinates=\"%1\"")
                                         .arg(shown("9.15," + d + ",0")) };
            },
            "out.kmz", { P2D(9.10, 48.80), P2D(9.20, 48.90) } },
        { "TCX", "tour.tcx",
            [](const QByteArray& d) {
                return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrainingCenterDatabase "
                       "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n"
                       "<Courses><Course><Name>Tour</Name><Track>\n"
                    + tcxPoint("2008-03-17T10:00:00Z", "48.80", "9.10") + tcxPoint("2008-03-17T10:01:00Z", d, "9.15")
                    + tcxPoint("2008-03-17T10:02:00Z", "48.90", "9.20")
                    + "</Track>\n<CoursePoint><Name>Hütte</Name><Time>2008-03-17T10:01:00Z</Time><Position>"
                      "<LatitudeDegrees>"
                    + d
                    + "</LatitudeDegrees><LongitudeDegrees>9.12</LongitudeDegrees></Position>"
                      "<PointType>Generic</PointType></CoursePoint>\n</Course></Courses></TrainingCenterDatabase>\n";
            },
            "95.5", 2,
            [](const QByteArray& d) {
                return QStringList {
                    u("Linie \u201eTour\u201c: Punkt 2 ausgelassen, Position unlesbar: LatitudeDegrees=\"%1\" in "
                      "Zeile 5")
                        .arg(shown(d)),
                    u("Punkt \u201eHütte\u201c: ausgelassen, Position unlesbar: LatitudeDegrees=\"%1\" in Zeile 8")
                        .arg(shown(d)),
                };
            },
            "out.tcx", { P2D(9.10, 48.80), P2D(9.20, 48.90) } },
        { "OVL", "tour.ovl",
            [](const QByteArray& d) {
                return "[Symbol 1]\r\nTyp=2\r\nGroup=1\r\nCol=1\r\nXKoord=" + d
                    + "\r\nYKoord=48.820000\r\nText=Hütte\r\n[Symbol "
                      "2]\r\nTyp=3\r\nGroup=1\r\nCol=1+\r\nPunkte=3\r\nXKoord0=9.100000\r\n"
                      "YKoord0=48.800000\r\nXKoord1=9.150000\r\nYKoord1="
                    + d + "\r\nXKoord2=9.200000\r\nYKoord2=48.900000\r\n[Overlay]\r\nSymbols=2\r\n";
            },
            "195.5", 2,
            [](const QByteArray& d) {
                return QStringList {
                    u("Punkt \u201eBeschriftung\u201c: ausgelassen, Position unlesbar: XKoord=\"%1\" in Zeile 5")
                        .arg(shown(d)),
                    u("Linie \u201eLinie\u201c: Punkt 2 ausgelassen, Position unlesbar: YKoord1=\"%1\" in Zeile 16")
                        .arg(shown(d)),
                };
            },
            "out.ovl", { P2D(9.10, 48.80), P2D(9.20, 48.90) } },
        { "NMEA log", "tour.log",
            [](const QByteArray& d) {
                return gga("101500", "4848.000", "00906.000") + gga("101501", d, "00909.000")
                    + gga("101502", "4854.000", "00912.000");
            },
            "9530.000", 2,
            [](const QByteArray& d) {
                return QStringList { u("Punkt 2 ausgelassen, Position unlesbar: Breite=\"%1\", "
                                       "Länge=\"00909.000\" in Zeile 2")
                                         .arg(shown(d)) };
            },
            "out.gpx", { P2D(9.10, 48.80), P2D(9.20, 48.90) } },
        { "ASCII", "tour.txt", [](const QByteArray& d) { return "48.80,9.10\r\n48.85," + d + "\r\n48.90,9.20\r\n"; },
            "195.5", 2,
            [](const QByteArray& d) {
                return QStringList {
                    u("Punkt 2 ausgelassen, Position unlesbar: \"%1\" in Zeile 2").arg(shown("48.85," + d.left(200)))
                };
            },
            "out.txt", { P2D(9.10, 48.80), P2D(9.20, 48.90) } },
        { "CRS", "tour.crs",
            [](const QByteArray& d) {
                const auto point = [](const char* time, const QByteArray& latitude, const char* longitude) {
                    return tcxPoint(time, latitude, longitude)
                        .replace("</Trackpoint>", "<AltitudeMeters>310</AltitudeMeters></Trackpoint>");
                };
                return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<TrainingCenterDatabase "
                       "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v1\">\n"
                       "<Courses><CourseFolder Name=\"Strecken\"><Course><Name>Tour</Name><Track>\n"
                    + point("2008-03-17T10:00:00Z", "48.80", "9.10") + point("2008-03-17T10:01:00Z", d, "9.15")
                    + point("2008-03-17T10:02:00Z", "48.90", "9.20")
                    + "</Track></Course></CourseFolder></Courses></TrainingCenterDatabase>\n";
            },
            "95.5", 2,
            [](const QByteArray& d) {
                return QStringList { u("Linie \u201eTour\u201c: Punkt 2 ausgelassen, Position unlesbar: "
                                       "LatitudeDegrees=\"%1\" in Zeile 5")
                                         .arg(shown(d)) };
            },
            "out.crs", { P2D(9.10, 48.80), P2D(9.20, 48.90) } },
        { "PTH", "tour.pth",
            [](const QByteArray& d) {
                return "# Path2D file format V1.0 - Kartello\nPathsize: 3\nselectedPoint: -1\n3509400.00 \t "
                       "5409200.00\n"
                       "3509700.00 \t "
                    + d + "\n3510000.00 \t 5409600.00";
            },
            "99999999.00", 2,
            [](const QByteArray& d) {
                return QStringList { u(
                    "Linie \u201etour\u201c: Punkt 2 ausgelassen, Position unlesbar: \"%1\" in Zeile 5")
                                         .arg(shown(QByteArray("3509700.00 " + d.left(297)).simplified())) };
            },
            "out.pth", {} },
        { "SGN", "tour.sgn",
            [](const QByteArray& d) {
                return signSection(0, 9.10, 48.80, nullptr) + signSection(1, 9.15, 48.85, &d)
                    + signSection(2, 9.20, 48.90, nullptr) + "KACHELKOORD\n5\n5\n";
            },
            "99999999", 2,
            [](const QByteArray& d) {
                return QStringList { u("Punkt \u201eTextpunkt\u201c: ausgelassen, Position unlesbar: Sign1: P.x=\""),
                    d.isEmpty() ? u("P.y fehlt") : u("P.y=\"%1\"").arg(shown(d)) };
            },
            "out.sgn", {} },
        { "XOL", "tour.xol",
            [](const QByteArray& d) {
                return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<overlays><overlay><shapes>\n"
                       "<shape type=\"waypoint\" name=\"Hütte\"><points><point x=\""
                    + d
                    + "\" y=\"200000\"/></points></shape>\n<shape type=\"polyline\" name=\"Tour\"><waypoints>\n"
                      "<shape><points><point x=\"600000\" y=\"200000\"/></points></shape>\n"
                      "<shape><points><point x=\""
                    + d
                    + "\" y=\"200500\"/></points></shape>\n"
                      "<shape><points><point x=\"601000\" y=\"201000\"/></points></shape>\n"
                      "</waypoints></shape>\n</shapes></overlay></overlays>\n";
            },
            "99999999", 2,
            [](const QByteArray& d) {
                // A position that is numbers but off the grid names both of them.
                const bool offGrid = d == "99999999" || d == "1e308";
                const QString more = offGrid ? u(", y=\"200000\"") : QString();
                const QString moreOfPoint = offGrid ? u(", y=\"200500\"") : QString();
                return QStringList {
                    u("Punkt \u201eHütte\u201c: ausgelassen, Position unlesbar: x=\"%1\"%2 in Zeile 3")
                        .arg(shown(d), more),
                    u("Linie \u201eTour\u201c: Punkt 2 ausgelassen, Position unlesbar: x=\"%1\"%2 in Zeile 6")
                        .arg(shown(d), moreOfPoint),
                };
            },
            "out.gpx", {} },
    };
}

// What no exported or saved file may hold: NaN or an infinity written out, a number with more
// digits before its point than any coordinate, height or time has (identifiers have no point), or
// an exponent beyond the float range.
QString firstDamagedText(const QByteArray& bytes)
{
    static const QRegularExpression damaged(QStringLiteral("(?<![A-Za-z])[-+]?(nan|inf)(?![A-Za-z])|[0-9]{17,}\\.|"
                                                           "[0-9][eE][+]?(39|[4-9][0-9]|[1-9][0-9]{2,})"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = damaged.match(QString::fromLatin1(bytes));
    return match.hasMatch() ? match.captured(0) : QString();
}

QByteArray filesOf(const QString& folder)
{
    QByteArray all;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
        QFile in(info.absoluteFilePath());
        if (in.open(QIODevice::ReadOnly))
            all += in.readAll();
    }
    return all;
}

void write(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every point position of the project.
std::vector<P2D> positions()
{
    std::vector<P2D> all;
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects()) {
        if (object->type() == GEO_POI) {
            all.push_back(static_cast<POI*>(object)->geoPosition());
        } else if (object->type() == GEO_PATH) {
            const Path* path = static_cast<Path*>(object);
            for (int i = 0; i < path->pointCount(); ++i)
                all.push_back(path->pointAt(i)->geoPosition());
        }
    }
    return all;
}

TEST(DamagedTrackValues, EveryReaderLeavesADamagedPositionOutAndSaysSo)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder scratch("damaged-tracks");
    WinPyrel* w = mainWindowOnTheDemo(scratch);
    ASSERT_NE(w, nullptr) << "the demo product list";
    ASSERT_TRUE(showActive(w));
    GeoObjectManager* manager = GeoObjectManager::instance();
    const QString folder = QString::fromStdString(scratch.file("files"));
    ASSERT_TRUE(QDir().mkpath(folder));

    const struct {
        const char* name;
        QByteArray text; // empty: the reader's number beyond its range
    } shapes[] = {
        { "nan", "nan" },
        { "inf", "inf" },
        { "1e308", "1e308" },
        { "empty", "" },
        { "400 digits", QByteArray(400, '9') },
        { "out of range", QByteArray() },
    };

    TrackFilePrompter picker;
    Prompter* before = setPrompter(&picker);
    int run = 0;
    for (const Reader& reader : readers(folder)) {
        for (const auto& shape : shapes) {
            SCOPED_TRACE(std::string(reader.kind) + ", " + shape.name);
            const QByteArray damaged = shape.text.isNull() ? reader.outOfRange : shape.text;
            manager->deleteAll();
            manager->sendSigObjectListChanged();
            picker.boxes.clear();
            const QString caseFolder = folder + "/" + QString::number(++run);
            ASSERT_TRUE(QDir().mkpath(caseFolder + "/export"));
            picker.file = caseFolder + "/" + reader.file;
            write(picker.file, reader.bytes(damaged));

            // The "Datei" tab, then its Import button.
            QTabBar* tabs = w->Ribbon->ribbonTabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
            ASSERT_EQ(w->Ribbon->currentIndex(), 0);
            QTest::mouseClick(w->tb_file_formats_import, Qt::LeftButton);
            QCoreApplication::processEvents();

            // One box, naming every object and point left out, and where.
            // Each case on its own: a case that fails does not hide those after it.
            EXPECT_EQ(picker.boxes.size(), 1) << picker.boxes.join(" | ").toStdString();
            const QString box = picker.boxes.value(0);
            EXPECT_TRUE(box.startsWith(QString::fromUtf8("warning Import unvollständig: "))) << box.toStdString();
            for (const QString& told : reader.told(damaged))
                EXPECT_TRUE(box.contains(told)) << told.toStdString() << "\n in: " << box.toStdString();

            // Nothing at 0, nothing off the range, nothing made of two fixes.
            const std::vector<P2D> kept = positions();
            EXPECT_EQ(static_cast<int>(kept.size()), reader.points);
            for (const P2D& geo : kept) {
                EXPECT_TRUE(
                    std::fabs(geo.x) >= 1 && std::fabs(geo.x) <= 180 && std::fabs(geo.y) >= 1 && std::fabs(geo.y) <= 90)
                    << geo.x << ", " << geo.y;
                if (reader.good.empty())
                    continue;
                bool given = false;
                for (const P2D& good : reader.good)
                    given = given || (std::fabs(geo.x - good.x) < 1e-6 && std::fabs(geo.y - good.y) < 1e-6);
                EXPECT_TRUE(given) << geo.x << ", " << geo.y << " is in no fix of the file";
            }

            // The tab's Export button on all of it, and the project as it would be saved.
            manager->setAllSelected(true);
            manager->sendSigSelectionChanged();
            picker.boxes.clear();
            picker.exportFile = caseFolder + "/export/" + reader.exportName;
            QTest::mouseClick(w->tb_file_formats_export, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_TRUE(picker.boxes.isEmpty()) << picker.boxes.join(" | ").toStdString();
            QByteArray exported = filesOf(caseFolder + "/export");
            EXPECT_FALSE(exported.isEmpty());
            if (QString::fromLatin1(reader.exportName).endsWith(".kmz")) {
                // Compressed: read back, the archive holds the objects kept and nothing else.
                const int count = manager->objectCount();
                EXPECT_TRUE(FormatFactory::importInstance()->importFile(10, picker.exportFile));
                EXPECT_EQ(manager->objectCount(), 2 * count);
                EXPECT_EQ(FormatFactory::importInstance()->unreadText(), QString());
                exported.clear();
            }
            EXPECT_EQ(firstDamagedText(exported), QString()) << exported.left(3000).toStdString();
            EXPECT_EQ(firstDamagedText(ProjectManager::instance()->toText().toUtf8()), QString());
            manager->setAllSelected(false);
        }
    }

    // Point files: the reader takes a file whole or not at all; the record that stops it is told.
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::string("CSV, ") + shape.name);
        const QByteArray damaged = shape.text.isNull() ? QByteArray("75.5") : shape.text;
        manager->deleteAll();
        const QString file = folder + "/punkte" + QString::number(++run) + ".csv";
        write(file, "9.10,48.80,\"A\"\r\n9.15," + damaged + ",\"B\"\r\n9.20,48.90,\"C\"\r\n");
        FormatFactory* importer = FormatFactory::importInstance();
        EXPECT_FALSE(importer->importFile(8, file));
        EXPECT_EQ(importer->status(), 24);
        // Only the 200 characters after a comma are looked at: 400 digits leave no comma in them.
        const QString told = damaged.size() > 200
            ? u("Zeile 2: kein Komma nach der Breite")
            : u("Zeile 2: Breite unlesbar oder nicht zwischen 30 und 70: \"%1\"").arg(shown(damaged));
        EXPECT_TRUE(importer->unreadText().contains(told)) << importer->unreadText().toStdString();
        EXPECT_EQ(manager->objectCount(), 0);
    }
    setPrompter(before);
    manager->deleteAll();
    manager->clearModified();
}

} // namespace damaged_track_values_test
