/*
 * Joins the line parts stored in the patches of a grid into closed rings, one height and one work
 * patch at a time. Initialize has to succeed first, because it creates the raster and stores the
 * configuration that the other methods read. AssembleLines activates its work patch, takes unused
 * parts as line starts and hands lines that are still open to CloseLine. CloseLine looks for a
 * continuation in nearby patches, then along patch borders, then with virtual lines, and can have
 * a problem case drawn by ExportLineTrace. The raster and the index of the active work patch are
 * shared state, so activating another patch releases the one before.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/Compilation/MountainPolygonWorld.h"

#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Statistics/DebugExportCounter.h"
#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <memory>

namespace {

constexpr uint32_t kMountainPolygonWorldCode = 0x10000200;
const char* const kCloseLine = "MountainPolygonWorld::CloseLine";

// Compares squares, so no root is needed, and widens to 64 bits before subtracting so that distant
// points cannot overflow. With radius 5 an offset of (3,4) is still near, as 9 + 16 = 25; radius 0
// accepts equal points only.
bool Near(const WkPolygonPoint& a, const WkPolygonPoint& b, int32_t radius)
{
    const int64_t dx = static_cast<int64_t>(a.GetX()) - b.GetX();
    const int64_t dy = static_cast<int64_t>(a.GetY()) - b.GetY();
    return dx * dx + dy * dy <= static_cast<int64_t>(radius) * radius;
}

bool SamePoint(const WkPolygonPoint& a, const WkPolygonPoint& b)
{
    return a.GetX() == b.GetX() && a.GetY() == b.GetY();
}

} // namespace

MountainPolygonWorld::~MountainPolygonWorld() = default;

bool MountainPolygonWorld::Initialize(const MountainPolygonConfiguration& configuration)
{
    if (configuration.GetSourceSelection() == 1) {
        // A valid raster of the same root path is kept together with its active work patch. Other
        // changed settings do not rebuild it; they arrive through the copy at the end, which a
        // failed CreatePlane does not reach.
        if (!m_raster.IsValid() || configuration.m_sourceRootPath != m_configuration.m_sourceRootPath) {
            // The index refers to the patches about to be dropped, so it is reset before the
            // raster is cleared.
            m_activeWorkPatch = -1;
            m_raster.Clear();
            if (!m_raster.CreatePlane(configuration)) {
                GetLogger()->Print(kMountainPolygonWorldCode, "FAILED in %s", "MountainPolygonWorld::Initialize");
                m_raster.Clear();
                return false;
            }
            if ((configuration.m_logFlags & 1) != 0 && !configuration.m_logDirectory.IsEmpty()) {
                // The drawing goes into the logging folder for once.
                const ZtString dumpFolder = g_mapDumpFolder;
                g_mapDumpFolder = configuration.m_logDirectory;
                m_raster.ExportEps(ZtString("workGrid"), false);
                g_mapDumpFolder = dumpFolder;
            }
        }
    } else if (configuration.GetSourceSelection() == 2) {
        m_activeWorkPatch = -1;
        m_raster.Clear();
    }
    m_configuration = configuration;
    return true;
}

// Releases the active patch before the next one is loaded. Asking for the patch that is already
// active returns at once, and clearInfo has no effect then.
bool MountainPolygonWorld::ActivateWorkPatch(int32_t index, bool clearInfo)
{
    WK_ASSERT(m_configuration.GetSourceSelection() == 1);
    if (index == m_activeWorkPatch)
        return true;
    if (m_activeWorkPatch >= 0 && m_activeWorkPatch < m_raster.GetWorkPatchCount()) {
        m_raster.GetWorkPatch(m_activeWorkPatch).m_flags |= MountainPolygonWorkPatch::kProcessed;
        m_raster.ReleaseWorkPatch(m_activeWorkPatch, clearInfo);
    }
    // Reset before the new patch is loaded: if the index is out of range or loading fails, no
    // patch counts as active and the old one is not released a second time.
    m_activeWorkPatch = -1;
    if (index < 0)
        return true;
    if (index >= m_raster.GetWorkPatchCount()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    LogIndentedLine(kMountainPolygonWorldCode, u'-', 0, 50);
    GetLogger()->Print(kMountainPolygonWorldCode, "Activating work patch %d", index);
    if (!m_raster.Initialize(m_configuration, index))
        return false;
    m_activeWorkPatch = index;
    return true;
}

int32_t MountainPolygonWorld::GetWorkPatchCount() const
{
    return m_raster.GetWorkPatchCount();
}

// Visits each cell of the work patch and follows every line that starts there, even where it leads
// into other patches. The lines found are appended to the list; the return value carries no count.
int32_t MountainPolygonWorld::AssembleLines(int32_t height, int32_t workPatch, MountainPolygonLineList& lines)
{
    WK_ASSERT(m_configuration.GetSourceSelection() == 1);
    if (workPatch < 0 || workPatch >= m_raster.GetWorkPatchCount()) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    if (!ActivateWorkPatch(workPatch, false))
        WK_ASSERTION_FAILED();
    const WkRect grid = m_raster.GetWorkPatch(workPatch).m_gridRect;
    // The grid rectangle includes its top row and right column, hence the <= in both loops.
    for (int32_t y = grid.bottom; y <= grid.top; y++) {
        for (int32_t x = grid.left; x <= grid.right; x++) {
            std::unique_ptr<MountainPolygonLine> line(new MountainPolygonLine);
            MountainPolygonPatch& cell = m_raster.At(x, y);
            // One cell can hold several starts of the height. The patch is fetched anew in each
            // round, because closing the previous line has asked the raster for other patches in
            // between.
            while (cell.HasLinesLeft(height)) {
                MountainPolygonPatch* patch = m_raster.GetPatch(&cell);
                bool closed = false;
                int32_t orientation = 0;
                int32_t started = height;
                // Leaves the cell when no line can be started; otherwise the loop could go round
                // forever on a part that stays unused.
                if (patch == nullptr || !patch->StartLine(*line, closed, orientation, started))
                    break;
                WK_ASSERT(started == height);
                // A line that closes within its first patch skips CloseLine.
                if (closed || CloseLine(*line, height, orientation, patch)) {
                    // Converted only after closing, since CloseLine compares points and patch
                    // borders in the source units. After release the list holds the line, and a
                    // fresh object takes its place for the next start.
                    line->ToMercator();
                    lines.Add(line.release());
                    line.reset(new MountainPolygonLine);
                } else {
                    line->RemoveAll(); // the parts it used stay used
                }
            }
        }
    }
    return 0;
}

// The first patch that adds something wins, so the order of the positions is a priority. A null
// result has two meanings: with failed set a patch could not be loaded, otherwise no patch had a
// fitting part. The flag is never reset here, so the caller has to pass it as false.
MountainPolygonPatch* MountainPolygonWorld::ContinueInPatches(MountainPolygonLine& line, int32_t height,
    int32_t orientation, const std::vector<std::pair<int32_t, int32_t>>& positions, bool& failed)
{
    for (const auto& position : positions) {
        MountainPolygonPatch* patch = m_raster.GetPatch(position.first, position.second);
        if (patch == nullptr) {
            GetLogger()->Print(kMountainPolygonWorldCode, "ERROR: %s:", kCloseLine);
            GetLogger()->Print(
                kMountainPolygonWorldCode, "  could not reload patch (%d,%d)", position.first, position.second);
            failed = true;
            return nullptr;
        }
        if (patch->ContinueLine(line, orientation, height, m_configuration.m_coordinateSnapRadius) > 0)
            return patch;
    }
    return nullptr;
}

// Each round extends the line at its last point and then tests whether it has reached the first.
// The loop ends when the line is closed or a reason is set. An enforced closure sets both: it
// returns true, and the line is kept with a straight edge from its last point to its first.
bool MountainPolygonWorld::CloseLine(
    MountainPolygonLine& line, int32_t height, int32_t orientation, MountainPolygonPatch* startPatch)
{
    const int32_t r = m_configuration.m_coordinateSnapRadius;
    MountainPolygonPatch* current = startPatch;
    std::vector<std::pair<int32_t, int32_t>> trace { { current->m_gridX, current->m_gridY } };
    int32_t threshold = 200000;
    const char* reason = nullptr;
    bool closed = false;
    while (!closed && reason == nullptr) {
        if (line.GetSize() == 0) {
            reason = "failedLine";
            break;
        }
        // Taken as a copy because the line grows during the round.
        const WkPolygonPoint last = line[line.GetSize() - 1];
        std::vector<std::pair<int32_t, int32_t>> positions;
        if (!current->GetAdjacentPatchPositions(last, r, positions, 0)) {
            GetLogger()->Print(kMountainPolygonWorldCode, "  -> called from %s", kCloseLine);
            reason = "failedLine";
            break;
        }
        if (positions.empty()) {
            GetLogger()->Print(kMountainPolygonWorldCode, "ERROR: %s:", kCloseLine);
            GetLogger()->Print(kMountainPolygonWorldCode,
                "  point (%d,%d) (WGS (%.2f,%.2f)) has no adjacent patches in patch (%d,%d)", last.GetX(), last.GetY(),
                WgsUnitsToDegrees(last.GetX()), WgsUnitsToDegrees(last.GetY()), current->m_gridX, current->m_gridY);
            reason = "patchError";
            break;
        }
        // The current patch goes last, so a continuation in a neighbour is preferred to one in the
        // patch the line is already in.
        positions.emplace_back(current->m_gridX, current->m_gridY);
        bool failed = false;
        MountainPolygonPatch* used = ContinueInPatches(line, height, orientation, positions, failed);
        bool success = used != nullptr;
        // Second attempt, for orientation 1 only. The step works on a copy of the patch pointer,
        // so current changes only if the line has really grown.
        if (!success && !failed && orientation == 1) {
            MountainPolygonPatch* stepped = current;
            const size_t before = static_cast<size_t>(line.GetSize());
            if (StepAlongPatchBorder(line, height, orientation, stepped, 1)
                && static_cast<size_t>(line.GetSize()) > before) {
                success = true;
                used = stepped;
            }
        }
        bool enforced = false;
        // Third attempt: all candidate patches get virtual lines for the height, then the search
        // is repeated once. If one patch refuses, the repetition is left out and the closure is
        // enforced. A patch that failed to load does not come here; that line is given up as
        // "failedLine".
        if (!success && !failed) {
            bool refused = false;
            for (const auto& position : positions) {
                MountainPolygonPatch* patch = m_raster.GetPatch(position.first, position.second);
                if (patch == nullptr || !patch->EnforceVirtualPolygonLine(height, true)) {
                    GetLogger()->Print(kMountainPolygonWorldCode, "  -> called from %s:", kCloseLine);
                    refused = true;
                    break;
                }
            }
            if (!refused) {
                used = ContinueInPatches(line, height, orientation, positions, failed);
                success = used != nullptr;
            }
            if (!success && !failed) {
                GetLogger()->Print(0x10000100, "Enforced closure of mountain polygon line. Check extended log files!");
                reason = "enforcedClosure";
                enforced = true;
            }
        }
        if (enforced) {
            closed = true;
            break;
        }
        if (!success) {
            reason = "failedLine";
            break;
        }
        // The size test keeps a single point from matching itself. The end point is removed
        // because a ring does not repeat its start: with radius 5, a start at (100,100) and an end
        // at (103,104) close the line and (103,104) is dropped.
        if (line.GetSize() > 1 && Near(line[line.GetSize() - 1], line[0], r)) {
            line.RemoveAt(line.GetSize() - 1);
            closed = true;
        }
        if (used != nullptr) {
            current = used;
            const std::pair<int32_t, int32_t> position(current->m_gridX, current->m_gridY);
            // Each patch is listed once, at the place of its latest use: after A, B, C a return to
            // A gives B, C, A. Drawings that keep only the end of the trace thus show the patches
            // used last.
            trace.erase(std::remove(trace.begin(), trace.end(), position), trace.end());
            trace.push_back(position);
        }
        // Stops a line that circles without meeting its start. The first check comes at 200000
        // points; if no loop is found, the limit rises to 205000 and so on. With a loop the
        // repeated points are cut off and the line is given up.
        if (!closed && line.GetSize() >= threshold) {
            const int32_t loop = line.RemoveRepeatedTail();
            if (loop >= 1) {
                LogIndentedLine(0x10000080, u'-', 0, 50);
                GetLogger()->Print(0x10000080, "Detected trailing loop of mountain polygon line:");
                GetLogger()->Print(0x10000080, " -> loop size: %d, resulting line size: %d (Eps Id %d)", loop,
                    line.GetSize(), static_cast<int32_t>(DebugExportCounter::Get()));
                reason = "trailingLoop";
            }
            threshold += 5000;
        }
    }
    // Also reached by enforced closures, so a line that was accepted can be drawn as well.
    if (reason != nullptr && (m_configuration.m_logFlags & 4) != 0) {
        MountainPolygonLineTrace drawing;
        drawing.m_fileName = ZtString("contourLine-") + reason + ZtString("%1").Argument(height) + "m-";
        drawing.m_endPatch = current;
        drawing.m_patches = trace;
        drawing.m_line = &line;
        drawing.m_closed = closed;
        drawing.m_height = height;
        ExportLineTrace(drawing);
    }
    return closed;
}

void MountainPolygonWorld::ExportLineTrace(MountainPolygonLineTrace& trace)
{
    if (trace.m_line == nullptr || trace.m_endPatch == nullptr)
        return;
    const MountainPolygonLine& line = *trace.m_line;
    if (line.GetSize() > 0) {
        std::vector<std::pair<int32_t, int32_t>> adjacent;
        // Patches around the last point move to the end of the trace, so they are the last to be
        // dropped when the drawing is reduced.
        trace.m_endPatch->GetAdjacentPatchPositions(line[line.GetSize() - 1], 500, adjacent, 0);
        for (const auto& position : adjacent) {
            trace.m_patches.erase(
                std::remove(trace.m_patches.begin(), trace.m_patches.end(), position), trace.m_patches.end());
            trace.m_patches.push_back(position);
        }
    }
    MountainHeightList heights;
    heights.Add(trace.m_height);
    const uint32_t number = DebugExportCounter::Get();
    int32_t drawn = -1;
    const int32_t length = static_cast<int32_t>(trace.m_patches.size());
    // Here n is the number of patches drawn, counted from the end of the trace, and it falls by
    // one after each failure. With 60 patches and a maximum of 50 the first attempt draws entries
    // 10 to 59, the next 11 to 59; at 0 only the line itself is left.
    for (int32_t n = std::min(trace.m_maxPatches, length); n >= 0 && drawn < 0; n--) {
        EpsExporter eps;
        bool ok = true;
        for (int32_t i = length - n; i < length && ok; i++) {
            MountainPolygonPatch* patch = m_raster.GetPatch(
                trace.m_patches[static_cast<size_t>(i)].first, trace.m_patches[static_cast<size_t>(i)].second);
            ok = patch != nullptr && patch->DrawLineParts(eps, heights, true);
        }
        if (!ok)
            continue;
        // Works on a copy so that the start point can be repeated for a closed outline without
        // changing the caller's line.
        MountainPolygonLine ring = line;
        if (trace.m_closed && ring.GetSize() > 0)
            ring.Add(ring[0]);
        EpsLine* red = ring.AddToEps(eps);
        // A drawn line with fewer points than the ring counts as a failed attempt.
        if (red == nullptr || static_cast<int32_t>(red->GetPoints().size()) != ring.GetSize())
            continue;
        red->SetColor(1, 0, 0);
        red->SetLineWidth(0.005);
        // The dump folder is global, so it is put back after each attempt, whether or not the
        // export worked.
        const ZtString dumpFolder = g_mapDumpFolder;
        g_mapDumpFolder = m_configuration.m_logDirectory;
        if (!m_configuration.m_logDirectory.IsEmpty() && eps.Export(trace.m_fileName, true))
            drawn = n;
        g_mapDumpFolder = dumpFolder;
        // Without a logging folder no attempt can succeed, so the loop ends early.
        if (m_configuration.m_logDirectory.IsEmpty())
            break;
    }
    if (drawn < 0 || trace.m_noLegend)
        return;
    Logger* log = GetLogger();
    LogIndentedLine(kMountainPolygonWorldCode, u'-', 0, 50);
    log->Print(kMountainPolygonWorldCode, "| Exported line trace, eps Id %d:", static_cast<int32_t>(number));
    log->Print(kMountainPolygonWorldCode, "| Colors:");
    log->Print(kMountainPolygonWorldCode, "|  o assembled line : red");
    log->Print(kMountainPolygonWorldCode, "|  o used line parts: gray");
    log->Print(kMountainPolygonWorldCode, "|  o unused virtual : yellow");
    log->Print(kMountainPolygonWorldCode, "|  o unused         : green");
    log->Print(kMountainPolygonWorldCode, "| Line Format:");
    log->Print(kMountainPolygonWorldCode, "|  o normal dash: hole");
    log->Print(kMountainPolygonWorldCode, "|  o wide dash  : undefined orientation");
    log->Print(kMountainPolygonWorldCode, "| Line Labels:");
    log->Print(kMountainPolygonWorldCode, "|  <polygon id>[<index in array>], <line part>/<#line parts>");
    if (drawn < length)
        log->Print(kMountainPolygonWorldCode, "| Reduced patch trace to length %d", drawn);
    LogIndentedLine(kMountainPolygonWorldCode, u'-', 0, 50);
}

void MountainPolygonWorld::WalkToCorner(
    MountainPolygonLine& line, const MountainPolygonPatch& patch, int32_t side, int32_t d)
{
    const WkRect& rect = patch.m_info.m_rect;
    WkPolygonPoint corner;
    switch (MountainPolygonPatch::GetNextDirection(side, d)) {
    case MountainPolygonLine::kSouthWest:
        corner = WkPolygonPoint(rect.left, rect.bottom);
        break;
    case MountainPolygonLine::kNorthWest:
        corner = WkPolygonPoint(rect.left, rect.top);
        break;
    case MountainPolygonLine::kSouthEast:
        corner = WkPolygonPoint(rect.right, rect.bottom);
        break;
    default:
        corner = WkPolygonPoint(rect.right, rect.top);
        break;
    }
    WkPolygonPoint stored;
    stored.SetX(corner.m_x);
    stored.SetY(corner.m_y);
    line.Add(stored);
}

// Used when no patch continues the line directly. It finds the border the last point lies on,
// looks for the nearest line start on both sides of it, and appends that start or, failing that,
// the corner at the end of the side. The patch pointer is moved along for the next round.
bool MountainPolygonWorld::StepAlongPatchBorder(
    MountainPolygonLine& line, int32_t height, int32_t orientation, MountainPolygonPatch*& current, int32_t tolerance)
{
    WK_ASSERT(orientation == 1);
    if (line.GetSize() == 0 || current == nullptr)
        return false;
    const WkPolygonPoint last = line[line.GetSize() - 1];
    std::vector<int32_t> directions;
    if (!current->GetAdjacentPatches(last, tolerance, directions, 1))
        return false;
    WK_ASSERT(!directions.empty());
    MountainPolygonPatch* p = nullptr;
    int32_t d = -1;
    for (const int32_t direction : directions) {
        int32_t dx = 0, dy = 0;
        MountainPolygonPatch::GetDirectionOffset(direction, dx, dy);
        p = m_raster.GetPatch(current->m_gridX + dx, current->m_gridY + dy);
        if (p == nullptr)
            return false;
        // A neighbour that has the point inside at its border ends the search and sets d to 1;
        // otherwise d stays -1. The sign decides which way round the patch the walk goes.
        if (p->IsInsideAtBorder(last, height)) {
            d = 1;
            break;
        }
    }
    if (p == nullptr)
        p = current; // no neighbour across the border: walk along the current patch
    int32_t side = MountainPolygonLine::ClassifyPoint(last, p->m_info.m_rect, tolerance);
    // A point outside the patch or away from its border has no side to walk along.
    if (side == MountainPolygonLine::kOutside || side == 0)
        return false;
    // A corner becomes the side that follows it in direction d.
    for (const int32_t corner : { MountainPolygonLine::kSouthWest, MountainPolygonLine::kNorthWest,
             MountainPolygonLine::kSouthEast, MountainPolygonLine::kNorthEast }) {
        if ((side & corner) != 0) {
            side = MountainPolygonPatch::GetNextDirection(corner, d);
            break;
        }
    }
    // Drops the corner bits, since the neighbour mask and the offset below are asked for a side.
    side &= MountainPolygonLine::kWest | MountainPolygonLine::kEast | MountainPolygonLine::kSouth
        | MountainPolygonLine::kNorth;
    MountainPolygonPatch* q = nullptr;
    if ((p->m_neighbourMask & side) != 0) {
        int32_t dx = 0, dy = 0;
        MountainPolygonPatch::GetDirectionOffset(side, dx, dy);
        const int32_t qx = p->m_gridX + dx;
        const int32_t qy = p->m_gridY + dy;
        // The range test keeps At within the raster, whatever the neighbour mask says.
        if (qx >= 0 && qy >= 0 && qx < static_cast<int32_t>(m_raster.GetWidth())
            && qy < static_cast<int32_t>(m_raster.GetHeight()))
            q = &m_raster.At(qx, qy);
    }
    WkPolygonPoint pStart, qStart;
    // Both patches share this side, but seen from q it runs the other way round, hence -d. A
    // negative result means no start was found; otherwise the lower value wins, so m = 3 against o
    // = 7 takes the start in p.
    MountainPolygonPatch* pLoaded = m_raster.GetPatch(p);
    const int32_t m = pLoaded != nullptr ? pLoaded->FindLineStartOnSide(line, orientation, height, d, pStart) : -1;
    MountainPolygonPatch* qLoaded = q != nullptr ? m_raster.GetPatch(q) : nullptr;
    const int32_t o = qLoaded != nullptr ? qLoaded->FindLineStartOnSide(line, orientation, height, -d, qStart) : -1;
    if (m < 0 && o < 0) {
        WalkToCorner(line, *p, side, d);
        if (d == 1)
            current = p;
    } else if (m >= 0 && (o < 0 || m < o)) {
        // Appending a start equal to the last point would leave the line on the spot, so it walks
        // on to the corner instead. The same test guards the two branches below.
        if (SamePoint(pStart, last)) {
            WalkToCorner(line, *p, side, d);
        } else {
            // After a start in p the walk goes on from q, and after a start in q from p, so the
            // patch holding the start is then looked up as a neighbour.
            line.Add(pStart);
            if (q != nullptr)
                current = q;
        }
    } else if (o >= 0 && (m < 0 || o < m)) {
        if (SamePoint(qStart, last)) {
            WalkToCorner(line, *p, side, d);
        } else {
            line.Add(qStart);
            current = p;
        }
    } else {
        // Both sides found a start at the same rank: the one in p is taken, and d alone decides
        // which patch becomes current.
        if (SamePoint(pStart, last)) {
            WalkToCorner(line, *p, side, d);
        } else {
            line.Add(pStart);
            if (d == 1 && q != nullptr)
                current = q;
            else if (d != 1)
                current = p;
        }
    }
    return true;
}
