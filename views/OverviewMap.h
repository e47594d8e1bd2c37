#pragma once

#include "engine3d/core/Camera.h"
#include "geometry/base/BBox2D.h"
#include "views/Gadget.h"

class QWidget;

// The overview map inset of a map view: a small map of the whole data basis with the visible area
// marked; clicking it moves the view there. It needs its configuration (the overview picture and
// its area), which no data basis provides yet: loading it fails and the views go without an
// overview map.
class OverviewMap : public Gadget {
    Q_OBJECT
public:
    // view: the map view it belongs to (its parent).
    explicit OverviewMap(QWidget* view);

    // False: there is no overview configuration to load.
    bool loadConfiguration();
    void setCamera(const Camera& camera) { viewCamera = camera; }
    void drawGadget() override {}

public slots:
    void slotCameraChanged(Camera camera) { setCamera(camera); }
    // A mouse event of the 2D view at a map position (kinds as sigMapMouseEvent).
    void slotSetPosition(int x, int y, int kind);
    // The visible area of the 2D view.
    void slotClippingArea(BBox2D area) { visibleArea = area; }

signals:
    void sigFlyToCoordiantes(int x, int y);
    void sigUpdate2D();

private:
    Camera viewCamera;
    BBox2D visibleArea;
};
