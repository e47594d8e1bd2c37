// The 3D map view: building the scene and rebuilding it for another data basis.
#include "views/WVentora.h"

#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/core/Light.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/BackgroundGouraud.h"
#include "engine3d/gl/CameraPathFile.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/FlyPlaneViewer.h"
#include "engine3d/gl/RedrawMediator.h"
#include "engine3d/terrain/HeightfieldMRModel.h"
#include "engine3d/terrain/MRModelManager.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "resources/textures/TextureDesc.h"
#include "views/CameraGadget.h"
#include "views/GadgetDrawable.h"
#include "views/OverviewMap.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// The terrain's texture tiles when the texture file gives no tile size (a single image).
constexpr int textureTileSize = 256;

// The material of a terrain whose settings file names none: plain white, lit, no texture.
const char* const defaultTerrainMaterial = "Gelände";

} // namespace

void WVentora::resetSceneSettings(int startFlag)
{
    settings = SceneSettings::defaults(startFlag);
}

// The present settings go into the read as its starting point, so setupScene resets them first. A
// failed read takes nothing over. Lights, records and the terrain need a display to receive them
// and are left out without one.
bool WVentora::readSettings3D(const char* fileName, bool fatal)
{
    Settings3DFile file;
    if (!file.read(fileName, settings, fatal))
        return false;
    settings = file.settings;
    if (file.overlookRead)
        overlookCameras = std::move(file.overlookCameras);
    if (display)
        file.apply(*display, sunLight, records, terrain);
    return true;
}

// File name and height factor come from the member settings, so the caller puts the new settings
// in place first, as reloadScene does. No camera file named is a success with an empty list; a
// named file that yields no camera is a failure.
bool WVentora::readCameras(std::vector<std::unique_ptr<Camera>>& list) const
{
    list.clear();
    if (settings.cameraFile.empty())
        return true;
    list = readCameraList(settings.cameraFile.c_str());
    if (list.empty())
        return false;
    for (auto& camera : list) {
        // The view vector is taken before the height is scaled and added back afterwards, so the
        // camera rises without tilting. With a factor of 2, an eye at z 100 looking at z 80 ends
        // at z 200 looking at z 180.
        const V3D view = camera->lookAt - camera->eye;
        camera->eye.z *= settings.cameraHeightFactor;
        camera->setView(camera->eye, camera->eye + view, camera->up);
    }
    return true;
}

// Builds the scene from nothing: settings, display, cameras, terrain, then the camera gadget and
// the overview map. The display is made before the settings file is read, because readSettings3D
// applies lights and terrain to an existing display only. The returned pointer stays owned by this
// object. width and height count just when no camera was read.
DispOpenGL* WVentora::setupScene(
    Win3D* win, const char* settingsFile, const QString& dataPath, int width, int height, int startFlag)
{
    window = win;
    resetSceneSettings(startFlag);
    if (!dataPath.isEmpty())
        settings.dataPath = dataPath.toLocal8Bit().toStdString();
    makeCurrent();
    currentCamera = Camera();
    display = std::make_unique<DispOpenGL>(currentCamera);
    dispManager = display.get();
    display->groups.defaultPriority = 50;

    readSettings3D(settingsFile, true);
    if (!readCameras(cameras)) {
        std::printf("Can't open camerafile.\n");
        std::fflush(stdout);
        std::exit(-1);
    }
    settings.cameraCount = static_cast<int>(cameras.size());
    if (!cameras.empty()) {
        currentCamera = *cameras.front();
    } else {
        currentCamera = Camera();
        currentCamera.setResolution(width, height);
    }
    // Set after both branches, so a camera from the file gets this field of view too; projection
    // and display then take the finished camera.
    currentCamera.setFovY(30.0f);
    projection = ProjectiveCamera(currentCamera, settings.projectionDirection);
    display->setCamera(currentCamera);
    display->clearColor = RGBAColor(0.31f, 0.89f, 1.0f, 1.0f);
    applyDisplaySettings();
    initialEye = currentCamera.eye;

    buildTerrain();

    gadget = new CameraGadget(this);
    gadget->setGeometry(-10, -10, 100, 100);
    gadget->active = true;
    gadget->setTextureBase("data\\camview");
    gadgetDrawable = std::make_unique<GadgetDrawable>();
    gadgetDrawable->addGadget(gadget);
    gadgetDrawable->setDisplayManager(display.get());
    display->addDrawableWithPriority(gadgetDrawable.get(), 120);
    // As an event filter the gadget sees this widget's events before the widget does. Mouse
    // tracking makes move events arrive with no button down as well.
    installEventFilter(gadget);
    setMouseTracking(true);
    connect(gadget, &CameraGadget::sigCameraChanged, this, &WVentora::slotSetCameraCorrect);

    createOverviewMap();
    if (overview)
        connect(gadget, &CameraGadget::sigCameraChanged, overview, &OverviewMap::slotCameraChanged);
    return display.get();
}

// Exchanges the data basis under the existing display and returns null if that is refused. The two
// reads that can refuse it come first; from tearDownTerrain on there is no way back. The last
// three parameters are ignored.
DispOpenGL* WVentora::reloadScene(Win3D* win, const char* settingsFile, const QString& dataPath, int, int, int)
{
    if (!display)
        return nullptr;
    window = win;
    // The new data basis is read whole before the scene changes: a file that does not read leaves
    // the scene, its data basis and its camera as they are.
    SceneSettings next = settings;
    // Unlike in setupScene, an empty path is taken over as an empty string, so the new basis does
    // not inherit the folder of the previous one.
    next.dataPath = dataPath.isEmpty() ? std::string() : dataPath.toLocal8Bit().toStdString();
    Settings3DFile file;
    if (!file.read(settingsFile, next, false))
        return nullptr;
    // readCameras looks into the member settings, so the new ones must be in place for the call,
    // and this copy brings the old ones back if it fails. The list is local so that cameras
    // changes after success only.
    const SceneSettings previous = settings;
    settings = file.settings;
    std::vector<std::unique_ptr<Camera>> list;
    if (!readCameras(list)) {
        settings = previous;
        std::printf("Can't open camerafile.\n");
        std::fflush(stdout);
        return nullptr;
    }
    cameras = std::move(list);
    settings.cameraCount = static_cast<int>(cameras.size());
    if (file.overlookRead)
        overlookCameras = std::move(file.overlookCameras);

    makeCurrent();
    tearDownTerrain();
    // The lights of the previous data basis go; only the new file's apply.
    display->lights.clear();
    display->headlight = nullptr;
    display->headlightOn = false;
    // Freed after the display has dropped its lights and headlight, so that the display does not
    // keep a light that is gone.
    sunLight.reset();
    records.clear();
    file.apply(*display, sunLight, records, terrain);
    // The configuration decides on mipmapping here, over the value from the file. It has to be set
    // before applyDisplaySettings and buildTerrain, which both read it.
    settings.mipmapping = ConfigManager::instance()->mipmapping;

    if (FlyPlaneViewer* navigation = flyPlaneViewer())
        navigation->camera = &display->camera();
    fitClipToTerrain();
    applyDisplaySettings();
    buildTerrain();
    return display.get();
}

void WVentora::applyDisplaySettings()
{
    if (settings.mipmapping != 0) {
        display->setMipmapping(true);
        display->setTrilinear(true);
        // Written back because buildTerrain sets trilinear filtering from settings again;
        // otherwise it would go off there for a file that asks for mipmapping alone.
        settings.trilinear = 1;
    }
    display->cullBackFaces = settings.backfaceRemoval != 0;
    if (settings.background) {
        if (!gradient) {
            gradient = std::make_unique<BackgroundGouraud>(settings.south, settings.north, settings.horizon);
            gradient->setDisplayManager(display.get());
            display->addDrawableWithPriority(gradient.get(), 0);
        }
    }
    if (settings.stereo != 0) {
        display->stereo = true;
        display->stereoConvergence = settings.stereoZeroParallax;
        display->eyeSeparation = settings.stereoEyeDistance;
    }
    if (gradient) {
        // Under fog the background takes the fog colour above and below, so that distant terrain
        // fades into the same colour.
        const RGBAColor upper = settings.fog ? settings.fogColour : settings.north;
        const RGBAColor lower = settings.fog ? settings.fogColour : settings.south;
        gradient->upperLeft = gradient->upperRight = upper;
        gradient->lowerLeft = gradient->lowerRight = lower;
        gradient->horizon = settings.horizon;
        gradient->invalidate();
        if (settings.fog)
            display->fogOn = true;
    }
    display->fogMode = static_cast<GLenum>(settings.fogMode);
    display->fogDensity = settings.fogDensity;
    display->fogStart = settings.fogStart;
    display->fogEnd = settings.fogEnd;
    display->fogColor[0] = settings.fogColour.r;
    display->fogColor[1] = settings.fogColour.g;
    display->fogColor[2] = settings.fogColour.b;
    display->doubleBuffering = settings.doubleBuffer != 0;
    // The scene is shaded as the settings' normal mode says (lighting among it).
    display->sceneRenderState = settings.normalState;
}

// Opens texture and model, shifts them into scene coordinates and hooks the quadtree mediator into
// the display. It expects a display and no terrain left from before: assigning the pointers anew
// would free the old objects in construction order, while they still refer to each other.
void WVentora::buildTerrain()
{
    makeCurrent();
    MaterialManager* materials = MaterialManager::instance();
    if (!materials->material(terrain.handle)) {
        // A settings file without a material: a plain one, so that the terrain still shows.
        terrain.handle = materials->findOrCreate(defaultTerrainMaterial);
        terrain.name = defaultTerrainMaterial;
        materials->setAmbient(terrain.handle, RGBAColor(0.6f, 0.6f, 0.6f, 1));
        materials->setDiffuse(terrain.handle, RGBAColor(0.8f, 0.8f, 0.8f, 1));
    }
    display->setMipmapping(settings.mipmapping != 0);
    display->setTrilinear(settings.trilinear != 0);
    TextureDesc* request = materials->textureDesc(terrain.handle);
    if (request) {
        const std::uint32_t bits = TextureDesc::levelsSupplied | TextureDesc::mipmapped;
        // Both bits are set or cleared together, so a texture description kept from an earlier
        // build does not carry on the old mipmapping choice.
        request->flags = settings.mipmapping != 0 ? request->flags | bits : request->flags & ~bits;
    }

    CFileManager* files = CFileManager::instance();
    int tileWidth = 0, tileHeight = 0;
    if (files && request && request->fileName) {
        textureFile = files->openFile(request->fileName, true, 1, INT_MAX);
        tileWidth = files->getQtfTileWidth(textureFile);
        tileHeight = files->getQtfTileHeight(textureFile);
    }

    modelManager = std::make_unique<MRModelManager>();
    model = std::make_unique<HeightfieldMRModel>();
    const std::string modelFile = settings.dataPath + settings.terrainModel;
    if (!model->open(modelFile.c_str(), true, 1, INT_MAX))
        std::fprintf(stderr, "Terrain model %s could not be opened\n", modelFile.c_str());
    modelManager->setModel(model.get());

    const BBox3D& bounds = model->modelBox;
    const BBox3D& reference = model->quadtreeBox;
    // A minimum above its maximum marks an empty box. Origin, scene box and tree then become zero,
    // and the build goes on.
    const bool hasBoxes = reference.min.x <= reference.max.x && reference.min.y <= reference.max.y;
    const P2D origin = hasBoxes ? P2D(reference.min.x, reference.min.y) : P2D(0, 0);
    // The reference box's lower corner becomes the scene's zero point in x and y; heights stay as
    // they are. With that corner at x 5000, a model from 5200 to 5900 runs from 200 to 900 in the
    // scene.
    sceneBox = hasBoxes ? BBox3D(P3D(bounds.min.x - origin.x, bounds.min.y - origin.y, bounds.min.z),
                   P3D(bounds.max.x - origin.x, bounds.max.y - origin.y, bounds.max.z))
                        : BBox3D(P3D(0, 0, 0), P3D(0, 0, 0));
    Quad rootQuad;
    rootQuad.box = hasBoxes ? BBox2D(P2D(0, 0), P2D(reference.max.x - origin.x, reference.max.y - origin.y))
                            : BBox2D(P2D(0, 0), P2D(0, 0));
    tree = std::make_unique<QuadTree>(rootQuad);
    modelManager->setReferencePoint(origin);
    // The model manager and the coordinate manager get the same origin; with different ones,
    // converted positions would lie beside the terrain.
    CoordManager::instance()->setSceneOrigin(origin.x, origin.y);

    redraws = std::make_unique<RedrawDispOpenGLMediator>(display.get());
    mediator = std::make_unique<QuadTreeMediator>(modelManager.get(), tree.get());
    GeoObjectManager::instance()->setTerrainMediator(mediator.get());
    mediator->setTileDrawnListener(GeoObjectManager::instance());
    mediator->dataArea = BBox2D(P2D(sceneBox.min.x, sceneBox.min.y), P2D(sceneBox.max.x, sceneBox.max.y));
    mediator->treeArea = rootQuad.box;
    mediator->setMaterial(terrain.handle);
    RenderState state(-1);
    state.smoothShading = true;
    state.textured = true;
    state.polygonMode = 2;
    state.lightingMode = 2;
    mediator->setRenderState(state);
    mediator->setDisplayManager(display.get());
    display->addDrawableWithPriority(mediator.get(), display->groups.defaultPriority - 1);
    display->cullBackFaces = true;
    mediator->tileWidth = static_cast<std::uint32_t>(tileWidth > 0 ? tileWidth : textureTileSize);
    mediator->tileHeight = static_cast<std::uint32_t>(tileHeight > 0 ? tileHeight : textureTileSize);
    mediator->maxLevel = model->maxDepth;
    mediator->parentDataLevel = model->realDepth;
    mediator->missingDataMin = VersionControl::instance()->missingDataControlMin3D();
    mediator->missingDataMax = VersionControl::instance()->missingDataControlMax3D();
    mediator->textureKind = 1;
    // Refined by the texture's resolution on the screen; the detail level scales it.
    mediator->errorRefinement = false;
    // Detail level 0 gives 0.6 and each level adds an eighth: level 4 gives 4 * 0.125 + 0.6 = 1.1.
    mediator->pixelScale = settings.detailLevel * 0.125 + 0.6;
    redraws->setQuadTreeMediator(mediator.get());

    // The viewer outlives a terrain: a reload finds the existing one and gives it the new box,
    // camera and clip planes.
    if (!viewer())
        setViewer(new FlyPlaneViewer(sceneBox));
    FlyPlaneViewer* navigation = flyPlaneViewer();
    navigation->setSceneBox(sceneBox);
    navigation->camera = &display->camera();
    initialEye = display->camera().eye;
    applyViewerCamera(false);
    navigation->fitClipPlanes(sceneBox, 0.5, 2.0, false);
    setNavigationSpeed(1.0);
    keepAboveTerrain();
}

// Frees users before what they use: redraws and the display hold a plain pointer to the mediator,
// the mediator holds those of manager and tree, the manager that of the model. Another order would
// leave a dangling pointer on the way. Members already empty are passed over, so the call can be
// repeated.
void WVentora::tearDownTerrain()
{
    if (GeoObjectManager::instance()->terrainMediator() == mediator.get())
        GeoObjectManager::instance()->setTerrainMediator(nullptr);
    redraws.reset();
    if (mediator) {
        if (display)
            display->removeDrawable(mediator.get());
        mediator->releaseTextures();
        mediator->resetTree();
        mediator.reset();
    }
    tree.reset();
    modelManager.reset();
    model.reset();
    if (!textureFile.isNull()) {
        if (CFileManager* files = CFileManager::instance())
            files->closeFile(textureFile);
        textureFile = CFileManager::Handle();
    }
}
