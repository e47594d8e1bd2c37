// The 3D map view: construction and the camera operations.
#include "views/WVentora.h"

#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/core/Camera.h"
#include "engine3d/core/Light.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/BackgroundGouraud.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/FlyPlaneViewer.h"
#include "engine3d/gl/RedrawMediator.h"
#include "engine3d/terrain/HeightfieldMRModel.h"
#include "engine3d/terrain/MRModelManager.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/coords/CoordManager.h"
#include "resources/textures/TextureDesc.h"
#include "views/CameraGadget.h"
#include "views/GadgetDrawable.h"
#include "views/OverviewMap.h"
#include "views/Viewer2D.h"
#include "views/Win3D.h"

#include <algorithm>
#include <cmath>

namespace {

WVentora* theView = nullptr;

} // namespace

WVentora::WVentora(QWidget* parent, const char* name)
    : WGLQt(parent, name)
    , projection(1)
{
    resize(640, 480);
    // No larger than the main window leaves the map at its smallest (640 x 450 less the side panel,
    // the ribbon and the status line; 500 x 300 was more): a view wider than its page was cut by the
    // page, and with it the navigation rose at its right edge.
    setMinimumSize(200, 150);
    theView = this;
}

WVentora::~WVentora()
{
    // A newer view may have taken over the pointer, which must then stay.
    if (theView == this)
        theView = nullptr;
    // GL objects are freed in whichever context is current, so this view's own is selected first.
    if (context() && context()->isValid())
        makeCurrent();
    // The drawables go before the display manager that draws them, the mediators before the tree
    // and the model manager they refer to.
    if (display) {
        if (gadgetDrawable)
            display->removeDrawable(gadgetDrawable.get());
        if (overviewDrawable)
            display->removeDrawable(overviewDrawable.get());
        if (gradient)
            display->removeDrawable(gradient.get());
    }
    tearDownTerrain();
    if (display) {
        display->headlight = nullptr;
        display->headlightOn = false;
    }
}

WVentora* WVentora::instance()
{
    return theView;
}

FlyPlaneViewer* WVentora::flyPlaneViewer() const
{
    // The cast is unchecked: setViewer must be given a FlyPlaneViewer or null. Null stays null, so
    // callers test the result.
    return static_cast<FlyPlaneViewer*>(viewer());
}

int WVentora::addLight(std::unique_ptr<Light> light)
{
    // Without a display manager the light is destroyed on return, as its ownership came with the
    // argument.
    if (!display)
        return -1;
    return addSceneLight(*display, std::move(light));
}

BBox3D WVentora::scaledReferenceBox() const
{
    BBox3D box = model ? model->quadtreeBox : BBox3D();
    const double scale = ConfigManager::instance()->scaleZ / 100.0;
    // With scaleZ at 150, heights of 100 to 400 become 150 to 600; x and y stay as they are.
    box.min.z *= scale;
    box.max.z *= scale;
    return box;
}

void WVentora::updateSceneFor(const void* p)
{
    if (p)
        updateScene();
}

void WVentora::updateScene()
{
    if (window && !window->isVisible())
        return;
    if (!display)
        return;
    const BBox3D box = scaledReferenceBox();
    // The planes are fitted before updateGL because that paints at once; the navigation factors
    // set further down matter only to later moves.
    fitClipToScaledTerrain();
    updateGL();
    if (ConfigManager::instance()->map2DLink2D3D)
        sync2DView();
    currentCamera = display->camera();
    FlyPlaneViewer* navigation = flyPlaneViewer();
    // A box without height would cause a division by zero below, so the old factors stay.
    if (!navigation || !model || !(box.max.z > box.min.z))
        return;
    // For a box from 0 to 1000 and an eye at 500, r is 0.5; a sensitivity of 0.5 then makes u 1
    // and the factors 0.002 and 0.001.
    const double r = std::clamp((currentCamera.eye.z - box.min.z) / (box.max.z - box.min.z), 0.1, 10.0);
    const double u = r + VersionControl::instance()->sensitivity();
    navigation->panFactor = static_cast<float>(u * 0.002);
    navigation->forwardFactor = static_cast<float>(u * 0.001);
}

void WVentora::notifyCameraChanged(Camera camera)
{
    emit sigCameraChanged(camera);
    if (overview)
        overview->slotCameraChanged(camera);
}

void WVentora::applyViewerCamera(bool correct)
{
    FlyPlaneViewer* navigation = flyPlaneViewer();
    if (!display)
        return;
    if (navigation) {
        // The viewer is pointed at the display manager's camera itself, so update works on that
        // one and the copy is taken afterwards.
        navigation->camera = &display->camera();
        navigation->update();
    }
    currentCamera = display->camera();
    display->setCamera(currentCamera);
    if (correct) {
        // The eye is raised first, so that updateScene fits the clip planes and paints with its
        // final height.
        keepAboveTerrain();
        updateScene();
    }
}

void WVentora::keepAboveTerrain(P3D* out, Camera* camera)
{
    if (!display)
        return;
    Camera* c = camera ? camera : &display->camera();
    const P3D eye = c->getPosition();
    if (out)
        *out = eye;
    double h = 0;
    if (!mediator || !mediator->heightAt(P2D(eye.x, eye.y), h))
        return;
    // Ground at 300 with a clearance of 20 wants 320: an eye at 310 rises by 10, one at 400 is
    // left alone. The look-at point rises equally, which keeps the direction of view.
    const double wanted = h + settings.minimumClearance;
    if (!(wanted > eye.z))
        return;
    const V3D raise(0, 0, wanted - eye.z);
    c->setView(eye + raise, c->getLookAt() + raise, c->getUpVector());
    if (out)
        *out = eye + raise;
}

void WVentora::setNavigationSpeed(double speed)
{
    if (FlyPlaneViewer* navigation = flyPlaneViewer()) {
        // The next updateScene that passes its checks sets forwardFactor and panFactor anew;
        // turnFactor keeps this value.
        navigation->forwardFactor = static_cast<float>(speed * 0.0015);
        navigation->panFactor = static_cast<float>(speed * 0.001);
        navigation->turnFactor = static_cast<float>(speed * 0.15);
    }
}

void WVentora::fitClipToTerrain()
{
    if (FlyPlaneViewer* navigation = flyPlaneViewer())
        navigation->fitClipPlanes(sceneBox, 0.5, 1.0, false);
}

void WVentora::fitClipToScaledTerrain()
{
    FlyPlaneViewer* navigation = flyPlaneViewer();
    if (!navigation || !model || !display)
        return;
    // fitClipPlanes takes no camera argument, so the viewer is first pointed at the camera that
    // will be drawn.
    navigation->camera = &display->camera();
    navigation->fitClipPlanes(scaledReferenceBox(), 0.1, 0.1, true);
}

void WVentora::levelView()
{
    if (!display)
        return;
    Camera& c = display->camera();
    // An eye at (0, 0, 500) looking at (100, 0, 300) looks at (100, 0, 500) afterwards, so the
    // compass direction is kept.
    c.setView(c.eye, P3D(c.lookAt.x, c.lookAt.y, c.eye.z), V3D(0, 0, 1));
    updateScene();
}

void WVentora::birdView()
{
    if (!display)
        return;
    const double d = 0.25 * std::max(sceneBox.max.x - sceneBox.min.x, sceneBox.max.y - sceneBox.min.y);
    P3D corrected;
    keepAboveTerrain(&corrected);
    // The angle of 0.01 radians keeps the view off the exact vertical. Terrain of 8000 by 4000
    // gives d = 2000, so the eye stands about 20 south of its old position at a height of about
    // 2000, and its line of view meets that position at height 0.
    const P3D eye(corrected.x, corrected.y - d * std::sin(0.01), d * std::cos(0.01));
    Camera& c = display->camera();
    c.setView(eye, eye + V3D(0, std::sin(0.01), -std::cos(0.01)), c.getUpVector());
    keepAboveTerrain();
    updateScene();
}

void WVentora::setHeightScale(double scale)
{
    if (mediator)
        mediator->setHeightScale(scale);
    // A larger scale can lift the terrain above the eye, so the clearance is checked after the new
    // scale is set.
    keepAboveTerrain();
}

void WVentora::setDetailLevel(int level)
{
    settings.detailLevel = level;
    // Level 4 gives 1.1. Without a mediator only the setting is kept.
    if (mediator)
        mediator->pixelScale = level * 0.125 + 0.6;
}

bool WVentora::terrainExtent(P2D& lowerLeft, P2D& upperRight) const
{
    if (!mediator)
        return false;
    const BBox3D box = mediator->modelBoundingBox();
    lowerLeft = P2D(box.min.x, box.min.y);
    upperRight = P2D(box.max.x, box.max.y);
    return true;
}

bool WVentora::needsRepaint() const
{
    // An owed paint counts even without a terrain; the rose is asked only when there is one.
    if (paintOwed)
        return true;
    if (!mediator)
        return false;
    return mediator->isIncomplete() || (gadget && gadget->needsRedraw());
}

void WVentora::flushTerrain()
{
    if (!mediator)
        return;
    makeCurrent();
    mediator->releaseTextures();
    mediator->resetTree();
}

void WVentora::setGadgetsVisible(bool visible)
{
    if (gadget)
        gadget->visible = visible;
    if (overview)
        overview->visible = visible;
}

void WVentora::setInteractive(bool on)
{
    interactionEnabled = on;
    // The casts give both pointers the common type that the braced list needs; either may be null.
    for (Gadget* g : { static_cast<Gadget*>(gadget), static_cast<Gadget*>(overview) })
        if (g) {
            g->visible = on;
            g->inputEnabled = on;
        }
}

void WVentora::applyTextureFiltering()
{
    if (!display)
        return;
    display->setMipmapping(settings.mipmapping != 0);
    display->setTrilinear(settings.trilinear != 0);
    if (TextureDesc* request = MaterialManager::instance()->textureDesc(terrain.handle)) {
        const std::uint32_t bits = TextureDesc::levelsSupplied | TextureDesc::mipmapped;
        request->flags = settings.mipmapping != 0 ? request->flags | bits : request->flags & ~bits;
    }
    flushBeforePaint = true;
}

void WVentora::createOverviewMap()
{
    if (!display)
        return;
    makeCurrent();
    overview = OverviewMap::attach(this, display.get(), 1, 120, overviewDrawable);
    if (overview)
        connect(this, &WVentora::sigCameraChanged, overview, &OverviewMap::slotCameraChanged);
}

void WVentora::removeOverviewMap()
{
    if (!overview)
        return;
    makeCurrent();
    OverviewMap::detach(display.get(), overview, overviewDrawable);
}

void WVentora::releaseTerrain()
{
    if (CFileManager* files = CFileManager::instance())
        files->closeFile(textureFile);
    // The closed handle is dropped so that it is not used again.
    textureFile = CFileManager::Handle();
    if (mediator)
        mediator->releaseTextures();
}

void WVentora::sync2DView()
{
    if (!display)
        return;
    const Camera& c = display->camera();
    // A zero eye or look-at point stands for nothing synchronised yet, so the first call goes on
    // to the 2D view.
    const bool remembered = synced2DEye != P3D(0, 0, 0) && synced2DLookAt != P3D(0, 0, 0);
    if (remembered && c.eye == synced2DEye && c.lookAt == synced2DLookAt)
        return;
    const CoordManager* coords = CoordManager::instance();
    P2D geo, map;
    coords->sceneToGeo(P2D(c.eye.x, c.eye.y), geo);
    coords->geoToMap(geo, map);
    synced2DEye = c.eye;
    synced2DLookAt = c.lookAt;
    if (Viewer2D* view2D = Viewer2D::instance())
        view2D->slotCameraPosition(static_cast<int>(map.x), static_cast<int>(map.y));
}

P3D WVentora::terrainPoint(double x, double y) const
{
    if (!mediator)
        return P3D(x, y, 0);
    return mediator->terrainPointAt(P2D(x, y));
}

void WVentora::slotSetCamera(Camera camera)
{
    if (!display)
        return;
    // Unlike updateScene, this leaves the navigation factors alone and does not ask whether the
    // window is visible.
    display->setCamera(camera);
    fitClipToScaledTerrain();
    updateGL();
    if (ConfigManager::instance()->map2DLink2D3D)
        sync2DView();
}

void WVentora::slotSetCameraCorrect(Camera camera)
{
    // The camera is this slot's own copy, so raising it touches neither the sender's camera nor,
    // until slotSetCamera runs, the display manager's.
    keepAboveTerrain(nullptr, &camera);
    slotSetCamera(camera);
}
