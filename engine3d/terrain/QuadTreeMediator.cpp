/*
 * Brings the quadtree in line with a new camera by deciding which nodes split, which merge and
 * which tiles are acquired and built. updateCamera is the entry. With level of detail on, markTree
 * stores test results in the nodes and refine acts on them through workList; with it off,
 * refineTextures tests and splits in one recursion. With a model manager the level differences
 * between neighbours come last, and the neighbourSplit flags raised there take effect in the next
 * update. incomplete records that work is left.
 */
#include "engine3d/terrain/QuadTreeMediator.h"

#include "engine3d/gl/GLCameraCalls.h"
#include "engine3d/terrain/MRModelManager.h"
#include "resources/gl/CTextureManager.h"
#include "resources/textures/TextureDesc.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <vector>

// The camera update: the per-node tests and the refinement of the tree. Drawing is in
// QuadTreeDrawing.cpp, the queries in QuadTreeQueries.cpp.

namespace {

CTextureManager::Handle textureOf(const Quad& q)
{
    return CTextureManager::Handle(q.textureHandle);
}

// The GL matrices the projection test changes, restored after it.
class SavedMatrices {
public:
    SavedMatrices()
    {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    // Leaves GL_MODELVIEW as the current matrix mode, whichever mode was set before.
    ~SavedMatrices()
    {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
};

} // namespace

QuadTreeMediator::QuadTreeMediator(MRModelManager* modelManager, QuadTree* rootNode)
    : manager(modelManager)
    , root(rootNode)
{
    setPickable(true);
}

// The tree is not deleted here; root is a plain pointer taken from the caller.
QuadTreeMediator::~QuadTreeMediator()
{
    workList.clear();
}

void QuadTreeMediator::setReferencePoint(const P3D& point)
{
    storedReference = point;
}

void QuadTreeMediator::beginDraw()
{
    if (manager)
        manager->beginFrame();
}

void QuadTreeMediator::endDraw()
{
    if (manager)
        manager->endFrame();
}

// The flag stays up until draw() ends an ordinary frame; until then processNode drops the geometry
// of the tiles it visits.
void QuadTreeMediator::setHeightScale(double scale)
{
    if (manager)
        manager->setHeightScale(scale);
    rebuildGeometry = true;
}

double QuadTreeMediator::heightScale() const
{
    return manager ? manager->heightScale() : 1.0;
}

void QuadTreeMediator::updateCamera(Camera newCamera)
{
    frameCamera.copyFrom(newCamera);
    changed = true;
    if (!root)
        return;
    if (lodEnabled) {
        if (textureTemplate)
            textureTemplate->async = true;
        {
            // applyGL changes the GL matrices. The inner scope puts them back as soon as the
            // projection is prepared, before the tree is walked.
            SavedMatrices saved;
            applyGL(frameCamera);
            prepareScreenProjection(frameCamera);
        }
        markTree(root);
        if (manager) {
            manager->beginFrame();
            manager->endFrame();
        }
        refine();
    } else {
        incomplete = true;
        if (textureTemplate)
            textureTemplate->async = false;
        prepareScreenProjection(frameCamera);
        refineTextures(root);
    }
    if (manager) {
        // The order matters: refine has read neighbourSplit by now, so it can be cleared, and
        // computeNeighbourLevels then raises it afresh for the next update. The pass also calls
        // refreshReady on the tiles before isReady is asked about them.
        clearFrameFlags(root);
        computeNeighbourLevels(root);
    }
}

void QuadTreeMediator::markTree(QuadTree* node)
{
    Quad& q = node->data;
    if (textureRefinement) {
        textureTest(node);
    } else {
        // With texture refinement off, these values make the texture neither ask for a split nor
        // hold back a merge. The error flags below follow the same rule.
        q.textureFineEnough = true;
        q.needsFinerTexture = false;
        q.inView = false;
    }
    if (manager && errorRefinement) {
        errorTest(node);
    } else {
        q.errorSmallEnough = true;
        q.errorTooLarge = false;
    }
    for (int i = 0; i < 4; ++i)
        if (QuadTree* child = node->child(i))
            markTree(child);
}

// Compares the node's size on the screen with one texture tile. inView ends up true only for a
// node larger than that, so a visible but small node has it false, and drawTextured requests no
// texture for it unless it is the root.
void QuadTreeMediator::textureTest(QuadTree* node)
{
    Quad& q = node->data;
    q.inView = false;
    BBox3D tested(P3D(q.box.min.x, q.box.min.y, 0), P3D(q.box.max.x, q.box.max.y, 0));
    // A flat box at height 0 serves until the tile has data.
    if (manager && q.tileHandle != 0 && !manager->isEmpty(q.tileHandle))
        tested = *manager->tileBox(q.tileHandle);
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!frameCamera.projectBox(tested, x0, y0, x1, y1)) {
        q.textureFineEnough = true;
        q.needsFinerTexture = false;
        q.inView = false;
        return;
    }
    const double w = std::fabs(pixelScale * (static_cast<double>(x1) - x0));
    const double h = std::fabs(pixelScale * (static_cast<double>(y1) - y0));
    // With tiles of 256 x 256, a node covering 300 x 100 pixels needs finer texture and one of 200
    // x 100 does not. At exactly 256 x 100 neither branch is taken, and the two texture flags keep
    // their earlier values.
    if (w > tileWidth || h > tileHeight) {
        q.needsFinerTexture = true;
        q.inView = true;
        q.textureFineEnough = false;
    } else if (w < tileWidth && h < tileHeight) {
        q.textureFineEnough = true;
        q.needsFinerTexture = false;
        q.inView = false;
    }
}

void QuadTreeMediator::errorTest(QuadTree* node)
{
    Quad& q = node->data;
    q.errorSmallEnough = true;
    q.errorTooLarge = false;
    // A node without data counts as accurate enough, so the error gives no reason to split it. An
    // error equal to the threshold is accepted as well.
    if (q.tileHandle == 0 || manager->isEmpty(q.tileHandle))
        return;
    const double e = manager->screenError(q.tileHandle, frameCamera);
    q.errorTooLarge = e > errorThreshold;
    q.errorSmallEnough = !q.errorTooLarge;
}

void QuadTreeMediator::refine()
{
    incomplete = false;
    CTextureManager* textures = CTextureManager::instance();
    if (manager) {
        const Quad& r = root->data;
        if (r.tileHandle == 0 || !manager->isReady(r.tileHandle)
            || (!untexturedTerrain && (r.textureHandle == 0 || (textures && textures->isTextureEmpty(textureOf(r))))))
            incomplete = true;
    }
    // Nodes are handled level by level from the root. Children enter the list only while their own
    // parent is processed, so a merge there leaves no pointer to a deleted node in the list.
    workList.clear();
    processNode(root);
    while (!workList.empty()) {
        QuadTree* node = workList.front();
        workList.pop_front();
        processNode(node);
    }
}

// With a parentDataLevel of 2, tiles of level 3 are the first to receive their parent's data.
// manager is used without a test, so callers need to have one.
const HeightfieldData* QuadTreeMediator::parentDataFor(const QuadTree* parent, int childLevel) const
{
    if (!parent || childLevel <= parentDataLevel)
        return nullptr;
    return manager->tileData(parent->data.tileHandle);
}

void QuadTreeMediator::processNode(QuadTree* node)
{
    Quad& q = node->data;
    const int L = node->level();
    CTextureManager* textures = CTextureManager::instance();
    const CTextureManager::Handle texture = textureOf(q);

    if (rebuildGeometry && manager && q.tileHandle != 0)
        manager->dropGeometry(q.tileHandle);

    const bool textureMissing
        = !untexturedTerrain && (q.textureHandle == 0 || (textures && textures->isTextureEmpty(texture)));
    bool mayRefine;
    if (manager)
        mayRefine
            = !node->hasChildren() && !manager->isFinal(q.tileHandle) && manager->mayLoad(q.tileHandle) && L < maxLevel;
    else
        mayRefine = L < maxTextureLevel;
    // A missing texture keeps the update incomplete only if it is wanted and may still come: not
    // requested yet, or requested and valid.
    if (textureMissing && q.inView && !q.textureFineEnough && mayRefine
        && (q.textureHandle == 0 || !textures || textures->isTextureValid(texture)))
        incomplete = true;

    if (manager && (q.tileHandle == 0 || manager->isEmpty(q.tileHandle))) {
        const HeightfieldData* parentData = parentDataFor(node->parent(), L);
        if (q.tileHandle == 0) {
            q.tileHandle = manager->acquireTile(q.quadKey(), parentData);
            q.tileManager = manager;
        }
        if (manager->isEmpty(q.tileHandle))
            manager->buildTile(q.tileHandle);
    }

    if (node->hasChildren()) {
        // A node whose children are kept goes on refining them, so that they can merge on their own.
        const bool merge = q.textureFineEnough && (!manager || (!q.neighbourSplit && q.errorSmallEnough));
        if (merge && L > keepChildrenLevel) {
            node->deleteChildren();
        } else {
            for (int i = 0; i < 4; ++i)
                workList.push_back(node->child(i));
        }
        return;
    }

    if (L >= maxLevel)
        return;
    const bool textureUsable
        = q.textureHandle != 0 && textures && textures->isTextureLocked(texture) && !textures->isTextureEmpty(texture);
    bool split;
    if (!manager) {
        split = q.needsFinerTexture && (textureUsable || !lodEnabled || !waitForTexture);
    } else {
        // A split for the sake of texture waits until the node's own texture is locked and filled,
        // which lets drawTextured use it for the children meanwhile. Error and neighbour splits do
        // not wait, and a tile that is empty or final is not split.
        split = ((q.needsFinerTexture && textureRefinement && textureUsable) || (q.errorTooLarge && errorRefinement)
                    || (q.neighbourSplit && L >= 1))
            && q.tileHandle != 0 && !manager->isEmpty(q.tileHandle) && !manager->isFinal(q.tileHandle);
    }
    if (split)
        splitNode(node);
}

void QuadTreeMediator::splitNode(QuadTree* node)
{
    node->split();
    const HeightfieldData* parentData = manager ? parentDataFor(node, node->level() + 1) : nullptr;
    for (int i = 0; i < 4; ++i) {
        QuadTree* child = node->child(i);
        Quad& c = child->data;
        // Manager and tile handle belong together: ~Quad gives the tile back only when both are
        // set.
        c.tileManager = manager;
        if (!manager) {
            incomplete = true;
        } else {
            c.tileHandle = manager->acquireTile(c.quadKey(), parentData);
            // A child outside the data area is made final: childrenReady then accepts it without a
            // ready tile, and processNode does not split it further.
            if (c.box.isDisjoint(dataArea))
                manager->setFinal(c.tileHandle, true);
            else
                incomplete = true;
        }
        // Queued so that the running refine() builds the child's tile in the same pass.
        workList.push_back(child);
    }
}

// Reaches the needed depth in one call, since new children are tested at once; maxLevel ends the
// recursion. inView is set to true at the end, whatever textureTest found, so that drawTextured
// may request a texture for the node.
void QuadTreeMediator::refineTextures(QuadTree* node)
{
    Quad& q = node->data;
    textureTest(node);
    if (q.textureFineEnough && node->hasChildren() && node->level() > keepChildrenLevel)
        node->deleteChildren();
    if (!q.textureFineEnough && node->hasChildren())
        for (int i = 0; i < 4; ++i)
            refineTextures(node->child(i));
    if (q.needsFinerTexture && !node->hasChildren() && node->level() < maxLevel) {
        node->split();
        for (int i = 0; i < 4; ++i) {
            node->child(i)->data.tileManager = manager;
            refineTextures(node->child(i));
        }
    }
    q.inView = true;
}

void QuadTreeMediator::clearFrameFlags(QuadTree* node)
{
    manager->refreshReady(node->data.tileHandle);
    node->data.neighbourSplit = false;
    for (int i = 0; i < 4; ++i)
        if (QuadTree* child = node->child(i))
            clearFrameFlags(child);
}

bool QuadTreeMediator::childrenReady(const QuadTree* node) const
{
    if (!node->hasChildren())
        return false;
    if (!manager)
        return true;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t tile = node->child(i)->data.tileHandle;
        if (!manager->isReady(tile) && !manager->isFinal(tile))
            return false;
    }
    return true;
}

void QuadTreeMediator::computeNeighbourLevels(QuadTree* node)
{
    Quad& q = node->data;
    if (node->level() == 0)
        q.neighbourSplit = false;
    // A tile that is not ready ends the descent, and nodes below it keep the differences set
    // earlier.
    if (!manager->isReady(q.tileHandle))
        return;
    if (node->level() > 0) {
        const std::int32_t w = neighbourDifference(node, westSide);
        const std::int32_t e = neighbourDifference(node, eastSide);
        const std::int32_t n = neighbourDifference(node, northSide);
        const std::int32_t s = neighbourDifference(node, southSide);
        manager->setNeighbourDifferences(q.tileHandle, w, e, n, s);
    }
    for (int i = 0; i < 4; ++i)
        if (QuadTree* child = node->child(i))
            computeNeighbourLevels(child);
}

// Answers how many levels coarser the neighbour on the given side is: 0 when it reaches this
// node's level, -1 when the tree ends there. On the way it raises neighbourSplit where the
// difference is too large.
std::int32_t QuadTreeMediator::neighbourDifference(QuadTree* node, Side side)
{
    // The turning node must be a child on this side of its parent; its sibling across the side is
    // the neighbour at its level, and the path below is mirrored into that sibling.
    struct Rule {
        int onSide[2];
        int across; // sibling index = turning index + across
        int mirror; // neighbour index = remembered index + mirror
    };
    static const Rule rules[4] = {
        { { 1, 3 }, -1, +1 }, // west
        { { 0, 2 }, +1, -1 }, // east
        { { 2, 3 }, -2, +2 }, // north
        { { 0, 1 }, +2, -2 }, // south
    };
    const Rule& rule = rules[side];
    std::vector<int> path; // child indices passed, from the node upwards
    QuadTree* current = node;
    // Climbs until a step across the side stays within one parent; reaching the root first means
    // nothing lies beyond.
    for (;;) {
        const int index = current->data.childIndex;
        if (!current->parent() || index < 0)
            return -1;
        if (index == rule.onSide[0] || index == rule.onSide[1])
            break;
        path.push_back(index);
        current = current->parent();
    }
    std::int32_t d = static_cast<std::int32_t>(path.size());
    QuadTree* parent = current->parent();
    QuadTree* candidate = parent->child(current->data.childIndex + rule.across);
    // The parent is flagged so that it keeps its children, the candidate so that it splits or
    // stays split. With a limit of 1 and d = 2 both are flagged, which brings the neighbour to
    // within one level once its tiles are ready.
    if (d > maxNeighbourDifference) {
        parent->data.neighbourSplit = true;
        if (candidate)
            candidate->data.neighbourSplit = true;
    }
    if (d == 0)
        return 0;
    // West side, node is child 0 of a child 1: the path holds 0, d is 1 and the candidate is
    // sibling 0. If its children are ready, the walk goes to 0 + 1 = child 1 and answers 0;
    // otherwise it answers 1.
    while (d > 0 && candidate && childrenReady(candidate)) {
        const int remembered = path[static_cast<std::size_t>(d - 1)];
        candidate = candidate->child(remembered + rule.mirror);
        --d;
        if (candidate && d > maxNeighbourDifference)
            candidate->data.neighbourSplit = true;
    }
    return d;
}
