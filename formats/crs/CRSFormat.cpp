/*
 * Writes selected paths as courses of a training XML text and reads such files back with a lenient
 * tag scanner instead of an XML parser. For export, toText picks each path's points that have a
 * position and writeCrsCourse prints them, with invented times where the path has no usable ones.
 * For import, importFile joins the lines into one string, moves a CourseScan state from start tag
 * to start tag and gathers ScannedCourse records. Paths are made from these after the whole scan
 * has succeeded, so a file that fails adds no object.
 */
#include "formats/crs/CRSFormat.h"

#include "engine3d/core/ElevationModel.h"
#include "formats/FormatFactory.h"
#include "formats/FormatNumbers.h"
#include "formats/FormatText.h"
#include "formats/LeftOutNotes.h"
#include "formats/tcx/TCXFormat.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// 67,108,864 bytes; a larger file is refused before its content is read into memory.
constexpr qint64 maxCourseFileBytes = 64 << 20;

QByteArray crsIndent(int blanks)
{
    return QByteArray(blanks, ' ');
}

void crsLine(QByteArray& out, int blanks, const QByteArray& text)
{
    out += crsIndent(blanks) + text + '\n';
}

QByteArray crsG10(double value)
{
    return significantText(value, 10);
}

QByteArray crsTime(const QDateTime& time)
{
    // The "Z" is a fixed letter of the pattern, so the time must be converted to UTC first.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")).toLatin1();
}

// The caller picks the precision through number: the lap's ends use ten significant digits, the
// track points six, so 49.611622 becomes 49.6116 there.
void crsPosition(QByteArray& out, int blanks, const P2D& geo, QByteArray (*number)(double))
{
    crsLine(out, blanks, "<LatitudeDegrees>" + number(geo.y) + "</LatitudeDegrees>");
    crsLine(out, blanks, "<LongitudeDegrees>" + number(geo.x) + "</LongitudeDegrees>");
}

QByteArray crsG6(double value)
{
    return significantText(value, 6);
}

// The points of a path that have a position: the course is theirs, as if the others were not.
std::vector<const PathPoint*> crsPlacedPoints(const Path& path)
{
    // The pointers belong to the path and hold only while its points are not changed.
    std::vector<const PathPoint*> placed;
    for (int i = 0; i < path.pointCount(); ++i)
        if (isGeoPosition(path.pointAt(i)->geoPosition()))
            placed.push_back(path.pointAt(i));
    return placed;
}

// Needs at least one point, because front and back are taken unchecked; toText passes two or more.
void writeCrsCourse(QByteArray& out, const Path& path, const std::vector<const PathPoint*>& points)
{
    const int count = static_cast<int>(points.size());
    double length = 0;
    for (int i = 1; i < count; ++i)
        length += distance(points[i - 1]->position(), points[i]->position());
    const PathPoint* first = points.front();
    const PathPoint* last = points.back();
    // The path's own times count only when both ends have one and the last is at least a second
    // after the first. Otherwise the times are made up for the whole course, so the two kinds do
    // not mix.
    const bool realTimes = first->hasDateTime() && first->dateTime().isValid() && last->dateTime().isValid()
        && first->dateTime().msecsTo(last->dateTime()) >= 1000;
    // 0.36 seconds a metre is 10 km/h: a course of 1000 m gets 360 seconds.
    const double totalTime
        = realTimes ? static_cast<double>(first->dateTime().secsTo(last->dateTime())) : length * 0.36;
    crsLine(out, 6, "<Course>");
    // Cut to 15 characters before escaping; the other way round the cut could fall inside an
    // entity such as "&amp;".
    crsLine(out, 8, "<Name>" + xmlEscaped(path.name().left(15)) + "</Name>");
    crsLine(out, 8, "<Lap>");
    crsLine(out, 10, "<TotalTimeSeconds>" + crsG10(totalTime) + "</TotalTimeSeconds>");
    crsLine(out, 10, "<DistanceMeters>" + crsG10(length) + "</DistanceMeters>");
    crsLine(out, 10, "<BeginPosition>");
    crsPosition(out, 12, first->geoPosition(), crsG10);
    crsLine(out, 10, "</BeginPosition>");
    crsLine(out, 10, "<EndPosition>");
    crsPosition(out, 12, last->geoPosition(), crsG10);
    crsLine(out, 10, "</EndPosition>");
    crsLine(out, 10, "<Intensity>Active</Intensity>");
    crsLine(out, 10, "<Cadence>0</Cadence>");
    crsLine(out, 8, "</Lap>");
    crsLine(out, 8, "<Track>");
    // Synthetic times count from the start of 2000 in UTC, at least 10 ms apart.
    static const QDateTime syntheticStart(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    double walked = 0;
    double previousSeconds = 0;
    QDateTime previousTime = realTimes ? first->dateTime() : syntheticStart;
    for (int i = 0; i < count; ++i) {
        const PathPoint* p = points[i];
        // Adds the same distances in the same order as length above, so the last point's distance
        // equals the lap's.
        if (i > 0)
            walked += distance(points[i - 1]->position(), p->position());
        QDateTime time;
        if (realTimes) {
            // A point between the ends without a time of its own takes the time before it.
            time = p->dateTime().isValid() ? p->dateTime() : previousTime;
        } else {
            // The rate used for the lap's total time: a point 100 m along the course lies 36
            // seconds after the start.
            double seconds = walked * 0.36;
            if (std::fabs(seconds - previousSeconds) < 0.01)
                seconds += 0.01;
            previousSeconds = seconds;
            // The tiny addend keeps a product that rounding left just below a whole millisecond
            // from being floored to the one before.
            time = syntheticStart.addMSecs(static_cast<qint64>(std::floor(seconds * 1000 + 1e-6)));
        }
        previousTime = time;
        // A point without a usable height takes the terrain's at its place, so each track point
        // gets an altitude element.
        const double height = p->hasHeight() && isMeasuredValue(p->height())
            ? p->height()
            : ElevationModel::instance()->heightAt(p->position());
        crsLine(out, 10, "<Trackpoint>");
        crsLine(out, 12, "<Time>" + crsTime(time) + "</Time>");
        crsLine(out, 12, "<Position>");
        crsPosition(out, 14, p->geoPosition(), crsG6);
        crsLine(out, 12, "</Position>");
        crsLine(out, 12, "<AltitudeMeters>" + crsG10(height) + "</AltitudeMeters>");
        crsLine(out, 12, "<DistanceMeters>" + crsG10(walked) + "</DistanceMeters>");
        crsLine(out, 12, "<SensorState>Absent</SensorState>");
        crsLine(out, 10, "</Trackpoint>");
    }
    crsLine(out, 8, "</Track>");
    crsLine(out, 6, "</Course>");
}

// The reader's scanner states.
enum class CourseScan { beforeCourse, beforeName, afterName, inTrackpoint, inPosition, failed };

// A track point as scanned: its position left out as damaged (told with what did not read and its
// line) or read.
struct ScannedPoint {
    PathPoint point;
    // Empty when the position was read; importFile decides by this whether the point is kept.
    QString damaged;
    int line = 0;
    QString heightDamaged;
    int heightLine = 0;
};

// The last element of points is the one being filled. hasCurrent is set with the first of them,
// and currentHasPosition tells whether the last has had both its coordinates, readable or damaged.
struct ScannedCourse {
    QString name;
    std::vector<ScannedPoint> points;
    bool currentHasPosition = false;
    bool hasCurrent = false;
};

// A time of the fixed form "yyyy-MM-ddThh:mm:ss", then optional fractions (dropped) and a zone:
// "Z" for UTC, "+hh:mm" or "-hh:mm" for an offset, nothing for local time.
QDateTime courseTime(const QString& text)
{
    // Fields are taken by their place and the characters between them are not checked. A year that
    // is no number reads as 0, which QDate holds invalid, so the result is an invalid time.
    const QDate date(text.midRef(0, 4).toInt(), text.midRef(5, 2).toInt(), text.midRef(8, 2).toInt());
    const QTime clock(text.midRef(11, 2).toInt(), text.midRef(14, 2).toInt(), text.midRef(17, 2).toInt());
    if (!date.isValid() || !clock.isValid() || text.size() < 19)
        return QDateTime();
    int at = 19;
    // With the rest ".5+02:00" the loop moves from 19 to 21, where the sign stands, and the offset
    // becomes 7200 seconds.
    if (at < text.size() && text.at(at) == QLatin1Char('.'))
        for (++at; at < text.size() && text.at(at).isDigit(); ++at) { }
    if (at < text.size() && text.at(at).toUpper() == QLatin1Char('Z'))
        return QDateTime(date, clock, Qt::UTC);
    // Asks for all six characters of the zone. A shorter one, or one beyond the limits below,
    // falls through to local time.
    if (at + 5 < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-'))) {
        const int hours = text.midRef(at + 1, 2).toInt();
        const int minutes = text.midRef(at + 4, 2).toInt();
        const int sign = text.at(at) == QLatin1Char('-') ? -1 : 1;
        if (hours <= 14 && minutes < 60)
            return QDateTime(date, clock, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
    }
    return QDateTime(date, clock, Qt::LocalTime);
}

// The five predefined entities of XML text.
QString courseEntitiesDecoded(QString text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // Last, so that "&amp;lt;" gives the text "&lt;" and is not decoded twice into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The line (from 1) of a place in the scanned text, from the places where its lines begin.
int courseLine(const std::vector<int>& lineStarts, int at)
{
    return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), at) - lineStarts.begin());
}

} // namespace

QByteArray CRSFormat::toText(const QList<KtGeoObject*>& objects)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n";
    out += QByteArray("<TrainingCenterDatabase xmlns=\"") + TCXFormat::namespaceV1
        + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" + TCXFormat::namespaceV1
        + " http://www.garmin.com/xmlschemas/TrainingCenterDatabasev1.xsd\">\n";
    crsLine(out, 2, "<Courses>");
    crsLine(out, 4, "<CourseFolder Name=\"Strecken\">");
    for (KtGeoObject* object : objects) {
        // The type test must come before the cast below: the selection may hold objects other than
        // paths.
        if (!object || object->type() != 1)
            continue;
        const Path& path = *static_cast<const Path*>(object);
        const std::vector<const PathPoint*> points = crsPlacedPoints(path);
        // A path with fewer than two placed points gets no course and no message.
        if (points.size() >= 2)
            writeCrsCourse(out, path, points);
    }
    crsLine(out, 4, "</CourseFolder>");
    crsLine(out, 2, "</Courses>");
    crsLine(out, 0, "</TrainingCenterDatabase>");
    return out;
}

bool CRSFormat::exportObjects(const QString& file)
{
    // With nothing suitable selected the file is still written, holding an empty course folder.
    return writeWholeFile(file, toText(GeoObjectManager::instance()->selectedObjects()));
}

bool CRSFormat::importFile(const QString& file)
{
    if (QFileInfo(file).suffix().toLower() != QLatin1String("crs")) {
        statusCode = FormatFactory::WrongFormat;
        return false;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        statusCode = FormatFactory::NotOpened;
        return false;
    }
    if (in.size() > maxCourseFileBytes) {
        statusCode = FormatFactory::RunError;
        return false;
    }
    QString text;
    std::vector<int> lineStarts;
    // Lines are trimmed and joined without a separator, so line breaks and indentation do not end
    // up in values. Each start is recorded before its line is appended, as courseLine needs it.
    // Splitting before decoding is harmless, since a newline byte is never part of a longer UTF-8
    // sequence.
    for (const QByteArray& line : in.readAll().split('\n')) {
        lineStarts.push_back(text.size());
        text += QString::fromUtf8(line).simplified();
    }

    std::vector<ScannedCourse> courses;
    CourseScan state = CourseScan::beforeCourse;
    bool latitudeSet = false, longitudeSet = false;
    QString latitude, longitude;
    int at = 0;
    const int size = text.size();
    // Each pass handles one tag and moves the scan position past it; the loop ends when no "<" is
    // left.
    while (state != CourseScan::failed) {
        const int open = text.indexOf(QLatin1Char('<'), at);
        if (open < 0)
            break;
        const int close = text.indexOf(QLatin1Char('>'), open + 1);
        // End tags are skipped without touching the state, which changes at start tags alone.
        if (open + 1 < size && text.at(open + 1) == QLatin1Char('/')) {
            if (close < 0)
                break; // an end tag cut off at the end of the file ends the scan
            at = close + 1;
            continue;
        }
        // A start tag that is empty or not closed fails the whole file, courses already scanned
        // included.
        if (close < 0 || close == open + 1) {
            state = CourseScan::failed;
            break;
        }
        // Upper case makes the comparisons ignore letter case. Attributes stay in the string, so a
        // tag that carries some, such as the folder's with its Name, equals none of the names
        // below.
        const QString tag = text.mid(open + 1, close - open - 1).toUpper();
        at = close + 1;
        int next = text.indexOf(QLatin1Char('<'), at);
        if (next < 0)
            next = size;
        QString value = courseEntitiesDecoded(text.mid(at, next - at));
        // A CDATA section right after the tag is the value as it stands, without decoding
        // entities, and the scan goes on behind it, so a "<" inside is not taken for a tag.
        if (next == at && text.midRef(at, 9).compare(QLatin1String("<![CDATA["), Qt::CaseInsensitive) == 0) {
            const int end = text.indexOf(QLatin1String("]]>"), at + 9);
            if (end >= 0) {
                value = text.mid(at + 9, end - at - 9);
                at = end + 3;
            }
        }
        // Looked up anew in each pass, because the emplace_back calls below may move the elements
        // these point to.
        ScannedCourse* course = courses.empty() ? nullptr : &courses.back();
        PathPoint* point = course && course->hasCurrent ? &course->points.back().point : nullptr;

        if (state == CourseScan::inPosition) {
            if (tag == QLatin1String("LATITUDEDEGREES")) {
                latitude = value;
                latitudeSet = true;
            } else if (tag == QLatin1String("LONGITUDEDEGREES")) {
                longitude = value;
                longitudeSet = true;
            }
            // The two coordinates may come in either order; the second one completes the position
            // and leads back to the track point.
            if (latitudeSet && longitudeSet && point) {
                // A position that does not read leaves its point out, told, rather than at 0.
                QString damaged;
                double lat = 0, lon = 0;
                const bool latRead = readCoordinate(
                    QStringLiteral("LatitudeDegrees"), latitude, true, CoordinateAxis::Latitude, lat, damaged);
                const bool lonRead = readCoordinate(
                    QStringLiteral("LongitudeDegrees"), longitude, true, CoordinateAxis::Longitude, lon, damaged);
                ScannedPoint& scanned = course->points.back();
                if (latRead && lonRead)
                    point->setGeoPosition(lon, lat);
                scanned.damaged = damaged;
                // The line of whichever coordinate came second.
                scanned.line = courseLine(lineStarts, open);
                // Set for a damaged position too: the point then keeps its place in the count and
                // is not filled again by the next one.
                course->currentHasPosition = true;
                state = CourseScan::inTrackpoint;
            }
        }
        if (state == CourseScan::inTrackpoint && point) {
            if (tag == QLatin1String("POSITION")) {
                // Cleared so that a coordinate of an earlier position cannot complete this one.
                latitudeSet = longitudeSet = false;
                state = CourseScan::inPosition;
            } else if (tag == QLatin1String("TIME")) {
                point->setDateTime(courseTime(value));
            } else if (tag == QLatin1String("ALTITUDEMETERS")) {
                double height = 0;
                QString damaged;
                const MeasuredText read = readMeasuredValue(QStringLiteral("AltitudeMeters"), value, height, damaged);
                // A result that is neither of the two below leaves the point without a height and
                // without a note.
                if (read == MeasuredText::Read) {
                    point->setHeight(height);
                } else if (read == MeasuredText::Damaged) {
                    // No height rather than 0 metres, and told.
                    ScannedPoint& scanned = course->points.back();
                    scanned.heightDamaged = damaged;
                    scanned.heightLine = courseLine(lineStarts, open);
                }
            }
        }
        if (tag == QLatin1String("TRACKPOINT") && course) {
            state = CourseScan::inTrackpoint;
            // A track point that never got a position is filled again by the next one.
            if (!course->hasCurrent || course->currentHasPosition) {
                course->points.emplace_back();
                course->hasCurrent = true;
                course->currentHasPosition = false;
            }
        }
        // Takes the first name after the course tag only; later name elements find another state
        // and are ignored.
        if (state == CourseScan::beforeName && tag == QLatin1String("NAME") && course) {
            course->name = value;
            state = CourseScan::afterName;
        }
        if (state != CourseScan::inPosition && tag == QLatin1String("COURSE")) {
            // A further course while the one before has no name fails the file.
            if (course && course->name.isEmpty()) {
                state = CourseScan::failed;
                break;
            }
            courses.emplace_back();
            state = CourseScan::beforeName;
        }
    }
    if (state == CourseScan::failed) {
        statusCode = FormatFactory::RunError;
        return false;
    }
    // A file that scans well but has no course tag is reported by this status, not as a read
    // error.
    if (courses.empty()) {
        statusCode = FormatFactory::NoObjectsSelected;
        return false;
    }
    GeoObjectManager* manager = GeoObjectManager::instance();
    for (ScannedCourse& course : courses) {
        // Only the last point can lack a position, since an earlier one would have been filled
        // again. It is dropped without a note and does not count as a point of the file.
        if (course.hasCurrent && !course.currentHasPosition)
            course.points.pop_back();
        auto path = std::make_unique<Path>(Path::lineType);
        path->setName(course.name);
        LeftOutNotes notes;
        // The index counts damaged points as well: with the second of three damaged, the note says
        // 1 and the path gets two points.
        for (int i = 0; i < static_cast<int>(course.points.size()); ++i) {
            const ScannedPoint& scanned = course.points[static_cast<std::size_t>(i)];
            if (!scanned.damaged.isEmpty()) {
                notes.pointLeftOut(i, scanned.damaged, scanned.line);
                continue;
            }
            // Comes after the test of the position, so a point left out gets no second note about
            // its height.
            if (!scanned.heightDamaged.isEmpty())
                notes.pointValueDropped(i, ObjectReadNotes::tr("Höhe"), scanned.heightDamaged, scanned.heightLine);
            path->appendPoint(scanned.point, true);
        }
        // Three scanned points that are all damaged drop the course; a course with no track point
        // at all stays as an empty path.
        const bool stays = LeftOutNotes::pathStays(path->pointCount(), static_cast<int>(course.points.size()));
        // Must come before release, while path still owns the object the notes name; a path that
        // does not stay is freed at the end of the pass.
        notes.tell(*path, !stays);
        if (!stays)
            continue;
        path->updateGeometry(false);
        manager->addObject(path.release());
    }
    // Reached even when every course was left out; the notes tell of that, not the status.
    statusCode = FormatFactory::Success;
    return true;
}
