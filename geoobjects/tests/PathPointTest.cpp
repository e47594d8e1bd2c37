/*
 * Checks a single path point by itself: its XML form, interpolation, copying, conversion to and
 * from GPS records, and its share in a checksum. Most values of a point are optional, and the
 * tests look at presence as much as at the value, since an absent value must not turn up as a
 * zero. Points are set up from geographic positions and written or read through small helpers, so
 * hand-written XML can be checked in the same way as a round trip.
 */
#include "GeoTestSupport.h"

#include "geoobjects/gps/GpsRecords.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XML_File.h"

namespace {

class PathPointTest : public GeoFixture {
protected:
    static QString written(const PathPoint& point)
    {
        XML_File out;
        EXPECT_TRUE(out.openStringForSaving("Test"));
        XML_File element = out.addElement("Point");
        point.writeXML(element);
        return QString::fromUtf8(out.closeToString().toLatin1());
    }
    // The returned point starts out default constructed, so whatever the element lacks shows the
    // default state and not something left over from the written point.
    static PathPoint read(const QString& text)
    {
        XML_File in;
        EXPECT_TRUE(in.openStringForLoading(text, "doc"));
        XML_File element = in.element("Point");
        PathPoint point;
        point.readXML(element, 0);
        return point;
    }
    static PathPoint readChildren(const QString& children)
    {
        return read("<Root><Point>" + children + "</Point></Root>");
    }
    // Longitude comes first. The map position is not given; it follows from the geographic one
    // under the current map system.
    static PathPoint pointAt(double lon, double lat)
    {
        PathPoint p;
        p.setGeoPosition(lon, lat);
        return p;
    }
};

// Optional values without content are left out of the file altogether. Both directions are
// checked: no element is written, and a missing element reads as absent.
TEST_F(PathPointTest, APlainPointIsJustItsPosition)
{
    const PathPoint point = pointAt(9.5, 48.25);
    const QString text = written(point);
    EXPECT_TRUE(text.contains("<GeoPosition"));
    // The search text has no closing bracket, so it matches a tag with or without attributes.
    // "<Link" therefore also finds "<LinkID".
    for (const char* absent :
        { "Link", "DateTime", "Height", "Inclination", "Speed", "Pulse", "Watt", "RPM", "LinkID", "BridgeMode" })
        EXPECT_FALSE(text.contains(QString("<%1").arg(absent))) << absent;
    const PathPoint back = read(text);
    EXPECT_EQ(back.geoPosition(), point.geoPosition());
    EXPECT_EQ(back.position(), point.position()) << "the map position is derived again";
    EXPECT_FALSE(back.hasHeight());
    EXPECT_FALSE(back.isLinked());
    EXPECT_EQ(back.bridgeMode(), 0);

    // An element without a position is still a usable point at 0/0. Its map position has to be
    // calculated for that place, because the map coordinates of 0/0 need not be zero.
    const PathPoint nowhere = readChildren("");
    EXPECT_EQ(nowhere.geoPosition(), P2D(0, 0));
    P2D expectedMap;
    CoordManager::instance()->geoToMap(P2D(0, 0), expectedMap);
    EXPECT_EQ(nowhere.position(), expectedMap);
}

TEST_F(PathPointTest, EveryStoredValueComesBack)
{
    PathPoint point = pointAt(9.123456789012, 48.987654321098);
    point.setLink(QString::fromUtf8("Fotos/Brücke 3.jpg"));
    // Two seconds later the clocks in Central Europe jumped from 2:00 to 3:00, so a conversion
    // that shifts the time by an hour would be noticed here.
    point.setDateTime(QDateTime(QDate(2011, 3, 27), QTime(1, 59, 58)));
    point.setHeight(345.678);
    point.setInclination(-4.5);
    point.setSpeed(27.25);
    point.setPulse(142);
    point.setWatt(230.5);
    point.setRpm(88);
    // The ID takes up more than 32 bits and would come back changed if it passed through a plain
    // int.
    point.setLinkID(0x123456789abcULL);
    point.setBridgeMode(PathPoint::BridgeJoint);
    point.setBridgeHeight(99); // not stored: the path computes it
    point.setSelected(true); // not stored
    const PathPoint back = read(written(point));
    EXPECT_EQ(back.link(), point.link());
    EXPECT_NEAR(back.geoPosition().x, 9.123456789012, 1e-10);
    EXPECT_NEAR(back.geoPosition().y, 48.987654321098, 1e-10);
    EXPECT_EQ(back.dateTime(), point.dateTime());
    EXPECT_DOUBLE_EQ(back.height(), 345.678);
    EXPECT_DOUBLE_EQ(back.inclination(), -4.5);
    EXPECT_DOUBLE_EQ(back.speed(), 27.25);
    EXPECT_DOUBLE_EQ(back.pulse(), 142);
    EXPECT_DOUBLE_EQ(back.watt(), 230.5);
    EXPECT_DOUBLE_EQ(back.rpm(), 88);
    EXPECT_TRUE(back.isLinked());
    EXPECT_EQ(back.linkID(), 0x123456789abcULL);
    EXPECT_EQ(back.bridgeMode(), PathPoint::BridgeJoint);
    EXPECT_FALSE(back.hasBridgeHeight());
    EXPECT_FALSE(back.isSelected());
}

// Numbers that stand for "not set" are turned into absent values while reading, so later code can
// rely on hasHeight() and isLinked() instead of comparing with special numbers.
TEST_F(PathPointTest, StoredValuesOutsideTheirMeaningReadAsAbsent)
{
    struct Case {
        const char* children;
        bool hasHeight;
        bool linked;
        int bridgeMode;
    };
    // The height limit is sharp: -990000 is absent, -989999 is a real height. Text that is no
    // number gives no height either. An ID of -5 must be rejected and not wrapped to a huge
    // unsigned number, which would look like a link. A negative bridge mode falls back to 0.
    const Case cases[] = {
        { "<Height>-990000.0</Height>", false, false, 0 },
        { "<Height>-989999.0</Height>", true, false, 0 },
        { "<Height>abc</Height>", false, false, 0 },
        { "<LinkID>0</LinkID>", false, false, 0 },
        { "<LinkID>7</LinkID>", false, true, 0 },
        { "<LinkID>-5</LinkID>", false, false, 0 },
        { "<BridgeMode>-1</BridgeMode>", false, false, 0 },
        { "<BridgeMode>4</BridgeMode>", false, false, 4 },
    };
    for (const Case& c : cases) {
        const PathPoint p = readChildren(c.children);
        EXPECT_EQ(p.hasHeight(), c.hasHeight) << c.children;
        EXPECT_EQ(p.isLinked(), c.linked) << c.children;
        EXPECT_EQ(p.bridgeMode(), c.bridgeMode) << c.children;
    }
    EXPECT_DOUBLE_EQ(readChildren("<Height>-989999.0</Height>").height(), -989999.0);
}

// The factor is limited to the range 0 to 1, and a measured value is mixed only if both ends have
// it. The result is not a copy of the nearer end: even at factor 0 the pulse of the first point is
// missing.
TEST_F(PathPointTest, InterpolationClampsAndMixesOnlyWhatBothHave)
{
    PathPoint a = pointAt(9.0, 48.0);
    PathPoint b = pointAt(9.1, 48.1);
    a.setHeight(100);
    b.setHeight(200);
    a.setPulse(120);
    a.setSpeed(10);
    b.setSpeed(20);
    // The two times are 120 seconds apart across midnight, so the middle is 60 seconds after
    // 23:59, which is 0:00 of the second day. Averaging the clock times apart from the dates would
    // give noon.
    a.setDateTime(QDateTime(QDate(2012, 5, 1), QTime(23, 59, 0)));
    b.setDateTime(QDateTime(QDate(2012, 5, 2), QTime(0, 1, 0)));
    b.setSelected(true);
    a.setLinkID(5);

    struct Case {
        double t;
        double lon, height;
    };
    // The factors -0.5 and 2 must return the end points themselves. At 0.5 the longitude is 9.0 +
    // 0.05 and the height 100 + 50.
    const Case cases[] = { { -0.5, 9.0, 100 }, { 0, 9.0, 100 }, { 0.5, 9.05, 150 }, { 1, 9.1, 200 }, { 2, 9.1, 200 } };
    for (const Case& c : cases) {
        PathPoint m;
        // These two values are set beforehand because interpolation must leave them as they are,
        // whereas the link ID of the first point is not passed on to the result.
        m.setLink("bleibt");
        m.setBridgeMode(1);
        m.interpolate(a, b, c.t);
        EXPECT_NEAR(m.geoPosition().x, c.lon, 1e-12) << c.t;
        EXPECT_NEAR(m.height(), c.height, 1e-9) << c.t;
        EXPECT_FALSE(m.hasPulse()) << "only a has a pulse";
        EXPECT_TRUE(m.hasSpeed());
        EXPECT_FALSE(m.isLinked());
        EXPECT_TRUE(m.isSelected()) << "b is selected";
        EXPECT_EQ(m.link(), "bleibt");
        EXPECT_EQ(m.bridgeMode(), 1);
    }
    PathPoint mid;
    mid.interpolate(a, b, 0.5);
    EXPECT_EQ(mid.dateTime(), QDateTime(QDate(2012, 5, 2), QTime(0, 0, 0))) << "midnight between the two days";
    EXPECT_NEAR(mid.position().x, (a.position().x + b.position().x) / 2, 1e-6) << "map positions are mixed directly";

    PathPoint untimed = pointAt(9, 48);
    const QDateTime kept(QDate(2000, 1, 1), QTime(8, 0));
    PathPoint m;
    m.setDateTime(kept);
    m.interpolate(a, untimed, 0.5);
    EXPECT_EQ(m.dateTime(), kept) << "a missing time leaves the point's own";
}

// The bridge height is part of a point's value and goes along with a copy; the flag word belongs
// to the individual object. Copy construction therefore starts with no flags, and assignment
// leaves those of the target untouched.
TEST_F(PathPointTest, CopiesOwnTheirBridgeHeightAndStartWithoutFlags)
{
    PathPoint a = pointAt(9, 48);
    a.setBridgeHeight(12.5);
    a.setFlag(1);
    a.setFlag(31);
    PathPoint copy(a);
    EXPECT_TRUE(copy.hasBridgeHeight());
    EXPECT_FALSE(copy.testFlag(1)) << "the flag word is not copied";
    // Changing the source after copying shows that the two points do not share storage for the
    // bridge height.
    a.setBridgeHeight(99);
    EXPECT_DOUBLE_EQ(copy.bridgeHeight(), 12.5);

    PathPoint target = pointAt(1, 1);
    target.setBridgeHeight(7);
    target.setFlag(2);
    target = pointAt(2, 2);
    EXPECT_FALSE(target.hasBridgeHeight()) << "assigning a point without bridge height removes it";
    EXPECT_TRUE(target.testFlag(2)) << "an assignment keeps the target's flag word";

    EXPECT_TRUE(a.testFlag(31));
    // Valid flag numbers end at 31. In C++ shifting a 32-bit value by 32 or more is undefined and
    // on some processors wraps round, turning 40 into 8, so larger numbers have to be ignored when
    // setting and testing.
    a.setFlag(40);
    EXPECT_FALSE(a.testFlag(40));
    EXPECT_FALSE(a.testFlag(32));
    a.clear();
    EXPECT_FALSE(a.testFlag(31));
    EXPECT_FALSE(a.hasBridgeHeight());
}

TEST_F(PathPointTest, GpsRecordsConvertBothWaysWithTheirValues)
{
    GpsTrackPoint track(9.2, 48.2, 456);
    track.setTime(QDateTime(QDate(2013, 8, 9), QTime(10, 11, 12)));
    track.setSpeed(5.5);
    track.setPulse(130);
    track.setCadence(90);
    track.setCourse(270);
    const PathPoint fromTrack(track);
    EXPECT_NEAR(fromTrack.geoPosition().x, 9.2, 1e-12);
    EXPECT_EQ(fromTrack.dateTime(), track.time());
    EXPECT_DOUBLE_EQ(fromTrack.height(), 456);
    EXPECT_DOUBLE_EQ(fromTrack.speed(), 5.5);
    EXPECT_DOUBLE_EQ(fromTrack.pulse(), 130);
    // The cadence of the track record and the RPM of the path point are the same value under two
    // names. The course has no match here and must not end up as an inclination.
    EXPECT_DOUBLE_EQ(fromTrack.rpm(), 90);
    EXPECT_FALSE(fromTrack.hasInclination());

    // Back to a track point, nothing of it is lost.
    const GpsTrackPoint back = fromTrack.toGpsTrackPoint();
    EXPECT_TRUE(back.hasTime);
    EXPECT_EQ(back.time(), track.time());
    EXPECT_TRUE(back.position.hasHeight);
    EXPECT_DOUBLE_EQ(back.position.height, 456);
    EXPECT_TRUE(back.hasSpeed);
    EXPECT_TRUE(back.hasPulse);
    EXPECT_TRUE(back.hasCadence);
    EXPECT_DOUBLE_EQ(back.cadence, 90);
    // Going back, the presence marks of the record must stay false, or a reader of the track would
    // take default numbers for measurements.
    const GpsTrackPoint bare = pointAt(9, 48).toGpsTrackPoint();
    EXPECT_FALSE(bare.hasTime);
    EXPECT_FALSE(bare.position.hasHeight);
    EXPECT_FALSE(bare.hasSpeed);

    const PathPoint plain(GpsTrackPoint(9.3, 48.3));
    EXPECT_FALSE(plain.hasDateTime()) << "a track point's time counts only when it has one";
    EXPECT_FALSE(plain.hasHeight());

    GpsWaypoint waypoint("W", 9.4, 48.4, 700);
    const PathPoint fromWaypoint(waypoint);
    EXPECT_DOUBLE_EQ(fromWaypoint.height(), 700);
    EXPECT_FALSE(fromWaypoint.hasDateTime());
}

// The name depends on how the object is shown in 2D: types 0 and 2 give its name, types 1 and 3
// the first text, type 4 the second.
TEST_F(PathPointTest, AWaypointIsNamedAfterThePointObjectItIsLinkedTo)
{
    struct Case {
        int type2D;
        const char* expected;
    };
    const Case cases[] = { { 0, "Name" }, { 2, "Name" }, { 1, "Schild" }, { 3, "Schild" }, { 4, "Tafel" } };
    for (const Case& c : cases) {
        auto* poi = new POI(c.type2D, 1);
        manager->addObject(poi);
        poi->setName("Name");
        poi->setText(0, "Schild");
        poi->setText(1, "Tafel");
        PathPoint p = pointAt(9, 48);
        p.setLinkID(poi->id.toUInt64());
        EXPECT_EQ(p.toGpsWaypoint().name, QString::fromLatin1(c.expected)) << c.type2D;
        // The path point holds only an ID and no pointer, so it is looked up on each conversion.
        // After the object is taken out and deleted, the lookup finds nothing and the name stays
        // empty.
        delete manager->takeObject(poi);
        EXPECT_TRUE(p.toGpsWaypoint().name.isEmpty()) << "a deleted point object names nothing";
    }
    EXPECT_TRUE(pointAt(9, 48).toGpsWaypoint().name.isEmpty());
}

TEST_F(PathPointTest, TheChecksumSeesEveryPresentValueWeightedByIndex)
{
    // addToChecksum() adds to what the array already holds, so the caller has to zero it first.
    // Here each call starts with its own array and shows the share of one point.
    auto sum = [](const PathPoint& p, int index) {
        std::uint64_t acc[8] = {};
        p.addToChecksum(acc, index);
        return std::vector<std::uint64_t>(acc, acc + 8);
    };
    PathPoint p = pointAt(9.5, 48.5);
    // The sums are non-zero even for index 0, so the weight can't be the bare index; otherwise the
    // first point of a path would never count.
    const auto plain = sum(p, 0);
    EXPECT_NE(plain[0], 0u);
    EXPECT_NE(plain[1], 0u);
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(plain[i], 0u) << "absent values are not mixed in: " << i;
    p.setWatt(250);
    const auto withWatt = sum(p, 0);
    EXPECT_NE(withWatt[6], 0u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(withWatt[i] >> 32, 0u) << "only the low 32 bits are used: " << i;
    EXPECT_EQ(withWatt[0], plain[0]);
    EXPECT_NE(sum(p, 1)[6], withWatt[6]) << "the index weighs the values";

    // Two points of a path: the accumulators differ when one value of one point changes.
    PathPoint q = pointAt(9.6, 48.6);
    q.setHeight(10);
    std::uint64_t before[8] = {};
    p.addToChecksum(before, 0);
    q.addToChecksum(before, 1);
    // As doubles, 10 and 11 differ only in their upper 32 bits, the lower halves being zero. A sum
    // fed with the lower halves alone would miss this change.
    q.setHeight(11); // whole numbers count as well
    std::uint64_t after[8] = {};
    p.addToChecksum(after, 0);
    q.addToChecksum(after, 1);
    EXPECT_NE(before[2], after[2]);
    EXPECT_EQ(before[6], after[6]);
}

} // namespace
