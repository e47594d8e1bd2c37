#pragma once

#include "geometry/base/BBox2D.h"

#include <cstdint>
#include <vector>

class POI;
class Path;

// Where the project's objects lie on the 2D map, for the box queries of the 2D map window
// (selection rectangle, fading): the point objects by map position, the drawn 2D signs by their
// box, and the lines by runs of their segments, each in a grid of cells over the objects' extent.
// The grids answer for the object tree as it is at the query: the object model counts every change
// of what they hold (the tree, a point object's position, a sign's box, a line's points or draw
// type) in the generations below, and a query first makes again what a counted change made stale.
// A change costs a count; the first query after it pays one pass over the objects of its kind.
// Queries answer in depth-first order, as GeoObjectManager::allObjects lists the objects. GUI
// thread only.
class ObjectMapIndex {
public:
    // The counts of changes, bumped by the object model where it makes them.
    static void noteTreeChanged() { ++treeGeneration; }
    static void notePointObjectMoved() { ++pointGeneration; }
    static void noteSignChanged() { ++signGeneration; }
    static void noteLineChanged() { ++lineGeneration; }
    static std::uint64_t treeGenerationNow() { return treeGeneration; }

    // The point objects of the tree whose map position lies in or on the box (BBox2D::contains).
    void pointObjectsIn(const BBox2D& box, std::vector<POI*>& found);
    // The lines of the tree that cross the box (Path::intersects).
    void linesCrossing(const BBox2D& box, std::vector<Path*>& found);
    // The point objects of the tree with a drawn 2D sign (a sign whose box is not empty) whose box
    // is not disjoint from the box (BBox2D::isDisjoint).
    void signsMeeting(const BBox2D& box, std::vector<POI*>& found);
    // The point objects of the tree with a drawn 2D sign whose box the line crosses
    // (Path::intersects with the sign's box); the line need not be in the tree.
    void signsCrossedBy(const Path& line, std::vector<POI*>& found);

    // Segments per run of a line in the line grid.
    static constexpr int segmentsPerRun = 16;

private:
    // A grid of equal cells over a box; an entry is filed in every cell its box meets.
    class Grid {
    public:
        struct Entry {
            double minX, minY, maxX, maxY;
            int id;
        };
        void build(const std::vector<Entry>& entries);
        // Calls visit(id) for the entries of the cells that the box meets; an entry may come more
        // than once.
        template<typename Visit>
        void visit(double minX, double minY, double maxX, double maxY, Visit&& visitEntry) const;

    private:
        int cellX(double x) const;
        int cellY(double y) const;
        double originX = 0, originY = 0, perWidth = 1, perHeight = 1;
        int columns = 0, rows = 0;
        std::vector<int> cellStart; // columns * rows + 1
        std::vector<int> cellEntries;
    };
    // A run of segments of a line: segments first..last (segment i joins points i - 1 and i), or the
    // closing segment of an area (from its last point to its first) when closing is set.
    struct Run {
        int line;
        int first;
        int last;
        bool closing;
    };

    void refresh();
    void refreshPoints();
    void refreshSigns();
    void refreshLines();
    // Whether the segments of the run cross the box as Path::intersects tests them.
    static bool runCrosses(const Path& line, const Run& run, const BBox2D& box);
    // Appends the runs of the line, and their boxes (ids: their places in runs) when boxes is given.
    static void runsOf(const Path& line, int lineId, std::vector<Run>& runs, std::vector<Grid::Entry>* boxes);
    // A fresh stamp for the entries seen by one query.
    unsigned nextStamp(std::vector<unsigned>& stamps, size_t size);

    static inline std::uint64_t treeGeneration = 1;
    static inline std::uint64_t pointGeneration = 1;
    static inline std::uint64_t signGeneration = 1;
    static inline std::uint64_t lineGeneration = 1;

    std::uint64_t treeBuilt = 0, pointsBuilt = 0, signsBuilt = 0, linesBuilt = 0;
    std::vector<POI*> pointObjects; // depth-first
    std::vector<Path*> lines; // depth-first
    Grid pointGrid; // ids: index into pointObjects
    std::vector<int> signPoints; // the point objects with a drawn sign (index into pointObjects)
    Grid signGrid; // ids: index into signPoints
    std::vector<Run> runs;
    Grid lineGrid; // ids: index into runs
    std::vector<unsigned> seen;
    unsigned stamp = 0;
};
