/*
 * Divides an area into equal cells that cache portal records, and decides which cell to ask for
 * next and which to forget. The window selects the cells that matter now: nextCellToLoad() and
 * collectPhotos() look only at these, and trim() spares them. memoryUsed is a running estimate
 * that must follow every record added or dropped. No locking is done here, so the caller has to
 * serialize the calls.
 */
#include "photos/RequestGrid.h"

#include "photos/Photo.h"

#include <algorithm>
#include <cmath>

void RequestGrid::setGrid(const BBox2D& extent, int columnCount, int rowCount)
{
    cells.clear();
    memoryUsed = 0;
    area = extent;
    columns = std::max(0, columnCount);
    rows = std::max(0, rowCount);
    // Either both counts are positive or both are 0, so "no grid" is a single case. Pointers to
    // earlier cells are invalid from here on.
    if (columns == 0 || rows == 0)
        columns = rows = 0;
    cellWidth = columns > 0 ? area.getWidth() / columns : 0;
    cellHeight = rows > 0 ? area.getHeight() / rows : 0;
    cells.resize(static_cast<std::size_t>(columns) * rows);
}

namespace {

// floor((v - origin) / size) as a double, so that far-off values cannot overflow an int.
double requestGridRawIndex(double v, double origin, double size)
{
    return size > 0 ? std::floor((v - origin) / size) : 0.0;
}

int requestGridClamp(double raw, int count)
{
    if (!(raw >= 0)) // NaN too
        return 0;
    // Compared as a double before the cast, because casting a value beyond int's range is
    // undefined.
    return raw > count - 1 ? count - 1 : static_cast<int>(raw);
}

} // namespace

// A point outside the area counts to the nearest edge column. Without a grid the answer is -1,
// which cell() turns into null.
int RequestGrid::columnOf(double x) const
{
    return columns > 0 ? requestGridClamp(requestGridRawIndex(x, area.min.x, cellWidth), columns) : -1;
}

int RequestGrid::rowOf(double y) const
{
    return rows > 0 ? requestGridClamp(requestGridRawIndex(y, area.min.y, cellHeight), rows) : -1;
}

GridCell* RequestGrid::cell(int column, int row)
{
    if (column < 0 || column >= columns || row < 0 || row >= rows)
        return nullptr;
    return &cells[static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * columns];
}

bool RequestGrid::windowRange(int& c0, int& c1, int& r0, int& r1) const
{
    if (cells.empty())
        return false;
    // From the window's first cell to one cell past its last, within the grid.
    const double x0 = std::max(0.0, requestGridRawIndex(window.min.x, area.min.x, cellWidth));
    // With ten columns of width 1 from 0, a window of 2.5..4.2 gives columns 2 to 5. A window from
    // 12 on gives a first column of 12 against a last of 9, which is rejected below as outside the
    // grid.
    const double x1 = std::min(double(columns - 1), requestGridRawIndex(window.max.x, area.min.x, cellWidth) + 1);
    const double y0 = std::max(0.0, requestGridRawIndex(window.min.y, area.min.y, cellHeight));
    const double y1 = std::min(double(rows - 1), requestGridRawIndex(window.max.y, area.min.y, cellHeight) + 1);
    if (!(x0 <= x1) || !(y0 <= y1))
        return false;
    c0 = static_cast<int>(x0);
    c1 = static_cast<int>(x1);
    r0 = static_cast<int>(y0);
    r1 = static_cast<int>(y1);
    return true;
}

GridCell* RequestGrid::nextCellToLoad(P2D& minimum, P2D& maximum)
{
    int c0, c1, r0, r1;
    if (!windowRange(c0, c1, r0, r1))
        return nullptr;
    GridCell* best = nullptr;
    int bestColumn = 0, bestRow = 0;
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) {
            GridCell* candidate = cell(c, r);
            // A refresh mark takes effect only once the window reaches the cell; until then its
            // old records stay.
            if (candidate->refresh) {
                // memoryUsed is unsigned, so the subtraction is capped to stop at 0 instead of
                // wrapping.
                for (const PortalPhotoRecord& record : candidate->records)
                    memoryUsed -= std::min(memoryUsed, recordMemory(record));
                candidate->records.clear();
                candidate->needsLoad = true;
                candidate->loadTick = 0;
                candidate->refresh = false;
            }
            // The lowest tick wins, and on a tie the first cell found. Of ticks 500, 0 and 300 the
            // 0 goes first; refreshed and trimmed cells carry 0 and so come before cells waiting
            // for a further page.
            if (candidate->needsLoad && (!best || candidate->loadTick < best->loadTick)) {
                best = candidate;
                bestColumn = c;
                bestRow = r;
            }
        }
    if (!best)
        return nullptr;
    minimum = P2D(area.min.x + bestColumn * cellWidth, area.min.y + bestRow * cellHeight);
    maximum = P2D(minimum.x + cellWidth, minimum.y + cellHeight);
    return best;
}

std::uint32_t RequestGrid::recordMemory(const PortalPhotoRecord& record)
{
    const std::size_t texts = record.id.size() + record.fileName.size() + record.title.size()
        + record.description.size() + record.placeName.size() + record.userName.size() + record.uploadTime.size()
        + record.creationTime.size() + record.pageUrl.size() + record.serverHost.size() + record.serverPath.size()
        + record.fileExtension.size();
    // An estimate: a fixed share plus the text lengths, so 140 bytes of text count as 500. It must
    // give the same value when a record is dropped as when it was added, so stored records must
    // not be edited.
    return static_cast<std::uint32_t>(std::min<std::size_t>(360 + texts, 0xffffffffu));
}

void RequestGrid::addRecords(GridCell* target, std::vector<PortalPhotoRecord>& page)
{
    if (!target)
        return;
    for (PortalPhotoRecord& record : page) {
        // Measured before the move, which may leave the record's strings empty.
        memoryUsed += recordMemory(record);
        target->records.push_back(std::move(record));
    }
    page.clear();
}

void RequestGrid::trim()
{
    // Memory may exceed the limit by half before anything is dropped: a limit of 1000 trims above
    // 1500. The 64-bit type keeps the product from overflowing.
    const std::uint64_t ceiling = std::uint64_t(memoryLimit) * 3 / 2;
    // The window's cells stay: dropped, they would be asked for again at once, their answer would
    // go over the limit again and drop the next one, without end.
    int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    // The result can be ignored: when the window misses the grid, the empty preset ranges remain
    // and no cell is spared.
    windowRange(c0, c1, r0, r1);
    while (memoryUsed > ceiling) {
        GridCell* oldest = nullptr;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            GridCell& candidate = cells[i];
            const int c = static_cast<int>(i % static_cast<std::size_t>(columns));
            const int r = static_cast<int>(i / static_cast<std::size_t>(columns));
            if (c >= c0 && c <= c1 && r >= r0 && r <= r1)
                continue;
            if (!candidate.records.empty() && (!oldest || candidate.loadTick < oldest->loadTick))
                oldest = &candidate;
        }
        if (!oldest)
            break;
        for (const PortalPhotoRecord& record : oldest->records)
            memoryUsed -= std::min(memoryUsed, recordMemory(record));
        oldest->records.clear();
        // clear() alone keeps the capacity, so the memory would not really be given back.
        oldest->records.shrink_to_fit();
        oldest->needsLoad = true;
        oldest->loaded = false;
        oldest->loadTick = 0;
    }
}

bool RequestGrid::isFull() const
{
    // The same ceiling as in trim(). Right after a trim, true means that the window's cells alone
    // exceed it.
    return memoryUsed > std::uint64_t(memoryLimit) * 3 / 2;
}

void RequestGrid::collectPhotos(std::vector<std::shared_ptr<Photo>>& out) const
{
    int c0, c1, r0, r1;
    if (!windowRange(c0, c1, r0, r1))
        return;
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r)
            for (const PortalPhotoRecord& record :
                cells[static_cast<std::size_t>(c) + std::size_t(r) * columns].records) {
                // Each call makes new Photo objects for the whole window, including photos handed
                // out before; the receiver has to drop repeats by id.
                auto photo = std::make_shared<Photo>();
                photo->setPosition(record.position);
                photo->assign(record);
                photo->setHidden(false);
                out.push_back(std::move(photo));
            }
}

void RequestGrid::dropRecords()
{
    // Cells are reset in place, so the layout and pointers to cells stay valid.
    for (GridCell& cell : cells)
        cell = GridCell();
    memoryUsed = 0;
}

void RequestGrid::markForRefresh(const P2D& point)
{
    if (GridCell* target = cell(columnOf(point.x), rowOf(point.y)))
        target->refresh = true;
}
