#pragma once

#include "engine3d/core/Action.h"
#include "engine3d/core/Camera.h"
#include "engine3d/core/Light.h"
#include "engine3d/core/RenderQueueGroupMap.h"
#include "engine3d/core/RenderState.h"
#include "engine3d/imagefiles/Picture.h"
#include "geometry/base/P3D.h"
#include "geometry/meshes/RGBAColor.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class DrawableObject;
class OGTexData;

// The display manager of one view: its camera and pixel region, lights, scene render state, render
// actions and all registered drawables, sorted into render queue groups by priority. It fixes the
// order in which drawables are drawn, the pick bookkeeping and the hit test of 2D clicks; what
// touches OpenGL is its GL subclass's. It owns its lights and actions, not the drawables, the
// headlight or the override camera. When it goes, the drawables still registered with it forget it,
// so that they do not call back into it later.
class DispManager {
public:
    explicit DispManager(const Camera& camera = Camera());
    virtual ~DispManager();
    DispManager(const DispManager&) = delete;
    DispManager& operator=(const DispManager&) = delete;

    Camera& camera() { return viewCamera; }
    const Camera& camera() const { return viewCamera; }
    // Takes the camera and its resolution as viewport size; with a sub-window the region becomes
    // the sub-window's corner (x0, y0) and size (x1 - x0, y1 - y0), truncated.
    void setCamera(const Camera& camera);
    // Marks viewportChanged when the size differs, stores it, makes the region (0, 0, width, height)
    // and passes the size to the camera's resolution (which ignores values below 1).
    void setViewportSize(int width, int height);

    // Tells the drawable its display manager, puts it on the compile list when it needs compiling
    // (also when it is there already) and adds it to the group of the priority (default: the map's
    // default priority). Answers the group's add: false when the group holds it already.
    bool addDrawable(DrawableObject* drawable);
    bool addDrawableWithPriority(DrawableObject* drawable, std::int32_t priority);
    // Takes every occurrence off the compile list and the drawable out of the first group (in
    // ascending priority) that holds it. The drawable keeps its reference to this manager.
    void removeDrawable(DrawableObject* drawable);
    // The drawables hit at the point (x, y, z), groups from the highest priority down; valid until
    // the next call.
    const std::vector<DrawableObject*>& drawablesAt(double x, double y, int z);
    // Set during a pass to skip the remaining steps of the current render action.
    void setStopPasses(bool stop) { stopPasses = stop; }
    // An omni light becomes the sun light (GL light 0, headlight with headlightOn); a spot or
    // directional light changes nothing. The light stays its creator's.
    void setSunLight(Light* light);
    // The extra render contexts that off-screen capture and printing draw into while they run: add
    // appends a handle not yet listed; remove erases it and answers false when it was not listed.
    // A handle is the address of an Action, which its caller owns: the GL display manager runs the
    // registered actions after its own at each redraw, so only live actions may stay registered.
    void addContext(std::intptr_t handle);
    bool removeContext(std::intptr_t handle);
    const std::vector<std::intptr_t>& extraContexts() const { return contexts; }

    // Implemented by the GL display manager.
    virtual void setAmbientLight(const RGBAColor& colour) = 0;
    virtual RGBAColor ambientLight() const = 0;
    virtual void setTwoSidedLighting(bool on) = 0;
    virtual bool twoSidedLighting() const = 0;
    virtual void setLocalViewer(bool on) = 0;
    virtual bool localViewer() const = 0;
    virtual void setSeparateSpecular(bool on) = 0;
    virtual bool separateSpecular() const = 0;
    virtual OGTexData* setupTextureFile(const char* name, int fadeWidth, const RGBAColor* borderColor) = 0;
    virtual void flush() = 0;
    virtual void setMipmapping(bool on) = 0;
    virtual void setTrilinear(bool on) = 0;
    virtual PicturePtr grabRegion() = 0;
    virtual PicturePtr getSubImage(int x, int y, int width, int height) = 0;
    virtual void redraw() = 0;
    virtual DrawableObject* pick(double x, double y) = 0;
    virtual P3D pickedPoint() = 0;

    std::int32_t viewportWidth = 0;
    std::int32_t viewportHeight = 0;
    std::int32_t regionWidth = 0;
    std::int32_t regionHeight = 0;
    std::int32_t regionX = 0;
    std::int32_t regionY = 0;
    std::vector<std::unique_ptr<Light>> lights; // applied in order; a null entry is skipped
    Light* headlight = nullptr; // the sun light; not owned; GL light 0 when headlightOn
    bool texturingOn = false;
    bool meshFlag = true; // the mesh drawables draw solid; false: outlines
    // Tiled textures bind their coarsest tiles only (mesh drawables).
    bool lowDetailTextures = false;
    std::int32_t pickedNames[32]; // per name-stack level: drawable, then a mesh drawable's triangle
    bool pickRequested = false; // the next render pass is a pick pass
    double pickX = 0;
    double pickY = 0;
    double pickSize = 0.1;
    std::uint32_t selectionBuffer[512];
    double aspectFactor = 1.0;
    bool cullBackFaces = false;
    bool doubleBuffering = true;
    bool stereo = false;
    float stereoConvergence = 0.5f;
    float eyeSeparation = 0.08f;
    std::vector<std::unique_ptr<Action>> actions;
    RenderQueueGroupMap groups;
    // The drawables to compile before they are drawn, once per addition. A drawable listed once
    // keeps its index itself; compilePlaces holds the index of one listed once whose own record
    // serves another display manager, compileRepeats the indexes of each one added more often.
    std::vector<DrawableObject*> compileList;
    std::unordered_map<const DrawableObject*, std::size_t> compilePlaces;
    std::unordered_map<const DrawableObject*, std::vector<std::size_t>> compileRepeats;
    RGBAColor clearColor { 0, 0, 0, 1 };
    bool depthTest = true;
    std::int32_t currentViewport[6] = { 0, 0, 0, 0, 0, 0 };
    Camera* overrideCamera = nullptr; // not owned
    // While an off-screen action renders a large image in tiles: the tile's left, right, bottom and
    // top in image pixels, then the image's width and height; the 2D overlays place themselves in
    // the whole image with it.
    std::int32_t tileWindow[6] = { 0, 0, 0, 0, 0, 0 };
    // The camera of the whole image while a 2D off-screen action runs (not owned); null otherwise.
    const Camera* referenceCamera = nullptr;
    // Whether a 2D off-screen action renders an image in tiles now: the overlays and screen images
    // then lay themselves out in the whole image (tileWindow), not in the viewport.
    bool rendersImageInTiles() const { return referenceCamera && tileWindow[4] > 0 && tileWindow[5] > 0; }
    bool stopPasses = false;
    bool viewportChanged = false;
    bool lightingOn = false;
    bool headlightOn = false;
    bool glInitialised = false;
    bool fogOn = false;
    RenderState sceneRenderState;
    // Set from construction until the start-up (or a product switch) has set up the scene.
    bool sceneSetUpPending = true;

private:
    // Takes the entry at the place off the compile list; the last entry fills it.
    void takeCompilePlace(std::size_t place);

    Camera viewCamera;
    std::vector<std::intptr_t> contexts;
};
