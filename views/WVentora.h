#pragma once

#include "engine3d/core/ProjectiveCamera.h"
#include "engine3d/gl/CameraDraw.h"
#include "geometry/base/BBox3D.h"
#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "resources/files/CFileManager.h"
#include "views/SceneSettings.h"
#include "views/Settings3DFile.h"
#include "views/WGLQt.h"

#include <cstddef>
#include <memory>
#include <vector>

class BackgroundGouraud;
class CameraGadget;
class DispOpenGL;
class DrawableObject;
class FlyPlaneViewer;
class GadgetDrawable;
class HeightfieldMRModel;
class Light;
class MRModelManager;
class OverviewMap;
class Quad;
class QuadTreeMediator;
class RedrawDispOpenGLMediator;
class Win3D;
template<class T> class Tree;

// The 3D map view: the animated landscape of the current 3D data basis. Its scene, built by
// setupScene from the basis's settings file (Settings3DFile.h), is the display manager (owned) with
// the gradient background (queue 0), the terrain of a heightfield tile set drawn by a quadtree
// mediator (queue 49), the navigation rose and the overview inset (queue 120), the lights and the
// terrain material; the fly-plane viewer turns mouse drags into camera moves. Scene coordinates are
// map coordinates less the scene origin, the south-west corner of the terrain's reference box.
//
// Mouse: a held left or middle button flies the camera like a joystick: every move, and every
// synthetic move (button value 1000) that the frame driver posts while the button is held, repeats
// the step for the distance dragged since the press; the eye stays the minimum clearance above the
// terrain. A right press asks for the popup menu once; a double click asks for the object under the
// mouse; the wheel and Escape are reported by signals.
//
// Failures: at the program's start a settings file that does not read or a camera list that gives
// no camera ends the process (exit status -1, after the box or the line "Can't open camerafile.").
// A rebuild for another data basis (reloadScene) reads the new file and camera list first; when
// either fails it answers null after the box and the old scene stays, with its data basis and camera.
// The paint waits for the end of the start-up (startupFinished) and the redraw counter; a skipped
// paint is owed (needsRepaint). One view for the whole run (instance()); GUI thread only.
class WVentora : public WGLQt {
    Q_OBJECT
public:
    WVentora(QWidget* parent, const char* name);
    // Deletes the viewer (the base) and the scene it owns.
    ~WVentora() override;

    // The 3D view, null before one exists.
    static WVentora* instance();

    // Builds the scene (window: the 3D window, or null); answers the display manager.
    DispOpenGL* setupScene(
        Win3D* window, const char* settingsFile, const QString& dataPath, int width, int height, int startFlag);
    // Rebuilds the terrain, lights and materials for another data basis; null when its settings file or
    // camera list does not read (the old scene stays). The camera, the rose and the inset stay.
    DispOpenGL* reloadScene(
        Win3D* window, const char* settingsFile, const QString& dataPath, int width, int height, int startFlag);
    DispOpenGL* displayManager() const { return display.get(); }
    FlyPlaneViewer* flyPlaneViewer() const;

    // The scene settings with their defaults; the start flag is kept.
    void resetSceneSettings(int startFlag);
    // Reads the settings file into the settings, the display manager, the lights and the materials.
    // fatal: a broken file ends the process; otherwise false after the box, nothing changed.
    bool readSettings3D(const char* fileName, bool fatal = true);
    SceneSettings& sceneSettings() { return settings; }
    const std::vector<LightRecord>& lightRecords() const { return records; }
    const TerrainMaterial& terrainMaterial() const { return terrain; }
    // Numbers the light and adds it to the display manager's lights; -1 for none.
    int addLight(std::unique_ptr<Light> light);

    // Navigation factors from the eye's height over the terrain, clip planes, a repaint and the 2D
    // view's link (MAP2D_LINK2D3D); nothing while the 3D window is hidden.
    void updateScene();
    void updateSceneFor(const void* p);
    // Emits sigCameraChanged and tells the overview inset.
    void notifyCameraChanged(Camera camera);
    // The viewer places its camera over the scene, which becomes the display manager's; correct:
    // also above the terrain and updateScene.
    void applyViewerCamera(bool correct);
    // The eye of the camera (the display manager's when none is given) rises to the minimum
    // clearance above the terrain under it, the look-at point with it; the eye goes to out.
    void keepAboveTerrain(P3D* out = nullptr, Camera* camera = nullptr);
    void setNavigationSpeed(double speed);
    void fitClipToTerrain();
    void fitClipToScaledTerrain();
    // The camera looks level; the camera looks almost straight down from a quarter of the terrain's
    // size above it.
    void levelView();
    void birdView();
    void setHeightScale(double scale);
    void setDetailLevel(int level);
    // The terrain's extent (map units); false without a terrain.
    bool terrainExtent(P2D& lowerLeft, P2D& upperRight) const;
    // Tiles still load or refine, the rose animates, or a paint was skipped.
    bool needsRepaint() const;
    void flushTerrain();
    void setGadgetsVisible(bool visible);
    void setInteractive(bool on);
    void applyTextureFiltering();
    void createOverviewMap();
    void removeOverviewMap();
    void releaseTerrain();
    // Centres the 2D view on the camera's position when it moved.
    void sync2DView();
    // The scene position of a map position with the terrain height there (0 where none is known);
    // the position unchanged before the terrain exists.
    P3D terrainPoint(double x, double y) const;

    void setMinimumClearance(double height) { settings.minimumClearance = height; }
    double minimumClearanceValue() const { return settings.minimumClearance; }
    void setPickMode(bool on) { pickMode = on; }
    void setPaintEnabled(bool on) { paintingEnabled = on; }
    // The mouse-press state (0 released, 1 pressed, 2 double click) and the pressed button
    // (1 left, 2 right, 4 middle), which the frame driver reads.
    int mousePressState() const { return pressState; }
    int pressedButton() const { return pressedButtonValue; }

    QuadTreeMediator* quadTreeMediator() const { return mediator.get(); }
    CameraGadget* cameraGadget() const { return gadget; }
    OverviewMap* overviewMap() const { return overview; }
    BackgroundGouraud* background() const { return gradient.get(); }
    // The terrain's box in scene units (the viewer's scene box).
    const BBox3D& sceneTerrainBox() const { return sceneBox; }
    const std::vector<std::unique_ptr<Camera>>& cameraList() const { return cameras; }

signals:
    void sigOpenPopupMenu();
    void sigChangeActTile();
    void sigHideMainWindow();
    void sigShowMainWindow();
    void sig3DPointPicked(P2D point);
    void sigGetSelectedDrawable3D(P2D point);
    void sigFullscreenMode(bool on);
    void sigRotDecl(int delta);

public slots:
    // A selected object's link (or picture) opens; another object becomes the selection.
    void slotGetSelectedDrawable3D(DrawableObject* drawable);
    void slotSetCamera(Camera camera);
    void slotSetCameraCorrect(Camera camera);

protected:
    // A resize updates the scene (navigation factors, clip planes) as it repaints.
    void repaintAfterResize() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The render-state parts of the set-up (steps that a rebuild repeats).
    void applyDisplaySettings();
    // The terrain: material, texture file, model, tree, mediators; the viewer's box.
    void buildTerrain();
    void tearDownTerrain();
    // Reads the camera list the settings name into list (heights scaled); false when it is named and
    // gives no camera.
    bool readCameras(std::vector<std::unique_ptr<Camera>>& list) const;
    // The model's reference box with its heights scaled by SCALEZ / 100.
    BBox3D scaledReferenceBox() const;
    void cameraStep();

    std::unique_ptr<DispOpenGL> display;
    Camera currentCamera;
    CameraDraw cameraSymbol; // kept, never drawn
    ProjectiveCamera projection;
    Win3D* window = nullptr;
    SceneSettings settings;
    std::vector<LightRecord> records;
    TerrainMaterial terrain;
    std::unique_ptr<Light> sunLight;
    std::vector<std::unique_ptr<Camera>> cameras;
    std::vector<std::unique_ptr<Camera>> overlookCameras;
    std::unique_ptr<BackgroundGouraud> gradient;
    std::unique_ptr<HeightfieldMRModel> model;
    std::unique_ptr<MRModelManager> modelManager;
    std::unique_ptr<Tree<Quad>> tree;
    std::unique_ptr<QuadTreeMediator> mediator;
    std::unique_ptr<RedrawDispOpenGLMediator> redraws;
    CFileManager::Handle textureFile;
    std::unique_ptr<GadgetDrawable> gadgetDrawable;
    CameraGadget* gadget = nullptr; // a child of the view
    std::unique_ptr<GadgetDrawable> overviewDrawable;
    OverviewMap* overview = nullptr; // a child of the view
    BBox3D sceneBox; // the terrain's box, scene units
    P3D initialEye;
    P3D synced2DEye;
    P3D synced2DLookAt;

    bool paintingEnabled = true;
    bool interactionEnabled = true;
    bool flushBeforePaint = false;
    bool paintOwed = false;
    // The last frame's seconds and drawables, for the wait cursor over a frame that will take long.
    double lastFrameSeconds = 0;
    std::size_t drawablesAtLastFrame = 0;
    bool pickMode = false;
    int pressState = 0;
    int pressedButtonValue = 0;
    int lastX = 0;
    int lastY = 0;
    int lastState = 0;
    float dragX = 0;
    float dragY = 0;
    int navigationMode = 0;
};
