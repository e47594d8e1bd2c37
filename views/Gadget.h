#pragma once

#include "geometry/base/BBox2D.h"

#include <QObject>

class GadgetDrawable;

// A small interactive picture that a map view draws over its scene in window pixels and that sees
// the view's mouse events first (it is installed as the view's event filter): the 3D view's
// navigation rose (CameraGadget) and the overview inset of both views (OverviewMap). Its drawable
// (GadgetDrawable) tells it the view's size before every draw and lays it out.
//
// Position: x or y of 0 or more is the distance of the gadget's left (bottom) edge from the view's
// left (bottom) edge; a negative value puts the gadget's right (top) edge that many pixels inside
// the view's right (top) edge. rect is the gadget's pixel box, origin at the view's bottom left.
// GUI thread only, the drawing with the view's GL context current.
class Gadget : public QObject {
    Q_OBJECT
public:
    // parent: the view widget.
    explicit Gadget(QObject* parent = nullptr);
    ~Gadget() override;

    // True when the gadget consumed the mouse event.
    bool eventFilter(QObject* watched, QEvent* event) override = 0;
    // Draws the gadget in window pixels (an orthographic projection over the viewport).
    virtual void draw() = 0;
    // rect from the position, size and view size; then afterLayout.
    virtual void updateLayout();
    virtual void afterLayout() { }
    // The gadget wants another frame drawn.
    virtual bool needsRedraw() const { return redraw; }

    // Stores the four values; lays out again once the view size is known; the aspect values follow
    // a size with both sides non-zero.
    void setGeometry(int x, int y, int width, int height);
    // A press, release, double click or move: the events a gadget looks at.
    static bool isMouseEvent(const QEvent* event);

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float texWindow[4] = { 0, 0, 1, 1 }; // s0, t0, s1, t1 of the gadget's quad
    int viewWidth = 0; // written by the drawable before every draw
    int viewHeight = 0;
    GadgetDrawable* drawable = nullptr; // set by GadgetDrawable::addGadget
    BBox2D rect;
    int mouseX = -1; // view pixels, y from the bottom edge
    int mouseY = -1;
    bool redraw = false;
    double aspect = 1.0; // width / height
    double aspectX = 1.0; // 1 and 1 / aspect when aspect > 1, else aspect and 1
    double aspectY = 1.0;
    bool visible = true;
    bool inputEnabled = true;
    bool active = false; // switched on by the view that shows it
};
