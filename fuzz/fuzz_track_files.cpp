// Track, route and waypoint files and the receivers' sentences: GPX, KML, KMZ and TCX files through
// the format factory, HAC4 training files with their value queries,
// the Magellan exchange files (waypoints, geocaches, tracks, routes), NMEA sentences as a receiver or
// a log gives them (also imported as a log file), path files, and project files.

#include "fuzz/FuzzSupport.h"

#include "devices/CicloHac.h"
#include "devices/MagellanFileCodec.h"
#include "devices/NMEA.h"
#include "formats/FormatFactory.h"
#include "formats/pth/PTHFormat.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/gps/GpsRecords.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <string>

using fuzz::Bytes;

namespace {

enum Reader : std::uint8_t {
    gpxFile,       // import through the format factory
    magellanFile,  // the next byte picks waypoints, geocaches, a track or routes
    nmeaLines,     // one sentence a line, each parsed and read out
    projectFile,   // opened, then added to itself
    kmlFile,       // KML or KMZ, told apart by the file
    tcxFile,
    hacFile,       // decoded, then every training asked for each kind of value
    pthFile,
    readerCount
};

enum MagellanKind : std::uint8_t { waypoints, geocaches, track, routes, magellanKindCount };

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
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setUp();
    fuzz::clearScratch();
    fuzz::Input in(data, size);
    switch (in.byte() % readerCount) {
    case gpxFile:
        FormatFactory::importInstance()->importFile(0, qpath(fuzz::writeScratch("in.gpx", in.rest())));
        break;
    case magellanFile: {
        const std::uint8_t kind = in.byte();
        readMagellan(kind, fuzz::writeScratch("in.txt", in.rest()));
        break;
    }
    case nmeaLines: {
        const Bytes bytes = in.rest();
        readSentences(bytes);
        FormatFactory::importInstance()->importFile(12, qpath(fuzz::writeScratch("in.log", bytes)));
        break;
    }
    case pthFile:
        FormatFactory::importInstance()->importFile(3, qpath(fuzz::writeScratch("in.pth", in.rest())));
        break;
    case projectFile: {
        const QString path = qpath(fuzz::writeScratch("in.yqt", in.rest()));
        ProjectManager* project = ProjectManager::instance();
        if (project->open(path))
            project->addProject(path);
        project->close();
        break;
    }
    case kmlFile:
        FormatFactory::importInstance()->importFile(10, qpath(fuzz::writeScratch("in.kmz", in.rest())));
        break;
    case tcxFile:
        FormatFactory::importInstance()->importFile(11, qpath(fuzz::writeScratch("in.tcx", in.rest())));
        break;
    case hacFile: {
        const CicloHac reader(qpath(fuzz::writeScratch("in.dat", in.rest())));
        for (int i = 0; i < reader.trainingCount(); ++i)
            for (int kind : { CicloHac::heightKind, CicloHac::pulseKind, CicloHac::cadenceKind })
                for (int x : { 0, 30, 1000 })
                    reader.trainingValueAt(i, kind, x == 1000, x);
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
    const std::uint8_t intervalCode = partialSeconds > 0 ? 0 : 3;  // 2 s, or 20 s for a whole training
    record(start, { 0xAA, intervalCode, 0x01, 0x00, 0x30, 0x09, 0x14, 0x07, 0, 0, 0, 0, 0xF4, 0x01, 100, 0 });
    for (int i = 1; i <= 2; ++i)
        record(start + 8 * i, { 0xBB, 0, 70, 0, 0x85, 0x10, 0x85, 0x10, 0x85, 0x10, 0x85, 0x10, 0x85, 0x10, 0x85, 0x10 });
    if (partialSeconds > 0) {
        record(ringEnd - 8, { 0xCC, 0, static_cast<std::uint8_t>(partialSeconds), 0, 0x85, 0x10, 0x85, 0x10, 0x85, 0x10,
                              0x85, 0x10, 0x85, 0x10, 0x85, 0x10 });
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

}  // namespace

std::vector<fuzz::NamedInput> fuzz::seedInputs()
{
    using fuzz::InputWriter;
    std::vector<NamedInput> seeds;
    seeds.push_back({"gpx", InputWriter(gpxFile).rest(bytesOf(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\">\n"
        " <wpt lat=\"-33.868\" lon=\"-18.42\"><ele>12</ele><time>2008-03-17T10:15:30Z</time><name>Kap</name></wpt>\n"
        " <rte><name>Weg</name><rtept lat=\"49.25\" lon=\"9.5\"><name>A</name></rtept><rtept lat=\"49.3\" lon=\"9.6\"/></rte>\n"
        " <trk><name>Runde</name><trkseg><trkpt lat=\"49.25\" lon=\"9.5\"><ele>100.25</ele></trkpt>"
        "<trkpt lat=\"-12.25\" lon=\"-70.5\"/></trkseg></trk>\n</gpx>\n")).take()});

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
    seeds.push_back({"magellan-waypoints", InputWriter(magellanFile).byte(waypoints).rest(fileBytes(waypointFile)).take()});
    seeds.push_back({"magellan-geocaches", InputWriter(magellanFile).byte(geocaches).rest(fileBytes(cacheFile)).take()});
    seeds.push_back({"magellan-routes", InputWriter(magellanFile).byte(routes).rest(fileBytes(routeFile)).take()});
    seeds.push_back({"magellan-track", InputWriter(magellanFile).byte(track).rest(fileBytes(trackFile)).take()});

    QString sentences;
    for (const char* body : { "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
                              "$GPGLL,4916.45,N,12311.12,W,225444,A",
                              "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W" })
        sentences += MagellanFileCodec::appendChecksum(QString::fromLatin1(body)) + QStringLiteral("\r\n");
    seeds.push_back({"nmea", InputWriter(nmeaLines).rest(bytesOf(sentences.toStdString())).take()});

    seeds.push_back({"project", InputWriter(projectFile).rest(bytesOf(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root FileFormat=\"YQ3D-Project-File\">\n"
        " <Info>\n  <ProductVersion>\n   <Version>5.0.1</Version>\n   <FileFormatVersion>1.0000000000</FileFormatVersion>\n"
        "  </ProductVersion>\n  <Language>German</Language>\n </Info>\n <Header>\n  <Projectname>Tour</Projectname>\n"
        "  <countOfObjects>1</countOfObjects>\n  <description><![CDATA[x]]></description>\n </Header>\n <Content>\n"
        "  <KtGeoObjects>\n   <count>1</count>\n   <KtGeoObject_0>\n    <GeoObjectType>0</GeoObjectType>\n"
        "    <Name>Gipfel</Name>\n   </KtGeoObject_0>\n  </KtGeoObjects>\n </Content>\n</Root>\n")).take()});
    seeds.push_back({"kml", InputWriter(kmlFile).rest(bytesOf(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://earth.google.com/kml/2.0\"><Folder>\n"
        " <Placemark><name>Gipfel</name><Point><coordinates>8.5,47.3,500</coordinates></Point></Placemark>\n"
        " <Placemark><name>Multi</name><MultiGeometry><Point><coordinates>1,2</coordinates></Point>\n"
        "  <LineString><coordinates>8.5,47.3,0 8.6,47.4,0</coordinates></LineString></MultiGeometry></Placemark>\n"
        "</Folder></kml>\n")).take()});
    seeds.push_back({"tcx", InputWriter(tcxFile).rest(bytesOf(
        "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">"
        "<Courses><Course><Name>Kurs</Name><Track><Trackpoint><Time>2008-01-01T10:00:00Z</Time><Position>"
        "<LatitudeDegrees>47.3</LatitudeDegrees><LongitudeDegrees>8.5</LongitudeDegrees></Position>"
        "<HeartRateBpm><Value>140</Value></HeartRateBpm><Cadence>80</Cadence></Trackpoint></Track>"
        "<CoursePoint><Name>P</Name><Position><LatitudeDegrees>1</LatitudeDegrees><LongitudeDegrees>2</LongitudeDegrees>"
        "</Position></CoursePoint></Course></Courses><Activities><Activity Sport=\"Biking\"><Lap StartTime=\"T\">"
        "<Track><Trackpoint><Position><LatitudeDegrees>1</LatitudeDegrees><LongitudeDegrees>2</LongitudeDegrees>"
        "</Position></Trackpoint></Track></Lap></Activity></Activities></TrainingCenterDatabase>")).take()});
    seeds.push_back({"hac", InputWriter(hacFile).rest(hacFileBytes(0)).take()});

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
        seeds.push_back({"pth", InputWriter(pthFile).rest(bytesOf(text.toStdString())).take()});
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
    // A partial record claiming 255 s at a 2 s interval (128 sample words) as the ring's last record.
    return {
        { "kml-deep", InputWriter(kmlFile).rest(bytesOf(deep)).take() },
        { "hac-partial-overread", InputWriter(hacFile).rest(hacFileBytes(255)).take() },
        // Text points made before the count turns out wrong stayed in the project.
        { "pth-orphan-texts", InputWriter(pthFile).rest(bytesOf("# Path2D file format V1.0 - Kartello\nPathsize: 9\n"
                                                                "selectedPoint: 0\n3500000 \t 5400000\tText")).take() },
    };
}
