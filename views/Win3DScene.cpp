// The 3D map window's scene rebuild on a product or data basis switch, keeping the user's place.
#include "views/Win3D.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/SpecialFolders.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "views/WVentora.h"

namespace {

// The terrain's box with its edges, allowing for rounding.
bool inTerrain(const BBox2D& box, const P2D& p)
{
    // The tolerance is absolute, in map units. At a coordinate near 5400000 neighbouring doubles
    // lie about 1e-9 apart, so 1e-6 absorbs the rounding of a few additions and still adds no
    // visible strip to the box.
    constexpr double tolerance = 1e-6;
    return p.x >= box.min.x - tolerance && p.x <= box.max.x + tolerance && p.y >= box.min.y - tolerance
        && p.y <= box.max.y + tolerance;
}

} // namespace

// Scene coordinates are map coordinates minus the scene origin, so the same place gets new scene
// numbers when the origin moves. With the old origin at x 3500000 and the new one at 3502000, an
// eye at scene x 3000 stands at map x 3503000 and comes back as 1000. The height passes through
// unchanged in both cases.
P3D Win3D::eyeAfterBasisSwitch(const P3D& eye, const P2D& oldOrigin, const P2D& newOrigin, const BBox2D& box)
{
    // The box is in map coordinates, so the eye is tested with the old origin added, the one its
    // numbers still refer to.
    if (inTerrain(box, P2D(eye.x + oldOrigin.x, eye.y + oldOrigin.y)))
        return P3D(eye.x - (newOrigin.x - oldOrigin.x), eye.y - (newOrigin.y - oldOrigin.y), eye.z);
    // An eye off the new terrain goes over the middle of the box, expressed relative to the new
    // origin.
    return P3D(box.min.x + (box.max.x - box.min.x) * 0.5 - newOrigin.x,
        box.min.y + (box.max.y - box.min.y) * 0.5 - newOrigin.y, eye.z);
}

// On success display points to the rebuilt scene, so callers must fetch the camera from it again;
// placing the eye and the objects is left to them. On failure it returns false, with display and
// the clearance as they were.
bool Win3D::reloadScene(const DataBasis3D& basis)
{
    // The new clearance has to be set before the load, so the old value is kept for the failure
    // path.
    const double clearance = ventora->minimumClearanceValue();
    ventora->setMinimumClearance(basis.minHeight);
    ventora->makeCurrent();
    // The byte array is a named local because constData() points into it and must stay valid
    // during the call.
    const QByteArray file = (basis.folder + basis.configFile).toLocal8Bit();
    DispOpenGL* rebuilt = ventora->reloadScene(this, file.constData(), basis.folder, width(), height(), 1);
    if (!rebuilt) {
        // The old scene stays, with its clearance.
        ventora->setMinimumClearance(clearance);
        return false;
    }
    display = rebuilt;
    display->sceneSetUpPending = false;
    ventora->setDetailLevel(4);
    const ConfigManager* config = ConfigManager::instance();
    SceneSettings& settings = ventora->sceneSettings();
    settings.coordSystem = config->coordSystem();
    settings.coordSubsystem = config->coordSubsystem();
    ventora->setHeightScale(heightScale());
    P2D lowerLeft(0, 0), upperRight(0, 0);
    ventora->terrainExtent(lowerLeft, upperRight);
    // Both callers read the area and the origin from CoordManager after this returns, so the area
    // must be set before the success is reported.
    CoordManager::instance()->setArea(BBox2D(lowerLeft, upperRight));
    return true;
}

// Call this after a successful reloadScene(), when the mediator and the coordinates belong to the
// new terrain. Objects that are neither POIs nor paths are left alone.
void Win3D::replaceObjects()
{
    const QuadTreeMediator* mediator = ventora->quadTreeMediator();
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects()) {
        if (object->type() == GEO_POI) {
            auto* poi = static_cast<POI*>(object);
            // The value written back is the same; the call is made for what the setter does with
            // it.
            poi->setGeoPosition(poi->geoPosition());
        } else if (object->type() == GEO_PATH) {
            auto* path = static_cast<Path*>(object);
            // The segments draped on the old terrain go; the index takes the new terrain's box.
            if (mediator) {
                const BBox3D model = mediator->modelBoundingBox();
                path->setupQuadtree(
                    BBox2D(P2D(model.min.x, model.min.y), P2D(model.max.x, model.max.y)), mediator->deepestLevel() + 1);
            } else {
                // Without a mediator there is no box to index by, so the path just loses its old
                // segments.
                path->clearSegments();
            }
            path->updateDrawables();
        }
    }
}

// This must run while CoordManager still describes the old scene. The eye is saved as longitude
// and latitude because scene coordinates lose their meaning once the origin changes. Without a
// display the saved values stay as they were.
void Win3D::slotPreSwitchProduct()
{
    if (!display)
        return;
    const Camera& camera = display->camera();
    P2D geo;
    CoordManager::instance()->sceneToGeo(P2D(camera.eye.x, camera.eye.y), geo);
    savedLongitude = geo.x;
    savedLatitude = geo.y;
    savedHeight = camera.eye.z;
    // Kept as a difference, so the look-at point can be rebuilt from whatever scene position the
    // eye gets.
    savedDirection = camera.lookAt - camera.eye;
    ventora->removeOverviewMap();
}

// Second half of the product switch: it relies on the place and direction that
// slotPreSwitchProduct() saved.
void Win3D::slotSwitchProduct()
{
    takeStartDataBasis();
    const VersionControl* product = VersionControl::instance();
    if (const DataBasis3D* basis = product->dataBasis3D(dataBasis)) {
        if (reloadScene(*basis)) {
            const CoordManager* coords = CoordManager::instance();
            P2D scene;
            coords->geoToScene(P2D(savedLongitude, savedLatitude), scene);
            const P3D eye(scene.x, scene.y, savedHeight);
            const P2D origin = coords->sceneOrigin();
            Camera& camera = display->camera();
            // A saved place off the new terrain leads to the start view here, not to the middle of
            // the box as in a basis switch.
            if (inTerrain(coords->area(), P2D(eye.x + origin.x, eye.y + origin.y)))
                camera.setView(eye, eye + savedDirection, camera.up);
            else
                setStartView();
            replaceObjects();
            ventora->createOverviewMap();
            ventora->notifyCameraChanged(camera);
            ventora->updateScene();
        } else {
            // The old scene stays: with its inset.
            ventora->createOverviewMap();
        }
    }
    attachOverlays();
    imageDir = localFolderPath(documentsPath());
    imageFile = QStringLiteral("Karte3D");
}

// The member dataBasis changes only after the new scene is complete, so until then it names the
// basis to fall back to.
void Win3D::slotSelectDatabasis(int index)
{
    beginWaitCursor();
    if (index != dataBasis && display) {
        VersionControl* product = VersionControl::instance();
        // A basis the product refuses, or whose settings do not read, leaves the window and the
        // product on the basis they have; choosing it again tries again.
        const auto keepOld = [&] {
            product->setDataBasis3DIndex(dataBasis);
            product->selectDataBasis3D();
            // The wait cursor is lifted while the message box waits for the user, then set again
            // to pair with the endWaitCursor() at the end of the slot.
            endWaitCursor();
            promptMessage(PromptIcon::Warning, this, tr("Fehler"),
                tr("Die 3D-Datenbasis konnte nicht geladen werden. Die bisherige bleibt."), QMessageBox::Ok);
            beginWaitCursor();
        };
        product->setDataBasis3DIndex(index);
        const DataBasis3D* basis = product->dataBasis3D(index);
        // selectDataBasis3D() stands first in the condition, so it runs even when basis is null;
        // the null case then goes to keepOld() without being dereferenced.
        if (!product->selectDataBasis3D() || !basis) {
            keepOld();
        } else {
            const CoordManager* coords = CoordManager::instance();
            const P2D oldOrigin = coords->sceneOrigin();
            // A copy, not a reference: reloadScene() replaces display, and the old eye, direction
            // and up vector are needed afterwards. The old origin is copied above for the same
            // reason.
            const Camera before = display->camera();
            if (!reloadScene(*basis)) {
                keepOld();
            } else {
                const P3D eye = eyeAfterBasisSwitch(before.eye, oldOrigin, coords->sceneOrigin(), coords->area());
                display->camera().setView(eye, eye + (before.lookAt - before.eye), before.up);
                replaceObjects();
                ventora->updateScene();
                dataBasis = index;
            }
        }
    }
    endWaitCursor();
}
