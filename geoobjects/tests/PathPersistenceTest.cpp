/*
 * Checks that a path survives the trip to XML text and back, and its conversion to GPS tracks and
 * routes. The XML tests build a path, turn it into text with one helper and load the text into
 * another path with a second helper, in some cases after editing it or from hand-written elements.
 * The GPS tests compare part sizes, values and the uniqueness of names. Map coordinates depend on
 * the map system held by the shared CoordManager, so the order in which a test switches that
 * system, writes and reads decides which positions it sees.
 */
#include "GeoTestSupport.h"

#include "geoobjects/gps/GpsRecords.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathDrawable2D.h"
#include "geoobjects/path/PathDrawable3D.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XML_File.h"

#include <QDomDocument>

namespace {

class PathPersistenceTest : public GeoFixture {
protected:
    // The offsets are map units from the scene origin. Because a map position is set, the
    // geographic coordinates that go into the file follow from the map system in force at this
    // moment.
    static PathPoint point(double dx, double dy)
    {
        PathPoint p;
        p.setPosition(at(dx, dy));
        return p;
    }
    // Puts the path's element below a root element, the nesting that readInto() looks for. The
    // helper returns a value, and GoogleTest allows ASSERT macros only in void functions, so a
    // failed opening is recorded with EXPECT and the helper carries on.
    static QString written(const Path& path, bool indexed = false)
    {
        XML_File out;
        EXPECT_TRUE(out.openStringForSaving("Test"));
        // The flag reaches the document before its first element is added. The round trip test
        // hands the same value to writer and reader.
        out.setIndexedLists(indexed);
        XML_File element = out.addElement("KtGeoObject");
        path.writeXML(element);
        // Each character of the returned string is taken as one byte of UTF-8 text: toLatin1()
        // restores the bytes and fromUtf8() decodes them. Without this step a name with "ü" or "✓"
        // would show up as several wrong characters.
        return QString::fromUtf8(out.closeToString().toLatin1());
    }
    // The caller supplies the path, so a test can give it values beforehand and see which of them
    // outlast the reading. The result is the verdict of readXML(); a document lacking the element
    // fails the test separately.
    static bool readInto(Path& path, const QString& text, bool indexed = false)
    {
        XML_File in;
        EXPECT_TRUE(in.openStringForLoading(text, "doc"));
        in.setIndexedLists(indexed);
        XML_File element = in.element("KtGeoObject");
        EXPECT_TRUE(element.isValid());
        return path.readXML(element);
    }
    // Takes the first element of that name at any depth, in document order. If there is none, Qt
    // returns a null element whose attributes are empty, and the result is (0, 0) instead of an
    // error.
    static P2D childPoint(const QString& text, const QString& name)
    {
        QDomDocument doc;
        doc.setContent(text);
        const QDomElement e = doc.documentElement().elementsByTagName(name).at(0).toElement();
        return P2D(e.attribute("X").toDouble(), e.attribute("Y").toDouble());
    }
    static QString childText(const QString& text, const QString& name)
    {
        QDomDocument doc;
        doc.setContent(text);
        return doc.documentElement().elementsByTagName(name).at(0).toElement().text();
    }
};

// Runs the whole round trip once for each form of list naming, with new paths in each pass, so
// nothing left from the first pass can hide a loss in the second.
TEST_F(PathPersistenceTest, EveryStoredValueOfAPathComesBack)
{
    for (bool indexed : { false, true }) {
        Path path(Path::routingType);
        path.setName(QString::fromUtf8("Route über die Höhe"));
        path.setRemark("Bemerkung");
        path.setWidthFactor(2.5);
        // The first argument selects the drawable: 0 is the 2D one, 1 the 3D one, and 2 sets both.
        // That is why the point colour set with 2 can be asked for with 0 further down.
        path.setPathColor(0, RGBAColor(0.1f, 0.2f, 0.3f));
        path.setPathColor(1, RGBAColor(0.3f, 0.2f, 0.1f));
        path.setPointColor(2, RGBAColor(0.4f, 0.5f, 0.6f));
        path.setMarkingColor(1, RGBAColor(0.7f, 0.8f, 0.9f));
        path.setAlpha(0, 0.25);
        path.setAlpha(1, 0.75);
        path.pathDrawable2D()->setAntialiasing(true);
        path.pathDrawable2D()->setCirclePieces(24);
        path.pathDrawable3D()->setAntialiasing(true);
        PathPoint first = point(10, 20);
        first.setDateTime(QDateTime(QDate(2011, 5, 6), QTime(7, 8, 9)));
        first.setHeight(123.25);
        first.setPulse(141);
        PathPoint second = point(300, -40);
        // This ID needs more than 32 bits, so a reader or writer that narrowed it to an int would
        // return a different number.
        second.setLinkID(0x1234567890ull);
        second.setBridgeMode(PathPoint::BridgeJoint);
        path.appendPoint(first, true);
        path.appendPoint(second, true);
        RoutingPathPoint via;
        via.setName(QString::fromUtf8("Kreuzung Süd ✓"));
        via.setPathIndex(1);
        via.setMapPosition(at(250, 250));
        via.setUserMapPosition(at(260, 240));
        via.setNameByUser(true);
        path.addRoutingPoint(via);
        path.setRoutingParameter("avoidFerries", 1);
        path.setRoutingParameter("speed", 90);

        const QString text = written(path, indexed);
        // The routing type has no number of its own in the file. It is the pair of line type 5 and
        // the "True" flag, and the reader has to combine the two to arrive at routingType again.
        EXPECT_EQ(childText(text, "PathDrawType"), "5") << "a routing path is stored as a line";
        EXPECT_EQ(childText(text, "IsRoutingPath"), "True");

        Path back;
        ASSERT_TRUE(readInto(back, text, indexed)) << text.toStdString();
        EXPECT_EQ(back.drawType(), Path::routingType);
        EXPECT_EQ(back.name(), path.name());
        EXPECT_EQ(back.remark(), "Bemerkung");
        EXPECT_DOUBLE_EQ(back.widthFactor(), 2.5);
        bool ok = false;
        expectColor(back.pathColor(0, ok), RGBAColor(0.1f, 0.2f, 0.3f), "2D line");
        expectColor(back.pathColor(1, ok), RGBAColor(0.3f, 0.2f, 0.1f), "3D line");
        expectColor(back.pointColor(0, ok), RGBAColor(0.4f, 0.5f, 0.6f), "2D points");
        expectColor(back.markingColor(1, ok), RGBAColor(0.7f, 0.8f, 0.9f), "3D marking");
        EXPECT_NEAR(back.alpha(0, ok), 0.25, 1e-6);
        EXPECT_NEAR(back.alpha(1, ok), 0.75, 1e-6);
        EXPECT_TRUE(back.pathDrawable2D()->antialiasing());
        EXPECT_EQ(back.pathDrawable2D()->circlePieces(), 24);
        EXPECT_TRUE(back.pathDrawable3D()->antialiasing());
        ASSERT_EQ(back.pointCount(), 2);
        EXPECT_EQ(back.pointAt(0)->dateTime(), first.dateTime());
        EXPECT_DOUBLE_EQ(back.pointAt(0)->height(), 123.25);
        EXPECT_DOUBLE_EQ(back.pointAt(0)->pulse(), 141);
        EXPECT_FALSE(back.pointAt(0)->hasSpeed());
        EXPECT_EQ(back.pointAt(1)->linkID(), 0x1234567890ull);
        EXPECT_EQ(back.pointAt(1)->bridgeMode(), PathPoint::BridgeJoint);
        // The map position is compared with a tolerance because it is calculated again from the
        // stored geographic position, while plain values such as the height are expected back
        // exactly.
        EXPECT_NEAR(back.pointPosition(1).x, at(300, -40).x, 1e-3);
        ASSERT_EQ(back.routingPointCount(), 1);
        const RoutingPathPoint& r = back.routingPoint(0);
        EXPECT_EQ(r.name(), via.name()) << "names keep every character";
        EXPECT_EQ(r.pathIndex(), 1);
        EXPECT_TRUE(r.isNameByUser());
        EXPECT_NEAR(r.position().x, via.position().x, 1e-9);
        EXPECT_NEAR(r.userPosition().y, via.userPosition().y, 1e-9);
        QString key;
        int value = 0;
        ASSERT_EQ(back.routingParameterCount(), 2);
        ASSERT_TRUE(back.routingParameter(1, key, value));
        EXPECT_EQ(key, "speed");
        EXPECT_EQ(value, 90);
        // Filling a path from a file must not count as an edit, although the reading sets nearly
        // everything in it.
        EXPECT_FALSE(back.isModified());
    }
}

// A routing point is stored twice: as map coordinates and as geographic ones. The test shows that
// the geographic values win when both are there, and that the map values serve when they stand
// alone.
TEST_F(PathPersistenceTest, RoutingPointsComeBackRightUnderAnotherProduct)
{
    Path path(Path::routingType);
    path.appendPoint(point(0, 0), true);
    RoutingPathPoint via;
    // These are degrees, longitude first, unlike the map positions used for the path's own point.
    via.setPosition(P2D(9.0, 49.6));
    via.setUserPosition(P2D(9.001, 49.601));
    path.addRoutingPoint(via);
    const QString text = written(path);
    // The expected map value has to be worked out here, before the map system is switched, since
    // geoToMap() uses the current system.
    P2D stored;
    CoordManager::instance()->geoToMap(via.position(), stored);
    EXPECT_NEAR(childPoint(text, "position").x, stored.x, 1e-3) << "as older versions read it: map coordinates\n"
                                                                << text.toStdString();

    // The reading product maps in Gauss-Krueger: the map values of the file would misplace the point.
    CoordManager::instance()->setMapSystem(csGK, 3);
    // The text was written under the earlier system. Had the reader used the map values, it would
    // have interpreted them in the wrong system and missed longitude 9.0 by far more than 1e-9.
    Path back;
    ASSERT_TRUE(readInto(back, text));
    EXPECT_NEAR(back.routingPoint(0).position().x, 9.0, 1e-9);
    EXPECT_NEAR(back.routingPoint(0).userPosition().y, 49.601, 1e-9);

    // A file of an older version has the map positions only: they are taken in the current system.
    CoordManager::instance()->setMapSystem(csUTM, 32);
    // The system is back to the one that fits the stored map values before the shortened text is
    // read; with only those values to go by, the reader has no other hint of their system.
    QDomDocument doc;
    doc.setContent(text);
    QDomElement routingPoint = doc.documentElement().elementsByTagName("RoutingPoint_0").at(0).toElement();
    routingPoint.removeChild(routingPoint.firstChildElement("GeoPosition"));
    routingPoint.removeChild(routingPoint.firstChildElement("UserGeoPosition"));
    const QString older = doc.toString();
    // Removing a null element does nothing in Qt, so without this check a renamed element would
    // stay in the text and the rest of the test would pass for the wrong reason.
    ASSERT_FALSE(older.contains("UserGeoPosition"));
    Path old;
    ASSERT_TRUE(readInto(old, older));
    // The tolerance is wider than above because this value went from degrees to map coordinates,
    // through decimal text and back to degrees.
    EXPECT_NEAR(old.routingPoint(0).position().x, 9.0, 1e-7);
    EXPECT_NEAR(old.routingPoint(0).position().y, 49.6, 1e-7);
}

// Separates three outcomes: an element refused before a point is read, one refused halfway with
// the points read so far kept, and one accepted although its counts promise far more than it
// holds.
TEST_F(PathPersistenceTest, UnusableElementsAreRefusedAndCountsDoNotRunAhead)
{
    const QString head = "<Root><KtGeoObject><Name>L</Name><PathWidthFactor>1</PathWidthFactor>";
    // The list claims three points but leaves out "Point_1", so a reader that trusts the count
    // meets a gap after the first point.
    const QString points = "<PathPoints><count>3</count><Point_0><GeoPosition><X>9</X><Y>49</Y></GeoPosition>"
                           "</Point_0><Point_2><GeoPosition><X>9.1</X><Y>49</Y></GeoPosition></Point_2></PathPoints>";
    struct Case {
        QString body;
        bool ok;
        int points;
    };
    // In the first case the point list would yield one point before its gap, so the expected 0
    // shows that draw type 3 is refused earlier. In the last case the counts are huge but only
    // "RoutingPoint_0" exists: one routing point and no parameter must result, without storage or
    // loops sized by the counts.
    const Case cases[] = {
        { "<PathDrawType>3</PathDrawType>" + points, false, 0 },
        { "<PathDrawType>6</PathDrawType>", false, 0 }, // no "PathPoints"
        { "<PathDrawType>5</PathDrawType>" + points, false, 1 }, // "Point_1" is missing
        { "<PathDrawType>6</PathDrawType><PathPoints><count>1</count><Point_0/></PathPoints>"
          "<RoutingPointCount>2000000000</RoutingPointCount><RoutingPoint_0><name>A</name></RoutingPoint_0>"
          "<RoutingParameterCount>99999999</RoutingParameterCount>",
            true, 1 },
    };
    for (const Case& c : cases) {
        Path path;
        EXPECT_EQ(readInto(path, head + c.body + "</KtGeoObject></Root>"), c.ok) << c.body.toStdString();
        EXPECT_EQ(path.pointCount(), c.points) << c.body.toStdString();
        if (c.ok) {
            EXPECT_EQ(path.routingPointCount(), 1) << "reading ends at the first missing element";
            EXPECT_EQ(path.routingParameterCount(), 0);
        }
    }
}

// Elements missing from a file leave the target path's values alone instead of resetting them to
// defaults.
TEST_F(PathPersistenceTest, APathWithoutDrawablesElementsKeepsTheDrawablesOwnValues)
{
    Path path;
    // This colour belongs to the path that is read into. The text comes from the other path, so
    // finding the colour afterwards proves that the reading did not touch it.
    path.setPathColor(2, RGBAColor(0.2f, 0.4f, 0.6f));
    Path line;
    line.appendPoint(point(0, 0), true);
    QString text = written(line);
    // The cut runs from the opening 2D tag through the end of the closing 3D tag, which relies on
    // the 2D element being written first. The length of the closing tag is added so that no half
    // tag is left to spoil the XML.
    const int from = text.indexOf("<PathDrawable2D>");
    const int to = text.indexOf("</PathDrawable3D>") + int(strlen("</PathDrawable3D>"));
    ASSERT_GT(from, 0);
    text.remove(from, to - from);
    ASSERT_TRUE(readInto(path, text));
    bool ok = false;
    expectColor(path.pathColor(0, ok), RGBAColor(0.2f, 0.4f, 0.6f));
    expectColor(path.pathColor(1, ok), RGBAColor(0.2f, 0.4f, 0.6f));
}

TEST_F(PathPersistenceTest, TracksKeepTimesAndValuesAndAreCutIntoNumberedParts)
{
    Path path;
    path.setName("Tour");
    for (int i = 0; i < 250; ++i) {
        PathPoint p = point(i, 0);
        // Time and height both grow with the index, so a shifted or swapped point is noticed:
        // point 7 must have 10:00:07 and height 300 + 7 = 307.
        p.setDateTime(QDateTime(QDate(2012, 1, 1), QTime(10, 0, 0)).addSecs(i));
        p.setHeight(300 + i);
        p.setSpeed(4.5);
        p.setPulse(120);
        p.setRpm(80);
        path.appendPoint(p, true);
    }
    const std::unique_ptr<GpsTrack> track = path.toGpsTrack();
    ASSERT_EQ(track->pointCount(), 250);
    const GpsTrackPoint& tp = *track->pointAt(7);
    EXPECT_TRUE(tp.hasTime);
    EXPECT_EQ(tp.time(), QDateTime(QDate(2012, 1, 1), QTime(10, 0, 7)));
    EXPECT_TRUE(tp.position.hasHeight);
    EXPECT_DOUBLE_EQ(tp.position.height, 307);
    EXPECT_TRUE(tp.hasSpeed && tp.hasPulse && tp.hasCadence);

    struct Case {
        int maximum;
        std::vector<int> sizes;
    };
    // With a maximum of 100 the 250 points give 100, 100 and a rest of 50. A maximum of 0 means no
    // limit, and a maximum equal to the point count must not produce an empty second part.
    const Case cases[] = { { 100, { 100, 100, 50 } }, { 0, { 250 } }, { 250, { 250 } } };
    for (const Case& c : cases) {
        const QVector<GpsTrack> parts = path.toGpsTracks(c.maximum);
        ASSERT_EQ(parts.size(), static_cast<int>(c.sizes.size())) << c.maximum;
        for (int k = 0; k < parts.size(); ++k) {
            // The numbering starts at 1 and is used even when there is just one part.
            EXPECT_EQ(parts[k].name(), "Tour_" + QString::number(k + 1));
            EXPECT_EQ(parts[k].pointCount(), c.sizes[static_cast<std::size_t>(k)]);
        }
    }
    EXPECT_TRUE(Path().toGpsTracks(100).isEmpty());

    // A path from the track is the track again.
    Path copy(*track);
    EXPECT_EQ(copy.name(), "Tour");
    ASSERT_EQ(copy.pointCount(), 250);
    EXPECT_EQ(copy.pointAt(249)->dateTime(), path.pointAt(249)->dateTime());
    EXPECT_EQ(copy.segmentState(), 1) << "its index is built";
}

TEST_F(PathPersistenceTest, RouteWaypointsGetUniqueNames)
{
    auto* poi = new POI(0, 2);
    poi->setName("Hütte");
    manager->addObject(poi);
    Path path;
    path.setName("Weg");
    for (int i = 0; i < 4; ++i)
        path.appendPoint(point(10 * i, 0), true);
    const std::unique_ptr<GpsRoute> plain = path.toGpsRoute(0);
    QStringList names;
    for (const GpsWaypoint& w : plain->waypoints)
        names << w.name;
    // Points without a linked object share the base name "WP". The first one gets it bare and the
    // following ones get a number, counted from 1.
    EXPECT_EQ(names, QStringList({ "WP", "WP1", "WP2", "WP3" }));

    // Two points linked to one point object, and a prefix character.
    path.linkedPointAt(1)->setLinkID(poi->id.toUInt64());
    path.linkedPointAt(2)->setLinkID(poi->id.toUInt64());
    names.clear();
    const std::unique_ptr<GpsRoute> prefixed = path.toGpsRoute('x');
    for (const GpsWaypoint& w : prefixed->waypoints)
        names << w.name;
    // Each base name is counted by itself: the second use of the object's name becomes "Hütte1",
    // and the fourth point continues with "WPx1" as if the two named points were not there.
    EXPECT_EQ(names, QStringList({ "WPx", QString::fromUtf8("Hütte"), QString::fromUtf8("Hütte1"), "WPx1" }));

    // Parts share one set of names.
    const QVector<GpsRoute> parts = path.toGpsRoutes(0, 3);
    // Four points with at most three in each part give 3 + 1. The fourth point starts the second
    // part but is called "WP1", as "WP" is already used in the first part.
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1].name(), "Weg_2");
    EXPECT_EQ(parts[1].waypoints[0].name, "WP1");
}

TEST_F(PathPersistenceTest, AnAppendedRouteIsNamedUniqueInTheList)
{
    Path path;
    path.setName("Weg");
    // The line is a sawtooth: y climbs from 0 to 18 over seven points and drops back. That makes
    // about 71 teeth, so a limit of 50 points can't be met by dropping points on straight
    // stretches alone.
    for (int i = 0; i < 500; ++i)
        path.appendPoint(point(i, (i % 7) * 3.0), true);
    QVector<GpsRoute> routes(1);
    routes[0].setName("Weg");
    routes[0].waypoints.append(GpsWaypoint("WP1", 9, 49));
    routes[0].waypoints.append(GpsWaypoint("WP2", 9, 49));
    path.appendGpsRoute(routes, 0, 50, false);
    ASSERT_EQ(routes.size(), 2);
    EXPECT_EQ(routes[1].name(), "Weg1");
    EXPECT_EQ(routes[1].waypointCount(), 500) << "without the reduce flag every point";
    // The bare "WP" would still be free, yet the numbering goes on after "WP2", the highest number
    // in the list.
    EXPECT_EQ(routes[1].waypoints[0].name, "WP3");
    EXPECT_EQ(routes[1].waypoints[1].name, "WP4");

    path.appendGpsRoute(routes, 0, 50, true);
    ASSERT_EQ(routes.size(), 3);
    EXPECT_EQ(routes[2].name(), "Weg2");
    EXPECT_LE(routes[2].waypointCount(), 50);
    EXPECT_GE(routes[2].waypointCount(), 2);
    // The first appended route used 500 names, "WP3" to "WP502", so the next one begins at 503.
    // Names are thus unique over all routes in the list and not just within one.
    EXPECT_EQ(routes[2].waypoints[0].name, "WP503");
}

} // namespace
