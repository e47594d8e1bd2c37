#pragma once

#include "engine3d/core/Camera.h"
#include "engine3d/core/DrawableObject.h"
#include "engine3d/core/ProjectiveCamera.h"
#include "engine3d/core/TerrainQuery.h"
#include "engine3d/gl/LevelOfDetailDriver.h"
#include "engine3d/gl/Mediator.h"
#include "engine3d/terrain/Quad.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/BBox3D.h"

#include <cstdint>
#include <deque>
#include <string>

class HeightfieldData;
class MRModelManager;
struct TextureDesc;

// The level-of-detail driver of a map view: frame by frame it decides which parts of the landscape
// are shown at which resolution, on a quadtree of Quad nodes over the data area. Every node has its
// own texture (a region of the texture source image, resampled to one texture tile) and, in the 3D
// view, its own terrain tile of the model manager. Nodes are split where the view needs more detail
// and merged where it needs less; while finer data is still loading, coarser data already present
// is shown in its place. The 2D view uses it without a model manager and draws textured squares in
// the ground plane.
//
// A frame: the view's redraw mediator hands the camera to updateCamera, which tests every node
// (texture resolution on the screen, terrain error in pixels) and refines the tree breadth first;
// then the display manager draws it (draw), which requests the textures of the nodes drawn, shows
// an ancestor's texture where a node's own has not arrived, tells the tile-drawn listener of every
// terrain tile drawn and draws the tiles. Neighbouring tiles more than maxNeighbourDifference levels
// apart make the coarser one split in the next frame; tiles fit their edges to coarser neighbours.
//
// Queries (heightAt, quadKeyAt, the terrain query of the engine core) answer from the tiles loaded
// so far: the finest ready tile under a point.
//
// Ownership: neither the tree nor the model manager is owned; the view destroys the mediator and
// the tree before the manager, and calls releaseTextures and resetTree before it destroys the tree.
// A mediator without a tree does nothing but keep the camera.
//
// Errors: none reported; textures that do not arrive are replaced by an ancestor's, and lock
// mismatches of textures go to the standard output.
//
// Threads: GUI thread only, with the view's GL context current (the camera update projects through
// the GL matrices).
class QuadTreeMediator : public DrawableObject, public Mediator, public LevelOfDetailDriver, public TerrainQuery {
public:
    // Makes the drawable pickable.
    explicit QuadTreeMediator(MRModelManager* manager = nullptr, QuadTree* root = nullptr);
    // Destroys neither tree nor manager.
    ~QuadTreeMediator() override;

    // Camera update of a frame: tests and refines the tree for the camera (see above).
    void updateCamera(Camera newCamera) override;
    void setLodEnabled(bool on) override { lodEnabled = on; }
    void setDriverFlag(std::uint8_t flag) override { driverFlag = flag; }

    // Keeps the point, without marking the drawable as having one.
    void setReferencePoint(const P3D& point) override;
    void draw() override;
    // The model manager's frame hooks.
    void beginDraw() override;
    void endDraw() override;

    // The factor goes to the manager, and the tiles rebuild their geometry after the next draw.
    void setHeightScale(double scale);
    double heightScale() const override;

    // The height of the finest ready tile at a point in tile coordinates (relative to the manager's
    // reference point); false without a manager or outside the data area.
    bool heightAt(const P2D& point, double& height) const override;
    // The model's quadtree box; empty without a model; the tree area at height 0 without a manager.
    BBox3D modelBoundingBox() const override;
    BBox3D modelBox() const;
    BBox2D textureArea() const { return dataArea; }
    // The tile drapes the segment (the manager's drapeSegment).
    void drapeSegment(std::uint32_t tileHandle, PathSegment& segment);
    // The key and box of the node at the depth under the point; false outside the tree area.
    bool quadKeyAt(const P2D& point, std::int32_t depth, std::string& key, BBox2D& box) const;
    // The texture tile of the level under the point: its box and its archive name (the node key);
    // false with an empty name outside the tree area.
    bool findTile(const P2D& point, std::int32_t level, BBox2D& box, std::string& name) const;
    // Unlocks and gives back the texture of every node.
    void releaseTextures();
    // Deletes the children of the root.
    void resetTree();

    // The terrain query of the engine core.
    BBox2D area() const override { return dataArea; }
    std::int32_t deepestLevel() const override { return maxLevel; }
    // The scene position of a map position (less the coordinate manager's scene origin) with the
    // height of the finest ready tile there, or 0 where none answers.
    P3D terrainPointAt(const P2D& mapPosition) const override;
    // drapeSegment with the tile handle.
    void projectSegment(std::int32_t tileIndex, PathSegment& segment) override;

    // The camera of the last update.
    const ProjectiveCamera& camera() const { return frameCamera; }
    // An update came since clearCameraChanged.
    bool cameraChanged() const { return changed; }
    void clearCameraChanged() { changed = false; }
    bool isIncomplete() const { return incomplete; }
    // Whether the last frame drew every node of the controlled levels (missingDataMin ..
    // missingDataMax) with a texture of its own; false when an ancestor's texture stood in for one.
    // Read by the windows' "Detaildaten fehlen" indicator.
    bool isDetailComplete() const { return detailComplete; }
    // Whether the last frame drew a node in an ancestor's texture while its own, requested and not
    // failed, was still loading: a view that paints only on change paints again for its arrival.
    bool areTexturesAwaited() const { return texturesAwaited; }
    MRModelManager* modelManager() const { return manager; }
    QuadTree* tree() const { return root; }
    // Told of every terrain tile drawn (the geo object manager); not owned.
    void setTileDrawnListener(TileDrawnListener* listener) { tileListener = listener; }

    // Settings, set by the owning view after construction.
    std::int32_t maxLevel = 20;
    std::int32_t keepChildrenLevel = 0;
    std::int32_t maxTextureLevel = 20;
    std::int32_t parentDataLevel = 20;
    double texelsPerUnitX = -1;
    double texelsPerUnitY = -1;
    std::int32_t imageWidth = 0;
    std::int32_t imageHeight = 0;
    TextureDesc* textureTemplate = nullptr; // the material's, not owned
    bool mipmapped = true;
    BBox2D dataArea;
    BBox2D treeArea;
    std::uint32_t tileWidth = 0;
    std::uint32_t tileHeight = 0;
    bool lodEnabled = true;
    bool errorRefinement = true;
    bool textureRefinement = true;
    double errorThreshold = 50.0;
    std::int32_t maxNeighbourDifference = 2;
    double pixelScale = 1.0;
    std::int32_t textureKind = 0;
    bool waitForTexture = true;
    bool drawRecursively = false;
    float colour[4] = { 1, 1, 1, 1 };
    std::uint8_t driverFlag = 0;
    // The levels whose missing textures the windows report (the product's MISSINGDATACONTROL
    // limits).
    std::int32_t missingDataMin = 0;
    std::int32_t missingDataMax = 0;
    // Set by the draw while the terrain's material has no texture: the tiles are drawn in the
    // material's colours, and no texture is waited for.
    bool untexturedTerrain = false;

private:
    enum Side { westSide, eastSide, northSide, southSide };

    // Camera update.
    void markTree(QuadTree* node);
    void textureTest(QuadTree* node);
    void errorTest(QuadTree* node);
    void refine();
    void processNode(QuadTree* node);
    void splitNode(QuadTree* node);
    void refineTextures(QuadTree* node);
    void clearFrameFlags(QuadTree* node);
    void computeNeighbourLevels(QuadTree* node);
    std::int32_t neighbourDifference(QuadTree* node, Side side);
    // Ready or final, for every child (always without a manager).
    bool childrenReady(const QuadTree* node) const;
    const HeightfieldData* parentDataFor(const QuadTree* node, int childLevel) const;

    // Drawing.
    bool prepareTexelDensities();
    QuadTextureSource textureSource() const;
    void requestTexture(QuadTree* node);
    void drawNode(QuadTree* node);
    void drawTextured(QuadTree* node);
    // The tiles without textures; telling the tile-drawn listener when asked to.
    void drawUntextured(QuadTree* node, bool tellListener = false);
    void drawGeometry(QuadTree* node);
    void releaseTextures(QuadTree* node);

    MRModelManager* manager; // not owned; null in the 2D view
    QuadTree* root; // not owned
    ProjectiveCamera frameCamera { 1 };
    std::deque<QuadTree*> workList;
    bool incomplete = false;
    bool detailComplete = true;
    bool texturesAwaited = false;
    bool rebuildGeometry = false;
    bool changed = false;
    P3D storedReference;
    TileDrawnListener* tileListener = nullptr; // not owned
};
