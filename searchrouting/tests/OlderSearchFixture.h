/*
 * Builds a feature database with known search rows and helps tests wait for the search engine's
 * answers. OlderSearchTables writes the configuration and the tables, then has the feature manager
 * open them, so a test creates it before it asks for anything. Answers come as Qt events:
 * OlderSearchLog records them, and olderSearchWait processes events so that posted ones are
 * delivered.
 */
#pragma once

// The search tables of the older search engine in a feature database that the feature manager
// opens: places, postal codes, POIs, street names and street segments.

#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/shapes/SimpleStreetShape.h"
#include "searchrouting/engines/SearchEngineEvent.h"
#include "searchrouting/engines/SearchFilter.h"

#include "testsupport/FeatureWorkspace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace olderSearch {

using namespace vectormap;

// Qt hands events of user-defined types to customEvent; other types are ignored here. The pairs
// stay in order of arrival, and a repeated answer is kept twice.
class OlderSearchLog : public QObject {
public:
    std::vector<std::pair<int, int>> events; // request type, request id

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() == SearchEngineEvent::eventType) {
            const auto* ready = static_cast<SearchEngineEvent*>(event);
            events.emplace_back(ready->requestType, ready->requestId);
        }
    }
};

// QCoreApplication keeps references to argc and argv for its whole life, so they are static. An
// application that exists already is used as it is.
inline void ensureCoreApplication()
{
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = { name, nullptr };
    // Kept to the end of the process: the engines' dispatchers live in its thread.
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Lets events arrive until the condition holds, for at most 3 s.
template<typename Condition> inline bool olderSearchWait(Condition done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 3000) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so a condition met by the last events before the time ran
    // out still counts.
    return done();
}

// Allocated with new and handed out as a plain pointer, so whoever receives the filter has to see
// to its deletion.
inline SearchFilter* olderFilter(int resultKind, std::vector<std::int32_t> categories = {})
{
    auto* filter = new SearchFilter();
    filter->resultKind = resultKind;
    filter->poiSubTypes = std::move(categories);
    return filter;
}

// Places Dresden (postal codes 01067 and 01069), Dresden-Altstadt (01067), Aue (08280) and Kaiser's
// Dorf (of a type without label); POIs in Dresden and Aue; the Hauptstrasse in Dresden (two
// segments) and Aue, the Kaiser's Weg in Dresden. The feature manager opens the database.
struct OlderSearchTables {
    FeatureWorkspace workspace;

    // The order matters: the application comes first because the engines' dispatchers live in its
    // thread, and the rows are complete and the connection closed before the feature manager opens
    // the file. The checks are EXPECT ones because the fatal ASSERT macros return from the
    // function, which a constructor does not allow.
    OlderSearchTables()
    {
        ensureCoreApplication();
        workspace.writeFeaturesCfg("BBOX\n0 0 4000 4000\nDEFLEVEL\n2\n");
        workspace.writeDesignsCfg(standardDesigns());
        {
            // The inner block destroys the builder before a second connection opens the same
            // database.
            auto builder = workspace.createDatabase();
            builder->addPOIDetails(77, 12, FeatureDatabaseBuilder::PoiDetails());
            builder->addCategory(1, 10, 0, "Kultur", 0);
            builder->addCategory(2, 10, 7, "Museum", 0);
            builder->addCategory(3, 10, 9, "Theater", 0);
        }
        SQLiteConnection c;
        c.setPath(workspace.path("Features/FeatureData.dbc").c_str());
        c.setMultiPart(true);
        EXPECT_TRUE(c.open());
        // FeaturePOI and StreetNames exist already, made by the builder. The byte DF is the
        // Latin-1 sharp s, and the literal is split after it because the following e would
        // otherwise be read as another hex digit.
        EXPECT_TRUE(c.execute(
            "CREATE TABLE AdminBndy (AdminBndyID INTEGER, AreaID INTEGER, Name TEXT, Typ INTEGER);"
            "CREATE TABLE PLZ (AREA_ID INTEGER, PLZ INTEGER, X REAL, Y REAL, TreeID INTEGER);"
            "ALTER TABLE FeaturePOI ADD COLUMN AREA_ID INTEGER;"
            "CREATE TABLE FeatureStreet (ID INTEGER, NameID INTEGER, LeftStartNumber INTEGER, LeftEndNumber INTEGER, "
            "RightStartNumber INTEGER, RightEndNumber INTEGER, LeftArea INTEGER, RightArea INTEGER, X REAL, Y REAL, "
            "LeftPostalCode INTEGER, RightPostalCode INTEGER, Flags INTEGER, VecData BLOB, TreeID INTEGER);"
            "INSERT INTO AdminBndy VALUES (1, 10, 'Dresden', 4), (2, 20, 'Dresden-Altstadt', 5), (3, 30, 'Aue', 4), "
            "(4, 40, 'Kaiser''s Dorf', 6);"
            "INSERT INTO PLZ VALUES (10, 1067, 13.75, 51.0, 0), (10, 1069, 13.75, 51.0, 0), (20, 1067, 13.5, 51.0, 0), "
            "(30, 8280, 12.75, 50.5, 0), (40, 80331, 11.5, 48.0, 0);"
            "INSERT INTO FeaturePOI (FeatureID, TreeID, POISubType, Name, X, Y, AREA_ID) VALUES "
            "(101, 0, 7, 'Zwinger', 13.75, 51.0, 10), (102, 0, 7, 'Kaiser''s Museum', 12.75, 50.5, 30), "
            "(103, 0, 5, 'Hotel 100%', 13.75, 51.0, 10);"
            "INSERT INTO StreetNames VALUES (5, 'Hauptstra\xDF"
            "e'), (6, 'Kaiser''s Weg');"));
        // Segments 100 and 101 meet at (1100, 1000) and continue one street with different postal
        // codes. Segment 102 has the same name id 5 but lies in area 30, so the name alone does
        // not tell the two streets apart.
        addSegment(c, 100, 5, 1, 9, 2, 10, 10, 1067, { P2D(1000, 1000), P2D(1100, 1000) });
        addSegment(c, 101, 5, 11, 19, 0, 0, 10, 1069, { P2D(1100, 1000), P2D(1200, 1000) });
        addSegment(c, 102, 5, 1, 5, 2, 6, 30, 8280, { P2D(3000, 3000), P2D(3100, 3000) });
        addSegment(c, 103, 6, 0, 0, 0, 0, 10, 1067, { P2D(1500, 1500), P2D(1500, 1600) });
        c.close();
        FeatureManager::instance()->shutdown();
        EXPECT_NE(FeatureManager::instance()->getConnection(), nullptr);
    }

    // Gives both sides of the street the same area and postal code. The X and Y columns are 13.75
    // and 51.0 for every segment, also the one in Aue; only the shape in VecData holds its own
    // points.
    static void addSegment(SQLiteConnection& c, int id, int nameId, int ls, int le, int rs, int re, int area,
        int postalCode, const std::vector<P2D>& points)
    {
        SimpleStreetShape shape;
        for (const P2D& p : points)
            shape.addPoint(p);
        std::unique_ptr<SQLPreparedCommand> insert(
            c.prepare("INSERT INTO FeatureStreet VALUES (?,?,?,?,?,?,?,?,13.75,51.0,?,?,0,?,0)"));
        // In the order of the first ten question marks, which skip the two fixed coordinates; the
        // indexes count from 0, so the shape is number 10.
        const int ints[] = { id, nameId, ls, le, rs, re, area, area, postalCode, postalCode };
        for (int i = 0; i < 10; ++i)
            insert->bindInt(i, ints[i]);
        // Kept in a variable so that the bytes are still there when the statement runs.
        const std::vector<std::uint8_t> blob = shape.toBlob();
        insert->bindBlob(10, blob.data(), static_cast<int>(blob.size()));
        EXPECT_TRUE(insert->execute());
    }
};

} // namespace olderSearch
