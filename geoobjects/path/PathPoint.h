#pragma once

#include "geometry/base/P2D.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

class GpsTrackPoint;
class GpsWaypoint;
class XML_File;

// One vertex of a path: a place given both geographically (x longitude, y latitude, WGS84 degrees)
// and in the product's map system, with an optional time stamp and optional measured values, each
// with its own presence flag, a free link text, an optional link to another geo object, a selection
// flag and the point's role in a bridge section of its path with the height the path takes there.
//
// The two positions always describe one place: each position setter derives the other through
// CoordManager. Values whose presence flag is clear are not written, converted, interpolated or
// summed into the checksum. The flag word is the track profile's scratch space and is never copied.
class PathPoint {
public:
    // Bridge modes: 0 none, 1 inner point, 2 end of one section and start of the next, 3 start, 4 end.
    enum BridgeMode { NoBridge = 0, BridgeInner = 1, BridgeJoint = 2, BridgeStart = 3, BridgeEnd = 4 };
    // Bit of the flag word with which the segment reduction keeps a point on every level.
    static constexpr unsigned keepFlag = 1;

    PathPoint() = default;
    // The position through the geographic setter; the time when the track point has one; speed,
    // height, pulse and cadence (as rpm) as far as the track point has them.
    explicit PathPoint(const GpsTrackPoint& trackPoint);
    // The position through the geographic setter, and the height when the waypoint has one.
    explicit PathPoint(const GpsWaypoint& waypoint);
    // Copies every value, selection, bridge mode and bridge height included, but not the flag word:
    // a copy starts with flag word 0, an assignment keeps the target's.
    PathPoint(const PathPoint& other);
    PathPoint& operator=(const PathPoint& other);
    virtual ~PathPoint() = default;

    // Every field back to its state after construction.
    void clear();

    QString link() const { return linkText; }
    void setLink(const QString& text) { linkText = text; }

    P2D geoPosition() const { return geo; }
    // Stores the geographic position and derives the map position (CoordManager::geoToMap).
    void setGeoPosition(double longitude, double latitude);
    void setGeoPosition(const P2D& geoPosition) { setGeoPosition(geoPosition.x, geoPosition.y); }
    P2D position() const { return map; }
    // Stores the map position and derives the geographic one (CoordManager::mapToGeo).
    void setPosition(double x, double y);
    void setPosition(const P2D& mapPosition) { setPosition(mapPosition.x, mapPosition.y); }

    // A null time means the point has none.
    QDateTime dateTime() const { return time; }
    void setDateTime(const QDateTime& value) { time = value; }
    bool hasDateTime() const { return !time.isNull(); }

    bool hasHeight() const { return heightValue.has_value(); }
    double height() const { return heightValue.value_or(0.0); }
    void setHeight(double value) { heightValue = value; }
    void removeHeight() { heightValue.reset(); }
    bool hasInclination() const { return inclinationValue.has_value(); }
    double inclination() const { return inclinationValue.value_or(0.0); }
    void setInclination(double value) { inclinationValue = value; }
    bool hasSpeed() const { return speedValue.has_value(); }
    double speed() const { return speedValue.value_or(0.0); }
    void setSpeed(double value) { speedValue = value; }
    bool hasPulse() const { return pulseValue.has_value(); }
    double pulse() const { return pulseValue.value_or(0.0); }
    void setPulse(double value) { pulseValue = value; }
    bool hasWatt() const { return wattValue.has_value(); }
    double watt() const { return wattValue.value_or(0.0); }
    void setWatt(double value) { wattValue = value; }
    bool hasRpm() const { return rpmValue.has_value(); }
    double rpm() const { return rpmValue.value_or(0.0); }
    void setRpm(double value) { rpmValue = value; }

    // The link to another geo object, by its identifier.
    bool isLinked() const { return linked; }
    std::uint64_t linkID() const { return linkId; }
    void setLinkID(std::uint64_t id)
    {
        linkId = id;
        linked = true;
    }
    void unlink()
    {
        linked = false;
        linkId = 0;
    }

    bool isSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }

    int bridgeMode() const { return bridge; }
    void setBridgeMode(int mode) { bridge = mode; }
    // The height of the path here while the point lies in a bridge section; set by the path.
    bool hasBridgeHeight() const { return bridgeHeightValue.has_value(); }
    double bridgeHeight() const { return bridgeHeightValue.value_or(0.0); }
    void setBridgeHeight(double value) { bridgeHeightValue = value; }
    void removeBridgeHeight() { bridgeHeightValue.reset(); }

    // Bits 0 to 31 of the flag word; other bit numbers change nothing and test false.
    void setFlag(unsigned bit);
    void clearFlag(unsigned bit);
    bool testFlag(unsigned bit) const;

    // The children "GeoPosition", "Link", "DateTime", "Height", "Inclination", "Speed", "Pulse",
    // "Watt", "RPM", "LinkID", "BridgeMode", each only when it carries something, into the element
    // the caller made. The map position, selection and bridge height are not stored.
    void writeXML(XML_File& element) const;
    // Reads them back; missing values leave the point without them, a missing position becomes
    // (0, 0). False, with the point left as it was, when its position is there but does not read
    // (no number, "nan", beyond float range); a measured value that does not read is dropped. Both
    // are noted (ObjectReadNotes) for the point at that index of its line.
    bool readXML(XML_File& element, int index);

    // This point at fraction t (clamped to 0..1) between a and b: both positions linear, the time
    // when both have one, each measured value when both have it; unlinked; selected when a or b is.
    // Link text, flag word and bridge values of this point stay.
    void interpolate(const PathPoint& a, const PathPoint& b, double t);

    // A track point at the geographic position with the time (when the point has one) and the
    // height, speed, pulse and cadence the point has.
    GpsTrackPoint toGpsTrackPoint() const;
    // A waypoint at the geographic position, named after the point object the point is linked to
    // (its name for picture signs and markers, else its sign text); unnamed without such a link.
    GpsWaypoint toGpsWaypoint() const;

    // Mixes (index + 1) * value of the position and of each present value (both halves of its bit
    // pattern) into the low 32 bits of the eight accumulators: longitude, latitude, height,
    // inclination, speed, pulse, watt, rpm.
    void addToChecksum(std::uint64_t accumulators[8], int index) const;

private:
    void copyValues(const PathPoint& other);

    QString linkText;
    P2D geo;
    P2D map;
    std::uint32_t flags = 0;
    QDateTime time;
    std::optional<double> heightValue;
    std::optional<double> inclinationValue;
    std::optional<double> speedValue;
    std::optional<double> pulseValue;
    std::optional<double> wattValue;
    std::optional<double> rpmValue;
    bool linked = false;
    std::uint64_t linkId = 0;
    bool selected = false;
    int bridge = NoBridge;
    std::optional<double> bridgeHeightValue;
};
