/*
 * Fills a terrain tile with a grid of heights, either by interpolating a quarter of its parent's
 * grid or by requesting the tile from the file manager, then answers height queries and drapes
 * path lines over it. init stores level, key and parent and makes the first update; a tile read
 * from file needs further update calls until its request has finished. tileData keeps unscaled
 * heights, and computeBounds derives the scaled box and error from them. release gives the tile up
 * and hands a request still running to the manager.
 */
#include "engine3d/terrain/HeightfieldMRTile.h"

#include "engine3d/terrain/HeightfieldMRModel.h"
#include "engine3d/terrain/MRModelManager.h"
#include "geoobjects/path/PathSegment.h"
#include "resources/files/CFileManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// HeightfieldMRModel reports type 1, so the test makes the static_cast valid; another kind of
// model gives null.
const HeightfieldMRModel* heightfieldModel(const MRModelManager* manager)
{
    if (!manager || !manager->model() || manager->model()->type() != 1)
        return nullptr;
    return static_cast<const HeightfieldMRModel*>(manager->model());
}

} // namespace

// Clears the manager too, so it has to be set again before init: update finds the model through
// it.
void MRTile::reset()
{
    error = 0.0;
    appliedWest = appliedEast = appliedNorth = appliedSouth = -1;
    manager = nullptr;
    west = east = north = south = -1;
    level = 0;
    key = nullptr;
    parentData = nullptr;
    box = BBox3D();
    empty = true;
    ready = false;
    final = false;
    mayLoad = true;
    name.clear();
}

bool MRTile::init(std::int32_t, const std::string*, const HeightfieldData*)
{
    return false;
}

double MRTile::heightAt(double, double, bool) const
{
    return 0.0;
}

void MRTile::drape(PathSegment&)
{
}

void HeightfieldMRTile::reset()
{
    tileData.reset();
    pendingLoad = CTileFileResource::Future();
    loading = false;
    noDataValue = -1.0;
    // Kept above 0, as drape divides by it even when the tile has no data.
    drapeStep = 1.0;
    MRTile::reset();
}

// Only pointers to the key and the parent are kept, so both must outlive their use in update. For
// a tile read from file, true means that the request was sent, not that there is data; empty tells
// that.
bool HeightfieldMRTile::init(std::int32_t newLevel, const std::string* newKey, const HeightfieldData* parent)
{
    if (!newKey)
        return false;
    level = newLevel;
    key = newKey;
    parentData = parent;
    return update();
}

void HeightfieldMRTile::release()
{
    // A tile with data is reset completely, manager and key included, and needs init again. One
    // still loading only gives up its request and keeps the rest.
    if (tileData) {
        tileData.reset();
        reset();
    } else if (loading) {
        if (pendingLoad.ready()) {
            std::shared_ptr<TileFileData> value;
            pendingLoad.get(value);
        } else if (manager) {
            manager->keepPending(pendingLoad);
        }
        pendingLoad = CTileFileResource::Future();
        loading = false;
    }
    empty = true;
}

// Works in steps until the tile has data. With a parent one call is enough. Without one, the first
// call sends the request and returns true, later calls return false while it runs, and the call
// that finds it ready takes the result.
bool HeightfieldMRTile::update()
{
    if (!empty)
        return true;
    const HeightfieldMRModel* model = heightfieldModel(manager);
    if (!mayLoad || !model)
        return false;
    noDataValue = model->noDataValue;

    if (parentData) {
        if (!key || key->empty())
            return false;
        std::unique_ptr<HeightfieldData> built = dataFromParent(*parentData, (*key)[0], noDataValue);
        if (!built)
            return false;
        tileData = std::move(built);
        computeBounds();
        empty = false;
        return true;
    }

    if (!loading) {
        CFileManager* files = CFileManager::instance();
        if (model->fileHandle.isNull() || !key || !files)
            return false;
        auto request = std::make_unique<HeightfieldFileRequest>();
        request->setTileName(key->c_str());
        request->wantHeights = true;
        request->wantNormals = true;
        request->priority = 0;
        pendingLoad = files->requestTile(model->fileHandle, std::move(request));
        loading = true;
        return true;
    }

    if (!pendingLoad.ready())
        return false;
    std::shared_ptr<TileFileData> value;
    pendingLoad.get(value);
    pendingLoad = CTileFileResource::Future();
    // Cleared before the result is judged, so that after a failure the next update can send a new
    // request, as long as mayLoad allows it.
    loading = false;
    tileData.reset();
    if (!value || value->type() != 3)
        return false;
    auto heights = std::static_pointer_cast<HeightfieldData>(value);
    if (!heights->loaded || !heights->heights || heights->columns < 2 || heights->rows < 2) {
        mayLoad = heights->moreData;
        return false;
    }
    tileData = std::move(heights);
    // Moves the box into coordinates relative to the reference point, the ones drape uses.
    // Children built from this data take over the moved box and must not be moved again.
    const P2D& reference = manager->referencePoint();
    tileData->box.min.x -= reference.x;
    tileData->box.max.x -= reference.x;
    tileData->box.min.y -= reference.y;
    tileData->box.max.y -= reference.y;
    computeBounds();
    final = tileData->leaf;
    empty = false;
    return true;
}

void HeightfieldMRTile::computeBounds()
{
    if (!tileData)
        return;
    // The scale goes into the tile's own box and error and not into tileData, so calling this
    // again after a change of scale does not apply it twice.
    const double s = manager ? manager->heightScale() : 1.0;
    error = s * tileData->error;
    box = BBox3D(P3D(tileData->box.min.x, tileData->box.min.y, tileData->box.min.z * s),
        P3D(tileData->box.max.x, tileData->box.max.y, tileData->box.max.z * s));
    const double columns = std::max(tileData->columns, 1);
    const double rows = std::max(tileData->rows, 1);
    // Half the smaller grid spacing: a box of 1000 by 1000 with 50 columns and 100 rows gives
    // min(10, 20) / 2 = 5.
    drapeStep = std::min((box.max.y - box.min.y) / rows, (box.max.x - box.min.x) / columns) / 2;
}

std::unique_ptr<HeightfieldData> HeightfieldMRTile::dataFromParent(
    const HeightfieldData& parent, char digit, double noDataValue)
{
    const int columns = parent.columns;
    const int rows = parent.rows;
    if (!parent.heights || columns < 2 || rows < 2 || digit < '0' || digit > '3'
        || parent.heights->count() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
        return nullptr;
    // Digits 1 and 3 take the half with the larger x, 0 and 1 the half with the larger y, as rows
    // run towards larger y.
    const int c0 = digit == '1' || digit == '3' ? columns / 2 : 0;
    const int r0 = digit == '0' || digit == '1' ? rows / 2 : 0;

    auto child = std::make_unique<HeightfieldData>();
    child->columns = columns;
    child->rows = rows;
    child->loaded = parent.loaded;
    child->leaf = parent.leaf;
    child->moreData = parent.moreData;
    // Interpolation adds no detail, so the child keeps the parent's error.
    child->error = parent.error;
    child->heights = std::make_unique<C2DList<double>>();
    child->heights->resize(static_cast<std::uint32_t>(columns), static_cast<std::uint32_t>(rows));
    const bool withNormals = parent.normals
        && parent.normals->count() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    if (withNormals) {
        child->normals = std::make_unique<C2DList<V3D>>();
        child->normals->resize(static_cast<std::uint32_t>(columns), static_cast<std::uint32_t>(rows));
    }

    // Parent samples beyond the grid (an odd sample count) are held to its last row and column.
    auto at = [&](int c, int r) { return parent.heights->get(std::min(c, columns - 1), std::min(r, rows - 1)); };
    auto normalAt = [&](int c, int r) { return parent.normals->get(std::min(c, columns - 1), std::min(r, rows - 1)); };
    double lowest = parent.heights->get(0, 0);
    double highest = 0.0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Even child samples copy a parent sample, odd ones take the mean with the next. With
            // 5 columns and the right half (c0 = 2) they fall on parent columns 2, 2.5, 3, 3.5 and
            // 4. With 4 columns the last falls on 3.5, and column 3 also serves for the absent
            // column 4.
            const int pc = c / 2 + c0;
            const int pr = r / 2 + r0;
            const bool oddC = c % 2 != 0;
            const bool oddR = r % 2 != 0;
            const double a = at(pc, pr);
            const double b = oddC ? at(pc + 1, pr) : 0.0;
            const double d = oddR ? at(pc, pr + 1) : 0.0;
            const double e = oddC && oddR ? at(pc + 1, pr + 1) : 0.0;
            // One missing neighbour makes the child sample no-data, so that the no-data value
            // never enters a mean. Neighbours that are not needed hold 0.0 and stay out of the
            // test, as 0.0 could itself be the no-data value.
            const bool noData = a == noDataValue || (oddC && b == noDataValue) || (oddR && d == noDataValue)
                || (oddC && oddR && e == noDataValue);
            double value;
            if (noData)
                value = noDataValue;
            else if (oddC && oddR)
                value = ((a + b) / 2 + (d + e) / 2) / 2;
            else if (oddC)
                value = (a + b) / 2;
            else if (oddR)
                value = (a + d) / 2;
            else
                value = a;
            child->heights->set(c, r, value);
            if (!noData) {
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
            if (withNormals) {
                V3D n = normalAt(pc, pr);
                if (oddC && oddR)
                    n = 0.5
                        * (0.5 * (n + normalAt(pc + 1, pr)) + 0.5 * (normalAt(pc, pr + 1) + normalAt(pc + 1, pr + 1)));
                else if (oddC)
                    n = 0.5 * (n + normalAt(pc + 1, pr));
                else if (oddR)
                    n = 0.5 * (n + normalAt(pc, pr + 1));
                // The mean of differing unit normals is shorter than 1, so it is stretched back; a
                // zero vector stays, as it has no direction.
                const double length = n.length();
                if (length > 0)
                    n = (1.0 / length) * n;
                child->normals->set(c, r, n);
            }
        }
    }

    const BBox3D& pb = parent.box;
    const double cx = (pb.min.x + pb.max.x) / 2;
    const double cy = (pb.min.y + pb.max.y) / 2;
    const double minX = c0 == 0 ? pb.min.x : cx;
    const double maxX = c0 == 0 ? cx : pb.max.x;
    const double minY = r0 == 0 ? pb.min.y : cy;
    const double maxY = r0 == 0 ? cy : pb.max.y;
    child->box = BBox3D(P3D(minX, minY, lowest), P3D(maxX, maxY, highest));
    return child;
}

double HeightfieldMRTile::heightAt(double x, double y, bool clamp) const
{
    if (!tileData || !tileData->heights)
        return 0.0;
    const int columns = tileData->columns;
    const int rows = tileData->rows;
    if (columns < 1 || rows < 1)
        return 0.0;
    const BBox3D& b = tileData->box;
    const double width = b.max.x - b.min.x;
    const double height = b.max.y - b.min.y;
    if (!(width > 0) || !(height > 0))
        return 0.0;
    // Positions become sample units: 30 percent of the width with 5 columns gives u = 1.2, so
    // samples 1 and 2 are blended 0.8 to 0.2.
    double u = (x - b.min.x) / width * (columns - 1);
    double v = (y - b.min.y) / height * (rows - 1);
    if (clamp) {
        u = std::clamp(u, 0.0, columns - 1.0);
        v = std::clamp(v, 0.0, rows - 1.0);
    } else if (!(u >= 0 && u <= columns - 1 && v >= 0 && v <= rows - 1)) {
        return 0.0;
    }
    const int i = static_cast<int>(u);
    const int j = static_cast<int>(v);
    const double fx = u - i;
    const double fy = v - j;
    const C2DList<double>& h = *tileData->heights;
    // On the last column or row there is no next sample; the index is held, and the fraction there
    // is 0.
    const int i1 = std::min(i + 1, columns - 1);
    const int j1 = std::min(j + 1, rows - 1);
    const double s00 = h.get(std::min(i, columns - 1), std::min(j, rows - 1));
    const double s01 = h.get(std::min(i, columns - 1), j1);
    const double s10 = h.get(i1, std::min(j, rows - 1));
    const double s11 = h.get(i1, j1);
    const double nd = noDataValue;
    if (s00 != nd && s01 != nd && s10 != nd && s11 != nd) {
        const double s = manager ? manager->heightScale() : 1.0;
        return s * ((1 - fy) * (fx * s10 + (1 - fx) * s00) + fy * (fx * s11 + (1 - fx) * s01));
    }
    for (double sample : { s00, s01, s10, s11 })
        if (sample != nd)
            return sample;
    return nd;
}

// Appends to the segment's vertices without clearing them. A pair whose start has mode 1, 2 or 3
// adds only that start at its own height; for another start the piece between the two points
// follows the terrain.
void HeightfieldMRTile::drape(PathSegment& segment)
{
    const std::vector<ReducedPoint>& points = segment.reducedPoints();
    std::vector<P3D>& draped = segment.vertices3D();
    if (points.empty())
        return;
    const double s = manager ? manager->heightScale() : 1.0;
    const P2D reference = manager ? manager->referencePoint() : P2D(0, 0);
    auto local = [&](const ReducedPoint& p) { return P2D(p.position().x - reference.x, p.position().y - reference.y); };
    auto ownHeight = [&](const ReducedPoint& p) { return p.hasBridgeHeight() ? s * p.bridgeHeight() : 0.0; };
    auto onBridge = [](int mode) { return mode == 1 || mode == 2 || mode == 3; };
    auto append = [&](const P2D& p, double z) { draped.emplace_back(p.x, p.y, z); };

    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const ReducedPoint& a = points[i];
        const ReducedPoint& b = points[i + 1];
        if (onBridge(a.bridgeMode())) {
            append(local(a), ownHeight(a));
            continue;
        }
        // The stretch's first point is appended for the first pair, and where the stretch before
        // was a bridge piece that appended only its own start (a section's end point).
        const bool withStart = i == 0 || onBridge(points[i - 1].bridgeMode());
        const bool startOwn = a.bridgeMode() == 4;
        const bool endOwn = b.bridgeMode() == 3;
        const P2D p0 = local(a);
        const P2D p1 = local(b);
        const double length = distance(p0, p1);
        // A pair closer than one step gets no points in between, and an end 0.05 or less away is
        // dropped as nearly the same point. A zero length lands here too, which keeps it from the
        // divisions by length below.
        if (length < drapeStep) {
            if (withStart) {
                const double z = startOwn ? ownHeight(a) : heightAt(p0.x, p0.y, true);
                if (z != noDataValue)
                    append(p0, z);
            }
            if (length > 0.05) {
                const double z = endOwn ? ownHeight(b) : heightAt(p1.x, p1.y, true);
                if (z != noDataValue)
                    append(p1, z);
            }
            continue;
        }
        // The added 1 keeps the spacing below drapeStep: a length of 23 with a step of 5 gives
        // 5.6, cut to 5 parts of 4.6 each.
        const int n = static_cast<int>(length / drapeStep + 1);
        const double dx = (p1.x - p0.x) / length;
        const double dy = (p1.y - p0.y) / length;
        for (int k = withStart ? 0 : 1; k <= n; ++k) {
            // The end is p1 itself, free of rounding, so it matches the point the next pair starts
            // from.
            const P2D p = k == n ? p1 : P2D(p0.x + dx * (k * length / n), p0.y + dy * (k * length / n));
            const double terrain = heightAt(p.x, p.y, true);
            if (terrain == noDataValue)
                continue;
            double z = terrain;
            if (k == 0 && startOwn)
                z = ownHeight(a);
            else if (k == n && endOwn)
                z = ownHeight(b);
            append(p, z);
        }
    }
    const ReducedPoint& last = points.back();
    // The loop gives an own height only to a pair's start or to an end of mode 3, so a last point
    // of mode 1, 2 or 4 gets its own here.
    if (last.bridgeMode() == 1 || last.bridgeMode() == 2 || last.bridgeMode() == 4)
        append(local(last), ownHeight(last));
}
