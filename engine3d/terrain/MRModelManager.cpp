/*
 * Keeps a table of tile objects and resolves every handle through tile(), which compares the
 * handle's generation with the one stored for its slot. acquireTile finds a name or takes a slot
 * through newHandle, and releaseTile undoes both. Tile objects stay in their slots between uses,
 * so a slot is reset when it is taken, not when it is freed. Loads handed over through keepPending
 * wait in a list that collectFinished thins out as they arrive.
 */
#include "engine3d/terrain/MRModelManager.h"

#include "engine3d/core/Camera.h"
#include "engine3d/core/TableHandles.h"
#include "engine3d/terrain/HeightfieldMRModel.h"
#include "engine3d/terrain/OGLHeightfieldMRTile.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

// Distance from a point outside the box to its surface: to the nearest point of the box.
double outsideDistance(const BBox3D& box, const P3D& p)
{
    // Each axis counts only how far the point lies beyond the box: with x from 0 to 10, a point at
    // 13 gives 3 and one at 4 gives 0.
    const double dx = std::max({ box.min.x - p.x, 0.0, p.x - box.max.x });
    const double dy = std::max({ box.min.y - p.y, 0.0, p.y - box.max.y });
    const double dz = std::max({ box.min.z - p.z, 0.0, p.z - box.max.z });
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

bool MRModelManager::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

MRModelManager::~MRModelManager()
{
    pendingLoads.clear();
    names.clear();
    // Destroying a tile deletes its display lists, so their GL context must be current here.
    tileSlots.clear();
}

std::uint32_t MRModelManager::newHandle()
{
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        // The index has 16 bits in a handle, so 65535 is the last slot that can be made.
        if (!terrainModel || terrainModel->type() != 1 || tileSlots.size() > 0xffff)
            return 0;
        index = static_cast<std::uint32_t>(tileSlots.size());
        tileSlots.push_back(std::make_unique<OGLHeightfieldMRTile>());
        generations.push_back(0);
    }
    // A new generation makes handles from the slot's earlier use miss: index 3 with generation 7
    // gives 0x00070003, which an older 0x00050003 no longer matches.
    const std::uint16_t generation = nextTableGeneration();
    generations[index] = generation;
    tileSlots[index]->reset();
    return makeTableHandle(index, generation);
}

std::uint32_t MRModelManager::acquireTile(const std::string& name, const HeightfieldData* parentData)
{
    std::uint32_t handle;
    auto it = names.find(name);
    if (it != names.end()) {
        handle = it->second;
    } else {
        handle = newHandle();
        if (handle == 0)
            return 0;
        names.emplace(name, handle);
        tileSlots[tableHandleIndex(handle)]->name = name;
    }
    MRTile* t = tile(handle);
    // The reset in newHandle forgot the manager, so it is set before init. The key passed on is
    // the tile's own name, whose address holds because the table stores tiles by pointer.
    t->manager = this;
    t->init(0, &t->name, parentData);
    return handle;
}

void MRModelManager::releaseTile(std::uint32_t handle)
{
    MRTile* t = tile(handle);
    if (!t)
        return;
    auto it = names.find(t->name);
    if (it != names.end() && it->second == handle)
        names.erase(it);
    const std::uint32_t index = tableHandleIndex(handle);
    // From here tile() no longer finds the released handle, while t stays usable because the slot
    // keeps its object.
    generations[index] = 0;
    freeSlots.push_back(index);
    t->release();
}

MRTile* MRModelManager::tile(std::uint32_t handle) const
{
    if (handle == 0)
        return nullptr;
    const std::uint32_t index = tableHandleIndex(handle);
    if (index >= tileSlots.size() || generations[index] != tableHandleGeneration(handle))
        return nullptr;
    return tileSlots[index].get();
}

bool MRModelManager::buildTile(std::uint32_t handle)
{
    MRTile* t = tile(handle);
    return t ? t->update() : false;
}

void MRModelManager::drawTile(std::uint32_t handle)
{
    if (MRTile* t = tile(handle))
        t->draw();
}

void MRModelManager::dropGeometry(std::uint32_t handle)
{
    if (MRTile* t = tile(handle))
        t->dropGeometry();
}

bool MRModelManager::isEmpty(std::uint32_t handle) const
{
    const MRTile* t = tile(handle);
    return t ? t->isEmpty() : true;
}

bool MRModelManager::isReady(std::uint32_t handle) const
{
    const MRTile* t = tile(handle);
    return t ? t->ready : false;
}

void MRModelManager::refreshReady(std::uint32_t handle)
{
    if (MRTile* t = tile(handle))
        t->ready = !t->isEmpty();
}

bool MRModelManager::isFinal(std::uint32_t handle) const
{
    const MRTile* t = tile(handle);
    return t ? t->final : false;
}

void MRModelManager::setFinal(std::uint32_t handle, bool on)
{
    if (MRTile* t = tile(handle))
        t->final = on;
}

bool MRModelManager::mayLoad(std::uint32_t handle) const
{
    const MRTile* t = tile(handle);
    return t ? t->mayLoad : true;
}

// The pointer leads into the tile object, so once the slot is reused the same address holds
// another tile's box.
const BBox3D* MRModelManager::tileBox(std::uint32_t handle) const
{
    const MRTile* t = tile(handle);
    return t ? &t->box : nullptr;
}

const HeightfieldData* MRModelManager::tileData(std::uint32_t handle) const
{
    const MRTile* t = tile(handle);
    return t ? t->data() : nullptr;
}

double MRModelManager::heightAt(std::uint32_t handle, double x, double y) const
{
    const MRTile* t = tile(handle);
    return t ? t->heightAt(x, y, false) : 0.0;
}

void MRModelManager::setNeighbourDifferences(
    std::uint32_t handle, std::int32_t west, std::int32_t east, std::int32_t north, std::int32_t south)
{
    if (MRTile* t = tile(handle)) {
        t->west = west;
        t->east = east;
        t->north = north;
        t->south = south;
    }
}

void MRModelManager::drapeSegment(std::uint32_t handle, PathSegment& segment)
{
    if (MRTile* t = tile(handle))
        t->drape(segment);
}

double MRModelManager::screenError(std::uint32_t handle, const Camera& camera) const
{
    const MRTile* t = tile(handle);
    if (!t)
        return 0.0;
    const double e = t->error;
    const double p = camera.pixelSizeX;
    // Inside the box outsideDistance would be 0, so the distance is left out. Outside, an error of
    // 2 with focal distance 0.5, distance 100 and pixel size 0.001 gives 10 pixels.
    if (t->box.contains(camera.eye))
        return e / p;
    const double d = outsideDistance(t->box, camera.eye);
    return e * camera.focalDistance / d / p;
}

void MRModelManager::collectFinished()
{
    for (auto it = pendingLoads.begin(); it != pendingLoads.end();) {
        if (it->ready()) {
            std::shared_ptr<TileFileData> value;
            it->get(value);
            it = pendingLoads.erase(it);
        } else {
            ++it;
        }
    }
}

void MRModelManager::keepPending(const CTileFileResource::Future& future)
{
    pendingLoads.push_back(future);
}

// Only stores the factor: a tile goes on drawing lists built with the old one until its geometry
// is dropped.
void MRModelManager::setHeightScale(double scale)
{
    if (std::fabs(scale - scaleFactor) > 1e-10)
        scaleFactor = scale;
}
