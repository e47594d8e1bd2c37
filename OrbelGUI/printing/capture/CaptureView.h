#pragma once

class BBox2D;
class DispManager;
class QuadTreeMediator;

// What the off-screen jobs and the print windows need of the 2D map view: its display manager and
// texture tile tree, the area it shows, and the switches a job turns off while it renders. The 2D
// view implements it.
class CaptureView {
public:
    virtual ~CaptureView() = default;
    virtual DispManager* captureDisplay() const = 0;
    // Null before a data basis is set up.
    virtual QuadTreeMediator* captureTileTree() const = 0;
    // Makes the view's own GL context current (off-screen targets share its textures).
    virtual void makeViewCurrent() = 0;
    virtual void flushTextures(bool makeCurrentFirst) = 0;
    // Off also pauses the feature manager's loader.
    virtual void setPaintingEnabled(bool on) = 0;
    virtual void setOverlaysVisible(bool on) = 0;
    virtual void setTileLoading(bool on) = 0;
    virtual void setCopyrightVisible(bool on) = 0;
    virtual void refresh() = 0;
    // The map rectangle the view shows.
    virtual BBox2D visibleArea() const = 0;
    // Places the camera over the rectangle; not exact: with the view's margins.
    virtual void zoomToArea(double x1, double y1, double x2, double y2, bool exact) = 0;
    // The data notice on a picture `height` pixels high rendered off screen with the notice shown:
    // as large against the picture as against the view, as far from its left edge, its lower edge
    // `bottom` pixels above the picture's. Answers the box it takes there (pixels, origin at the
    // bottom left); false, and the box untouched, when the view shows no notice.
    // placeNoticeInView puts it back where the view shows it.
    virtual bool placeNoticeOnPicture(int height, double bottom, BBox2D& box)
    {
        (void)height;
        (void)bottom;
        (void)box;
        return false;
    }
    virtual void placeNoticeInView() { }
};

// The switches an off-screen job turns off while it renders.
struct ViewSwitches {
    bool painting = false;
    bool overlays = false;
    bool tileLoading = false;
    bool copyright = false;
};

// Turns the job's switches off at off() and on again at restore() or, at the latest, when it goes:
// what a job turns off comes back on every way out.
class ViewSwitchGuard {
public:
    ViewSwitchGuard(CaptureView* view, ViewSwitches switches)
        : view(view)
        , switches(switches)
    {
    }
    ~ViewSwitchGuard() { restore(); }
    ViewSwitchGuard(const ViewSwitchGuard&) = delete;
    ViewSwitchGuard& operator=(const ViewSwitchGuard&) = delete;

    void off() { set(false); }
    void restore() { set(true); }

private:
    void set(bool on)
    {
        if (!view || isOff == !on)
            return;
        isOff = !on;
        if (switches.painting)
            view->setPaintingEnabled(on);
        if (switches.overlays)
            view->setOverlaysVisible(on);
        if (switches.tileLoading)
            view->setTileLoading(on);
        if (switches.copyright)
            view->setCopyrightVisible(on);
    }

    CaptureView* view;
    ViewSwitches switches;
    bool isOff = false;
};
