/*
 * Holds one point of a path with its position in geographic and map coordinates, and converts it
 * to and from XML and GPS records. Setting either position computes the other through
 * CoordManager, so the two stay in step, and only the geographic one is written to XML. Changes of
 * position and copies are reported to ObjectMapIndex. Measured values are optionals throughout: an
 * absent one is not written, not exported and not interpolated.
 */
#include "geoobjects/path/PathPoint.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/gps/GpsRecords.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XML_File.h"

#include <algorithm>
#include <cstring>

namespace {

// Values at or below this read as absent.
constexpr double absentBelow = -990000.0;
// Lies below absentBelow, so a value that the element does not supply counts as absent.
constexpr double absentDefault = -1000000.0;
constexpr qint64 msPerDay = 86400000;

// A measured value of the point; one that does not read is dropped and noted under its name.
void readOptional(XML_File& element, const char* key, const QString& shown, int index, std::optional<double>& value)
{
    double v = absentDefault;
    QString damaged;
    if (element.readDoubleValue(QString::fromLatin1(key), v, &damaged) == XML_File::ValueState::Damaged)
        ObjectReadNotes::pointValueDropped(index, shown, damaged);
    // Otherwise value is left as it was and not reset.
    if (v > absentBelow)
        value = v;
}

void writeOptional(XML_File& element, const char* key, const std::optional<double>& value)
{
    if (value)
        element.writeDouble(QString::fromLatin1(key), *value);
}

// Needs both ends, even at t = 0 or 1; a value on one side only gives none. 100 and 200 at t =
// 0.25 give 125.
std::optional<double> mix(const std::optional<double>& a, const std::optional<double>& b, double t)
{
    if (!a || !b)
        return std::nullopt;
    return (1 - t) * *a + t * *b;
}

// Both halves of the value's bit pattern go into the low 32 bits of the accumulator: the low half
// alone is 0 for every value with a short mantissa (integers, halves), so changes of heights,
// pulses or cadences would go unseen.
void mixIntoChecksum(std::uint64_t& accumulator, double product)
{
    // memcpy reads the bits without breaking the aliasing rules. For 1.0 the low half is 0 and the
    // high half 0x3FF00000, which is what gets mixed in.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &product, sizeof bits);
    accumulator ^= (bits ^ (bits >> 32)) & 0xffffffffu;
}

} // namespace

PathPoint::PathPoint(const PathPoint& other)
{
    copyValues(other);
}

PathPoint& PathPoint::operator=(const PathPoint& other)
{
    if (this != &other)
        copyValues(other);
    return *this;
}

// Shared by copy construction and assignment, so a new member has to be added here to be copied at
// all. The flags are left out on purpose of neither caller's choice: a copy does not take them
// over.
void PathPoint::copyValues(const PathPoint& other)
{
    ObjectMapIndex::noteLineChanged();
    linkText = other.linkText;
    geo = other.geo;
    map = other.map;
    time = other.time;
    heightValue = other.heightValue;
    inclinationValue = other.inclinationValue;
    speedValue = other.speedValue;
    pulseValue = other.pulseValue;
    wattValue = other.wattValue;
    rpmValue = other.rpmValue;
    linked = other.linked;
    linkId = other.linkId;
    selected = other.selected;
    bridge = other.bridge;
    bridgeHeightValue = other.bridgeHeightValue;
}

void PathPoint::clear()
{
    *this = PathPoint();
    // Needed separately, because the assignment above does not touch the flags.
    flags = 0;
}

// Only values the record marks as present are taken, so a missing pulse stays absent and does not
// become 0.
PathPoint::PathPoint(const GpsTrackPoint& trackPoint)
{
    setGeoPosition(trackPoint.position.longitude, trackPoint.position.latitude);
    if (trackPoint.hasTime)
        time = trackPoint.time();
    if (trackPoint.hasSpeed)
        speedValue = trackPoint.speed;
    if (trackPoint.position.hasHeight)
        heightValue = trackPoint.position.height;
    if (trackPoint.hasPulse)
        pulseValue = trackPoint.pulse;
    if (trackPoint.hasCadence)
        rpmValue = trackPoint.cadence;
}

PathPoint::PathPoint(const GpsWaypoint& waypoint)
{
    setGeoPosition(waypoint.position.longitude, waypoint.position.latitude);
    if (waypoint.position.hasHeight)
        heightValue = waypoint.position.height;
}

// geo has to be set first, as map is computed from it.
void PathPoint::setGeoPosition(double longitude, double latitude)
{
    ObjectMapIndex::noteLineChanged();
    geo = P2D(longitude, latitude);
    CoordManager::instance()->geoToMap(geo, map);
}

void PathPoint::setPosition(double x, double y)
{
    ObjectMapIndex::noteLineChanged();
    map = P2D(x, y);
    CoordManager::instance()->mapToGeo(map, geo);
}

void PathPoint::setFlag(unsigned bit)
{
    // Shifting a 32-bit value by 32 or more is undefined, so a higher bit is ignored here and in
    // clearFlag, and reads as unset in testFlag.
    if (bit < 32)
        flags |= 1u << bit;
}

void PathPoint::clearFlag(unsigned bit)
{
    if (bit < 32)
        flags &= ~(1u << bit);
}

bool PathPoint::testFlag(unsigned bit) const
{
    return bit < 32 && (flags & (1u << bit)) != 0;
}

// Absent values, an empty link text and NoBridge are left out, and readXML takes their absence as
// the same state.
void PathPoint::writeXML(XML_File& element) const
{
    element.writePoint(QStringLiteral("GeoPosition"), geo);
    if (!linkText.isEmpty())
        element.writeString(QStringLiteral("Link"), linkText);
    if (!time.isNull())
        element.writeDateTime(QStringLiteral("DateTime"), time);
    writeOptional(element, "Height", heightValue);
    writeOptional(element, "Inclination", inclinationValue);
    writeOptional(element, "Speed", speedValue);
    writeOptional(element, "Pulse", pulseValue);
    writeOptional(element, "Watt", wattValue);
    writeOptional(element, "RPM", rpmValue);
    if (linked)
        element.writeInt64(QStringLiteral("LinkID"), static_cast<qint64>(linkId));
    if (bridge != NoBridge)
        element.writeInt(QStringLiteral("BridgeMode"), bridge);
}

// False means the point has no readable position and should be left out; this is decided before
// any member is changed. A damaged measured value costs only that value, and the point stays.
bool PathPoint::readXML(XML_File& element, int index)
{
    P2D position(0, 0);
    QString damaged;
    if (element.readGeoPositionValue(QStringLiteral("GeoPosition"), position, &damaged)
        == XML_File::ValueState::Damaged) {
        ObjectReadNotes::pointLeftOut(index, damaged);
        return false;
    }
    linkText = element.readString(QStringLiteral("Link"), QString());
    setGeoPosition(position);
    setDateTime(element.readDateTime(QStringLiteral("DateTime"), QDateTime()));
    readOptional(element, "Height", ObjectReadNotes::tr("Höhe"), index, heightValue);
    readOptional(element, "Inclination", ObjectReadNotes::tr("Steigung"), index, inclinationValue);
    readOptional(element, "Speed", ObjectReadNotes::tr("Geschwindigkeit"), index, speedValue);
    readOptional(element, "Pulse", ObjectReadNotes::tr("Puls"), index, pulseValue);
    readOptional(element, "Watt", ObjectReadNotes::tr("Leistung"), index, wattValue);
    readOptional(element, "RPM", ObjectReadNotes::tr("Trittfrequenz"), index, rpmValue);
    // A missing LinkID reads as -1 and leaves the point unlinked.
    const qint64 id = element.readInt64(QStringLiteral("LinkID"), -1);
    if (id > 0)
        setLinkID(static_cast<std::uint64_t>(id));
    const int mode = element.readInt(QStringLiteral("BridgeMode"), -1);
    bridge = mode == -1 ? NoBridge : mode;
    return true;
}

// Makes this the point at fraction t between a and b; t is limited to 0 to 1, so the result never
// lies beyond either end.
void PathPoint::interpolate(const PathPoint& a, const PathPoint& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    ObjectMapIndex::noteLineChanged();
    geo = P2D((1 - t) * a.geo.x + t * b.geo.x, (1 - t) * a.geo.y + t * b.geo.y);
    map = P2D((1 - t) * a.map.x + t * b.map.x, (1 - t) * a.map.y + t * b.map.y);
    if (a.hasDateTime() && b.hasDateTime()) {
        // The span counts whole days of 86400000 ms plus the difference of the times of day, so a
        // change of the clock between the two stamps does not bend the interpolation.
        const qint64 span = a.time.date().daysTo(b.time.date()) * msPerDay + a.time.time().msecsTo(b.time.time());
        // From 23:59:50 to 00:00:10 the next day the span is 86400000 - 86380000 = 20000 ms. At t
        // = 0.5 this gives 86390000 + 10000 = 86400000, so one day on and a rest of 0: midnight.
        const qint64 fromMidnight = a.time.time().msecsSinceStartOfDay() + static_cast<qint64>(t * span);
        qint64 days = fromMidnight / msPerDay;
        qint64 rest = fromMidnight % msPerDay;
        // If b is earlier than a, the sum can be negative, and C++ then gives a negative
        // remainder. -1000 becomes 86399000 on the day before, a valid time of day.
        if (rest < 0) {
            rest += msPerDay;
            --days;
        }
        time = QDateTime(
            a.time.date().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(rest)), a.time.timeSpec());
    }
    heightValue = mix(a.heightValue, b.heightValue, t);
    inclinationValue = mix(a.inclinationValue, b.inclinationValue, t);
    speedValue = mix(a.speedValue, b.speedValue, t);
    pulseValue = mix(a.pulseValue, b.pulseValue, t);
    wattValue = mix(a.wattValue, b.wattValue, t);
    rpmValue = mix(a.rpmValue, b.rpmValue, t);
    // A point in between lies at no POI, so it must not inherit a link from either end.
    unlink();
    selected = a.selected || b.selected;
}

// Inclination and power are not passed on to the record.
GpsTrackPoint PathPoint::toGpsTrackPoint() const
{
    GpsTrackPoint record(geo.x, geo.y);
    if (hasDateTime())
        record.setTime(time);
    if (heightValue)
        record.setHeight(*heightValue);
    if (speedValue)
        record.setSpeed(*speedValue);
    if (pulseValue)
        record.setPulse(*pulseValue);
    if (rpmValue)
        record.setCadence(*rpmValue);
    return record;
}

// The name comes only from a linked POI. Otherwise it stays empty, and the route exports of Path
// fill in a numbered one.
GpsWaypoint PathPoint::toGpsWaypoint() const
{
    QString name;
    if (linked) {
        const KtGeoObject* object = GeoObjectManager::instance()->findObject(KtGUID::fromUInt64(linkId));
        if (object && object->type() == GEO_POI) {
            const auto* poi = static_cast<const POI*>(object);
            const int type2D = poi->drawType2D();
            if (type2D == 0 || type2D == 2) {
                name = poi->name();
            } else {
                bool ok = false;
                name = poi->text(type2D == POI::noDrawType2D ? 1 : 0, ok);
            }
        }
    }
    return GpsWaypoint(name, geo.x, geo.y);
}

// The factor makes the order count: swapping two different points changes the sums. It starts at
// 1, since with 0 the first point's values would have no effect.
void PathPoint::addToChecksum(std::uint64_t accumulators[8], int index) const
{
    const double factor = index + 1;
    mixIntoChecksum(accumulators[0], factor * geo.x);
    mixIntoChecksum(accumulators[1], factor * geo.y);
    const std::optional<double>* values[]
        = { &heightValue, &inclinationValue, &speedValue, &pulseValue, &wattValue, &rpmValue };
    // Each value has its own accumulator, and an absent one leaves its slot alone without shifting
    // the others: a pulse of 120 at index 2 mixes 3 * 120 = 360 into accumulator 5.
    for (int i = 0; i < 6; ++i)
        if (*values[i])
            mixIntoChecksum(accumulators[i + 2], factor * **values[i]);
}
