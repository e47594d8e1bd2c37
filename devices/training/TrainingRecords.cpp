/*
 * Converts paths, points and images between the program's objects and the flat C records of the
 * library. On the way out, fromPath copies the project data and record() fills a C record with
 * views into the object's own strings and vectors. On the way in, fromRecord checks lengths and
 * addresses and copies what it accepts, so the result no longer refers to the library's memory. A
 * changed field reaches the library only after record() is called again.
 */
#include "devices/training/TrainingRecords.h"

#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"

#include <limits>

namespace {

// Borrows the characters without copying them, so the string has to outlive the view and stay
// unchanged.
PD_Text trainingTextView(const QString& text)
{
    return PD_Text { reinterpret_cast<const uint16_t*>(text.utf16()), static_cast<int32_t>(text.size()) };
}

// The flag word of a path point, which keeps it bit by bit.
int32_t trainingMarkingOf(const PathPoint& point)
{
    // Unsigned, so that shifting into bit 31 is well defined; flags 0 and 3 give 1 + 8 = 9.
    std::uint32_t word = 0;
    for (unsigned bit = 0; bit < 32; ++bit)
        if (point.testFlag(bit))
            word |= 1u << bit;
    return static_cast<int32_t>(word);
}

} // namespace

QString guidToDecimalText(std::uint64_t id)
{
    return QString::number(static_cast<qulonglong>(id));
}

QString textFromLibrary(const PD_Text& text, int maxLength)
{
    // Lengths count UTF-16 units, and a text over the limit is dropped whole, not cut.
    if (text.length <= 0 || !text.chars || text.length > maxLength)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.chars), text.length);
}

CourseHeader::CourseHeader()
{
    rec.kind = 2;
    rec.reserved1 = -1;
    rec.flag = 1;
}

// The caller owns the returned object. A path without points leaves the position at (0, 0).
CourseHeader* CourseHeader::fromPath(const Path& path)
{
    auto* header = new CourseHeader;
    header->name = path.name();
    header->identifier = guidToDecimalText(path.id.toUInt64());
    if (path.pointCount() > 0) {
        const P2D first = path.pointAt(0)->geoPosition();
        header->x = first.x;
        header->y = first.y;
    }
    header->visible = path.isVisible();
    return header;
}

const PD_CourseHeader* CourseHeader::record()
{
    // Views are taken anew on each call, since assigning to a string can move its characters. The
    // same record is reused, so an earlier returned pointer sees the new values.
    rec.name = trainingTextView(name);
    rec.identifier = trainingTextView(identifier);
    rec.text20 = rec.text24 = rec.text48 = rec.text52 = trainingTextView(emptyText);
    rec.x = x;
    rec.y = y;
    rec.value56 = 0;
    rec.visible = visible ? 1 : 0;
    return &rec;
}

CoursePOI CoursePOI::fromPoi(const POI& poi)
{
    CoursePOI record;
    record.name = poi.name();
    record.remark = poi.remark();
    record.x = poi.geoPosition().x;
    record.y = poi.geoPosition().y;
    // Without an elevation the height keeps its default of -100000.
    if (poi.hasElevation())
        record.height = poi.elevation();
    return record;
}

CoursePoint::CoursePoint()
{
    // A zero here would read as the start of 1970, not as a missing time.
    values.time = PD_NO_TIME;
}

CoursePoint CoursePoint::fromPathPoint(const PathPoint& point)
{
    CoursePoint c;
    c.linkText = point.link();
    // The time goes into the QDateTime only; values.time stays at PD_NO_TIME until record() works
    // it out.
    c.time = point.dateTime();
    PD_CoursePoint& v = c.values;
    v.geoX = point.geoPosition().x;
    v.geoY = point.geoPosition().y;
    v.mapX = point.position().x;
    v.mapY = point.position().y;
    v.marking = trainingMarkingOf(point);
    v.hasHeight = point.hasHeight();
    v.height = point.height();
    v.hasInclination = point.hasInclination();
    v.inclination = point.inclination();
    v.hasSpeed = point.hasSpeed();
    v.speed = point.speed();
    v.hasPulse = point.hasPulse();
    v.pulse = point.pulse();
    v.hasPower = point.hasWatt();
    v.power = point.watt();
    v.hasCadence = point.hasRpm();
    v.cadence = point.rpm();
    v.linked = point.isLinked();
    v.linkId = point.linkID();
    v.bridgeMode = point.bridgeMode();
    return c;
}

CoursePoint CoursePoint::fromRecord(const PD_CoursePoint& record)
{
    CoursePoint c;
    c.values = record;
    // Drops the view into the library's memory; the text itself is copied on the next line.
    c.values.linkText = PD_Text {};
    c.linkText = textFromLibrary(record.linkText);
    // QDateTime keeps about ±292 million years; times beyond a few thousand years are noise.
    constexpr int64_t limit = 100000LL * 365 * 86400 * 1000;
    // The limit is 3.1536e15 ms, 100,000 years of 365 days either side of 1970. A time at or
    // beyond it leaves the point without a time but keeps its other values.
    if (record.time != PD_NO_TIME && record.time > -limit && record.time < limit)
        c.time = QDateTime::fromMSecsSinceEpoch(record.time, Qt::UTC);
    return c;
}

PathPoint CoursePoint::toPathPoint() const
{
    PathPoint point;
    if (time.isValid())
        point.setDateTime(time);
    point.setGeoPosition(values.geoX, values.geoY);
    for (unsigned bit = 0; bit < 32; ++bit)
        if (static_cast<std::uint32_t>(values.marking) & (1u << bit))
            point.setFlag(bit);
    // The presence flags decide, not the numbers: a 0 that only fills an absent field is not
    // passed on, while a measured 0 is.
    if (values.hasHeight)
        point.setHeight(values.height);
    if (values.hasInclination)
        point.setInclination(values.inclination);
    if (values.hasSpeed)
        point.setSpeed(values.speed);
    if (values.hasPulse)
        point.setPulse(values.pulse);
    if (values.hasPower)
        point.setWatt(values.power);
    if (values.hasCadence)
        point.setRpm(values.cadence);
    point.setBridgeMode(values.bridgeMode);
    return point;
}

// Text and time come from the members, overriding whatever values holds for them. The returned
// record is a copy, but its link text still points into this object.
PD_CoursePoint CoursePoint::record() const
{
    PD_CoursePoint r = values;
    r.linkText = trainingTextView(linkText);
    r.time = time.isValid() ? time.toMSecsSinceEpoch() : PD_NO_TIME;
    return r;
}

// The caller owns the returned course.
CourseData* CourseData::fromPath(const Path& path)
{
    auto* course = new CourseData;
    course->name = path.name();
    course->remark = path.remark();
    course->pathId = path.id.toUInt64();
    course->points.reserve(static_cast<std::size_t>(path.pointCount()));
    for (int i = 0; i < path.pointCount(); ++i)
        course->points.push_back(CoursePoint::fromPathPoint(*path.pointAt(i)));
    return course;
}

bool CourseData::fromRecord(const PD_CourseData& record, CourseData& course, std::size_t maxPoints)
{
    // Compared as integers, so that a malformed list is rejected before any pointer into it is
    // used. Two null addresses pass as an empty list.
    const auto first = reinterpret_cast<std::uintptr_t>(record.points.first);
    const auto last = reinterpret_cast<std::uintptr_t>(record.points.last);
    if (last < first || (last - first) % sizeof(PD_CoursePoint) != 0 || (first == 0 && last != 0))
        return false;
    const std::size_t count = (last - first) / sizeof(PD_CoursePoint);
    // Checked before reserve, so a huge count cannot trigger a huge allocation. Up to here course
    // is untouched, so a refusal leaves its old content.
    if (count > maxPoints)
        return false;
    course.isProjectPath = record.isProjectPath != 0;
    course.name = textFromLibrary(record.name);
    course.remark = textFromLibrary(record.remark);
    course.pathId = record.pathId;
    course.points.clear();
    course.points.reserve(count);
    const auto* points = static_cast<const PD_CoursePoint*>(record.points.first);
    for (std::size_t i = 0; i < count; ++i)
        course.points.push_back(CoursePoint::fromRecord(points[i]));
    return true;
}

PD_CourseData* CourseData::record()
{
    rec = PD_CourseData {};
    rec.value12 = 2;
    rec.byte26 = 1;
    rec.isProjectPath = isProjectPath ? 1 : 0;
    pointRecords.clear();
    pointRecords.reserve(points.size());
    // The link texts in these records point into the elements of points, so changing that vector
    // invalidates them too.
    for (const CoursePoint& p : points)
        pointRecords.push_back(p.record());
    // Taken only after the last push_back, when the storage no longer moves. last is one past the
    // final record, so an empty course has first equal to last.
    rec.points.first = pointRecords.data();
    rec.points.last = pointRecords.data() + pointRecords.size();
    rec.points.storageEnd = rec.points.last;
    rec.name = trainingTextView(name);
    rec.remark = trainingTextView(remark);
    rec.pathId = pathId;
    return &rec;
}

bool OverlayImage::fromRecord(const PD_OverlayImage& record, OverlayImage& image, int maxSide)
{
    // All checks come before the first write, so a refused record leaves image as it was.
    if ((record.bytesPerPixel != 3 && record.bytesPerPixel != 4) || record.width < 1 || record.height < 1
        || record.width > maxSide || record.height > maxSide || !record.pixels)
        return false;
    // Rows are taken as packed without padding: 640 x 480 at 3 bytes gives 921,600 bytes. Widening
    // each factor first keeps the product from overflowing int if a caller raises maxSide.
    const std::size_t size = static_cast<std::size_t>(record.bytesPerPixel) * static_cast<std::size_t>(record.width)
        * static_cast<std::size_t>(record.height);
    image.layout = record;
    image.layout.pixels = nullptr;
    image.pixels.assign(record.pixels, record.pixels + size);
    return true;
}
