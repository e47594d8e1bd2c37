// What the assembly of the mountain polygons asks of a patch: starting and continuing a polygon with
// the parts of its lines, the neighbours at a border point, the walk along the border, and the
// debug drawings of its lines.
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonPatch.h"

#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/QVXCreator/Statistics/EpsFace.h"
#include "Projects/QVXCreator/Statistics/EpsLine.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

namespace {

// Assembles closed mountain polygons from line parts that end at patch borders. StartLine takes an
// unused part, ContinueLine appends the one whose start lies nearest to the end reached so far,
// and both mark what they took in m_lines, so no part is handed out twice. Where a line leaves the
// patch, the border queries classify the point against the patch rectangle and yield the
// neighbours, the distance along the border or the next line start. Taking parts needs the state
// kLoaded. The drawing methods show the same lines and which parts are used.
const uint32_t kMountainPolygonPatchAssemblyCode = 0x10000200;
const int32_t kSides = MountainPolygonLine::kWest | MountainPolygonLine::kEast | MountainPolygonLine::kSouth
    | MountainPolygonLine::kNorth;

// Each round clears the lowest set bit, so the loop runs once per set bit: 5 becomes 4, then 0,
// which gives 2.
int32_t BitCount(int32_t bits)
{
    int32_t count = 0;
    for (; bits != 0; bits &= bits - 1)
        count++;
    return count;
}

} // namespace

// A negative height is answered with true without looking at the lines, so it does not promise
// that StartLine will find something. For a given height, one line without kUsed is enough.
bool MountainPolygonPatch::HasLinesLeft(int32_t height) const
{
    if (height < 0)
        return true;
    const auto found = m_lines.find(height);
    if (found == m_lines.end())
        return false;
    return std::any_of(found->second.begin(), found->second.end(),
        [](const MountainPolygonLine& line) { return (line.m_flags & MountainPolygonLine::kUsed) == 0; });
}

bool MountainPolygonPatch::HasVirtualLine(int32_t height) const
{
    const auto found = m_lines.find(height);
    return found != m_lines.end()
        && std::any_of(found->second.begin(), found->second.end(),
            [](const MountainPolygonLine& line) { return (line.m_flags & MountainPolygonLine::kVirtual) != 0; });
}

// Takes the first unused part that fits as the beginning of points. orientation and height are
// filters on entry and results on return: orientation 0 accepts either direction, a negative
// height searches all heights, and on success both describe the chosen line. Set them again before
// the next search, or it is limited to the same orientation and height.
bool MountainPolygonPatch::StartLine(MountainPolygonLine& points, bool& isClosed, int32_t& orientation, int32_t& height)
{
    if (orientation < -1 || orientation > 1)
        WK_ASSERTION_FAILED();
    points.RemoveAll();
    isClosed = false;
    if (m_state != kLoaded) {
        WK_ASSERTION_FAILED();
        return false;
    }
    std::vector<std::pair<const int32_t, std::vector<MountainPolygonLine>>*> candidates;
    if (height < 0) {
        for (auto& entry : m_lines)
            candidates.push_back(&entry);
    } else {
        const auto found = m_lines.find(height);
        if (found == m_lines.end())
            return false;
        candidates.push_back(&*found);
    }
    for (auto* entry : candidates) {
        // In a search over all heights this follows the entry being tried, so even after a search
        // without result height is no longer negative once an entry was visited.
        if (height < 0 || candidates.size() > 1)
            height = entry->first;
        for (MountainPolygonLine& line : entry->second) {
            if ((line.m_flags & MountainPolygonLine::kUsed) != 0)
                continue;
            if (line.m_orientation == 0)
                WK_ASSERTION_FAILED();
            if (orientation != 0 && line.m_orientation != orientation)
                continue;
            for (int32_t p = 0; p < line.m_parts.GetSize(); p++) {
                MountainPolygonLinePart& part = line.m_parts[p];
                if ((part.m_flags & MountainPolygonLinePart::kUsed) != 0)
                    continue;
                line.AppendPart(p, points, false);
                isClosed = (part.m_flags & MountainPolygonLinePart::kWhole) != 0;
                orientation = line.m_orientation;
                height = entry->first;
                // The part has to be marked before UpdateUsedFlag brings the flag of its line up
                // to date. It is marked even if no point was appended, so a repeated call moves on
                // instead of meeting it again.
                part.m_flags |= MountainPolygonLinePart::kUsed;
                line.UpdateUsedFlag();
                return points.GetSize() > 0;
            }
        }
    }
    return false;
}

// Joins the nearest unused open part of the same orientation and height to the end of points. The
// result 0 covers an empty polygon, a patch that is not loaded, an unknown height and no start
// within snapRadius; the caller cannot tell them apart.
int32_t MountainPolygonPatch::ContinueLine(
    MountainPolygonLine& points, int32_t orientation, int32_t height, int32_t snapRadius)
{
    if (points.GetSize() == 0) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    if (m_state != kLoaded) {
        GetLogger()->Print(kMountainPolygonPatchAssemblyCode, "ERROR: %s, patch (%d,%d)",
            "MountainPolygonPatch::ContinueLine", m_gridX, m_gridY);
        GetLogger()->Print(kMountainPolygonPatchAssemblyCode, "  called in state %s", GetStateName(m_state));
        GetLogger()->Print(kMountainPolygonPatchAssemblyCode, "  -> patch should be loaded before");
        return 0;
    }
    const auto found = m_lines.find(height);
    if (found == m_lines.end())
        return 0;
    // This refers into points, so it may be read only until AppendPart below adds to that same
    // array.
    const WkPolygonPoint& last = points[points.GetSize() - 1];
    // The added 1 lets the strict comparison accept a start exactly at the radius: with snapRadius
    // 10 the limit is 101, so a squared distance of 100 passes and 101 does not. Radius 0 accepts
    // only an identical point.
    int64_t best = static_cast<int64_t>(snapRadius) * snapRadius + 1;
    MountainPolygonLine* bestLine = nullptr;
    int32_t bestPart = -1;
    for (MountainPolygonLine& line : found->second) {
        if ((line.m_flags & MountainPolygonLine::kUsed) != 0 || line.m_orientation != orientation)
            continue;
        for (int32_t p = 0; p < line.m_parts.GetSize(); p++) {
            const MountainPolygonLinePart& part = line.m_parts[p];
            if ((part.m_flags & (MountainPolygonLinePart::kUsed | MountainPolygonLinePart::kWhole)) != 0)
                continue;
            if (part.m_first < 0 || part.m_first >= line.GetSize())
                continue;
            const WkPolygonPoint& start = line[part.m_first];
            const int64_t dx = static_cast<int64_t>(start.GetX()) - last.GetX();
            const int64_t dy = static_cast<int64_t>(start.GetY()) - last.GetY();
            const int64_t distance = dx * dx + dy * dy;
            if (distance < best) {
                best = distance;
                bestLine = &line;
                bestPart = p;
            }
        }
    }
    if (bestLine == nullptr)
        return 0;
    const int32_t appended = bestLine->AppendPart(bestPart, points, true);
    bestLine->m_parts[bestPart].m_flags |= MountainPolygonLinePart::kUsed;
    bestLine->UpdateUsedFlag();
    return appended;
}

// Lists the directions of the neighbours that meet at a border point, at most two sides and the
// diagonal between them. Only directions in m_neighbourMask are kept, so true with an empty list
// means a border point without a neighbour to continue in. False means the point is not on the
// border within tolerance. Order -1 is clockwise, 1 counter-clockwise, and 0 keeps the listing
// order.
bool MountainPolygonPatch::GetAdjacentPatches(
    const WkPolygonPoint& point, int32_t tolerance, std::vector<int32_t>& directions, int32_t order) const
{
    if (order < -1 || order > 1)
        WK_ASSERTION_FAILED();
    directions.clear();
    const int32_t c = MountainPolygonLine::ClassifyPoint(point, m_info.m_rect, tolerance);
    if (c == 0 || c == MountainPolygonLine::kOutside) {
        const WkRect& r = m_info.m_rect;
        Logger* logger = GetLogger();
        logger->Print(kMountainPolygonPatchAssemblyCode, "ERROR: %s:", "MountainPolygonPatch::GetAdjacentPatches");
        logger->Print(kMountainPolygonPatchAssemblyCode, "  point (%d,%d) lies %s of patch (%d,%d)", point.GetX(),
            point.GetY(), c == 0 ? "INSIDE" : "OUTSIDE", m_gridX, m_gridY);
        logger->Print(kMountainPolygonPatchAssemblyCode, "  with bounding rectangle (%d,%d)->(%d,%d)", r.left, r.bottom,
            r.right, r.top);
        logger->Print(kMountainPolygonPatchAssemblyCode, "    corresponding WGS84 coordinates:");
        logger->Print(kMountainPolygonPatchAssemblyCode, "     - point: (%.2f,%.2f)", WgsUnitsToDegrees(point.GetX()),
            WgsUnitsToDegrees(point.GetY()));
        logger->Print(kMountainPolygonPatchAssemblyCode, "     - rect : (%.2f,%.2f)->(%.2f,%.2f)",
            WgsUnitsToDegrees(r.left), WgsUnitsToDegrees(r.bottom), WgsUnitsToDegrees(r.right),
            WgsUnitsToDegrees(r.top));
        return false;
    }
    for (const int32_t direction : { MountainPolygonLine::kWest, MountainPolygonLine::kNorthWest,
             MountainPolygonLine::kNorth, MountainPolygonLine::kNorthEast, MountainPolygonLine::kEast,
             MountainPolygonLine::kSouthEast, MountainPolygonLine::kSouth, MountainPolygonLine::kSouthWest }) {
        if ((c & direction) != 0 && (m_neighbourMask & direction) != 0)
            directions.push_back(direction);
    }
    if (directions.size() > 3)
        WK_ASSERTION_FAILED();
    // The loop above lists clockwise from the west, which suits the other three corners. At the
    // south-west corner it gives west, south, south-west, and turning it by one yields south,
    // south-west, west.
    if (order != 0 && directions.size() >= 2) {
        // Clockwise around the point: at the south-west corner the list read west first.
        if ((c & MountainPolygonLine::kSouthWest) != 0 && directions[0] == MountainPolygonLine::kWest)
            std::rotate(directions.begin(), directions.begin() + 1, directions.end());
        // Exchanging the ends reverses a list of two or three entries, as a middle one keeps its
        // place.
        if (order == 1)
            std::swap(directions.front(), directions.back());
    }
    return true;
}

bool MountainPolygonPatch::GetAdjacentPatchPositions(const WkPolygonPoint& point, int32_t tolerance,
    std::vector<std::pair<int32_t, int32_t>>& positions, int32_t order) const
{
    positions.clear();
    std::vector<int32_t> directions;
    if (!GetAdjacentPatches(point, tolerance, directions, order))
        return false;
    for (const int32_t direction : directions) {
        int32_t dx = 0;
        int32_t dy = 0;
        GetDirectionOffset(direction, dx, dy);
        positions.emplace_back(m_gridX + dx, m_gridY + dy);
    }
    return true;
}

// Length of the counter-clockwise walk along the border between two points, or -1 if either is not
// on the border. It goes from corner to corner until it shares a side with the target, then adds
// the rest along that side. In a patch from (0,0) to (100,100), the way from (100,50) to (50,100)
// is 50 + 50 = 100, while the way back is 300.
int32_t MountainPolygonPatch::GetBorderDistance(const WkPolygonPoint& from, const WkPolygonPoint& to) const
{
    const WkRect& r = m_info.m_rect;
    const int32_t target = MountainPolygonLine::ClassifyPoint(to, r, 1);
    int32_t code = MountainPolygonLine::ClassifyPoint(from, r, 1);
    if (target == 0 || target == MountainPolygonLine::kOutside || code == 0 || code == MountainPolygonLine::kOutside)
        return -1;
    int64_t x = from.GetX();
    int64_t y = from.GetY();
    int64_t distance = 0;
    // Counter-clockwise: south side east, east side north, north side west, west side south.
    for (int32_t corners = 0; (code & target & kSides) == 0 && corners < 5; corners++) {
        // A corner belongs to the side that leaves it, so the tests for west, south and east each
        // exclude the side that follows. Otherwise the walk would stand still: at the south-west
        // corner the west rule leads to that same corner.
        int64_t nx = x;
        int64_t ny = y;
        if ((code & MountainPolygonLine::kNorthWest) == MountainPolygonLine::kNorthWest
            || ((code & MountainPolygonLine::kWest) != 0 && (code & MountainPolygonLine::kSouth) == 0)) {
            nx = r.left, ny = r.bottom; // to the south-west corner
        } else if ((code & MountainPolygonLine::kSouth) != 0 && (code & MountainPolygonLine::kEast) == 0) {
            nx = r.right, ny = r.bottom;
        } else if ((code & MountainPolygonLine::kEast) != 0 && (code & MountainPolygonLine::kNorth) == 0) {
            nx = r.right, ny = r.top;
        } else {
            nx = r.left, ny = r.top;
        }
        distance += std::abs(nx - x) + std::abs(ny - y);
        x = nx;
        y = ny;
        code = MountainPolygonLine::ClassifyPoint(
            WkPolygonPoint(static_cast<int32_t>(x), static_cast<int32_t>(y)), r, 1);
    }
    const int32_t common = code & target & kSides;
    int64_t remainder = 0;
    // Two common sides mean that both points lie at the same corner; the rest is then 0.
    if (BitCount(common) == 1) {
        if (common == MountainPolygonLine::kWest)
            remainder = y - to.GetY();
        else if (common == MountainPolygonLine::kEast)
            remainder = to.GetY() - y;
        else if (common == MountainPolygonLine::kSouth)
            remainder = to.GetX() - x;
        else
            remainder = x - to.GetX();
    }
    distance += remainder;
    if (remainder < 0) {
        // Behind on the same side: once round.
        if (distance != remainder)
            WK_ASSERTION_FAILED();
        distance += 2 * ((static_cast<int64_t>(r.right) - r.left) + (static_cast<int64_t>(r.top) - r.bottom));
    }
    return static_cast<int32_t>(distance);
}

// Tells whether the border at this point runs through a polygon of the given height. The first
// part end met on the counter-clockwise walk decides: the interior stretches from where one line
// leaves the patch to where the next enters, so meeting a start means inside. With a start 40
// ahead and an end 70 ahead the answer is true. Used parts count as well, so assembly does not
// change the answer.
bool MountainPolygonPatch::IsInsideAtBorder(const WkPolygonPoint& point, int32_t height) const
{
    const int32_t c = MountainPolygonLine::ClassifyPoint(point, m_info.m_rect, 1);
    if (c == 0 || c == MountainPolygonLine::kOutside) {
        WK_ASSERTION_FAILED();
        return false;
    }
    if (m_state != kLoaded)
        WK_ASSERTION_FAILED();
    const auto found = m_lines.find(height);
    if (found == m_lines.end())
        return false;
    int32_t best = -1;
    bool bestIsStart = false;
    for (const MountainPolygonLine& line : found->second) {
        // A virtual line without parts never meets the border, so it stands for the whole patch.
        if ((line.m_flags & MountainPolygonLine::kVirtual) != 0 && line.m_parts.GetSize() == 0)
            return true;
        if (line.m_orientation != 1)
            continue;
        for (int32_t p = 0; p < line.m_parts.GetSize(); p++) {
            const MountainPolygonLinePart& part = line.m_parts[p];
            if ((part.m_flags & MountainPolygonLinePart::kWhole) != 0 || part.m_first < 0 || part.m_last < 0
                || part.m_first >= line.GetSize() || part.m_last >= line.GetSize())
                continue;
            const int32_t toStart = GetBorderDistance(point, line[part.m_first]);
            // At equal distances the first one tried stays, so a part that starts and ends at the
            // same border point counts as a start.
            if (toStart >= 0 && (best < 0 || toStart < best)) {
                best = toStart;
                bestIsStart = true;
            }
            const int32_t toEnd = GetBorderDistance(point, line[part.m_last]);
            if (toEnd >= 0 && (best < 0 || toEnd < best)) {
                best = toEnd;
                bestIsStart = false;
            }
        }
    }
    return best >= 0 && bestIsStart;
}

// Finds the nearest start of an open part on the side where points ends, counter-clockwise for
// walk 1 and clockwise for -1. Returns the distance along that side, or -1 with foundPoint left
// untouched. Used parts are included; starts beyond the corner are not.
int32_t MountainPolygonPatch::FindLineStartOnSide(const MountainPolygonLine& points, int32_t orientation,
    int32_t height, int32_t walk, WkPolygonPoint& foundPoint) const
{
    if (walk != -1 && walk != 1)
        WK_ASSERTION_FAILED();
    if (orientation != -1 && orientation != 1)
        WK_ASSERTION_FAILED();
    if (points.GetSize() == 0)
        return -1;
    const WkPolygonPoint& last = points[points.GetSize() - 1];
    const int32_t d = MountainPolygonLine::ClassifyPoint(last, m_info.m_rect, 50);
    const auto found = m_lines.find(height);
    if (found == m_lines.end())
        return -1;
    int64_t best = -1;
    for (const MountainPolygonLine& line : found->second) {
        if (line.m_orientation != orientation)
            continue;
        for (int32_t p = 0; p < line.m_parts.GetSize(); p++) {
            const MountainPolygonLinePart& part = line.m_parts[p];
            if ((part.m_flags & MountainPolygonLinePart::kWhole) != 0 || part.m_first < 0
                || part.m_first >= line.GetSize())
                continue;
            const WkPolygonPoint& start = line[part.m_first];
            const int32_t f = MountainPolygonLine::ClassifyPoint(start, m_info.m_rect, 50);
            const int32_t common = f & d & kSides;
            if (BitCount(common) != 1) {
                if (BitCount(common) > 1)
                    WK_ASSERTION_FAILED();
                continue;
            }
            int64_t ahead = 0;
            // walk only turns the sign. Counter-clockwise on the west side is southwards, so from
            // y 80 to a start at y 30 walk 1 gives 50, while walk -1 gives -50 and passes it over.
            if (common == MountainPolygonLine::kWest)
                ahead = walk * (static_cast<int64_t>(last.GetY()) - start.GetY());
            else if (common == MountainPolygonLine::kEast)
                ahead = walk * (static_cast<int64_t>(start.GetY()) - last.GetY());
            else if (common == MountainPolygonLine::kSouth)
                ahead = walk * (static_cast<int64_t>(start.GetX()) - last.GetX());
            else
                ahead = walk * (static_cast<int64_t>(last.GetX()) - start.GetX());
            if (ahead >= 0 && (best < 0 || ahead < best)) {
                best = ahead;
                foundPoint = start;
            }
        }
    }
    return static_cast<int32_t>(best);
}

// An unloaded patch is loaded for the drawing and must be unloaded again: it is loaded past the
// raster's cache, and TouchCachedPatch asserts that a loaded patch is in that cache. A patch in
// any state other than these two draws nothing and returns true.
bool MountainPolygonPatch::DrawLines(int32_t height, EpsExporter& exporter, bool withVirtual)
{
    const bool wasUnloaded = m_state == kUnloaded;
    bool result = true;
    if (wasUnloaded)
        result = Reload();
    if (m_state == kLoaded) {
        EpsFace* face = exporter.AddFace();
        face->SetGray(0.4);
        face->SetLineWidth(0.01);
        const auto found = m_lines.find(height);
        for (size_t i = 0; found != m_lines.end() && i < found->second.size(); i++) {
            const MountainPolygonLine& line = found->second[i];
            if ((line.m_flags & MountainPolygonLine::kVirtual) != 0 && !withVirtual)
                continue;
            EpsLine* ring = face->AddRing();
            for (int32_t k = 0; k < line.GetSize(); k++)
                ring->AddPoint(static_cast<int32_t>(WgsUnitsToDegrees(line[k].GetX()) * 1000000.0),
                    static_cast<int32_t>(WgsUnitsToDegrees(line[k].GetY()) * 1000000.0));
        }
        if (wasUnloaded)
            result = Unload();
    }
    return result;
}

// Draws each part separately to show the progress of the assembly. An empty height list selects
// all heights. Unlike DrawLines it loads nothing.
bool MountainPolygonPatch::DrawLineParts(
    EpsExporter& exporter, const MountainHeightList& heights, bool colourByUse) const
{
    if ((m_info.m_flags & 1) == 0)
        return false;
    for (const auto& entry : m_lines) {
        bool wanted = heights.GetSize() == 0;
        for (int32_t i = 0; i < heights.GetSize() && !wanted; i++)
            wanted = heights[i] == entry.first;
        if (!wanted)
            continue;
        for (const MountainPolygonLine& line : entry.second) {
            for (int32_t p = 0; p < line.m_parts.GetSize(); p++) {
                const MountainPolygonLinePart& part = line.m_parts[p];
                MountainPolygonLine piece;
                line.AppendPart(p, piece, false);
                if ((part.m_flags & MountainPolygonLinePart::kWhole) != 0 && piece.GetSize() > 0)
                    piece.Add(piece[0]);
                EpsLine* drawn = piece.AddToEps(exporter);
                drawn->SetLineWidth(0.01);
                // Without colourByUse all parts are grey. With it only used parts are, and unused
                // ones stand out in yellow if virtual and in green otherwise.
                if ((part.m_flags & MountainPolygonLinePart::kUsed) != 0 || !colourByUse)
                    drawn->SetGray(0.8);
                else if ((part.m_flags & MountainPolygonLinePart::kVirtual) != 0)
                    drawn->SetColor(0.8, 0.8, 0.0);
                else
                    drawn->SetColor(0.0, 0.8, 0.0);
                if (line.m_orientation == -1)
                    drawn->SetDash(2, 1);
                else if (line.m_orientation == 0)
                    drawn->SetDash(2, 3);
            }
        }
    }
    return true;
}
