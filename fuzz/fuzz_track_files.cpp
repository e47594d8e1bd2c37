// Track, route and waypoint files and the receivers' sentences: GPX, KML, KMZ, TCX, OVL, XOL, CRS,
// CSV, ASC, ASCII, SGN and PTH files through the format factory (questions answered Yes, the sign
// file's region dialog accepted), HAC4 training files with their value queries,
// the Magellan exchange files (waypoints, geocaches, tracks, routes), NMEA sentences as a receiver or
// a log gives them (also imported as a log file), and project files.

#include "fuzz/FuzzBudget.h"
#include "fuzz/FuzzSupport.h"

#include "app/Prompt.h"
#include "devices/files/CicloHac.h"
#include "devices/files/MagellanFileCodec.h"
#include "devices/files/NMEA.h"
#include "formats/FormatFactory.h"
#include "formats/ascii/ASCIIFormat.h"
#include "formats/crs/CRSFormat.h"
#include "formats/kml/KMLFormat.h"
#include "formats/project/ProjectManager.h"
#include "formats/pth/PTHFormat.h"
#include "formats/sgn/SGNFormat.h"
#include "formats/sgn/WinBundesland.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/gps/GpsRecords.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XmlGate.h"
#include "geoobjects/xml/XmlSource.h"
#include "testsupport/HostileXml.h"

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <string>
#include <vector>

using fuzz::Bytes;

namespace {

enum Reader : std::uint8_t {
    gpxFile, // import through the format factory
    magellanFile, // the next byte picks waypoints, geocaches, a track or routes
    nmeaLines, // one sentence a line, each parsed and read out
    projectFile, // opened, then added to itself
    kmlFile, // KML or KMZ, told apart by the file
    tcxFile,
    hacFile, // decoded, then every training asked for each kind of value
    overlayFile, // the next byte picks OVL, XOL, CRS, CSV, ASC, ASCII or SGN (overlayKinds)
    pthFile,
    readerCount
};

enum MagellanKind : std::uint8_t { waypoints, geocaches, track, routes, magellanKindCount };

// The import index and file name of each overlay kind.
struct OverlayKind {
    int type;
    const char* file;
    const fuzz::Budget& budget;
};
const OverlayKind overlayKinds[] = { { 1, "in.ovl", fuzz::recordBudget }, { 6, "in.xol", fuzz::xmlBudget },
    { 9, "in.crs", fuzz::recordBudget }, { 8, "in.csv", fuzz::recordBudget }, { 7, "in.asc", fuzz::recordBudget },
    { 5, "in.txt", fuzz::recordBudget }, { 4, "in.sgn", fuzz::recordBudget } };
constexpr std::uint8_t overlayKindCount = sizeof overlayKinds / sizeof overlayKinds[0];

// Answers every question Yes and accepts every dialog, so that the point file and sign file
// readers run to the end.
class AcceptingPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString&, const QString&,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        return buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    }
    int execDialog(QDialog*) override { return QDialog::Accepted; }
};

// The point file and sign file readers show widgets: an application on the offscreen platform.
void setUpWidgets()
{
    static QApplication* application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_track_files";
        static char* argv[] = { name, nullptr };
        static AcceptingPrompter prompter;
        setPrompter(&prompter);
        return new QApplication(argc, argv);
    }();
    (void)application;
}

// The imported objects get map positions: one UTM zone, as the program sets up for a product.
void setUp()
{
    static const bool done = [] {
        CoordManager* coords = CoordManager::instance();
        coords->setMapSystem(csUTM, 32);
        coords->setSceneSystem(csUTM, 32);
        coords->setSceneOrigin(32500000, 5500000);
        return true;
    }();
    (void)done;
}

QString qpath(const std::string& path)
{
    return QString::fromStdString(path);
}

void readMagellan(std::uint8_t kind, const std::string& path)
{
    const MagellanFileCodec* codec = MagellanFileCodec::instance();
    QVector<GpsWaypoint> points;
    QVector<GpsTrack> tracks;
    QVector<GpsRoute> routeList;
    switch (kind % magellanKindCount) {
    case waypoints:
        codec->readWaypointFile(qpath(path), &points);
        break;
    case geocaches:
        codec->readGeocacheFile(qpath(path), &points);
        break;
    case track:
        codec->readTrackFile(qpath(path), &tracks);
        break;
    case routes:
        codec->readRouteFile(qpath(path), &routeList);
        break;
    }
}

void readSentences(const Bytes& bytes)
{
    const QString text
        = QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    NMEA nmea;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        nmea.setSentence(line);
        if (nmea.parseSentence() <= 0)
            continue;
        int a = 0, b = 0, c = 0;
        double value = 0;
        nmea.checksumValid();
        nmea.sentenceType();
        nmea.getTime(a, b, c);
        nmea.getDate(a, b, c);
        nmea.getLongitude(value);
        nmea.getLatitude(value);
        nmea.getAltitude(value);
        nmea.getSpeed(value);
    }
}

// The bytes of a KMZ's entries as they unpack (0 for a file that is no archive), counted up to a
// gibibyte: the KML of a KMZ is the document its reader reads.
std::size_t unpackedBytes(const std::string& path)
{
    constexpr std::size_t enough = std::size_t(1) << 30;
    unzFile zip = unzOpen64(path.c_str());
    if (!zip)
        return 0;
    std::size_t total = 0;
    std::vector<char> chunk(1 << 16);
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK && total < enough; at = unzGoToNextFile(zip)) {
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            continue;
        int read = 0;
        while (
            total < enough && (read = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0)
            total += static_cast<std::size_t>(read);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return total;
}

// Imports the file as the import of that index does, within the budget of its bytes (with what a KMZ
// unpacks to).
void importWithinBudget(const char* reader, const fuzz::Budget& budget, int type, const char* name, const Bytes& file)
{
    const std::string path = fuzz::writeScratch(name, file);
    const std::size_t document = file.size() + (type == 10 ? unpackedBytes(path) : 0);
    fuzz::withinBudget(
        reader, budget, document, [&] { FormatFactory::importInstance()->importFile(type, qpath(path)); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setUp();
    fuzz::warmUp();
    fuzz::clearScratch();
    fuzz::Input in(data, size);
    switch (in.byte() % readerCount) {
    case gpxFile:
        importWithinBudget("GPX", fuzz::xmlBudget, 0, "in.gpx", in.rest());
        break;
    case magellanFile: {
        const std::uint8_t kind = in.byte();
        const Bytes file = in.rest();
        const std::string path = fuzz::writeScratch("in.txt", file);
        fuzz::withinBudget("Magellan file", fuzz::recordBudget, file.size(), [&] { readMagellan(kind, path); });
        break;
    }
    case nmeaLines: {
        const Bytes bytes = in.rest();
        const QString path = qpath(fuzz::writeScratch("in.log", bytes));
        fuzz::withinBudget("NMEA sentences", fuzz::recordBudget, bytes.size(), [&] {
            readSentences(bytes);
            FormatFactory::importInstance()->importFile(12, path);
        });
        break;
    }
    case pthFile:
        importWithinBudget("PTH", fuzz::recordBudget, 3, "in.pth", in.rest());
        break;
    case projectFile: {
        const Bytes file = in.rest();
        const QString path = qpath(fuzz::writeScratch("in.yqt", file));
        fuzz::withinBudget("project", fuzz::xmlBudget, file.size(), [&] {
            ProjectManager* project = ProjectManager::instance();
            if (project->open(path))
                project->addProject(path);
            project->close();
        });
        break;
    }
    case kmlFile:
        importWithinBudget("KML/KMZ", fuzz::xmlBudget, 10, "in.kmz", in.rest());
        break;
    case tcxFile:
        importWithinBudget("TCX", fuzz::xmlBudget, 11, "in.tcx", in.rest());
        break;
    case overlayFile: {
        setUpWidgets();
        const OverlayKind& kind = overlayKinds[in.byte() % overlayKindCount];
        importWithinBudget(kind.file, kind.budget, kind.type, kind.file, in.rest());
        break;
    }
    case hacFile: {
        const Bytes file = in.rest();
        const QString path = qpath(fuzz::writeScratch("in.dat", file));
        fuzz::withinBudget("HAC4", fuzz::recordBudget, file.size(), [&] {
            const CicloHac reader(path);
            for (int i = 0; i < reader.trainingCount(); ++i)
                for (int kind : { CicloHac::heightKind, CicloHac::pulseKind, CicloHac::cadenceKind })
                    for (int x : { 0, 30, 1000 })
                        reader.trainingValueAt(i, kind, x == 1000, x);
        });
        break;
    }
    }
    GeoObjectManager::instance()->clear();
    return 0;
}

namespace {

Bytes fileBytes(const QString& path)
{
    return fuzz::readFile(path.toStdString());
}

// A HAC4 file of the binary variant holding one training; partialSeconds > 0 adds a partial record
// as the ring's last record.
Bytes hacFileBytes(int partialSeconds)
{
    Bytes image(65544, 0);
    const char magic[] = "AFRO\x03";
    std::copy(magic, magic + 5, image.begin());
    auto record = [&image](int wordIndex, std::initializer_list<std::uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), image.begin() + 2 * wordIndex);
    };
    const int first = 1027, ringEnd = 32771;
    const int start = partialSeconds > 0 ? ringEnd - 32 : first;
    const std::uint8_t intervalCode = partialSeconds > 0 ? 0 : 3; // 2 s, or 20 s for a whole training
    record(start, { 0xAA, intervalCode, 0x01, 0x00, 0x30, 0x09, 0x14, 0x07, 0, 0, 0, 0, 0xF4, 0x01, 100, 0 });
    for (int i = 1; i <= 2; ++i)
        record(
            start + 8 * i, { 0xBB, 0, 70, 0, 0x85, 0x10, 0x85, 0x10, 0x85, 0x10, 0x85, 0x10, 0x85, 0x10, 0x85, 0x10 });
    if (partialSeconds > 0) {
        record(ringEnd - 8,
            { 0xCC, 0, static_cast<std::uint8_t>(partialSeconds), 0, 0x85, 0x10, 0x85, 0x10, 0x85, 0x10, 0x85, 0x10,
                0x85, 0x10, 0x85, 0x10 });
        record(first, { 0xDD, 0, 1, 0 });
    } else {
        record(start + 24, { 0xDD, 0, 1, 0 });
    }
    std::uint16_t sum = 0;
    for (int i = 6; i < 65542; i += 2)
        sum = static_cast<std::uint16_t>(sum + (image[i] | image[i + 1] << 8));
    image[65542] = static_cast<std::uint8_t>(sum & 0xff);
    image[65543] = static_cast<std::uint8_t>(sum >> 8);
    return image;
}

// A KMZ archive of one document entry.
fuzz::Bytes kmzOf(const QByteArray& document)
{
    const std::string path = fuzz::scratchPath("fault.kmz");
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    zip_fileinfo info {};
    if (zip
        && zipOpenNewFileInZip64(zip, "doc.kml", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 1) == ZIP_OK) {
        zipWriteInFileInZip(zip, document.constData(), static_cast<unsigned>(document.size()));
        zipCloseFileInZip(zip);
    }
    if (zip)
        zipClose(zip, nullptr);
    return fuzz::readFile(path);
}

fuzz::Bytes bytesOfArray(const QByteArray& bytes)
{
    return fuzz::Bytes(bytes.begin(), bytes.end());
}

// A well-formed KML of the given number of bytes: a placemark and blanks.
QByteArray documentOfBytes(qint64 bytes)
{
    const QByteArray start = "<kml><Placemark><name>Weit</name></Placemark>";
    const QByteArray end = "</kml>";
    return start + QByteArray(static_cast<int>(bytes) - start.size() - end.size(), ' ') + end;
}

fuzz::Bytes overlayInput(std::uint8_t kind, const fuzz::Bytes& file)
{
    return fuzz::InputWriter(overlayFile).byte(kind).rest(file).take();
}

// The overlay, course, point, coordinate and sign files, written by the tree's writers where it
// has them.
std::vector<fuzz::NamedInput> overlaySeeds()
{
    setUp();
    setUpWidgets();
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->clear();
    auto* path = new Path(Path::lineType);
    manager->addObject(path);
    path->setName(QStringLiteral("Runde & Co"));
    for (double lon : { 9.5, 9.6, -0.5 }) {
        PathPoint point;
        point.setGeoPosition(lon, 49.25);
        point.setHeight(100.25);
        path->appendPoint(point, true);
    }
    auto* sign = new POI(1, 1);
    sign->setGeoPosition(P2D(9.05, 49.6));
    manager->addObject(sign);
    sign->setText(2, QStringLiteral("Gipfel"));
    manager->setAllSelected(true);
    const QString ovl = QString::fromStdString(fuzz::scratchPath("seed.ovl"));
    FormatFactory::exportInstance()->exportObjects(1, ovl);
    const QString kmz = QString::fromStdString(fuzz::scratchPath("seed.kmz"));
    FormatFactory::exportInstance()->exportObjects(9, kmz);
    const QString ascii = QString::fromStdString(fuzz::scratchPath("seed.txt"));
    ASCIIFormat::writePath(ascii, *path, 1);
    fuzz::Bytes asciiFile = fileBytes(ascii);
    for (char c : std::string("# LUREF\n75000.5,80000.25\n"))
        asciiFile.push_back(static_cast<std::uint8_t>(c));
    WinBundesland region;
    region.setPart(5, 5);
    const QByteArray signFile = SGNFormat::signSection(*sign, 0, region) + "KACHELKOORD\n5\n5\n";
    std::vector<fuzz::NamedInput> seeds = {
        { "ovl", overlayInput(0, fileBytes(ovl)) },
        { "xol",
            overlayInput(1,
                fuzz::bytesOf(
                    "<?xml version=\"1.0\"?>\n<overlays><overlay><shapes>"
                    "<shape type=\"waypoint\" name=\"Gipfel\"><points><point x=\"680346\" "
                    "y=\"233775\"/></points></shape>"
                    "<shape type=\"polyline\" lineColor=\"#ff0000\"><waypoints><shape type=\"waypoint\"><points>"
                    "<point x=\"680346\" y=\"233775\"/></points></shape></waypoints></shape>"
                    "<shape type=\"ellipse\"><points><point x=\"680346\" y=\"233775\"/><point x=\"687833\" "
                    "y=\"239440\"/>"
                    "</points></shape><shape type=\"text\" transparentBG=\"1\"><points><point x=\"680346\" "
                    "y=\"233775\"/>"
                    "</points><text>Rast</text></shape></shapes></overlay></overlays>\n")) },
        { "crs", overlayInput(2, fuzz::bytesOf(CRSFormat::toText(manager->selectedObjects()).toStdString())) },
        { "csv", overlayInput(3, fuzz::bytesOf("Kopf\n9.05,49.6,\"A, \"b\"\"\n20,60,\"O\"\n")) },
        { "asc", overlayInput(4, fuzz::bytesOf("9.05,49.6,\"A\"\r\n")) },
        { "ascii", overlayInput(5, asciiFile) },
        { "sgn", overlayInput(6, fuzz::bytesOf(signFile.toStdString())) },
        { "kmz", fuzz::InputWriter(kmlFile).rest(fileBytes(kmz)).take() },
    };
    manager->clear();
    return seeds;
}

// The DOM readers and the root and item of their documents.
struct XmlReader {
    const char* name;
    fuzz::Bytes (*input)(const fuzz::Bytes& document);
    const char* root;
    const char* item;
};
const XmlReader xmlReaders[] = {
    { "gpx", [](const fuzz::Bytes& d) { return fuzz::InputWriter(gpxFile).rest(d).take(); }, "gpx",
        "wpt lat=\"1\" lon=\"2\"" },
    { "tcx", [](const fuzz::Bytes& d) { return fuzz::InputWriter(tcxFile).rest(d).take(); }, "TrainingCenterDatabase",
        "Courses" },
    { "xol", [](const fuzz::Bytes& d) { return overlayInput(1, d); }, "overlays", "overlay" },
    { "project", [](const fuzz::Bytes& d) { return fuzz::InputWriter(projectFile).rest(d).take(); }, "Root",
        "Content" },
};

// Documents whose bytes the gate decoded otherwise than the parser behind it, so that it passed
// what the parser then expanded: an entity of 4,096 characters referenced 100,000 times (300 KB)
// behind a declaration of an encoding the bytes are not in, padded past the DOM parser's first
// kilobyte (the DOM readers aborted at 1.6 GB), and the same in UTF-7 behind a declaration padded
// past the gate's 64 KiB for the stream reader of KML and KMZ (1.4 GB for 640 bytes of KMZ); the
// attributes of one element, which the gate counts, behind such a declaration; attribute defaults of
// an internal subset, which the gate did not count (16 million attributes from 79 KB, 13 to 27 s),
// and 200 elements each within the attributes one element may have (7.2 MB, 29 s).
std::vector<fuzz::NamedInput> misdeclaredInputs()
{
    using namespace hostilexml;
    std::vector<fuzz::NamedInput> inputs;
    for (const XmlReader& reader : xmlReaders)
        for (const char* encoding : { "UTF-16LE", "UTF-32", "IBM500" })
            inputs.push_back({ std::string(reader.name) + "-entity-behind-a-padded-" + encoding + "-declaration",
                reader.input(bytesOfArray(paddedDeclarationBomb(encoding, reader.root, reader.item))) });
    const QByteArray kmlInUtf7 = utf7Bomb("kml", "Placemark", 100000);
    inputs.push_back({ "kml-entity-in-utf-7-behind-a-padded-declaration",
        fuzz::InputWriter(kmlFile).rest(bytesOfArray(kmlInUtf7)).take() });
    inputs.push_back({ "kmz-entity-in-utf-7-behind-a-padded-declaration",
        fuzz::InputWriter(kmlFile).rest(kmzOf(kmlInUtf7)).take() });
    inputs.push_back({ "gpx-attribute-flood-behind-a-padded-utf-16le-declaration",
        fuzz::InputWriter(gpxFile).rest(bytesOfArray(misdeclared(attributeFlood("gpx", "wpt"), "UTF-16LE"))).take() });
    inputs.push_back({ "kml-attribute-defaults-of-the-internal-subset",
        fuzz::InputWriter(kmlFile).rest(bytesOfArray(attributeDefaults("kml", "b"))).take() });
    inputs.push_back({ "kml-200-placemarks-of-4096-attributes",
        fuzz::InputWriter(kmlFile).rest(bytesOfArray(manyAttributes("kml", "Placemark", 4096, 200))).take() });
    return inputs;
}

} // namespace

std::vector<fuzz::NamedInput> fuzz::seedInputs()
{
    using fuzz::InputWriter;
    std::vector<NamedInput> seeds;
    const QByteArray gpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\">\n"
                           " <wpt lat=\"-33.868\" "
                           "lon=\"-18.42\"><ele>12</ele><time>2008-03-17T10:15:30Z</time><name>Kap</name></wpt>\n"
                           " <rte><name>Weg</name><rtept lat=\"49.25\" lon=\"9.5\"><name>A</name></rtept><rtept "
                           "lat=\"49.3\" lon=\"9.6\"/></rte>\n"
                           " <trk><name>Runde</name><trkseg><trkpt lat=\"49.25\" lon=\"9.5\"><ele>100.25</ele></trkpt>"
                           "<trkpt lat=\"-12.25\" lon=\"-70.5\"/></trkseg></trk>\n</gpx>\n";
    seeds.push_back({ "gpx", InputWriter(gpxFile).rest(bytesOfArray(gpx)).take() });
    // The encodings and declarations the gate and the parsers must decide alike: a declaration
    // padded past the first kilobyte (a document type without a subset behind it), the document in
    // UTF-16 with its mark.
    seeds.push_back({ "gpx-long-declaration",
        InputWriter(gpxFile)
            .rest(bytesOfArray(hostilexml::misdeclared(gpx, "UTF-8", 1100).replace("<gpx ", "<!DOCTYPE gpx>\n<gpx ")))
            .take() });
    seeds.push_back({ "gpx-utf-16", InputWriter(gpxFile).rest(bytesOfArray(hostilexml::inUtf16(gpx))).take() });

    // The Magellan files as the tree writes them.
    const MagellanFileCodec* codec = MagellanFileCodec::instance();
    const QVector<GpsWaypoint> points = { GpsWaypoint(QStringLiteral("Gipfel"), 9.5, 49.25, 812),
        GpsWaypoint(QStringLiteral("Kap"), -18.42, -33.868, 12) };
    GpsTrack trackRecord;
    trackRecord.setName(QStringLiteral("Runde"));
    trackRecord.points = { GpsTrackPoint(9.5, 49.25, 100), GpsTrackPoint(-70.5, -12.25, 3) };
    GpsRoute route;
    route.setName(QStringLiteral("Weg"));
    route.waypoints = points;
    const QString waypointFile = QString::fromStdString(scratchPath("w.txt"));
    const QString cacheFile = QString::fromStdString(scratchPath("g.txt"));
    const QString routeFile = QString::fromStdString(scratchPath("r.txt"));
    const QString trackFile = QString::fromStdString(scratchPath("t.txt"));
    codec->writeWaypointFile(waypointFile, &points);
    codec->writeGeocacheFile(cacheFile, &points);
    const QVector<GpsRoute> routeList = { route };
    codec->writeRouteFile(routeFile, &routeList);
    const QVector<GpsTrack> tracks = { trackRecord };
    codec->writeTrackFiles(trackFile, &tracks);
    seeds.push_back(
        { "magellan-waypoints", InputWriter(magellanFile).byte(waypoints).rest(fileBytes(waypointFile)).take() });
    seeds.push_back(
        { "magellan-geocaches", InputWriter(magellanFile).byte(geocaches).rest(fileBytes(cacheFile)).take() });
    seeds.push_back({ "magellan-routes", InputWriter(magellanFile).byte(routes).rest(fileBytes(routeFile)).take() });
    seeds.push_back({ "magellan-track", InputWriter(magellanFile).byte(track).rest(fileBytes(trackFile)).take() });

    QString sentences;
    for (const char* body :
        { "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", "$GPGLL,4916.45,N,12311.12,W,225444,A",
            "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W" })
        sentences += MagellanFileCodec::appendChecksum(QString::fromLatin1(body)) + QStringLiteral("\r\n");
    seeds.push_back({ "nmea", InputWriter(nmeaLines).rest(bytesOf(sentences.toStdString())).take() });

    seeds.push_back({ "project",
        InputWriter(projectFile)
            .rest(bytesOf(
                "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root FileFormat=\"YQ3D-Project-File\">\n"
                " <Info>\n  <ProductVersion>\n   <Version>5.0.1</Version>\n   "
                "<FileFormatVersion>1.0000000000</FileFormatVersion>\n"
                "  </ProductVersion>\n  <Language>German</Language>\n </Info>\n <Header>\n  "
                "<Projectname>Tour</Projectname>\n"
                "  <countOfObjects>1</countOfObjects>\n  <description><![CDATA[x]]></description>\n </Header>\n "
                "<Content>\n"
                "  <KtGeoObjects>\n   <count>1</count>\n   <KtGeoObject_0>\n    <GeoObjectType>0</GeoObjectType>\n"
                "    <Name>Gipfel</Name>\n   </KtGeoObject_0>\n  </KtGeoObjects>\n </Content>\n</Root>\n"))
            .take() });
    const QByteArray kml
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://earth.google.com/kml/2.0\"><Folder>\n"
          " <Placemark><name>Gipfel</name><Point><coordinates>8.5,47.3,500</coordinates></Point></Placemark>\n"
          " <Placemark><name>Multi</name><MultiGeometry><Point><coordinates>1,2</coordinates></Point>\n"
          "  <LineString><coordinates>8.5,47.3,0 "
          "8.6,47.4,0</coordinates></LineString></MultiGeometry></Placemark>\n"
          "</Folder></kml>\n";
    seeds.push_back({ "kml", InputWriter(kmlFile).rest(bytesOfArray(kml)).take() });
    // The same in UTF-7, with its markup in base64 runs, and behind an internal subset of markup
    // declarations.
    seeds.push_back({ "kml-utf-7",
        InputWriter(kmlFile)
            .rest(bytesOfArray("<?xml version=\"1.0\" encoding=\"UTF-7\"?>"
                + hostilexml::utf7Markup(hostilexml::afterDeclaration(kml))))
            .take() });
    seeds.push_back({ "kml-internal-subset",
        InputWriter(kmlFile)
            .rest(bytesOfArray(QByteArray(kml).replace("<kml ",
                "<!DOCTYPE kml [<!ELEMENT kml ANY><!ATTLIST Placemark id CDATA #IMPLIED>"
                "<!NOTATION n SYSTEM \"n\">]>\n<kml ")))
            .take() });
    seeds.push_back({ "tcx",
        InputWriter(tcxFile)
            .rest(bytesOf(
                "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">"
                "<Courses><Course><Name>Kurs</Name><Track><Trackpoint><Time>2008-01-01T10:00:00Z</Time><Position>"
                "<LatitudeDegrees>47.3</LatitudeDegrees><LongitudeDegrees>8.5</LongitudeDegrees></Position>"
                "<HeartRateBpm><Value>140</Value></HeartRateBpm><Cadence>80</Cadence></Trackpoint></Track>"
                "<CoursePoint><Name>P</Name><Position><LatitudeDegrees>1</LatitudeDegrees><LongitudeDegrees>2</"
                "LongitudeDegrees>"
                "</Position></CoursePoint></Course></Courses><Activities><Activity Sport=\"Biking\"><Lap "
                "StartTime=\"T\">"
                "<Track><Trackpoint><Position><LatitudeDegrees>1</LatitudeDegrees><LongitudeDegrees>2</"
                "LongitudeDegrees>"
                "</Position></Trackpoint></Track></Lap></Activity></Activities></TrainingCenterDatabase>"))
            .take() });
    seeds.push_back({ "hac", InputWriter(hacFile).rest(hacFileBytes(0)).take() });
    for (const NamedInput& overlay : overlaySeeds())
        seeds.push_back(overlay);

    {
        GeoObjectManager* objects = GeoObjectManager::instance();
        auto* label = new POI(1, 1);
        label->setText(2, QStringLiteral("Gipfel"));
        objects->addObject(label);
        Path path(5);
        for (const double lon : { 8.5, 10.5, -1.5 }) {
            PathPoint point;
            point.setGeoPosition(lon, 47.3);
            point.setLinkID(label->id.toUInt64());
            path.appendPoint(point, true);
        }
        path.selectPoint(1, true);
        const QByteArray text = PTHFormat::toText(path);
        seeds.push_back({ "pth", InputWriter(pthFile).rest(bytesOf(text.toStdString())).take() });
        objects->deleteAll();
    }
    clearScratch();
    return seeds;
}

std::vector<fuzz::NamedInput> fuzz::faultInputs()
{
    using fuzz::InputWriter;
    // A document nested deeper than any stack would hold in a recursive build.
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    // Documents that cost the toolkit's parsers far more than their size, for each XML reader: an
    // entity of 4,000 characters referenced 50,000 times (154 KB, 3.8 s and 1.2 GB in the DOM; an
    // 8 KB one already aborted the fuzzing build), an element of 80,000 attributes (25 s), a text past
    // the text limit.
    using namespace hostilexml;
    std::vector<fuzz::NamedInput> hostile = {
        { "gpx-entity-8k",
            InputWriter(gpxFile).rest(bytesOfArray(amplification("gpx", "wpt lat=\"1\" lon=\"2\"", 1300))).take() },
        { "gpx-entity-amplification",
            InputWriter(gpxFile).rest(bytesOfArray(amplification("gpx", "wpt lat=\"1\" lon=\"2\""))).take() },
        { "gpx-attribute-flood", InputWriter(gpxFile).rest(bytesOfArray(attributeFlood("gpx", "wpt"))).take() },
        { "gpx-huge-text",
            InputWriter(gpxFile)
                .rest(bytesOfArray(hugeText("gpx", "wpt lat=\"1\" lon=\"2\"", maxXmlTextLength + 1)))
                .take() },
        // At each of the gate's other limits: an element of as many attributes as one may have and of
        // one more, an element name and an attribute value one character past theirs.
        { "gpx-attributes-at-the-limit",
            InputWriter(gpxFile).rest(bytesOfArray(attributeFlood("gpx", "wpt", maxXmlAttributes))).take() },
        { "gpx-attributes-one-past-the-limit",
            InputWriter(gpxFile).rest(bytesOfArray(attributeFlood("gpx", "wpt", maxXmlAttributes + 1))).take() },
        { "gpx-name-one-past-the-limit",
            InputWriter(gpxFile)
                .rest(bytesOfArray("<gpx><" + QByteArray(static_cast<int>(maxXmlNameLength) + 1, 'n') + "/></gpx>"))
                .take() },
        { "gpx-attribute-value-one-past-the-limit",
            InputWriter(gpxFile)
                .rest(bytesOfArray("<gpx><wpt lat=\"1\" lon=\"2\" v=\""
                    + QByteArray(static_cast<int>(maxXmlAttributeValueLength) + 1, 'v') + "\"/></gpx>"))
                .take() },
        // A document and a KMZ's documents one byte past the bytes a reader takes.
        { "kml-one-byte-past-the-document-limit",
            InputWriter(kmlFile).rest(bytesOfArray(documentOfBytes(maxXmlDocumentBytes + 1))).take() },
        { "kmz-one-byte-past-the-archive-limit",
            InputWriter(kmlFile).rest(kmzOf(documentOfBytes(KMLFormat::maxArchiveBytes + 1))).take() },
        { "kml-entity-amplification",
            InputWriter(kmlFile).rest(bytesOfArray(amplification("kml", "Placemark"))).take() },
        { "kml-attribute-flood", InputWriter(kmlFile).rest(bytesOfArray(attributeFlood("kml", "Placemark"))).take() },
        { "kmz-entity-amplification", InputWriter(kmlFile).rest(kmzOf(amplification("kml", "Placemark"))).take() },
        { "tcx-entity-amplification",
            InputWriter(tcxFile).rest(bytesOfArray(amplification("TrainingCenterDatabase", "Courses"))).take() },
        { "xol-attribute-flood", overlayInput(1, bytesOfArray(attributeFlood("overlays", "overlay"))) },
        { "project-entity-amplification",
            InputWriter(projectFile).rest(bytesOfArray(amplification("Root", "Content"))).take() },
        // A name of CDATA pieces and coordinates in a CDATA section: the last piece alone was read.
        { "kml-text-in-pieces",
            InputWriter(kmlFile)
                .rest(bytesOf("<kml><Placemark><name>\n<![CDATA[Alm]]>\n</name><Point>"
                              "<coordinates><![CDATA[9.5,47.2]]></coordinates></Point>"
                              "</Placemark></kml>"))
                .take() },
    };
    // A partial record claiming 255 s at a 2 s interval (128 sample words) as the ring's last record.
    std::vector<fuzz::NamedInput> faults = {
        { "kml-deep", InputWriter(kmlFile).rest(bytesOf(deep)).take() },
        { "hac-partial-overread", InputWriter(hacFile).rest(hacFileBytes(255)).take() },
        // Documents for the DOM readers nested deeper than the toolkit's recursion survives.
        { "gpx-deep", InputWriter(gpxFile).rest(bytesOf("<gpx>" + deep)).take() },
        // The same with a bad byte at the end: the guard's own parser stopped there and let it through,
        // while the DOM parser reads past it.
        { "gpx-deep-bad-byte", InputWriter(gpxFile).rest(bytesOf("<gpx>" + deep + "\xff")).take() },
        { "gpx-dtd-deep-bad-byte",
            InputWriter(gpxFile).rest(bytesOf("<!DOCTYPE gpx []><gpx>" + deep + "\xff")).take() },
        { "tcx-deep-bad-byte", InputWriter(tcxFile).rest(bytesOf("<TrainingCenterDatabase>" + deep + "\xff")).take() },
        { "xol-deep-bad-byte", overlayInput(1, bytesOf("<overlays>" + deep + "\xff")) },
        { "project-deep-bad-byte", InputWriter(projectFile).rest(bytesOf("<Root>" + deep + "\xff")).take() },
        { "tcx-deep", InputWriter(tcxFile).rest(bytesOf("<TrainingCenterDatabase>" + deep)).take() },
        { "xol-deep", overlayInput(1, bytesOf("<overlays><overlay><shapes>" + deep)) },
        // An end tag cut off at the end of a course file.
        { "crs-cut-end-tag", overlayInput(2, bytesOf("<Course><Name>a</Name></Cour")) },
        // Tile numbers whose cell offsets overflow 32 bits.
        { "sgn-huge-tiles", overlayInput(6, bytesOf("[Sign0]\nP.x = 1e300\nKACHELKOORD\n2147483647\n2147483647\n")) },
        // An ellipse whose corners convert to no number.
        { "xol-ellipse-nan",
            overlayInput(1,
                bytesOf("<overlays><overlay><shapes><shape type=\"ellipse\"><points>"
                        "<point x=\"1e308\" y=\"-1e308\"/><point x=\"nan\" y=\"1e308\"/>"
                        "</points></shape></shapes></overlay></overlays>")) },
        // A sentence time of 2.3e201, whose hours were converted to an integer.
        { "nmea-time-2e201",
            InputWriter(nmeaLines)
                .rest(bytesOf("$GPGLL,4916.45,N,12311.12,W,22" + std::string(200, '9') + ",A\r\n"))
                .take() },
        // 123 lines of a coordinate file, each of which set aside the reader's whole budget of 51 MB
        // (14 s in the fuzzing build).
        { "ascii-lines-budget", overlayInput(5, bytesOf([] {
             std::string lines;
             for (int i = 0; i < 123; ++i)
                 lines += "49.25,9.5\r\n";
             return lines;
         }())) },
        // Numbers that no int holds were converted to int: the count (also behind a wrong prefix), the
        // current point, and the zone of an easting (then 3 x zone).
        { "pth-count-3e13",
            InputWriter(pthFile)
                .rest(bytesOf("# Path2D file format V1.0 - Kartello\nPathSize: 3e+13\n"
                              "selectedPoint: 0\n3500000 \t 5400000"))
                .take() },
        { "pth-current-point-3e13",
            InputWriter(pthFile)
                .rest(bytesOf("# Path2D file format V1.0 - Kartello\nPathsize: 1\n"
                              "selectedPoint: 3e+13\n3500000 \t 5400000"))
                .take() },
        { "pth-easting-3e18",
            InputWriter(pthFile)
                .rest(bytesOf("# Path2D file format V1.0 - Kartello\nPathsize: 1\n"
                              "selectedPoint: 0\n3e+18 \t 5400000"))
                .take() },
        // Text points made before the count turns out wrong stayed in the project.
        { "pth-orphan-texts",
            InputWriter(pthFile)
                .rest(bytesOf("# Path2D file format V1.0 - Kartello\nPathsize: 9\n"
                              "selectedPoint: 0\n3500000 \t 5400000\tText"))
                .take() },
        // Coordinates that are no number, beyond a double or off their range put points at 0 or off
        // the range, and a fix whose latitude did not read took the fix before's: each reader leaves
        // such points out and notes them.
        { "gpx-damaged-coordinates",
            InputWriter(gpxFile)
                .rest(bytesOf("<gpx><wpt lat=\"nan\" lon=\"9\"><name>W</name></wpt><trk><trkseg>"
                              "<trkpt lat=\"48\" lon=\"1e308\"/><trkpt lat=\"\" lon=\"9\"/><trkpt/>"
                              "<trkpt lat=\"48\" lon=\"9\"><ele>1e308</ele><speed>inf</speed></trkpt>"
                              "</trkseg></trk></gpx>"))
                .take() },
        { "kml-damaged-tuples",
            InputWriter(kmlFile)
                .rest(bytesOf("<kml><Placemark><LineString><coordinates>1e30,47.2 9.5,,0 nan,47.3,0 "
                    + std::string(400, '9')
                    + ",47,0 9.5,47.5</coordinates></LineString></Placemark>"
                      "<Placemark><Point><coordinates>inf,47</coordinates></Point></Placemark></kml>"))
                .take() },
        { "nmea-latitude-400-digits",
            InputWriter(nmeaLines)
                .rest(bytesOf("$GPGGA,101500,4848.000,N,00906.000,E,1,08,1.0,300.0,M,48.0,M,,\r\n"
                              "$GPGGA,101501,"
                    + std::string(400, '9') + ",N,00909.000,E,1,08,1.0,1e308,M,48.0,M,,\r\n"))
                .take() },
        { "ovl-damaged-coordinates",
            overlayInput(0,
                bytesOf("[Symbol 1]\r\nTyp=2\r\nXKoord=inf\r\nYKoord=47\r\n[Symbol 2]\r\nTyp=3\r\nPunkte=3\r\n"
                        "XKoord0=9\r\nYKoord0=nan\r\nYKoord1=47\r\nXKoord2=\r\nYKoord2=47\r\n[Overlay]\r\n")) },
        { "xol-damaged-coordinates",
            overlayInput(1,
                bytesOf("<overlays><overlay><shapes><shape type=\"polygon\"><points><point x=\"inf\" y=\"2e5\"/>"
                        "<point x=\"6e5\"/><point x=\"6e5\" y=\"2e5\"/></points></shape><shape type=\"rect\">"
                        "<points><point x=\"6e5\" y=\"2e5\"/><point x=\"nan\" y=\"2e5\"/></points></shape>"
                        "</shapes></overlay></overlays>")) },
        { "crs-damaged-coordinates",
            overlayInput(2,
                bytesOf("<Course><Name>a</Name><Trackpoint><Position><LatitudeDegrees>nan</LatitudeDegrees>"
                        "<LongitudeDegrees>9</LongitudeDegrees></Position><AltitudeMeters>inf</AltitudeMeters>"
                        "</Trackpoint></Course>")) },
        { "ascii-damaged-line", overlayInput(5, bytesOf("48.5,9.5\r\n48.6,nan\r\n48.7,\r\n1e400,9.5\r\n95,9\r\n")) },
        { "sgn-damaged-coordinates",
            overlayInput(
                6, bytesOf("[Sign0]\nP.x = nan\nP.y = 1\n[Sign1]\nP.x = 1\nP.y = 1e308\nKACHELKOORD\n5\n5\n")) },
        { "pth-damaged-northing",
            InputWriter(pthFile)
                .rest(bytesOf("# Path2D file format V1.0 - Kartello\nPathsize: 2\nselectedPoint: 1\n"
                              "3500000 \t nan\tText\n3500000 \t 99999999"))
                .take() },
        { "tcx-damaged-coordinates",
            InputWriter(tcxFile)
                .rest(bytesOf("<TrainingCenterDatabase "
                              "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\"><Courses><Course>"
                              "<Track><Trackpoint><Position><LatitudeDegrees>1e308</LatitudeDegrees></Position>"
                              "</Trackpoint></Track><CoursePoint><Position><LatitudeDegrees>inf</LatitudeDegrees>"
                              "</Position></CoursePoint></Course></Courses></TrainingCenterDatabase>"))
                .take() },
        // Positions that are no number put their points at 0, 0 (and a damaged colour channel took
        // the whole colour): such points, lines and point objects are left out and noted.
        { "project-damaged-values",
            InputWriter(projectFile)
                .rest(bytesOf(
                    "<Root><Info><ProductVersion><FileFormatVersion>2.0</FileFormatVersion></ProductVersion></Info>"
                    "<Content><KtGeoObjects><count>2</count>"
                    "<KtGeoObject><INDEX>0</INDEX><GeoObjectType>1</GeoObjectType><Name>L</Name><PathDrawType>5</"
                    "PathDrawType>"
                    "<PathPoints><count>3</count><Point><INDEX>0</INDEX><GeoPosition X=\"nan\" Y=\"48\"/></Point>"
                    "<Point><INDEX>1</INDEX><GeoPosition X=\"\" Y=\"1e308\"/><Height>1e39</Height></Point>"
                    "<Point><INDEX>2</INDEX><GeoPosition X=\"9\" Y=\"inf\"/></Point></PathPoints>"
                    "<PathDrawable2D><PathColor Red=\"1\" Green=\"banane\" Blue=\"0\"/></PathDrawable2D></KtGeoObject>"
                    "<KtGeoObject><INDEX>1</INDEX><GeoObjectType>0</GeoObjectType><Name>P</Name>"
                    "<GeoPosition X=\"9\" "
                    "Y=\"-inf\"/><DrawType2D>1</DrawType2D><DrawType3D>1</DrawType3D></KtGeoObject>"
                    "</KtGeoObjects></Content></Root>"))
                .take() },
    };
    faults.insert(faults.end(), hostile.begin(), hostile.end());
    const std::vector<fuzz::NamedInput> declared = misdeclaredInputs();
    faults.insert(faults.end(), declared.begin(), declared.end());
    return faults;
}
