#pragma once

#include "engine3d/core/Camera.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geometry/meshes/RGBAColor.h"
#include "views/Gadget.h"
#include "views/GadgetButton.h"

#include <QString>

#include <memory>
#include <vector>

class DispManager;
class GadgetDrawable;
class OGTexData;
class QWidget;

// One picture of the overview map: its file (the overview folder, a backslash and its name), the
// map rectangle it covers, the window scales it is chosen for, its alignment, and its texture, made
// on first use through the view's display manager.
struct OverviewMapLayer {
    QString path;
    OGTexData* texture = nullptr; // the display manager's
    int textureWidth = 0; // the image size rounded up to powers of two
    int textureHeight = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    BBox2D geometry;
    double maxLevel = 0;
    double minLevel = 0;
    double imageAspect = 1;
    double scaleX = 1;
    double scaleY = 1;
    int alignment = 0; // 0 none, 1 centred on the picture, 2 following the view ("Float")
    QString suffix; // "2D" or "3D"
};

// The overview inset of a map view: a small overview map in a corner of the view (configured per
// product, OverviewMapConfig.h) that marks where the view is: in the 2D view the mouse position and
// the visible area in blue, in the 3D view the camera as a red square with a cone towards its
// heading. In the 2D view a left click on it moves the view to the map point under the cursor. A
// small button minimises the inset to the button alone; the user settings (SHOWOVERVIEWMAP2D,
// SHOWOVERVIEWMAP3D) remember the choice. A "Float" layer follows the view and zooms with it,
// choosing the first layer whose scale range holds the window's scale.
//
// Mode 0 is the 2D view's inset, 1 the 3D view's. An inset without layers draws nothing. A layer
// picture that does not load is tried again at the next draw and its quad drawn untextured.
// GUI thread only, drawing with the view's GL context current.
class OverviewMap : public Gadget {
    Q_OBJECT
public:
    // view: the map view it belongs to (its parent).
    explicit OverviewMap(QObject* view);

    // The inset of a view (its parent) in the mode, with the view's GL context current: loaded, made
    // active, drawn by a new drawable in the display manager's queue, filtering the view's events.
    // Null, with nothing made, when its configuration does not load.
    static OverviewMap* attach(
        QWidget* view, DispManager* display, int mode, int queue, std::unique_ptr<GadgetDrawable>& drawable);
    // Takes the inset's drawable out of the display manager and deletes both; nothing without one.
    static void detach(DispManager* display, OverviewMap*& inset, std::unique_ptr<GadgetDrawable>& drawable);

    // Stores the mode, finds the configuration file of the product, takes the minimised state from
    // the user settings, reads the file and places the button. False when the file cannot be read
    // (or the mode is neither 0 nor 1).
    bool load(int mode);
    // The keys of the file, the geometry and one layer per LAYER element (appended to those held).
    bool readConfig(const QString& file);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void draw() override;
    void afterLayout() override { placeButton(); }

    // Map position to layer units (0 .. 1 across the current layer's rectangle), to inset pixels,
    // and inset pixels back to a map position.
    P2D mapToLayer(double x, double y) const;
    P2D mapToScreen(double x, double y) const;
    P2D mapFromScreen(double sx, double sy) const;
    // The current layer and the texture window of the next draw.
    void updateTextureWindow();
    void placeButton();

    std::vector<OverviewMapLayer> layers;
    unsigned int currentLayer = 0;
    RGBAColor backgroundColor { 0, 0, 0, 1 };
    int coordSystem = -1;
    int zone = 0;
    QString folder;
    int mode = 0;
    P2D cameraPos;
    P2D mousePos;
    P2D clipCentre;
    BBox2D clipArea;
    P2D viewCentre;
    BBox2D viewBox;
    BBox2D textureWindow;
    double textureScale = 0.5;
    double texScaleMin = 0.05;
    double texScaleMax = 1.0;
    double borderFactor = 0.5;
    GadgetButton minimizeButton;
    bool minimized = false;
    P2D buttonPos;
    P2D minimizedButtonPos;
    double cameraHeading = 0; // degrees, counter-clockwise from +x, in (0, 360]
    double coneWidth = 0.5; // sine of the camera's horizontal field of view

public slots:
    // Loads the configuration again with the current mode (the layers are appended).
    void slotSwitchProduct();
    void slotCameraChanged(Camera camera);
    // A mouse event of the 2D view at a map position (the kind is not used).
    void slotSetPosition(int x, int y, int kind);
    // The visible area of the 2D view.
    void slotClippingArea(BBox2D area);

signals:
    void sigFlyToCoordiantes(int x, int y);
    void sigUpdate2D();
    void sigUpdate3D();

private:
    bool bindLayer(OverviewMapLayer& layer);
};
