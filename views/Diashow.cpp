/*
 * Runs a slideshow with two slide slots that take turns: one holds the slide in view while the
 * other is loaded with the next. showSlide() loads the free slot, flies the camera if needed, lays
 * out both slots, plays the transition and then swaps their roles. The transition is a plain loop
 * that emits a redraw per frame, so receivers of the signal can call back into the show, and the
 * code checks stopped again after such calls. The timer, the stepping methods and the pause all
 * end up in showSlide().
 */
#include "views/Diashow.h"

#include "engine3d/core/Camera.h"
#include "engine3d/core/DispManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "views/SlideTransitions.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// The slideshow's render queue groups: background below the two slides.
constexpr int backgroundGroup = 150;
constexpr int lowerSlideGroup = 151;
constexpr int upperSlideGroup = 152;

} // namespace

Diashow* Diashow::instance()
{
    // Lives for the whole run (the process ends without destroying it).
    static Diashow* show = new Diashow;
    return show;
}

Diashow::Diashow()
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &Diashow::slotNext);
    GeoObjectManager* manager = GeoObjectManager::instance();
    connect(manager, &GeoObjectManager::sigDeletingGeoObj, this, &Diashow::objectDeleting);
    connect(manager, &GeoObjectManager::sigDeletingPath, this, &Diashow::pathDeleting);
    connect(manager, &GeoObjectManager::sigObjectListChanged, this, &Diashow::checkSlides);
}

Diashow::~Diashow() = default;

void Diashow::clearSlides()
{
    slides.clear();
}

void Diashow::addSlide(POI* object)
{
    Slide slide;
    slide.object = object;
    if (object)
        slide.id = object->id;
    slides.push_back(slide);
}

void Diashow::objectDeleting(KtGeoObject* object)
{
    if (stopped)
        return;
    for (const Slide& slide : slides)
        if (static_cast<KtGeoObject*>(slide.object) == object) {
            stop();
            return;
        }
}

void Diashow::pathDeleting(Path* path)
{
    if (!stopped && path && path == sourcePath)
        stop();
}

void Diashow::checkSlides()
{
    if (stopped)
        return;
    GeoObjectManager* manager = GeoObjectManager::instance();
    // An id that no longer leads to the same object counts as gone. The stored pointer is compared
    // and not followed, as its object may no longer exist.
    for (const Slide& slide : slides)
        if (slide.object && manager->findObject(slide.id) != slide.object) {
            stop();
            return;
        }
}

void Diashow::start(
    int startIndex, float secondsPerSlide, int styleValue, int optionBits, const BBox2D& extent, DispManager* dm)
{
    if (!dm)
        return;
    dispManager = dm;
    GLint maximum = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
    // A limit of 16384 gives 2048 and one of 1024 gives 1024; when the query leaves 0, 2048 is
    // used.
    const int size = maximum > 0 ? std::min<int>(maximum, 2048) : 2048;
    for (SlideTexture& slot : textures) {
        slot.maxWidth = slot.maxHeight = size;
        slot.releaseBuffer();
        slot.forgetOtherContext();
    }

    viewExtent = extent;
    const P3D eye = dm->camera().eye;
    startCamera[0] = eye.x;
    startCamera[1] = eye.y;
    flyOffset[0] = flyOffset[1] = 0;
    style = styleValue;

    // The array owns the transitions while the slides hold plain pointers, so those must be set
    // again whenever the entries are replaced. Entries 0 and 1 bring slides in, 2 and 3 take them
    // out.
    for (auto& transition : transitions) {
        if (style == 1)
            transition = std::make_unique<AlphaTransition>();
        else
            transition = std::make_unique<RotTransition>();
    }
    dias[0].in = transitions[0].get();
    dias[0].out = transitions[2].get();
    dias[1].in = transitions[1].get();
    dias[1].out = transitions[3].get();

    previousTexture = -1;
    previousDia = -1;
    currentTexture = 0;
    currentDia = 0;
    options = optionBits;
    loop = (options & 2) != 0;
    currentSlide = startIndex;
    playing = true;
    interval = static_cast<int>(secondsPerSlide * 1000);
    // Has to be cleared before showSlide(), which does nothing while stopped.
    stopped = 0;
    currentShown = false;

    showSlide(startIndex);

    // showSlide() returns after the whole transition, so the interval counts from the slide's
    // arrival.
    timer.stop();
    timer.setSingleShot(true);
    timer.start(interval);

    if (drawBackground)
        dm->addDrawableWithPriority(this, backgroundGroup);
}

void Diashow::layoutSlots()
{
    const V2D offset(flyOffset[0], flyOffset[1]);
    // The slide in view is laid out too, because its way back has to begin at the new front
    // position. For the first slide there is none and previousDia is -1.
    for (int slot : { currentDia, previousDia }) {
        if (slot < 0)
            continue;
        dias[slot].layout(viewExtent, dispManager->camera(), offset);
        dias[slot].in->update();
        dias[slot].out->update();
    }
}

void Diashow::showSlide(int index)
{
    if (stopped || index < 0 || index >= static_cast<int>(slides.size()))
        return;
    currentSlide = index;
    POI* object = slides[static_cast<std::size_t>(index)].object;
    dias[currentDia].load(object, &textures[currentTexture], (options & 1) != 0);

    bool flight = false;
    P2D target;
    if (object) {
        const P2D at = object->mapPosition();
        const P3D eye = dispManager->camera().eye;
        // With an extent 1000 wide, a picture more than 450 from the eye in x starts a flight. The
        // offset is measured from the camera position at start(), when viewExtent was taken, so
        // each flight replaces it instead of adding to it.
        if (std::fabs(at.x - eye.x) > 0.45 * viewExtent.getWidth()
            || std::fabs(at.y - eye.y) > 0.45 * viewExtent.getHeight()) {
            flight = true;
            target = at;
            flyOffset[0] = at.x - startCamera[0];
            flyOffset[1] = at.y - startCamera[1];
        }
    }
    layoutSlots();
    if (flight) {
        emit sigFlyTo(static_cast<int>(target.x), static_cast<int>(target.y));
        // The flight may have changed the camera, whose height and angles the layout uses, so the
        // positions are computed again before the animation.
        layoutSlots();
    }
    animateTransition();
    swapSlots();
}

// Texture and slide slots switch together. Afterwards the previous slot is the slide in view,
// which toggleCurrent() and stop() rely on.
void Diashow::swapSlots()
{
    previousTexture = currentTexture;
    currentTexture = 1 - currentTexture;
    previousDia = currentDia;
    currentDia = 1 - currentDia;
}

void Diashow::animateTransition()
{
    if (stopped)
        return;
    // With 20 steps, frame 5 has d = 0.25: the new slide's t is 0.25 and the old one's 0.75, so
    // one comes up as the other goes back. Zero steps give a single frame in the end state.
    for (int i = 0; i <= steps; ++i) {
        const double d = steps > 0 ? static_cast<double>(i) / steps : 1.0;
        double zPrevious = 0, zCurrent = 0;
        const bool previousValid = previousDia >= 0 && currentShown;
        if (previousValid) {
            Dia& slide = dias[previousDia];
            slide.progress = d - 1;
            Transition* used = slide.out;
            if (std::fabs(d - 1) > 0) {
                used->t = std::fabs(d - 1);
            } else {
                // At d = 1 the progress is 0, for which Dia::draw() uses the in transition, so
                // that one has to be put back to the place.
                used = slide.in;
                used->t = 0;
            }
            used->update();
            zPrevious = used->current[2];
        }
        const bool currentValid = currentDia >= 0;
        if (currentValid) {
            Dia& slide = dias[currentDia];
            slide.progress = d;
            slide.in->t = d;
            slide.in->update();
            zCurrent = slide.in->current[2];
        }
        // The slides are queued anew for each frame because their order can change on the way: the
        // one with the greater z goes into the upper group.
        dispManager->removeDrawable(&dias[0]);
        dispManager->removeDrawable(&dias[1]);
        if (previousValid && currentValid) {
            const bool previousAbove = zPrevious >= zCurrent;
            dispManager->addDrawableWithPriority(&dias[previousDia], previousAbove ? upperSlideGroup : lowerSlideGroup);
            dispManager->addDrawableWithPriority(&dias[currentDia], previousAbove ? lowerSlideGroup : upperSlideGroup);
        } else {
            if (previousValid)
                dispManager->addDrawableWithPriority(&dias[previousDia], lowerSlideGroup);
            if (currentValid)
                dispManager->addDrawableWithPriority(&dias[currentDia], lowerSlideGroup);
        }
        emit sigRedraw2D();
        // A receiver of the redraw may have called stop(), which took the slides out of the queue;
        // another round would add them again.
        if (stopped)
            return;
    }
    currentShown = true;
}

void Diashow::stop()
{
    if (stopped)
        return;
    timer.stop();
    // Leaves just the slide in view to the animation, which sends it back to its place. stopped is
    // set afterwards, because animateTransition() returns at once when it is set.
    currentDia = -1;
    animateTransition();
    stopped = 1;
    if (dispManager) {
        dispManager->removeDrawable(&dias[0]);
        dispManager->removeDrawable(&dias[1]);
        dispManager->removeDrawable(this);
    }
    emit sigRedraw2D();
    for (SlideTexture& slot : textures)
        slot.releaseBuffer();
    emit sigStopped();
}

void Diashow::next(int n)
{
    if (stopped)
        return;
    // Passing the end leads to slide 0 however far the step goes: with 5 slides, index 3 and n = 3
    // give 6 and then 0. Without loop, stop() makes the showSlide() below do nothing.
    int j = currentSlide + n;
    if (j >= static_cast<int>(slides.size())) {
        if (loop)
            j = 0;
        else
            stop();
    }
    showSlide(j);
}

void Diashow::previous(int n)
{
    if (stopped)
        return;
    int j = currentSlide - n;
    if (j < 0) {
        if (loop)
            j = static_cast<int>(slides.size()) - 1;
        else
            stop();
    }
    showSlide(j);
}

void Diashow::slotNext()
{
    if (stopped)
        return;
    next(1);
    // The single-shot timer needs a new start for each slide, unless a pause or stop came during
    // the transition.
    if (playing && !stopped)
        timer.start(interval);
}

void Diashow::togglePause()
{
    const bool wasPlaying = playing;
    playing = !playing;
    if (wasPlaying) {
        timer.stop();
    } else if (!stopped) {
        next(1);
        if (!stopped)
            timer.start(interval);
    }
}

void Diashow::toggleCurrent()
{
    if (previousDia < 0 || !dispManager)
        return;
    if (!currentShown && stopped)
        return;
    const bool hide = currentShown;
    Dia& slide = dias[previousDia];
    // Hiding and showing both use the in transition, run backwards to hide: frame 5 of 20 then has
    // t = 0.75. Once hidden, the slide is left out of the next transition, as currentShown is
    // false.
    for (int i = 0; i <= steps; ++i) {
        const double d = steps > 0 ? static_cast<double>(i) / steps : 1.0;
        const double t = hide ? 1 - d : d;
        slide.progress = t;
        slide.in->t = t;
        slide.in->update();
        dispManager->removeDrawable(&slide);
        dispManager->addDrawableWithPriority(&slide, lowerSlideGroup);
        emit sigRedraw2D();
    }
    currentShown = !hide;
}

void Diashow::draw()
{
    if (stopped || !drawBackground)
        return;
    glDisable(GL_TEXTURE_2D);
    glColor4fv(backgroundColour);
    // The extent dates from start(), so the flight offset moves the rectangle along with the
    // camera.
    const double dx = flyOffset[0], dy = flyOffset[1];
    glBegin(GL_QUADS);
    glVertex3d(viewExtent.min.x + dx, viewExtent.min.y + dy, 100);
    glVertex3d(viewExtent.max.x + dx, viewExtent.min.y + dy, 100);
    glVertex3d(viewExtent.max.x + dx, viewExtent.max.y + dy, 100);
    glVertex3d(viewExtent.min.x + dx, viewExtent.max.y + dy, 100);
    glEnd();
}
