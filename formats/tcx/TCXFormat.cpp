/*
 * Writes selected paths as courses and reads courses, activities and multisport sessions back as
 * paths and text points. The import picks a reader by the root's namespace; the readers walk down
 * the elements and meet in readTrackpoints, which fills one path, and addPath, which hands it to
 * the object manager. Between these two, pathNotes and pathPoints gather what was left out, so
 * each path has to be finished by addPath before the next one is begun. The export goes from
 * toText to one courseBlock per path.
 */
#include "formats/tcx/TCXFormat.h"

#include "engine3d/core/ElevationModel.h"
#include "formats/FormatFactory.h"
#include "formats/FormatNumbers.h"
#include "formats/FormatText.h"
#include "geometry/base/P2D.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGUID.h"
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/DamagedValueText.h"

#include <QDomDocument>

#include <algorithm>
#include <cmath>
#include <memory>

// importFile compares the root's xmlns attribute with these texts exactly, so a single changed
// character makes files unreadable. The export always writes the second one.
const char* const TCXFormat::namespaceV1 = "http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v1";
const char* const TCXFormat::namespaceV2 = "http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2";

namespace {

// The first two are values of type() and are tested before a cast. The third has the same value as
// the path type but is used only as an argument of the POI constructor.
enum { tcxPointObject = 0, tcxPathObject = 1, tcxTextPoint = 1 };

// The fixed start for courses without real times, also used for course points whose text point has
// no time. Being constant, it makes repeated exports of the same path give the same times.
const QDateTime& syntheticStart()
{
    static const QDateTime start(QDate(2000, 1, 1), QTime(0, 0, 0));
    return start;
}

// The ISO format has whole seconds, so milliseconds are lost. A UTC time ends in "Z", a local time
// carries no zone.
QByteArray isoText(const QDateTime& time)
{
    return time.toString(Qt::ISODate).toUtf8();
}

// For heights: 1234.567 becomes 1234.57, which is fine for metres but too coarse for degrees.
QByteArray g6(double v)
{
    return significantText(v, 6);
}

// Positions keep nine significant digits, as GPX writes them: six cut 48.761083 to 48.7611, metres off.
QByteArray degrees(double v)
{
    return significantText(v, 9);
}

// The point's own height, the terrain's where it has none that is a measured value.
double pointHeight(const PathPoint& p)
{
    return p.hasHeight() && isMeasuredValue(p.height()) ? p.height()
                                                        : ElevationModel::instance()->heightAt(p.position());
}

// A position of a "Position" element: both degrees must read, within their ranges; false with what
// did not read in `damaged`. A null text: the element is missing.
bool geoPosition(const QString& latitude, const QString& longitude, P2D& geo, QString& damaged)
{
    double lon = 0, lat = 0;
    const bool latRead = readCoordinate(
        QStringLiteral("LatitudeDegrees"), latitude, !latitude.isNull(), CoordinateAxis::Latitude, lat, damaged);
    // Both axes are read before either result is tested, so a bad latitude does not keep the
    // longitude from being checked.
    const bool lonRead = readCoordinate(
        QStringLiteral("LongitudeDegrees"), longitude, !longitude.isNull(), CoordinateAxis::Longitude, lon, damaged);
    if (!latRead || !lonRead)
        return false;
    geo = P2D(lon, lat);
    return true;
}

// A heart rate or cadence: set when its text is an integer; a text that is none is dropped and
// told.
template<typename Set>
void tcxInteger(
    const char* element, const QString& text, const QString& value, int index, int line, LeftOutNotes& notes, Set set)
{
    // A null text means that the element is missing or has no text, and nothing is told.
    if (text.isNull())
        return;
    bool ok = false;
    // "72" is set, "72.5" is no integer and goes to the notes, and a text of blanks is dropped
    // silently.
    const int number = text.toInt(&ok);
    if (ok)
        set(number);
    else if (!text.trimmed().isEmpty())
        notes.pointValueDropped(index, value, damagedValueText(QLatin1String(element), text.trimmed()), line);
}

std::unique_ptr<Path> newPath(const QString& name)
{
    auto path = std::make_unique<Path>(Path::lineType);
    path->setName(name);
    return path;
}

// Writes one path as a course: first the track with its points, then a course point for each path
// point that is linked to a text point with a position.
void courseBlock(QByteArray& out, const Path& path)
{
    out += "  <Course>\n";
    out += "   <Name>" + xmlEscaped(path.name()) + "</Name>\n";
    out += "   <Track>\n";
    // Real times are used only when the whole path has them. Mixing them with the synthetic ones
    // would make the times jump back and forth along the track.
    const bool realTimes = path.allPointsTimed();
    double walked = 0;
    // Points without a position are left out; the walk goes from one written point to the next.
    const PathPoint* previous = nullptr;
    for (int i = 0; i < path.pointCount(); ++i) {
        const PathPoint* p = path.pointAt(i);
        if (!isGeoPosition(p->geoPosition()))
            continue;
        if (previous)
            walked += distance(previous->position(), p->position());
        previous = p;
        QDateTime time = p->dateTime();
        // The synthetic time assumes a steady 10 km/h, which is 10 / 3.6 metres per second: after
        // 1000 m the point lies 360000 ms, or six minutes, after the start.
        if (!realTimes || !time.isValid())
            time = syntheticStart().addMSecs(static_cast<qint64>(walked / (10 / 3.6) * 1000));
        const P2D geo = p->geoPosition();
        out += "    <Trackpoint>\n";
        out += "     <Time>" + isoText(time) + "</Time>\n";
        out += "     <Position>\n";
        out += "      <LatitudeDegrees>" + degrees(geo.y) + "</LatitudeDegrees>\n";
        out += "      <LongitudeDegrees>" + degrees(geo.x) + "</LongitudeDegrees>\n";
        out += "     </Position>\n";
        out += "     <AltitudeMeters>" + g6(pointHeight(*p)) + "</AltitudeMeters>\n";
        // The finite test comes first because clamp passes NaN through, and casting NaN to int is
        // undefined.
        if (p->hasPulse() && std::isfinite(p->pulse())) {
            // Clamped before the cast, so a huge value cannot overflow the int. The fraction is
            // cut: 72.9 is written as 72, and 0.4 becomes 0 and is left out.
            const int pulse = static_cast<int>(std::clamp(p->pulse(), 0.0, 255.0));
            if (pulse != 0)
                out += "     <HeartRateBpm xsi:type=\"HeartRateInBeatsPerMinute_t\">\n      <Value>"
                    + QByteArray::number(pulse) + "</Value>\n     </HeartRateBpm>\n";
        }
        // Unlike the heart rate, a cadence of 0 is written; the upper limit is 254, not 255.
        if (p->hasRpm() && std::isfinite(p->rpm()))
            out += "     <Cadence>" + QByteArray::number(static_cast<int>(std::clamp(p->rpm(), 0.0, 254.0)))
                + "</Cadence>\n";
        out += "    </Trackpoint>\n";
    }
    out += "   </Track>\n";
    GeoObjectManager* manager = GeoObjectManager::instance();
    // A second pass over the points, because the course points stand after the closed track.
    for (int i = 0; i < path.pointCount(); ++i) {
        const PathPoint* p = path.pointAt(i);
        if (!p->isLinked() || !isGeoPosition(p->geoPosition()))
            continue;
        const KtGeoObject* linked = manager->findObject(KtGUID::fromUInt64(p->linkID()));
        // The link is only an id: its object may no longer exist or may not be a point object, so
        // both are checked before the cast.
        if (!linked || linked->type() != tcxPointObject)
            continue;
        const POI& poi = *static_cast<const POI*>(linked);
        // The course point lies where the text point is, not at the path point; its height further
        // down is still that of the path point.
        const P2D geo = poi.geoPosition();
        if (!isGeoPosition(geo))
            continue;
        const QDateTime time = poi.dateTime().isValid() ? poi.dateTime() : syntheticStart();
        out += "   <CoursePoint>\n";
        // Cut to ten characters before escaping. The other order could cut an entity such as
        // "&amp;" in half and make the XML invalid.
        out += "    <Name>" + xmlEscaped(poi.name().left(10)) + "</Name>\n";
        out += "    <Time>" + isoText(time) + "</Time>\n";
        out += "    <Position>\n";
        out += "     <LatitudeDegrees>" + degrees(geo.y) + "</LatitudeDegrees>\n";
        out += "     <LongitudeDegrees>" + degrees(geo.x) + "</LongitudeDegrees>\n";
        out += "    </Position>\n";
        out += "    <AltitudeMeters>" + g6(pointHeight(*p)) + "</AltitudeMeters>\n";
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
    // A selection without a path still gives a file, with an empty list of courses.
    return writeWholeFile(file, toText(selected));
}

// Leaves an output as it is when its element is missing. Callers start with null texts, so
// geoPosition can tell a missing element from an empty one.
void TCXFormat::readPosition(const QDomElement& position, QString& latitude, QString& longitude) const
{
    // An element without text is an empty text (the toolkit gives a null one), not a missing one.
    const QDomElement lat = position.firstChildElement("LatitudeDegrees");
    if (!lat.isNull())
        latitude = lat.text().isNull() ? QStringLiteral("") : lat.text();
    const QDomElement lon = position.firstChildElement("LongitudeDegrees");
    if (!lon.isNull())
        longitude = lon.text().isNull() ? QStringLiteral("") : lon.text();
}

// In version 2 the number sits in a "Value" child. Without that child the text stays null and the
// point simply has no heart rate.
void TCXFormat::readHeartRateValue(const QDomElement& heartRate, QString& value) const
{
    const QDomElement v = heartRate.firstChildElement("Value");
    if (!v.isNull())
        value = v.text();
}

// Appends the track points below the element to the path. It can be called several times for one
// path; numbering and notes then carry on until addPath.
void TCXFormat::readTrackpoints(const QDomElement& element, Path& path) const
{
    const QDomNodeList trackpoints = element.elementsByTagName("Trackpoint");
    for (int i = 0; i < trackpoints.size(); ++i) {
        // Each track point stands for itself: a value it lacks stays unset, nothing is carried over.
        QString time, latitude, longitude, altitude, heartRate, cadence;
        bool hasPosition = false;
        const QDomElement trackpoint = trackpoints.item(i).toElement();
        for (QDomElement child = trackpoint.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            if (tag == QLatin1String("Time")) {
                time = child.text();
            } else if (tag == QLatin1String("Position")) {
                hasPosition = true;
                readPosition(child, latitude, longitude);
            } else if (tag == QLatin1String("AltitudeMeters")) {
                altitude = child.text();
            } else if (tag == QLatin1String("HeartRateBpm")) {
                // Version 1 has the number directly in the element, version 2 one level deeper;
                // importFile sets the flag before any reading starts.
                if (version2)
                    readHeartRateValue(child, heartRate);
                else
                    heartRate = child.text();
            } else if (tag == QLatin1String("Cadence")) {
                cadence = child.text();
            }
        }
        // A track point without a position (a pause, an indoor ride) yields no point, as it gives
        // none; one whose position does not read is left out and told.
        if (!hasPosition)
            continue;
        // Counted before the position is checked, so a point left out still uses up its number. If
        // the second of three points is damaged, the third is still told as index 2.
        const int index = pathPoints++;
        // The toolkit gives -1 when it knows no line; the notes get 0 instead.
        const int line = std::max(0, trackpoint.lineNumber());
        P2D geo;
        QString damaged;
        if (!geoPosition(latitude, longitude, geo, damaged)) {
            pathNotes.pointLeftOut(index, damaged, line);
            continue;
        }
        PathPoint point;
        point.setGeoPosition(geo);
        double height = 0;
        // A damaged height costs only the height, the point itself is kept. An empty one leaves
        // the height unset without a note.
        switch (readMeasuredValue(QStringLiteral("AltitudeMeters"), altitude, height, damaged)) {
        case MeasuredText::Read:
            point.setHeight(height);
            break;
        case MeasuredText::Damaged:
            pathNotes.pointValueDropped(index, ObjectReadNotes::tr("Höhe"), damaged, line);
            break;
        case MeasuredText::Empty:
            break;
        }
        tcxInteger("HeartRateBpm", heartRate, ObjectReadNotes::tr("Puls"), index, line, pathNotes,
            [&point](int pulse) { point.setPulse(pulse); });
        tcxInteger("Cadence", cadence, ObjectReadNotes::tr("Trittfrequenz"), index, line, pathNotes,
            [&point](int rpm) { point.setRpm(rpm); });
        // A time that does not parse leaves the point untimed, without a note. One such point is
        // enough to make a later export use synthetic times for the whole path.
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
    // Made and named before the position is checked, because the notes are told about this object.
    // When the position fails, the unique_ptr frees it on return.
    auto poi = std::make_unique<POI>(tcxTextPoint, tcxTextPoint);
    poi->setName(name);
    P2D geo;
    QString damaged;
    if (!geoPosition(latitude, longitude, geo, damaged)) {
        // A course point is a place: one without a position that reads is left out, and told.
        LeftOutNotes notes;
        notes.objectLeftOut(damaged, std::max(0, coursePoint.lineNumber()));
        notes.tell(*poi);
        return;
    }
    poi->setGeoPosition(geo);
    poi->setDateTime(QDateTime::fromString(time.trimmed(), Qt::ISODate));
    // The name serves as the displayed text as well.
    poi->setText(2, name);
    // The manager gets the raw pointer and the unique_ptr lets go.
    GeoObjectManager::instance()->addObject(poi.release());
}

// Ends a path: tells its notes, resets the count and hands the path over if it has points. It
// takes the pointer by value, so the caller's is empty afterwards.
void TCXFormat::addPath(std::unique_ptr<Path> path) const
{
    const bool stays = path->pointCount() >= 1;
    // The flag is true only when points were there but none could be kept: three damaged points
    // give a count of 3 and an empty path. A track without positions gives 0 and false.
    pathNotes.tell(*path, !stays && pathPoints > 0);
    // Must be reset on both ways out, or the next path's notes would start at a wrong index.
    pathPoints = 0;
    if (!stays)
        return;
    // The points were appended one by one, so the geometry is brought up to date once, before the
    // manager gets the path.
    path->updateGeometry(false);
    GeoObjectManager::instance()->addObject(path.release());
}

void TCXFormat::readCourse(const QDomElement& course) const
{
    // Without any "Name" element the list is empty, item(0) is a null node and the path gets an
    // empty name.
    auto path = newPath(course.elementsByTagName("Name").item(0).toElement().text());
    const QDomNodeList tracks = course.elementsByTagName("Track");
    // Several tracks of one course are joined into one path, in the order of the file.
    for (int i = 0; i < tracks.size(); ++i)
        readTrackpoints(tracks.item(i).toElement(), *path);
    addPath(std::move(path));
    const QDomNodeList coursePoints = course.elementsByTagName("CoursePoint");
    for (int i = 0; i < coursePoints.size(); ++i)
        readCoursePoint(coursePoints.item(i).toElement());
}

// Walks the children in file order, because here a "Name" starts a new path and the tracks after
// it belong to it. One course element can so give several paths; a track before the first name is
// skipped.
void TCXFormat::readCourseV1(const QDomElement& course) const
{
    std::unique_ptr<Path> path;
    for (QDomElement child = course.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("Name")) {
            // Finishes the previous path first, so that its notes do not mix with those of the new
            // one.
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
    // The last path has no following name to finish it.
    if (path)
        addPath(std::move(path));
}

// Makes one path of all tracks in the element, named after the prefix and the start time. It also
// reads the transitions of a multisport session.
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
    // A plain activity has an empty prefix, so a lap of the sport "Running" is named "Running_"
    // plus its start time.
    const QString lapPrefix = prefix.isEmpty() ? sport : prefix + sport;
    const QDomNodeList laps = activity.elementsByTagName("Lap");
    for (int i = 0; i < laps.size(); ++i)
        readLap(laps.item(i).toElement(), lapPrefix);
}

// Relies on the order of the children: an optional "Id" text first, then "FirstSport" as the
// second child, while the "NextSport" elements are found by name.
void TCXFormat::readMultiSportSession(const QDomElement& session) const
{
    const QDomElement first = session.firstChildElement();
    const QString id = !first.isNull() && first.tagName() == QLatin1String("Id") ? first.text() : QString();
    const QString base = "MultiSport_" + id + "_";
    const QDomElement second = first.isNull() ? QDomElement() : first.nextSiblingElement();
    if (second.isNull())
        return;
    // The id "A" and the sport "Running" give "MultiSport_A_FirstSport_Running_" plus the lap's
    // start time.
    if (second.tagName() == QLatin1String("FirstSport"))
        readActivity(second.firstChildElement(), base + "FirstSport_");
    const QDomNodeList nextSports = session.elementsByTagName("NextSport");
    for (int i = 0; i < nextSports.size(); ++i) {
        QDomElement current = nextSports.item(i).firstChildElement();
        if (current.isNull())
            return;
        // The running number keeps the names of later sports apart, even when the same sport comes
        // twice.
        const QString number = base + "_" + QString::number(i);
        // The transition is optional and stands before the activity. It is read as a lap itself,
        // and then the next sibling is tried as the activity.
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
    // The name must match in full, so the surrounding "Courses" element is not taken for a course.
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
    // Sent once after all objects are added, not for each one.
    GeoObjectManager::instance()->sendSigObjectListChanged();
    statusCode = FormatFactory::Success;
}

void TCXFormat::readVersion1(const QDomElement& root)
{
    const QDomNodeList coursesList = root.elementsByTagName("Courses");
    for (int c = 0; c < coursesList.size(); ++c) {
        // Found at any depth below "Courses"; readFolder then follows the folders inside.
        const QDomNodeList folders = coursesList.item(c).toElement().elementsByTagName("CourseFolder");
        for (int i = 0; i < folders.size(); ++i)
            readFolder(folders.item(i).toElement());
    }
    const QDomNodeList history = root.elementsByTagName("History");
    for (int i = 0; i < history.size(); ++i)
        readFolder(history.item(i).toElement());
}

// Follows only "Course" and "Folder" children and calls itself for nested folders, so the
// recursion is as deep as the folders are nested.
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
    // The root's name is checked before its namespace, so another XML file is refused before
    // anything is added.
    if (root.tagName() != QLatin1String("TrainingCenterDatabase")) {
        statusCode = FormatFactory::WrongFormat;
        return false;
    }
    const QString xmlns = root.attribute("xmlns");
    if (xmlns == QLatin1String(namespaceV2)) {
        // Has to be set before the reader runs, as readTrackpoints looks for the heart rate
        // according to it.
        version2 = true;
        readVersion2(root);
        return true;
    }
    if (xmlns == QLatin1String(namespaceV1)) {
        version2 = false;
        readVersion1(root);
        return true;
    }
    // Reached when the namespace is missing or is neither of the two; no object has been made by
    // then.
    statusCode = FormatFactory::WrongFormat;
    return false;
}
