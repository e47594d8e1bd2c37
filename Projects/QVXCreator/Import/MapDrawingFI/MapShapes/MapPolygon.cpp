/*
 * Keeps a polygon with several boundaries in one flat point array and measures, simplifies, stores
 * and tests it there. Boundaries follow one another, the last point of each carrying the end flag,
 * and the first m_numBoundaries of them are outer ones with the holes behind. SetBoundaries sets
 * up this order, Simplify rebuilds the array in it, and the area and containment methods walk it
 * through BoundaryEnd. Any change to the array must keep flags, order and count in step, or holes
 * and outer boundaries get mixed up.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"

#include "Projects/QVXCreator/QVXHelper/DouglasPeuckerPolyLineSimplification.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/Geometry/IntegerGeometry.h"
#include "Projects/WkCommon/Geometry/MapMercatorLine.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string>

static_assert(sizeof(WkPolygonPoint) == 8, "the binary form moves the point array as stored");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the binary form is little endian");

namespace {

const uint32_t kFileLogCode = 0x10000200;

// A short write counts as a failure, even when the file reports no error.
bool WriteAll(File& file, const void* data, uint32_t size)
{
    uint32_t written = 0;
    return file.Write(data, size, &written) == 0 && written == size;
}

bool ReadAll(File& file, void* data, uint32_t size)
{
    uint32_t read = 0;
    return file.Read(data, size, &read) == 0 && read == size;
}

// True when p is in line with a and b and also inside their box; the first test alone would accept
// points beyond the ends.
bool OnSegment(const IntPoint& p, const WkPolygonPoint& a, const WkPolygonPoint& b)
{
    const IntegerGeometry::Point pa = IntegerGeometry::Of(a);
    const IntegerGeometry::Point pb = IntegerGeometry::Of(b);
    const IntegerGeometry::Point pp { p.x, p.y };
    return IntegerGeometry::Orientation(pa, pb, pp) == 0 && IntegerGeometry::InBox(pa, pb, pp);
}

} // namespace

MapPolygon::~MapPolygon()
{
}

IntPoint MapPolygon::GetPoint(int32_t index) const
{
    if (index < 0 || index >= m_geometry.GetSize()) {
        WK_ASSERTION_FAILED();
        return IntPoint();
    }
    return IntPoint(m_geometry[index]);
}

// Grows a box from the first point; y increases upwards, so top is the maximum. An empty geometry
// leaves rect untouched, so callers must not rely on it being reset.
void MapPolygon::GetBoundingRect(WkRect& rect) const
{
    if (m_geometry.GetSize() == 0)
        return;
    rect = WkRect(m_geometry[0].GetX(), m_geometry[0].GetY(), m_geometry[0].GetX(), m_geometry[0].GetY());
    for (int32_t i = 1; i < m_geometry.GetSize(); i++) {
        const int32_t x = m_geometry[i].GetX();
        const int32_t y = m_geometry[i].GetY();
        rect.left = std::min(rect.left, x);
        rect.right = std::max(rect.right, x);
        rect.bottom = std::min(rect.bottom, y);
        rect.top = std::max(rect.top, y);
    }
}

// Writes signature, id, category, outer count and point count (4 + 4 + 2 + 4 + 4 bytes), then the
// raw points with their flag bits. The chain stops at the first failure. Returns the size of the
// record, or 0 on failure; the bytes already written stay in the file.
uint32_t MapPolygon::Serialize(File& file) const
{
    const uint32_t signature = kSignature;
    const int32_t points = m_geometry.GetSize();
    bool ok = true;
    if (!WriteAll(file, &signature, 4)) {
        GetLogger()->Print(kFileLogCode, "Error writing signature");
        ok = false;
    } else if (!WriteAll(file, &m_id, 4)) {
        GetLogger()->Print(kFileLogCode, "Error writing m_id");
        ok = false;
    } else if (!WriteAll(file, &m_drawingCategory, 2)) {
        GetLogger()->Print(kFileLogCode, "Error writing m_drawingCategory");
        ok = false;
    } else if (!WriteAll(file, &m_numBoundaries, 4)) {
        GetLogger()->Print(kFileLogCode, "Error writing m_numBoundaries");
        ok = false;
    } else if (!WriteAll(file, &points, 4)) {
        GetLogger()->Print(kFileLogCode, "Error writing nPoints");
        ok = false;
    } else if (points > 0 && !WriteAll(file, m_geometry.GetData(), static_cast<uint32_t>(points) * 8u)) {
        GetLogger()->Print(kFileLogCode, "Error write geometry of %d points", points);
        ok = false;
    }
    if (!ok) {
        GetLogger()->Print(0x10000080, "MapPolygon::Serialize: Could not write polygon.");
        return 0;
    }
    return kHeaderSize + 8u * static_cast<uint32_t>(points);
}

// Reads the fields in the order Serialize writes them and skips the rest after the first failure.
// Fields read before a failure keep their new values, so after a result of 0 the polygon is not
// its former self.
uint32_t MapPolygon::Deserialize(File& file)
{
    uint32_t signature = 0;
    bool ok = ReadAll(file, &signature, 4);
    if (!ok) {
        signature = 0;
        GetLogger()->Print(kFileLogCode, "Error reading 'signature'");
    } else if (signature != kSignature) {
        GetLogger()->Print(kFileLogCode, "Signature is %X, should be %X.", signature, kSignature);
        ok = false;
    }
    if (ok && !ReadAll(file, &m_id, 4)) {
        GetLogger()->Print(kFileLogCode, "Error reading 'm_id'");
        ok = false;
    }
    if (ok && !ReadAll(file, &m_drawingCategory, 2)) {
        GetLogger()->Print(kFileLogCode, "Error reading 'm_drawingCategory'");
        ok = false;
    }
    if (ok && !ReadAll(file, &m_numBoundaries, 4)) {
        GetLogger()->Print(kFileLogCode, "Error reading 'm_numBoundaries'");
        ok = false;
    }
    int32_t points = 0;
    if (ok && !ReadAll(file, &points, 4)) {
        points = 0;
        GetLogger()->Print(kFileLogCode, "Error reading 'nPoints'");
        ok = false;
    }
    // The count comes from the file: it is checked against the bytes that follow before the
    // geometry is sized by it.
    if (ok && points < 0) {
        GetLogger()->Print(kFileLogCode, "Cannot resize geometry to size %d.", points);
        ok = false;
    }
    if (ok) {
        uint64_t size = 0;
        uint64_t position = 0;
        // The position is compared with the size first, as the unsigned subtraction would
        // otherwise wrap. A count of 1000 points needs 8000 more bytes in the file.
        if (file.GetSize(size) != 0 || file.GetPosition(position) != 0 || position > size
            || size - position < 8u * static_cast<uint64_t>(points)) {
            GetLogger()->Print(kFileLogCode, "Error reading geometry of %d points", points);
            ok = false;
        }
    }
    try {
        // After a failure this empties the geometry, so old points are not left under newly read
        // fields.
        m_geometry.SetSize(ok ? points : 0);
    } catch (const std::bad_alloc&) {
        GetLogger()->Print(kFileLogCode, "Cannot resize geometry to size %d.", points);
        ok = false;
    }
    if (ok && points > 0 && !ReadAll(file, m_geometry.GetData(), static_cast<uint32_t>(points) * 8u)) {
        GetLogger()->Print(kFileLogCode, "Error reading geometry of %d points", points);
        ok = false;
    }
    if (!ok) {
        GetLogger()->Print(0x10000080, "MapPolygon::Serialize: Could not read polygon.");
        return 0;
    }
    return kHeaderSize + 8u * static_cast<uint32_t>(points);
}

bool MapPolygon::WriteText(File* file) const
{
    if (file == nullptr) {
        WK_ASSERTION_FAILED();
        return true;
    }
    std::string text = "<START_POLYGON>\n";
    char line[96];
    std::snprintf(line, sizeof line, "<TYPE> %d\n<ID> %u\n", static_cast<int>(m_drawingCategory), m_id);
    text += line;
    for (int32_t i = 0; i < m_geometry.GetSize(); i++) {
        const WkPolygonPoint& point = m_geometry[i];
        // A boundary starts at the first point and after every point with the end flag.
        if (i == 0 || HasEndFlag(m_geometry[i - 1]))
            text += "<START_LINE>\n";
        // The columns are x, y, the flag bit of the stored x and the end flag.
        std::snprintf(line, sizeof line, " %d; %d; %d; %d\n", point.GetX(), point.GetY(),
            (point.m_x & WkPolygonPoint::kFlagBit) != 0 ? 1 : 0, HasEndFlag(point) ? 1 : 0);
        text += line;
        if (HasEndFlag(point))
            text += "<END_LINE>\n";
    }
    text += "<END_POLYGON>\n";
    // A dump cut short (a full disk) must not be taken for a whole one.
    return WriteAll(*file, text.data(), static_cast<uint32_t>(text.size()));
}

// Joins the rings into the flat array, clockwise ones as outer boundaries and counter-clockwise
// ones as holes. A ring without orientation makes it return false before the geometry is touched.
// A set without any outer ring is reported but still stored.
bool MapPolygon::SetBoundaries(const WkArrayExtL<MapMercatorPolyLine>& rings)
{
    int32_t total = 0;
    for (int32_t r = 0; r < rings.GetSize(); r++) {
        if (rings[r].Orientation() == 0)
            return false;
        total += rings[r].GetSize();
    }
    m_geometry.SetSize(total);
    int32_t next = 0;
    uint32_t outer = 0;
    // Two passes, outer rings (-1) first, because later code tells the two kinds apart by position
    // alone. Within a kind the input order stays.
    for (const int32_t orientation : { -1, 1 }) {
        for (int32_t r = 0; r < rings.GetSize(); r++) {
            const MapMercatorPolyLine& ring = rings[r];
            if (ring.Orientation() != orientation)
                continue;
            for (int32_t i = 0; i < ring.GetSize(); i++)
                m_geometry[next++] = ring[i];
            SetEndFlag(m_geometry[next - 1], true);
            if (orientation < 0)
                outer++;
        }
    }
    if (outer < 1)
        WK_ASSERTION_FAILED();
    m_numBoundaries = outer;
    return true;
}

// Index of the last point of the boundary that contains first. Without an end flag ahead, the end
// of the geometry closes the boundary.
int32_t MapPolygon::BoundaryEnd(int32_t first) const
{
    for (int32_t i = first; i < m_geometry.GetSize(); i++) {
        if (HasEndFlag(m_geometry[i]))
            return i;
    }
    return m_geometry.GetSize() - 1;
}

// Twice the signed area of the boundary starting at index, negative for an outer (clockwise) one;
// index moves on to the next boundary's start. The counter-clockwise square (0,0), (2,0), (2,2),
// (0,2) gives 0 + 0 + 2 * 4 + 0 = 8 for an area of 4. An invalid index is reported and set to the
// end, so that a caller's loop stops.
int64_t MapPolygon::GetBoundaryArea(int32_t& index) const
{
    const int32_t size = m_geometry.GetSize();
    if (index < 0 || index >= size) {
        WK_ASSERTION_FAILED();
        index = size;
        return 0;
    }
    if (index > 0 && !HasEndFlag(m_geometry[index - 1]))
        WK_ASSERTION_FAILED();
    if (HasEndFlag(m_geometry[index]))
        WK_ASSERTION_FAILED();
    if (!HasEndFlag(m_geometry[size - 1]))
        WK_ASSERTION_FAILED();
    const int32_t first = index;
    const int32_t last = BoundaryEnd(first);
    int64_t sum = 0;
    for (int32_t i = first; i <= last; i++) {
        const WkPolygonPoint& p = m_geometry[i];
        // The last point connects back to the first, which is not stored a second time.
        const WkPolygonPoint& q = m_geometry[i == last ? first : i + 1];
        const int64_t term = (static_cast<int64_t>(p.GetX()) - q.GetX()) * (static_cast<int64_t>(p.GetY()) + q.GetY());
        // The factors are widened to 64 bits so that a single product fits; the running sum can
        // still overflow and is checked.
        if (__builtin_add_overflow(sum, term, &sum))
            WK_ASSERTION_FAILED();
    }
    index = last + 1;
    return sum;
}

// Drops the boundaries whose area is below minArea, in Mercator units squared, and returns how
// many went. Dropping an outer boundary lowers m_numBoundaries, which keeps the holes behind it
// correctly placed.
int32_t MapPolygon::RemoveSmallBoundaries(uint64_t minArea)
{
    if (minArea > std::numeric_limits<uint64_t>::max() / 2)
        WK_ASSERTION_FAILED();
    // GetBoundaryArea answers doubled areas, so the threshold is doubled too: with minArea 50 a
    // result of -99 is dropped and -100 stays. A value too large to double becomes the maximum.
    const uint64_t threshold
        = minArea > std::numeric_limits<uint64_t>::max() / 2 ? std::numeric_limits<uint64_t>::max() : minArea * 2;
    int32_t removed = 0;
    int32_t index = 0;
    while (index < m_geometry.GetSize()) {
        const int32_t start = index;
        const int64_t doubled = GetBoundaryArea(index);
        // Negated as unsigned, since the smallest int64_t has no positive counterpart.
        const uint64_t magnitude = doubled < 0 ? 0 - static_cast<uint64_t>(doubled) : static_cast<uint64_t>(doubled);
        if (magnitude >= threshold)
            continue;
        m_geometry.RemoveAt(start, index - start);
        removed++;
        if (doubled < 0) {
            if (m_numBoundaries == 0)
                WK_ASSERTION_FAILED();
            else
                m_numBoundaries--;
        }
        // The next boundary has slid into the gap, so the walk goes on from the same index.
        index = start;
    }
    return removed;
}

// Removes boundaries too small for the layer, simplifies the others and rebuilds the array from
// those still large enough. Lengths are converted at the middle latitude of the polygon. Returns
// the number of points left; 0 tells the caller to discard the polygon.
int32_t MapPolygon::Simplify(uint32_t toleranceMetres, uint64_t minAreaSquareMetres, double limit)
{
    // Taken before anything is removed, so m_rect keeps the extent of the unsimplified geometry.
    GetBoundingRect(m_rect);
    const int32_t yc = static_cast<int32_t>((static_cast<int64_t>(m_rect.top) + m_rect.bottom) / 2);
    const uint32_t tolerance = MercatorPosition::MetresToUnits(yc, toleranceMetres);
    // The conversion knows lengths only, so the area goes through the side of an equal square:
    // 10000 square metres become 100 metres, and that length in units is squared again.
    const uint32_t side = static_cast<uint32_t>(std::sqrt(static_cast<double>(minAreaSquareMetres)));
    const uint32_t unit = MercatorPosition::MetresToUnits(yc, side);
    const uint64_t minAreaUnits = static_cast<uint64_t>(unit) * unit;
    if (limit < 0.0)
        WK_ASSERTION_FAILED();
    DouglasPeuckerPolyLineSimplification simplifier;
    simplifier.m_areaFactor = std::min(limit, static_cast<double>(minAreaUnits));

    // Runs first so that m_numBoundaries already matches the boundaries handed to the simplifier;
    // the loop below uses it to tell outer rings from holes and relies on the rings coming back in
    // the same order.
    RemoveSmallBoundaries(minAreaUnits);
    WkArrayExtL<MapMercatorPolyLine> rings;
    if (m_geometry.GetSize() > 0)
        simplifier.SimplifyPolygon(m_geometry, rings, tolerance);
    m_geometry.RemoveAll();

    uint32_t outerKept = 0;
    for (int32_t r = 0; r < rings.GetSize(); r++) {
        const bool outer = static_cast<uint32_t>(r) < m_numBoundaries;
        // The outer rings have all been visited by now; if none was kept, the holes have nothing
        // to lie in.
        if (!outer && outerKept == 0)
            break;
        const MapMercatorPolyLine& ring = rings[r];
        // Simplification can shrink a ring, so the area is tested again. Equality counts as too
        // small, which removes a ring collapsed to area 0 even when the minimum is 0.
        if (ring.Area() <= minAreaUnits)
            continue;
        if (ring.GetSize() <= 2)
            WK_ASSERTION_FAILED();
        try {
            // The points are made anew from bare coordinates, and the end flag is then set on the
            // last one alone.
            for (int32_t i = 0; i < ring.GetSize(); i++)
                m_geometry.Add(PolygonPointOf(ring[i].GetX(), ring[i].GetY()));
        } catch (const std::bad_alloc&) {
            WK_ASSERTION_FAILED();
            continue;
        }
        SetEndFlag(m_geometry[m_geometry.GetSize() - 1], true);
        if (outer)
            outerKept++;
    }
    // Stored after the loop, which still compares ring numbers with the former count.
    m_numBoundaries = outerKept;
    return m_geometry.GetSize();
}

// Finds the boundary around a point by counting the end flags before it. With boundaries of 4 and
// 3 points and one outer boundary, index 5 passes the flag at 3, giving first 4, last 6 and a
// hole.
void MapPolygon::GetBoundaryRange(int32_t pointIndex, bool& isOuter, int32_t& first, int32_t& last) const
{
    if (pointIndex < 0 || pointIndex >= m_geometry.GetSize()) {
        WK_ASSERTION_FAILED();
        isOuter = false;
        first = last = 0;
        return;
    }
    uint32_t ended = 0;
    first = 0;
    for (int32_t i = 0; i < pointIndex; i++) {
        if (HasEndFlag(m_geometry[i])) {
            ended++;
            first = i + 1;
        }
    }
    last = BoundaryEnd(pointIndex);
    isOuter = ended < m_numBoundaries;
}

// Even-odd test: p is inside when a ray from it crosses the boundary an odd number of times. A
// point on the boundary itself gets the answer flag, whatever the count.
bool MapPolygon::BoundaryContains(const IntPoint& p, int32_t first, int32_t last, bool flag) const
{
    int32_t crossings = 0;
    for (int32_t i = first; i <= last; i++) {
        const WkPolygonPoint& a = m_geometry[i];
        const WkPolygonPoint& b = m_geometry[i == last ? first : i + 1];
        if (OnSegment(p, a, b))
            return flag;
        const int64_t ax = a.GetX();
        const int64_t ay = a.GetY();
        const int64_t bx = b.GetX();
        const int64_t by = b.GetY();
        // The vertical ray upwards from p; a vertex on p's x counts as lying to its left.
        if ((ax > p.x) == (bx > p.x))
            continue;
        // Asks whether the edge passes above p without dividing; the comparison turns round when
        // the edge runs to the left. For the edge (0,0) to (4,4) and p (2,1), d is 8 and f is 4,
        // so it counts as a crossing.
        const int64_t d = (p.x - ax) * (by - ay);
        const int64_t f = (p.y - ay) * (bx - ax);
        if (bx > ax ? f < d : f > d)
            crossings++;
    }
    return (crossings & 1) != 0 && last > first;
}

// A point is inside when some outer boundary contains it and no hole does; borderInside decides
// for points on a border. Outer boundaries must come first, because the first hole reached without
// a match ends the search.
bool MapPolygon::Contains(const IntPoint& point, bool borderInside) const
{
    const int32_t size = m_geometry.GetSize();
    if (size == 0)
        return false;
    WkRect box;
    GetBoundingRect(box);
    if (point.x < box.left || point.x > box.right || point.y < box.bottom || point.y > box.top)
        return false;
    bool inOuter = false;
    uint32_t boundary = 0;
    for (int32_t first = 0; first < size; boundary++) {
        const int32_t last = BoundaryEnd(first);
        if (boundary < m_numBoundaries) {
            if (!inOuter)
                inOuter = BoundaryContains(point, first, last, borderInside);
        } else {
            if (!inOuter)
                return false;
            // The border answer is inverted for holes: when borders count as inside, a point on a
            // hole's edge still belongs to the polygon, so the hole must not claim it.
            if (BoundaryContains(point, first, last, !borderInside))
                return false;
        }
        first = last + 1;
    }
    return inOuter;
}

// Goes from cheap to costly: a vertex inside the rectangle, all vertices beyond one side, the
// rectangle's centre inside the polygon, and last an edge cutting through the rectangle.
bool MapPolygon::IntersectsRect(const WkRect& rect, bool borderInside) const
{
    const int32_t size = m_geometry.GetSize();
    if (size == 0)
        return false;
    // Holds the sides that all points so far lie beyond. If every point is left of the rectangle,
    // bit 1 survives and the two cannot meet.
    uint32_t common = 0xF;
    for (int32_t i = 0; i < size; i++) {
        const int32_t x = m_geometry[i].GetX();
        const int32_t y = m_geometry[i].GetY();
        uint32_t code = 0;
        if (borderInside) {
            code = (x < rect.left ? 1u : 0u) | (x > rect.right ? 2u : 0u) | (y < rect.bottom ? 4u : 0u)
                | (y > rect.top ? 8u : 0u);
        } else {
            code = (x <= rect.left ? 1u : 0u) | (x >= rect.right ? 2u : 0u) | (y <= rect.bottom ? 4u : 0u)
                | (y >= rect.top ? 8u : 0u);
        }
        if (code == 0)
            return true;
        common &= code;
    }
    if (common != 0)
        return false;
    const IntPoint centre(static_cast<int32_t>((static_cast<int64_t>(rect.left) + rect.right) / 2),
        static_cast<int32_t>((static_cast<int64_t>(rect.bottom) + rect.top) / 2));
    // No vertex lies in the rectangle here, but the polygon may still surround it completely.
    if (Contains(centre, false))
        return true;
    if (size < 2)
        return false;
    // An edge that runs through the rectangle from outside to outside must cross one of its
    // diagonals, so two lines stand in for four sides.
    const MapMercatorLine rising(PolygonPointOf(rect.left, rect.bottom), PolygonPointOf(rect.right, rect.top));
    const MapMercatorLine falling(PolygonPointOf(rect.left, rect.top), PolygonPointOf(rect.right, rect.bottom));
    // With borderInside, four further bits of the intersection result count as a hit.
    const uint32_t mask = borderInside ? 0x100Fu : 0x1000u;
    for (int32_t first = 0; first < size;) {
        const int32_t last = BoundaryEnd(first);
        for (int32_t i = first; i <= last; i++) {
            const MapMercatorLine edge(m_geometry[i], m_geometry[i == last ? first : i + 1]);
            if ((edge.Intersect(rising) & mask) != 0 || (edge.Intersect(falling) & mask) != 0)
                return true;
        }
        first = last + 1;
    }
    return false;
}

// The multiple of step nearest to c, with halves going away from zero: for step 10, 14 gives 10,
// 15 gives 20 and -15 gives -20. A step of 0 means no grid and also avoids the division.
int32_t RoundToGrid(int32_t c, int32_t step)
{
    if (step == 0)
        return c;
    return static_cast<int32_t>(
        static_cast<int64_t>(step) * static_cast<int64_t>(std::round(static_cast<double>(c) / step)));
}

void SnapToGrid(IntPoint& point, int32_t step)
{
    point.x = RoundToGrid(point.x, step);
    point.y = RoundToGrid(point.y, step);
}
