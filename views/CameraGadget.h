#pragma once

#include "engine3d/core/Camera.h"
#include "geometry/base/P2D.h"
#include "geometry/base/V3D.h"
#include "views/Gadget.h"

#include <string>

class OGTexData;
class QMouseEvent;

// The 3D view's navigation rose: a round picture that shows the camera's heading and inclination
// and lets the user translate (left button in the centre disc), move (middle button there), rotate
// (left on the middle ring; a double click there snaps to the nearest cardinal direction within
// about 8 degrees), incline (left half of the outer ring) and raise (right half) the camera. It
// never changes the camera itself: each step emits the changed copy, which the view applies.
//
// While a button is held on a ring the operation repeats like a joystick: each pass of the event
// loop brings one posted mouse move back to the rose with the current position; queued moves are
// dropped meanwhile, so no backlog builds up. With the mouse over it the rose turns its front to
// the user in steps of 10 degrees a frame; 10 frames after the mouse has left it turns to its back
// (the compass). A drag that began outside the rose passes over it untouched.
//
// Its nine layer pictures are "<base>_background.tif", "_rotate", "_compass", "_inc_marker" and the
// glows of the five operations; each loads on first use through the display manager (one that does
// not load is tried again on the next frame, and its quad is drawn without a texture). A rose that
// belongs to no drawable draws no layers and ignores camera operations. GUI thread only.
class CameraGadget : public Gadget {
    Q_OBJECT
public:
    enum Mode { noMode = 0, translateMode = 1, moveMode = 2, rotateMode = 3, incMode = 4, heightMode = 5 };
    enum Layer {
        background = 0,
        rotateRing,
        compass,
        incMarker,
        translateGlow,
        moveGlow,
        rotateGlow,
        incGlow,
        heightGlow,
        layerCount
    };

    explicit CameraGadget(QObject* parent);

    // The nine layer names from the base (the textures loaded so far stay).
    void setTextureBase(const char* base);
    const std::string& fileName(int layer) const { return fileNames[layer]; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void draw() override;
    bool needsRedraw() const override { return redraw || repaintOnce; }

    // The ring under the rose position (nx, ny) for the pressed button (Qt::LeftButton or
    // Qt::MiddleButton); noMode outside every ring and on the ring boundaries.
    static int hitTest(double nx, double ny, int button);
    // The mouse position in rose units: (0, 0) the centre, the edges at plus or minus 0.5.
    void roseUnits(double& nx, double& ny) const;
    // One step of an operation at the rose position; rotate is told whether this is its press.
    void cameraStep(int operation, double nx, double ny, bool press);
    // The double click on the rotate ring.
    void snapToCardinal(double nx, double ny);
    // Heading and pitch from the camera; flip animation; true when the rose is hovered.
    bool updateState();
    // How far the back face is shifted while it turns up (x and y in pixels): |flipAngle + 90| / 4
    // (up to 22.5 at rest), towards the inside of the view, away from the edges the rose is placed
    // against (left for a rose placed from the right edge, down for one placed from the top edge).
    // Shifted towards those edges, the back face of the 3D view's rose, 10 pixels inside them, lay
    // 12.5 pixels beyond them. Zero while the front shows (flipAngle of -90 or more).
    P2D backFaceOffset() const;

    std::string fileNames[layerCount];
    OGTexData* textures[layerCount] = {}; // the display manager's
    float flipAngle = -90;
    bool animate = true;
    int hideDelay = 10;
    int hideDelayReset = 10;
    int mode = noMode;
    V3D grabDirection;
    P2D grabPoint;
    double heading = 0; // radians; 0 looks north (+y), pi/2 east
    double pitch = 0; // radians; 0 level, positive looks down
    bool repaintOnce = false;
    bool foreignDrag = false;
    // Set while a rose delivers the view's queued moves to itself (they are dropped).
    static bool flushing;

signals:
    void sigCameraChanged(Camera camera);

private:
    // Posts a mouse move without a button at the last mouse position to the view.
    void postMove(Qt::MouseButtons held);
    void drawLayer(int layer);
};
