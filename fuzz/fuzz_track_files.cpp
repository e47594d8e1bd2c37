// Track, route and waypoint files and the receivers' sentences: GPX files through the format factory,
// the Magellan exchange files (waypoints, geocaches, tracks, routes), NMEA sentences as a receiver or
// a log gives them, and project files.

#include "fuzz/FuzzSupport.h"

#include "devices/MagellanFileCodec.h"
#include "devices/NMEA.h"
#include "formats/FormatFactory.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/gps/GpsRecords.h"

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
    case nmeaLines:
        readSentences(in.rest());
        break;
    case projectFile: {
        const QString path = qpath(fuzz::writeScratch("in.yqt", in.rest()));
        ProjectManager* project = ProjectManager::instance();
        if (project->open(path))
            project->addProject(path);
        project->close();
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
    clearScratch();
    return seeds;
}

std::vector<fuzz::NamedInput> fuzz::faultInputs()
{
    return {};
}
