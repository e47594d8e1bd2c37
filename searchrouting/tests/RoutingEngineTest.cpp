#include "searchrouting/engines/RoutingEngine.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "searchrouting/engines/RoutingEngineEvent.h"
#include "searchrouting/tests/StreetGraphFixture.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Collects the kinds of the planner's events.
class EventLog : public QObject {
public:
    std::vector<int> kinds;
    std::vector<double> lengths;

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() != RoutingEngineEvent::eventType)
            return;
        // The progress of a running search comes only while it takes long: left out.
        const auto* routing = static_cast<RoutingEngineEvent*>(event);
        if (routing->kind != RoutingEngineEvent::Progress || routing->total == 0)
            kinds.push_back(routing->kind);
    }
};

std::unique_ptr<QCoreApplication> application()
{
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = { name, nullptr };
    return QCoreApplication::instance() ? nullptr : std::make_unique<QCoreApplication>(argc, argv);
}

// A planner of its own for each case, not the process-wide one.
struct Planner : RoutingEngine { };

std::string kindsOf(const RoutingEngine& engine)
{
    std::string text;
    for (int i = 0; i < engine.stopCount(); ++i)
        text += std::to_string(engine.stopAt(i)->role);
    return text;
}

TEST(RoutingEngine, PointsTakeTheirKindsByPositionAndMovesStayInside)
{
    Planner engine;
    engine.setDestination(P2D(5, 5)); // nothing on an empty route
    EXPECT_EQ(engine.stopCount(), 0);
    engine.setStart(P2D(0, 0));
    EXPECT_EQ(kindsOf(engine), "1");
    engine.setDestination(P2D(100, 0));
    engine.setDestination(P2D(200, 0));
    EXPECT_EQ(kindsOf(engine), "132");
    engine.insertVia(0, P2D(50, 0)); // 0 counts as 1
    EXPECT_EQ(engine.stopAt(1)->position.x, 50);
    engine.insertVia(4, P2D(1, 1)); // beyond the points: nothing
    EXPECT_EQ(engine.stopCount(), 4);

    const struct {
        int index, offset;
        double firstX;
        double lastX;
    } moves[] = { { 0, -1, 0, 200 }, { 3, 1, 0, 200 }, { 3, -1, 0, 100 }, { 0, 1, 50, 100 } };
    for (const auto& m : moves) {
        engine.moveStop(m.index, m.offset);
        EXPECT_EQ(engine.stopAt(0)->position.x, m.firstX);
        EXPECT_EQ(engine.stopAt(3)->position.x, m.lastX);
        EXPECT_EQ(kindsOf(engine), "1332");
    }
    EXPECT_EQ(engine.stopAt(4), nullptr);
    engine.setStopName(1, "Markt", true);
    engine.moveStopTo(1, P2D(0.05, 0)); // a move below 0.1 is none
    engine.moveStopTo(1, P2D(10, 10));
    EXPECT_EQ(engine.stopAt(1)->name, QByteArray("Markt")); // typed names stay
    engine.removeStop(0);
    EXPECT_EQ(kindsOf(engine), "132");
}

TEST(RoutingEngine, ViaPointsGoBetweenTheirNearestNeighbours)
{
    Planner engine;
    engine.setStart(P2D(0, 0));
    engine.setDestination(P2D(100, 0));
    engine.setDestination(P2D(200, 0));
    engine.setDestination(P2D(300, 0));
    const struct {
        double x;
        int index;
    } cases[] = { { -10, 1 }, { 5, 1 }, { 90, 1 }, { 160, 2 }, { 140, 2 }, { 240, 3 }, { 310, 3 } };
    for (const auto& c : cases)
        EXPECT_EQ(engine.viaInsertIndex(P2D(c.x, 1)), c.index) << c.x;
}

std::vector<P2D> linePoints(const Path& path)
{
    std::vector<P2D> line;
    for (int i = 0; i < path.pointCount(); ++i)
        line.push_back(path.pointPosition(i));
    return line;
}

std::vector<int> pathIndexes(const Path& path)
{
    std::vector<int> indexes;
    for (int i = 0; i < path.routingPointCount(); ++i)
        indexes.push_back(path.routingPoint(i).pathIndex());
    return indexes;
}

TEST(RoutingEngine, CalculatesSegmentsOverTheStreetGraphIntoTheRoutingPath)
{
    const auto app = application();
    StreetGraphFixture graph;
    graph.addParameter(1, "Surface", "enum", "0|Egal|;1|Fest|", "x||;x|3=5.0|", 0);
    graph.addLadder();
    Planner engine;
    engine.openDatabase(&graph.connection, StreetGraphFixture::extent(), StreetGraphFixture::level);
    EventLog log;
    engine.setReceiver(&log);
    Path path(Path::routingType);
    engine.editPath(&path);
    engine.setStart(P2D(600, 500));
    engine.setDestination(P2D(2000, 1500));
    engine.setDestination(P2D(3400, 500));
    QCoreApplication::processEvents();
    // Started, each segment searched afresh (its progress only while the search takes long), the
    // segment taken over with one progress event, finished.
    EXPECT_EQ(log.kinds, (std::vector<int> { 2, 3, 1, 2, 0, 3, 1 }));
    EXPECT_FALSE(engine.noRouteFound());
    EXPECT_EQ(path.name(), QStringLiteral("Routing"));
    // Over the rungs of the ladder, up and down again.
    const std::vector<P2D> line { P2D(600, 500), P2D(1500, 500), P2D(1500, 500), P2D(1500, 1500), P2D(1500, 1500),
        P2D(2000, 1500), P2D(2000, 1500), P2D(2500, 1500), P2D(2500, 1500), P2D(2500, 500), P2D(2500, 500),
        P2D(3400, 500) };
    EXPECT_EQ(linePoints(path), line) << "the junctions and the via point stand twice";
    EXPECT_EQ(pathIndexes(path), (std::vector<int> { 0, 6, 11 }));
    EXPECT_DOUBLE_EQ(engine.stopAt(0)->legLength, 2400);
    EXPECT_DOUBLE_EQ(engine.stopAt(1)->legLength, 2400);

    // The first value of a parameter stays; a search with it goes round the dearer rung.
    engine.setOption("Surface", 1);
    engine.setOption("Surface", 0);
    graph.run("UPDATE FeatureStreetR SET Surface = 3 WHERE id = 13");
    engine.recalculateAll();
    ASSERT_EQ(path.routingParameterCount(), 1);
    EXPECT_EQ(engine.options()[0].second, 1);
    EXPECT_EQ(path.pointCount(), 14);
    EXPECT_EQ(engine.parameterInfos().size(), 1u);
    graph.run("UPDATE FeatureStreetR SET Surface = 0 WHERE id = 13");
    engine.recalculateAll();
    EXPECT_EQ(linePoints(path), line);

    // Taken up again, the stored segments count as calculated: a calculation searches nothing and
    // gives the same line, however often.
    QCoreApplication::processEvents();
    engine.finishEditing();
    EXPECT_EQ(engine.stopCount(), 0);
    EXPECT_EQ(engine.routingPath(), nullptr);
    for (int round = 0; round < 2; ++round) {
        engine.editPath(&path);
        EXPECT_EQ(kindsOf(engine), "132");
        EXPECT_NEAR(engine.stopAt(1)->position.y, 1500, 0.1);
        EXPECT_DOUBLE_EQ(engine.stopAt(1)->legLength, 2400);
        log.kinds.clear();
        engine.calculate();
        QCoreApplication::processEvents();
        EXPECT_EQ(log.kinds, (std::vector<int> { 2, 0, 0, 1 }));
        EXPECT_EQ(linePoints(path), line);
        EXPECT_EQ(pathIndexes(path), (std::vector<int> { 0, 6, 11 }));
        engine.finishEditing();
    }
    ASSERT_EQ(engine.options().size(), 1u);

    // A destination without streets: no route for that segment, the others still calculated.
    engine.editPath(&path);
    engine.setDestination(P2D(-20000, 0));
    EXPECT_TRUE(engine.noRouteFound());
    EXPECT_EQ(path.pointCount(), 12);
    EXPECT_EQ(pathIndexes(path), (std::vector<int> { 0, 6, 12, 11 }));
    engine.clearRoute();
    EXPECT_EQ(engine.routingPath(), &path);
    EXPECT_EQ(path.pointCount(), 0);
    EXPECT_EQ(path.routingPointCount(), 0);
    engine.setReceiver(nullptr);
}

// A street named for the planner's street name lookup: its name (Latin-1, as in the street
// tables) and its reference point, in place "A" with postal code 01067.
struct NamedStreet {
    int id, nameId;
    double x, y;
};

void nameStreets(StreetGraphFixture& graph, const std::string& names, const std::vector<NamedStreet>& streets)
{
    graph.run("CREATE TABLE FeatureStreet (id INTEGER, NameID INTEGER, LeftArea INTEGER, LeftPostalCode INTEGER, "
              "X REAL, Y REAL)");
    graph.run("CREATE TABLE FeatureStreet_TreeID (to_id INTEGER, TreeID INTEGER)");
    graph.run("CREATE TABLE StreetNames (NameID INTEGER, Name TEXT)");
    graph.run("CREATE TABLE AdminBndy (AreaID INTEGER, Name TEXT)");
    graph.run("INSERT INTO StreetNames VALUES " + names);
    graph.run("INSERT INTO AdminBndy VALUES (9, 'A')");
    for (const auto& s : streets) {
        const P2D geo = CoordManager::instance()->mapToGeo(P2D(s.x, s.y));
        graph.run("INSERT INTO FeatureStreet VALUES (" + std::to_string(s.id) + "," + std::to_string(s.nameId)
            + ",9,1067," + QByteArray::number(geo.x, 'g', 17).toStdString() + ","
            + QByteArray::number(geo.y, 'g', 17).toStdString() + ")");
        graph.run("INSERT INTO FeatureStreet_TreeID VALUES (" + std::to_string(s.id) + ","
            + std::to_string(StreetGraphFixture::tileAt(s.x, s.y)) + ")");
    }
}

TEST(RoutingEngine, NamesPointsAfterTheNearestStreet)
{
    const auto app = application();
    StreetGraphFixture graph;
    nameStreets(graph, "(1, 'Ohne'), (5, 'B'), (6, 'Kaiser''s Weg'), (7, 'Gro\337e M\344hwiese am Caf\351')",
        { { 1, 5, 1000, 1000 }, { 2, 6, 1300, 1000 }, { 3, 1, 1010, 1000 }, { 4, 7, 2000, 2000 } });
    Planner engine;
    EXPECT_EQ(engine.nameForPoint(1000, 1000), QByteArray()) << "no database";
    engine.openDatabase(&graph.connection, StreetGraphFixture::extent(), StreetGraphFixture::level);
    // Name id 1 is no name; the postal code loses its leading zero.
    EXPECT_EQ(engine.nameForPoint(1020, 1000), QByteArray("1067 A, B"));
    EXPECT_EQ(engine.nameForPoint(1250, 1000), QByteArray("1067 A, Kaiser's Weg"));
    EXPECT_EQ(engine.nameForPoint(3500, 3500), QByteArray());
    engine.setStart(P2D(1290, 1000));
    EXPECT_EQ(engine.stopAt(0)->name, QByteArray("1067 A, Kaiser's Weg"));
    // A route point's name is UTF-8, whatever the letters.
    EXPECT_EQ(QString::fromUtf8(engine.nameForPoint(2000, 2010)), QString::fromUtf8("1067 A, Große Mähwiese am Café"));
}

// Names with letters beyond ASCII, taken from the street tables or typed (also outside Latin-1),
// go into the routing line's stored route points whole and come back from them whole.
TEST(RoutingEngine, RoutePointNamesKeepEveryLetterInTheLineAndBack)
{
    const auto app = application();
    StreetGraphFixture graph;
    graph.addLadder();
    nameStreets(graph, "(5, 'Hauptstra\337e')", { { 1, 5, 600, 510 } });
    Planner engine;
    engine.openDatabase(&graph.connection, StreetGraphFixture::extent(), StreetGraphFixture::level);
    Path path(Path::routingType);
    engine.editPath(&path);
    engine.setStart(P2D(600, 500));
    engine.setDestination(P2D(2000, 1500));
    engine.setDestination(P2D(3400, 500));
    // The start's name from the street tables, the others typed.
    const QString names[] = { QString::fromUtf8("1067 A, Hauptstraße"), QString::fromUtf8("Mühlgäßle, Café"),
        QString::fromUtf8("Łódź Ωmega 東京") };
    for (int i = 1; i < 3; ++i)
        engine.setStopName(i, names[i].toUtf8(), true);
    engine.recalculateAll();
    QCoreApplication::processEvents();
    ASSERT_EQ(path.routingPointCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(path.routingPoint(i).name(), names[i]) << "stored route point " << i;
    engine.finishEditing();
    engine.editPath(&path);
    ASSERT_EQ(engine.stopCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QString::fromUtf8(engine.stopAt(i)->name), names[i]) << "route point " << i << " taken up again";
    engine.finishEditing();
}

} // namespace
