#include "devices/GarminBuffer.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace GarminBuffer {

namespace {

constexpr int kTrackNameLength = 13;
constexpr int kRouteNameDigitAt = 12;

QString number(double v)
{
    return QString::asprintf("%f", v);
}

// The piece boundaries of n points at most m to a piece, each piece starting with the last point of
// the one before: the first index of each piece after the first.
QVector<int> pieceStarts(int n, int m)
{
    QVector<int> starts;
    const int step = m >= 2 ? m - 1 : 1;
    const bool shared = m >= 2;
    for (int first = step; first < n - (shared ? 1 : 0); first += step)
        starts.append(first);
    return starts;
}

} // namespace

QByteArray toBytes(const QString& tabbed)
{
    QByteArray bytes = tabbed.toLatin1();
    bytes.replace('\t', '\0');
    bytes.append('\0');
    return bytes;
}

bool FieldReader::next(QByteArray& field)
{
    if (left == 0)
        return false;
    const void* end = std::memchr(cursor, 0, left);
    if (!end)
        return false;
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - cursor);
    field = QByteArray(cursor, static_cast<int>(length));
    cursor += length + 1;
    left -= length + 1;
    return true;
}

double FieldReader::toNumber(const QByteArray& field)
{
    const char* p = field.constData();
    const char* end = p + field.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p < end && *p == '+')
        ++p;
    double value = 0;
    const auto result = std::from_chars(p, end, value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

namespace {

bool formatIs(FieldReader& reader, int format)
{
    QByteArray field;
    return reader.next(field) && static_cast<int>(FieldReader::toNumber(field)) == format;
}

} // namespace

bool parseWaypoints(FieldReader& reader, GpsWaypointList& list)
{
    if (!formatIs(reader, 100))
        return false;
    QByteArray name, lon, lat, height;
    for (;;) {
        if (!reader.next(name))
            return false;
        if (name.isEmpty())
            return true;
        if (!reader.next(lon) || !reader.next(lat) || !reader.next(height))
            return false;
        const QString text = QString::fromLatin1(name);
        GpsWaypoint waypoint(
            text, FieldReader::toNumber(lon), FieldReader::toNumber(lat), FieldReader::toNumber(height));
        waypoint.setDescription(text);
        list.append(waypoint);
    }
}

bool parseRoutes(FieldReader& reader, GpsRouteList& list)
{
    if (!formatIs(reader, 100))
        return false;
    QByteArray routeName, name, lon, lat, skipped;
    for (;;) {
        if (!reader.next(routeName))
            return false;
        if (routeName.isEmpty())
            return true;
        GpsRoute route;
        route.setName(QString::fromLatin1(routeName));
        for (;;) {
            if (!reader.next(name))
                return false;
            if (name.isEmpty())
                break;
            if (!reader.next(lon) || !reader.next(lat) || !reader.next(skipped))
                return false;
            route.addWaypoint(
                GpsWaypoint(QString::fromLatin1(name), FieldReader::toNumber(lon), FieldReader::toNumber(lat)));
        }
        list.append(route);
    }
}

bool parseTracks(FieldReader& reader, GpsTrackList& list)
{
    if (!formatIs(reader, 300))
        return false;
    QByteArray trackName, date, time, lon, lat, height, pulse, cadence;
    for (;;) {
        if (!reader.next(trackName))
            return false;
        if (trackName.isEmpty())
            return true;
        GpsTrack track;
        track.setName(QString::fromLatin1(trackName));
        for (;;) {
            if (!reader.next(date))
                return false;
            if (date.isEmpty())
                break;
            if (!reader.next(time) || !reader.next(lon) || !reader.next(lat) || !reader.next(height)
                || !reader.next(pulse) || !reader.next(cadence))
                return false;
            GpsTrackPoint point(FieldReader::toNumber(lon), FieldReader::toNumber(lat), FieldReader::toNumber(height));
            // Local time, as the device keeps it; present whatever the fields hold.
            point.setTime(QDateTime::fromString(QString::fromLatin1(date + time), "yyyyMMddhhmmss"));
            const double p = FieldReader::toNumber(pulse);
            if (p > 0)
                point.setPulse(p);
            const double c = FieldReader::toNumber(cadence);
            if (c > 0 && c < 255)
                point.setCadence(c);
            track.points.append(point);
        }
        list.append(track);
    }
}

QString waypointsText(const GpsWaypointList& list)
{
    QString text = "100\t";
    for (int i = 0; i < list.size(); ++i) {
        const GpsWaypoint& w = list.at(i);
        const QString name = w.name.isEmpty() ? QString("WP%1").arg(i) : w.name;
        text += name + '\t' + number(w.position.longitude) + '\t' + number(w.position.latitude) + '\t'
            + number(w.position.height) + '\t';
    }
    return text + '\t';
}

QString trackPieceName(const QString& cutName, int k)
{
    const QString digits = QString::number(k);
    if (cutName.size() + digits.size() <= kTrackNameLength)
        return cutName + digits;
    return cutName.left(kTrackNameLength - digits.size()) + digits;
}

QString routePieceName(const QString& name, int k)
{
    const QString digits = QString::number(k);
    // Shorter names get the digits appended, so that every piece keeps a name of its own.
    if (name.size() <= kRouteNameDigitAt)
        return name + digits;
    return name.left(kRouteNameDigitAt) + digits + name.mid(kRouteNameDigitAt + 1);
}

namespace {

// The records of one track or route: cut to maxPoints, or split into pieces of at most maxPoints
// points, each piece after the first starting with the point that ended the one before, under the
// name the piece gets. False for a split without a usable limit.
template<typename Record, typename Name>
bool pieces(QString& text, int n, int maxPoints, bool distribute, Record record, Name pieceName)
{
    const bool split = n > maxPoints && distribute;
    if (split && maxPoints <= 0)
        return false;
    const int count = n > maxPoints && !distribute ? std::max(maxPoints, 0) : n;
    const QVector<int> starts = split ? pieceStarts(n, maxPoints) : QVector<int>();
    int piece = 0;
    for (int i = 0; i < count; ++i) {
        if (piece < starts.size() && starts.at(piece) == i) {
            ++piece;
            if (maxPoints >= 2)
                record(i);
            text += '\t' + pieceName(piece) + '\t';
        }
        record(i);
    }
    text += '\t';
    return true;
}

} // namespace

bool routesText(const GpsRouteList& list, int maxPoints, bool distribute, QString& text)
{
    text = "100\t";
    for (const GpsRoute& route : list) {
        text += route.name() + '\t';
        auto record = [&](int i) {
            const GpsWaypoint& w = route.waypoints.at(i);
            text += w.name + '\t' + number(w.position.longitude) + '\t' + number(w.position.latitude) + "\t0\t";
        };
        auto name = [&](int k) { return routePieceName(route.name(), k); };
        if (!pieces(text, route.waypoints.size(), maxPoints, distribute, record, name))
            return false;
    }
    return true;
}

bool tracksText(const GpsTrackList& list, int maxPoints, bool distribute, QString& text)
{
    text = "100\t";
    for (const GpsTrack& track : list) {
        const QString cut = track.name().left(kTrackNameLength);
        text += cut + '\t';
        auto record = [&](int i) {
            const GpsTrackPoint& p = track.points.at(i);
            text += number(p.position.longitude) + '\t' + number(p.position.latitude) + '\t' + number(p.position.height)
                + '\t';
        };
        auto name = [&](int k) { return trackPieceName(cut, k); };
        if (!pieces(text, track.points.size(), maxPoints, distribute, record, name))
            return false;
    }
    return true;
}

} // namespace GarminBuffer
