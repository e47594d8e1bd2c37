#include "formats/tcx/TCXFormat.h"

#include "engine3d/core/ElevationModel.h"
#include "formats/FormatFactory.h"
#include "formats/FormatText.h"
#include "geometry/base/P2D.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGUID.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"

#include <QDomDocument>

#include <algorithm>
#include <cmath>
#include <memory>

const char* const TCXFormat::namespaceV1 = "http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v1";
const char* const TCXFormat::namespaceV2 = "http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2";

namespace {

enum { tcxPointObject = 0, tcxPathObject = 1, tcxTextPoint = 1 };

const QDateTime& syntheticStart()
{
    static const QDateTime start(QDate(2000, 1, 1), QTime(0, 0, 0));
    return start;
}

QByteArray isoText(const QDateTime& time)
{
    return time.toString(Qt::ISODate).toUtf8();
}

QByteArray g6(double v)
{
    return significantText(v, 6);
}

// Positions keep nine significant digits, as GPX writes them: six cut 48.761083 to 48.7611, metres off.
QByteArray degrees(double v)
{
    return significantText(v, 9);
}

double terrainHeight(const P2D& position)
{
    return ElevationModel::instance()->heightAt(position);
}

// A position needs a latitude; a longitude that is no number is taken as 0.
bool geoPosition(const QString& latitude, const QString& longitude, double& lon, double& lat)
{
    bool ok = false;
    lat = latitude.toDouble(&ok);
    if (!ok || !std::isfinite(lat))
        return false;
    lon = longitude.toDouble(&ok);
    if (!ok || !std::isfinite(lon))
        lon = 0;
    return true;
}

// Adds a path that got points to the project; one without is dropped.
void addPath(std::unique_ptr<Path> path)
{
    if (path->pointCount() < 1)
        return;
    path->updateGeometry(false);
    GeoObjectManager::instance()->addObject(path.release());
}

std::unique_ptr<Path> newPath(const QString& name)
{
    auto path = std::make_unique<Path>(Path::lineType);
    path->setName(name);
    return path;
}

void courseBlock(QByteArray& out, const Path& path)
{
    out += "  <Course>\n";
    out += "   <Name>" + xmlEscaped(path.name()) + "</Name>\n";
    out += "   <Track>\n";
    const bool realTimes = path.allPointsTimed();
    double walked = 0;
    for (int i = 0; i < path.pointCount(); ++i) {
        const PathPoint* p = path.pointAt(i);
        if (i > 0)
            walked += distance(path.pointAt(i - 1)->position(), p->position());
        QDateTime time = p->dateTime();
        if (!realTimes || !time.isValid())
            time = syntheticStart().addMSecs(static_cast<qint64>(walked / (10 / 3.6) * 1000));
        const P2D geo = p->geoPosition();
        out += "    <Trackpoint>\n";
        out += "     <Time>" + isoText(time) + "</Time>\n";
        out += "     <Position>\n";
        out += "      <LatitudeDegrees>" + degrees(geo.y) + "</LatitudeDegrees>\n";
        out += "      <LongitudeDegrees>" + degrees(geo.x) + "</LongitudeDegrees>\n";
        out += "     </Position>\n";
        out += "     <AltitudeMeters>" + g6(p->hasHeight() ? p->height() : terrainHeight(p->position()))
            + "</AltitudeMeters>\n";
        if (p->hasPulse()) {
            const int pulse = static_cast<int>(std::clamp(p->pulse(), 0.0, 255.0));
            if (pulse != 0)
                out += "     <HeartRateBpm xsi:type=\"HeartRateInBeatsPerMinute_t\">\n      <Value>"
                    + QByteArray::number(pulse) + "</Value>\n     </HeartRateBpm>\n";
        }
        if (p->hasRpm())
            out += "     <Cadence>" + QByteArray::number(static_cast<int>(std::clamp(p->rpm(), 0.0, 254.0)))
                + "</Cadence>\n";
        out += "    </Trackpoint>\n";
    }
    out += "   </Track>\n";
    GeoObjectManager* manager = GeoObjectManager::instance();
    for (int i = 0; i < path.pointCount(); ++i) {
        const PathPoint* p = path.pointAt(i);
        if (!p->isLinked())
            continue;
        const KtGeoObject* linked = manager->findObject(KtGUID::fromUInt64(p->linkID()));
        if (!linked || linked->type() != tcxPointObject)
            continue;
        const POI& poi = *static_cast<const POI*>(linked);
        const P2D geo = poi.geoPosition();
        const QDateTime time = poi.dateTime().isValid() ? poi.dateTime() : syntheticStart();
        out += "   <CoursePoint>\n";
        out += "    <Name>" + xmlEscaped(poi.name().left(10)) + "</Name>\n";
        out += "    <Time>" + isoText(time) + "</Time>\n";
        out += "    <Position>\n";
        out += "     <LatitudeDegrees>" + degrees(geo.y) + "</LatitudeDegrees>\n";
        out += "     <LongitudeDegrees>" + degrees(geo.x) + "</LongitudeDegrees>\n";
        out += "    </Position>\n";
        out += "    <AltitudeMeters>" + g6(p->hasHeight() ? p->height() : terrainHeight(p->position()))
            + "</AltitudeMeters>\n";
        out += "    <PointType>Generic</PointType>\n";
        out += "   </CoursePoint>\n";
    }
    out += "  </Course>\n";
}

} // namespace

QByteArray TCXFormat::toText(const QList<KtGeoObject*>& objects)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"utf-8\"  standalone=\"no\"?>\n";
    out += QByteArray("<TrainingCenterDatabase xmlns=\"") + namespaceV2
        + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" + namespaceV2
        + " http://www.garmin.com/xmlschemas/TrainingCenterDatabasev2.xsd\">\n";
    out += " <Courses>\n";
    for (KtGeoObject* object : objects)
        if (object && object->type() == tcxPathObject)
            courseBlock(out, *static_cast<const Path*>(object));
    out += " </Courses>\n";
    out += "</TrainingCenterDatabase>\n";
    return out;
}

bool TCXFormat::exportObjects(const QString& file)
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    if (selected.isEmpty()) {
        statusCode = FormatFactory::NoObjectsSelected;
        return false;
    }
    return writeWholeFile(file, toText(selected));
}

void TCXFormat::readPosition(const QDomElement& position, QString& latitude, QString& longitude) const
{
    const QDomElement lat = position.firstChildElement("LatitudeDegrees");
    if (!lat.isNull())
        latitude = lat.text();
    const QDomElement lon = position.firstChildElement("LongitudeDegrees");
    if (!lon.isNull())
        longitude = lon.text();
}

void TCXFormat::readHeartRateValue(const QDomElement& heartRate, QString& value) const
{
    const QDomElement v = heartRate.firstChildElement("Value");
    if (!v.isNull())
        value = v.text();
}

void TCXFormat::readTrackpoints(const QDomElement& element, Path& path) const
{
    const QDomNodeList trackpoints = element.elementsByTagName("Trackpoint");
    for (int i = 0; i < trackpoints.size(); ++i) {
        // Each track point stands for itself: a value it lacks stays unset, nothing is carried over.
        QString time, latitude, longitude, altitude, heartRate, cadence;
        for (QDomElement child = trackpoints.item(i).firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            if (tag == QLatin1String("Time"))
                time = child.text();
            else if (tag == QLatin1String("Position"))
                readPosition(child, latitude, longitude);
            else if (tag == QLatin1String("AltitudeMeters"))
                altitude = child.text();
            else if (tag == QLatin1String("HeartRateBpm")) {
                if (version2)
                    readHeartRateValue(child, heartRate);
                else
                    heartRate = child.text();
            } else if (tag == QLatin1String("Cadence"))
                cadence = child.text();
        }
        double lon = 0, lat = 0;
        if (!geoPosition(latitude, longitude, lon, lat))
            continue;
        bool ok = false;
        PathPoint point;
        point.setGeoPosition(lon, lat);
        const double height = altitude.toDouble(&ok);
        if (ok && std::isfinite(height))
            point.setHeight(height);
        const int pulse = heartRate.toInt(&ok);
        if (ok)
            point.setPulse(pulse);
        const int rpm = cadence.toInt(&ok);
        if (ok)
            point.setRpm(rpm);
        const QDateTime stamp = QDateTime::fromString(time.trimmed(), Qt::ISODate);
        if (stamp.isValid())
            point.setDateTime(stamp);
        path.appendPoint(point, true);
    }
}

void TCXFormat::readCoursePoint(const QDomElement& coursePoint) const
{
    QString time, latitude, longitude, name;
    for (QDomElement child = coursePoint.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("Time"))
            time = child.text();
        else if (child.tagName() == QLatin1String("Position"))
            readPosition(child, latitude, longitude);
        else if (child.tagName() == QLatin1String("Name"))
            name = child.text();
    }
    double lon = 0, lat = 0;
    if (!geoPosition(latitude, longitude, lon, lat))
        return;
    auto* poi = new POI(tcxTextPoint, tcxTextPoint);
    poi->setGeoPosition(P2D(lon, lat));
    poi->setDateTime(QDateTime::fromString(time.trimmed(), Qt::ISODate));
    poi->setText(2, name);
    poi->setName(name);
    GeoObjectManager::instance()->addObject(poi);
}

void TCXFormat::readCourse(const QDomElement& course) const
{
    auto path = newPath(course.elementsByTagName("Name").item(0).toElement().text());
    const QDomNodeList tracks = course.elementsByTagName("Track");
    for (int i = 0; i < tracks.size(); ++i)
        readTrackpoints(tracks.item(i).toElement(), *path);
    addPath(std::move(path));
    const QDomNodeList coursePoints = course.elementsByTagName("CoursePoint");
    for (int i = 0; i < coursePoints.size(); ++i)
        readCoursePoint(coursePoints.item(i).toElement());
}

void TCXFormat::readCourseV1(const QDomElement& course) const
{
    std::unique_ptr<Path> path;
    for (QDomElement child = course.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("Name")) {
            if (path)
                addPath(std::move(path));
            path = newPath(child.text());
        } else if (child.tagName() == QLatin1String("Track")) {
            if (path)
                readTrackpoints(child, *path);
        } else if (child.tagName() == QLatin1String("CoursePoint")) {
            readCoursePoint(child);
        }
    }
    if (path)
        addPath(std::move(path));
}

void TCXFormat::readLap(const QDomElement& lap, const QString& prefix) const
{
    auto path = newPath(prefix + "_" + lap.attribute("StartTime"));
    const QDomNodeList tracks = lap.elementsByTagName("Track");
    for (int i = 0; i < tracks.size(); ++i)
        readTrackpoints(tracks.item(i).toElement(), *path);
    addPath(std::move(path));
}

void TCXFormat::readActivity(const QDomElement& activity, const QString& prefix) const
{
    const QString sport = activity.attribute("Sport");
    const QString lapPrefix = prefix.isEmpty() ? sport : prefix + sport;
    const QDomNodeList laps = activity.elementsByTagName("Lap");
    for (int i = 0; i < laps.size(); ++i)
        readLap(laps.item(i).toElement(), lapPrefix);
}

void TCXFormat::readMultiSportSession(const QDomElement& session) const
{
    const QDomElement first = session.firstChildElement();
    const QString id = !first.isNull() && first.tagName() == QLatin1String("Id") ? first.text() : QString();
    const QString base = "MultiSport_" + id + "_";
    const QDomElement second = first.isNull() ? QDomElement() : first.nextSiblingElement();
    if (second.isNull())
        return;
    if (second.tagName() == QLatin1String("FirstSport"))
        readActivity(second.firstChildElement(), base + "FirstSport_");
    const QDomNodeList nextSports = session.elementsByTagName("NextSport");
    for (int i = 0; i < nextSports.size(); ++i) {
        QDomElement current = nextSports.item(i).firstChildElement();
        if (current.isNull())
            return;
        const QString number = base + "_" + QString::number(i);
        if (current.tagName() == QLatin1String("Transition")) {
            readLap(current, number + "_Transition");
            current = current.nextSiblingElement();
            if (current.isNull())
                return;
        }
        if (current.tagName() == QLatin1String("Activity"))
            readActivity(current, number + "_Activity");
    }
}

void TCXFormat::readVersion2(const QDomElement& root)
{
    const QDomNodeList courses = root.elementsByTagName("Course");
    for (int i = 0; i < courses.size(); ++i)
        readCourse(courses.item(i).toElement());
    const QDomNodeList activitiesList = root.elementsByTagName("Activities");
    for (int a = 0; a < activitiesList.size(); ++a) {
        const QDomElement activities = activitiesList.item(a).toElement();
        const QDomNodeList activity = activities.elementsByTagName("Activity");
        for (int i = 0; i < activity.size(); ++i)
            readActivity(activity.item(i).toElement(), QString());
        const QDomNodeList sessions = activities.elementsByTagName("MultiSportSession");
        for (int i = 0; i < sessions.size(); ++i)
            readMultiSportSession(sessions.item(i).toElement());
    }
    GeoObjectManager::instance()->sendSigObjectListChanged();
    statusCode = FormatFactory::Success;
}

void TCXFormat::readVersion1(const QDomElement& root)
{
    const QDomNodeList coursesList = root.elementsByTagName("Courses");
    for (int c = 0; c < coursesList.size(); ++c) {
        const QDomNodeList folders = coursesList.item(c).toElement().elementsByTagName("CourseFolder");
        for (int i = 0; i < folders.size(); ++i)
            readFolder(folders.item(i).toElement());
    }
    const QDomNodeList history = root.elementsByTagName("History");
    for (int i = 0; i < history.size(); ++i)
        readFolder(history.item(i).toElement());
}

void TCXFormat::readFolder(const QDomElement& folder) const
{
    for (QDomElement child = folder.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("Course"))
            readCourseV1(child);
        else if (child.tagName() == QLatin1String("Folder"))
            readFolder(child);
    }
}

bool TCXFormat::importFile(const QString& file)
{
    QDomDocument document;
    if (!readDomDocument(file, document))
        return false;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("TrainingCenterDatabase")) {
        statusCode = FormatFactory::WrongFormat;
        return false;
    }
    const QString xmlns = root.attribute("xmlns");
    if (xmlns == QLatin1String(namespaceV2)) {
        version2 = true;
        readVersion2(root);
        return true;
    }
    if (xmlns == QLatin1String(namespaceV1)) {
        version2 = false;
        readVersion1(root);
        return true;
    }
    statusCode = FormatFactory::WrongFormat;
    return false;
}
