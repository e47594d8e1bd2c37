#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "photos/PortalPhotoRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

class Photo;

// One cell of the request grid: the portal's records of its box, in the order received.
struct GridCell {
    std::vector<PortalPhotoRecord> records;
    bool needsLoad = true; // to be asked for (again)
    std::uint32_t loadTick = 0; // milliseconds tick of the last load
    bool loaded = false;
    bool refresh = false; // a photo was uploaded in it: its records are out of date
};

// The photo layer's request cache: a regular grid over the 2D map's extent in longitude/latitude
// whose cells keep the portal's answers, so that panning back asks the portal nothing. The worker
// loads one cell per pass, the least recently loaded of the window first. Not thread-safe: the
// photo layer guards it.
class RequestGrid {
public:
    // Drops the old cells and lays out columns x rows fresh ones over the area (none when either is
    // below 1).
    void setGrid(const BBox2D& area, int columns, int rows);
    void setWindow(const BBox2D& window) { this->window = window; }
    // The cell of the window to load next, with its box; null when no cell of the window needs a
    // load. Cells marked for refresh on the way lose their records and are loaded first.
    GridCell* nextCellToLoad(P2D& minimum, P2D& maximum);
    // Appends a page of records to the cell (null: nothing) and counts their memory.
    void addRecords(GridCell* cell, std::vector<PortalPhotoRecord>& page);
    // While the records take more than 1.5 times the memory limit, the least recently loaded cell
    // outside the window that holds records drops them and is to be loaded again; the window's
    // cells keep theirs.
    void trim();
    // The records take more than 1.5 times the memory limit even after trim: the window's cells
    // alone hold that much, and no further cell is to be asked for.
    bool isFull() const;
    // New visible photos of every record of the window's cells, in cell order.
    void collectPhotos(std::vector<std::shared_ptr<Photo>>& out) const;
    // Every cell gives its records back and is to be loaded again; the layout stays.
    void dropRecords();
    // Marks the cell of the point (outside points: the nearest edge cell) for refresh.
    void markForRefresh(const P2D& point);

    // The cell's column of a longitude, clamped to the grid (-1 without cells); rows likewise.
    int columnOf(double x) const;
    int rowOf(double y) const;
    int columnCount() const { return columns; }
    int rowCount() const { return rows; }
    GridCell* cell(int column, int row);
    std::uint32_t memory() const { return memoryUsed; }
    void setMemoryLimit(std::uint32_t limit) { memoryLimit = limit; }

    // The records' estimated memory: 360 bytes plus the lengths of its twelve texts.
    static std::uint32_t recordMemory(const PortalPhotoRecord& record);

private:
    // The window's cell range: false when it is empty.
    bool windowRange(int& c0, int& c1, int& r0, int& r1) const;

    std::vector<GridCell> cells; // row-major: column + row * columns
    BBox2D area;
    int columns = 0;
    int rows = 0;
    double cellWidth = 0;
    double cellHeight = 0;
    BBox2D window;
    std::uint32_t memoryUsed = 0;
    std::uint32_t memoryLimit = 10000000;
};
