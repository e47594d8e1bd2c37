#pragma once

#include "engine3d/core/DrawableObject.h"
#include "geometry/base/BBox2D.h"
#include "geoobjects/KtGUID.h"
#include "views/Dia.h"
#include "views/SlideTexture.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class DispManager;
class KtGeoObject;
class POI;
class Path;
class Transition;

// The photo slideshow on the 2D map, one for the whole run (instance()). Each slide is a picture
// point's picture, drawn in the 2D view's scene (render queue groups 151 and 152; the dark
// background of the cross-fade style in 150): it rises from its place on the map before the camera
// while the previous one goes back (style rotation), or fades in over the background (style 1,
// cross-fade). When the next picture lies too far from the view centre the camera flies there first
// (sigFlyTo). A single-shot timer advances the slides while playing; the 2D view's keys step,
// pause, hide and stop (Right, Left, Space, Return, Escape). The animation runs inside the calls,
// painting each frame through sigRedraw2D.
//
// The slides point at the project's picture points, which the show does not own: it stops when one
// of them (or the line they belong to, setSourcePath) is being deleted or leaves the project.
// Failures: without a display manager start does nothing; a picture that can't be read leaves its
// slot's previous picture. GUI thread only; the 2D view's GL context must be current for start.
class Diashow : public QObject, public DrawableObject {
    Q_OBJECT
public:
    struct Slide {
        QString text; // stays empty
        POI* object = nullptr;
        KtGUID id;
    };

    static Diashow* instance();
    ~Diashow() override;

    void clearSlides();
    void addSlide(POI* object);
    int slideCount() const { return static_cast<int>(slides.size()); }
    // The line whose picture points the slides are; null for none.
    void setSourcePath(const Path* path) { sourcePath = path; }

    // secondsPerSlide: the timer interval; style 1 cross-fade, others rotation; options: bit 0
    // shrink only (small pictures keep their pixel size), bit 1 loop; viewExtent: the visible map area.
    void start(
        int startIndex, float secondsPerSlide, int style, int options, const BBox2D& viewExtent, DispManager* dm);
    void stop();
    void next(int n);
    void previous(int n);
    void togglePause();
    // Sends the slide shown last back to its place, or brings it before the camera again.
    void toggleCurrent();
    void showSlide(int index);

    // The background rectangle over the view extent (cross-fade), while running.
    void draw() override;

    int currentSlideIndex() const { return currentSlide; }
    const SlideTexture& texture(int slot) const { return textures[slot]; }
    const Dia& dia(int slot) const { return dias[slot]; }
    int currentDiaSlot() const { return currentDia; }
    int previousDiaSlot() const { return previousDia; }
    bool isCurrentShown() const { return currentShown; }

    // Fields the panel and the 2D view read and write.
    int stopped = 1;
    int interval = 1000; // milliseconds per slide
    int steps = 20; // frames of one transition
    bool loop = false;
    bool playing = false;
    QTimer timer;
    bool drawBackground = false;
    float backgroundColour[4] = { 0, 0, 0, 1 };

signals:
    void sigRedraw2D();
    void sigStopped();
    void sigFlyTo(int x, int y);

public slots:
    void slotNext();

private:
    Diashow();
    void animateTransition();
    void swapSlots();
    void layoutSlots();
    // Stops when a slide's object is no longer in the project.
    void checkSlides();
    void objectDeleting(KtGeoObject* object);
    void pathDeleting(Path* path);

    std::vector<Slide> slides;
    SlideTexture textures[2];
    int currentTexture = 0;
    int previousTexture = -1;
    int currentSlide = 0;
    Dia dias[2];
    int currentDia = 0;
    int previousDia = -1;
    double flyOffset[2] = { 0, 0 };
    double startCamera[2] = { 0, 0 };
    std::unique_ptr<Transition> transitions[4];
    DispManager* dispManager = nullptr;
    int options = 0;
    int style = 0;
    BBox2D viewExtent;
    bool currentShown = false;
    const Path* sourcePath = nullptr;
};
