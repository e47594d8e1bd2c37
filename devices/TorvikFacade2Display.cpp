// The training link's display: rider positions, inlays, the bottom band and the overlay images.
#include "devices/TorvikFacade2.h"

#include "devices/training/DriverPOI.h"
#include "devices/training/InlayPOI.h"
#include "devices/training/TrainingViews.h"
#include "engine3d/gl/Simple2DDraw.h"
#include "geoobjects/poi/POI.h"

#include <algorithm>
#include <cmath>

// Moves all three markers of a rider together and makes the rider visible, so a position also
// brings back one that hideAllPositions had hidden. Outside a run positions is empty and each
// index is ignored.
void TorvikFacade2::setPosition(double x, double y, int index)
{
    if (index < 0 || index >= static_cast<int>(positions.size()))
        return;
    DriverPOI& rider = *positions[static_cast<std::size_t>(index)];
    rider.setVisible(true);
    for (POI* marker : { rider.marker2D(), rider.picture3D(), rider.text3D() })
        marker->setGeoPosition(P2D(x, y));
}

void TorvikFacade2::hideAllPositions()
{
    for (const auto& rider : positions)
        rider->setVisible(false);
}

void TorvikFacade2::setPositionName(const QString& text, int index)
{
    if (index >= 0 && index < static_cast<int>(positions.size()))
        positions[static_cast<std::size_t>(index)]->text3D()->setText(1, text);
}

// Applies to all riders at once. The height given is used for the picture only; the text's height
// follows from the scale, so 0.5 gives 600.
void TorvikFacade2::setPositionSize(double scale, double height)
{
    for (const auto& rider : positions) {
        rider->picture3D()->setScaleFactor(1, scale);
        rider->picture3D()->setHeight(1, static_cast<float>(height));
        rider->text3D()->setScaleFactor(1, scale);
        rider->text3D()->setHeight(1, static_cast<float>(1200 * scale));
    }
}

void TorvikFacade2::setPositionImages(int index, const QString& file2D, const QString& file3D)
{
    if (index < 0 || index >= static_cast<int>(positions.size()))
        return;
    const DriverPOI& rider = *positions[static_cast<std::size_t>(index)];
    rider.marker2D()->setPicFileName(0, file2D);
    rider.picture3D()->setPicFileName(1, file3D);
}

InlayPOI* TorvikFacade2::inlay(int identifier) const
{
    for (const auto& i : inlays)
        if (i->identifier == identifier)
            return i.get();
    return nullptr;
}

void TorvikFacade2::showInlay(int identifier)
{
    InlayPOI* i = inlay(identifier);
    if (!i)
        return;
    i->a->visible = 1;
    // Inlay 1 keeps its b hidden; layoutInlays likewise places c instead of b for it.
    if (i->b && identifier != 1)
        i->b->visible = 1;
    if (i->c)
        i->c->visible = 1;
}

void TorvikFacade2::hideInlay(int identifier)
{
    InlayPOI* i = inlay(identifier);
    if (!i)
        return;
    for (Simple2D* d : { i->a, i->b, i->c })
        if (d)
            d->visible = 0;
}

// Inlays -1 and 1 keep their state; the others and the bottom band are hidden.
void TorvikFacade2::hideInlays()
{
    for (const auto& i : inlays)
        if (i->identifier != -1 && i->identifier != 1)
            for (Simple2D* d : { i->a, i->b, i->c })
                if (d)
                    d->visible = 0;
    if (bottomBackground)
        bottomBackground->visible = 0;
}

void TorvikFacade2::showBottomBackground()
{
    // A band already visible returns early, so the image file is read only when the band changes
    // from hidden to shown.
    if (!bottomBackground || bottomBackground->visible)
        return;
    const QString file = installFolder + QStringLiteral("Media/background.tif");
    // When the file cannot be read the band is shown without an image.
    if (!bottomBackground->setImageFile(file.toLocal8Bit().constData()))
        bottomBackground->setImage(nullptr);
    bottomBackground->visible = 1;
}

bool TorvikFacade2::setInlayText(int identifier, const QString& text1, const QString& text2)
{
    InlayPOI* i = inlay(identifier);
    return i && i->setTexts(text1, text2);
}

namespace {

void placeTrainingDrawable(Simple2D* d, double x, double y)
{
    if (d) {
        d->x = x;
        d->y = y;
    }
}

} // namespace

// Places everything in three passes: it measures the visible band inlays, positions the inlays
// while working out the band's height, then sets the background and the overlay images that depend
// on it. The coordinates are centres, with y counted upward from the bottom edge.
void TorvikFacade2::layoutInlays()
{
    TrainingViews* v = views();
    if (!v)
        return;
    int W = 0;
    int H = 0;
    v->displaySize(W, H);

    // Must agree with the identifiers that advance x below, or the gap would be worked out for
    // other inlays than those placed.
    auto inBand = [](const InlayPOI& i) {
        return i.identifier != -1 && i.identifier != 1 && i.identifier != 15 && i.identifier != -2;
    };
    int sum = 0;
    int count = 0;
    for (const auto& i : inlays) {
        if (!i->a->visible || !inBand(*i))
            continue;
        sum += i->b && i->widthB > i->widthA ? i->widthB : i->widthA;
        ++count;
    }
    // Equal gaps before, between and after the inlays. For W = 1000 and widths 200 and 300 the gap
    // is 500 / 3 = 166, and the centres come to 267 and 683. Adding 1 avoids a division by zero
    // without inlays; widths beyond W make the gap negative and the inlays overlap.
    const int gap = (W - sum) / (count + 1);
    int x = gap;
    int band = 0;
    for (const auto& i : inlays) {
        if (!i->a->visible)
            continue;
        const int id = i->identifier;
        // The wider of a and b counts, as in the measuring pass, because both are centred on the
        // same x.
        const int w = i->b && i->widthB > i->widthA && id != 1 ? i->widthB : i->widthA;
        const int h = i->heightA;
        double ax = 0, ay = 0, sx = 0, sy = 0;
        if (id == -2) {
            ax = W / 2;
            ay = (H / 4) * 3;
        } else if (id == -1) {
            ax = w / 2 + 10;
            ay = H - h / 2;
        } else if (id == 1) {
            ax = W - w / 2 - 10;
            ay = H - h / 2;
            // The c of inlay 1 goes to the left of its a: with W = 1000 and w = 60, a is centred
            // on 960 and c on 906.
            sx = W - w / 2 - 10 - w / 2 - 24;
            sy = H - h / 2;
        } else if ((id >= 2 && id <= 10) || id == 17) {
            ax = w / 2 + x + 1;
            ay = h + 10;
            sx = w / 2 + x + 1;
            sy = 2 * h + 20;
            x = x + w + gap;
            // The tallest inlay sets the band. A height of 40 puts a at 50 and b at 100, whose
            // upper edge is 120, and the band ends at 130.
            band = std::max(band, h / 2 + 2 * h + 30);
        } else if (id == 15) {
            ax = W / 2;
            ay = H - h / 2;
        }
        placeTrainingDrawable(i->a, ax, ay);
        // The second place goes to b if there is one, otherwise to c; a c beside a b is not moved.
        if (i->b && id != 1)
            placeTrainingDrawable(i->b, sx, sy);
        else
            placeTrainingDrawable(i->c, sx, sy);
    }
    // Without a visible band inlay band is 0 and the background has no height.
    if (bottomBackground) {
        bottomBackground->x = W / 2;
        bottomBackground->y = band / 2;
        bottomBackground->scaleX = W;
        bottomBackground->scaleY = band;
    }

    for (const auto& [id, image] : overlayImages) {
        Simple2D* d = overlayImageDrawable(id);
        if (!d)
            continue;
        const PD_OverlayImage& r = image.layout;
        const int w = r.width;
        const int h = r.height;
        if (r.placement == 1) {
            d->x = w / 2 + r.left;
            d->y = H - h / 2 - r.top;
            d->scaleX = d->scaleY = std::max(w, h);
        } else if (r.placement == 2) {
            // A margin of -1 means that this side is not fixed. One fixed side moves the image,
            // two opposite ones stretch it between them.
            const bool left = r.marginLeft != -1;
            const bool right = r.marginRight != -1;
            const bool top = r.marginTop != -1;
            const bool bottom = r.marginBottom != -1;
            int E = w;
            int V = h;
            int px = 0;
            int py = 0;
            if (left && right) {
                E = W - r.marginLeft - r.marginRight;
                // The height follows the stretched width: a 400 by 200 image with W = 1000 and
                // side margins of 100 becomes 800 by 400, centred on x = 500.
                V = static_cast<int>(std::trunc(E / (static_cast<double>(w) / h)));
                px = E / 2 + r.marginLeft;
            } else if (left)
                px = w / 2 + r.marginLeft;
            else if (right)
                px = W - w / 2 - r.marginRight;
            if (top && bottom) {
                V = H - r.marginBottom - r.marginTop - (r.aboveBand ? band : 0);
                // E still equals the image's own width if the sides did not stretch it, and then
                // follows the new height: 400 by 200 stretched to a height of 500 becomes 1000
                // wide. The x position is worked out again below because it depends on E.
                if (E == w)
                    E = static_cast<int>(std::trunc(static_cast<double>(w) / h * V));
                py = V / 2 + r.marginBottom;
                if (left)
                    px = E / 2 + r.marginLeft;
                else if (right)
                    px = W - E / 2 - r.marginRight;
            } else if (top)
                py = H - V / 2 - r.marginTop;
            else if (bottom)
                py = V / 2 + r.marginBottom + (r.aboveBand ? band : 0);
            d->x = px;
            d->y = py;
            // Both scales take the longer side, so the drawable is scaled evenly.
            d->scaleX = d->scaleY = std::max(E, V);
        } else
            d->scaleX = d->scaleY = std::max(w, h);
    }
}

Simple2D* TorvikFacade2::overlayImageDrawable(int identifier) const
{
    const auto it = overlayDrawables.find(identifier);
    return it == overlayDrawables.end() ? nullptr : it->second;
}

// Stores or replaces the image under its identifier and creates its drawable on first use.
// Position and scale are not set here; the next layoutInlays does that.
void TorvikFacade2::setOverlayImage(int identifier, const PD_OverlayImage& record)
{
    // The library's sizes are checked before its pixels are copied.
    OverlayImage image;
    // A rejected record leaves an image stored earlier under this identifier unchanged.
    if (!OverlayImage::fromRecord(record, image))
        return;
    overlayImages[identifier] = image;
    if (!overlay)
        return;
    Simple2D* d = overlayImageDrawable(identifier);
    if (!d) {
        d = new Simple2D;
        // The overlay takes ownership, and the map keeps only a plain pointer for finding the
        // drawable again.
        overlay->addImage(d);
        overlayDrawables[identifier] = d;
    }
    auto picture = std::make_unique<Picture>();
    // If the allocation fails the drawable keeps the picture it had.
    if (picture->allocate(image.layout.bytesPerPixel, image.layout.width, image.layout.height)) {
        std::copy(image.pixels.begin(), image.pixels.end(), picture->pixels);
        d->setImage(std::move(picture));
    }
}

void TorvikFacade2::deleteOverlayImage(int identifier)
{
    if (overlayImages.erase(identifier) == 0)
        return;
    if (Simple2D* d = overlayImageDrawable(identifier)) {
        // The pointer is forgotten together with the drawable, so a later lookup cannot return one
        // that has been removed.
        overlayDrawables.erase(identifier);
        if (overlay)
            overlay->removeImage(d);
    }
}

void TorvikFacade2::setOverlayImageVisible(int identifier, bool visible)
{
    // Changes only the drawable; the stored image and its layout stay, so it can be shown again
    // without being sent anew.
    if (Simple2D* d = overlayImageDrawable(identifier))
        d->visible = visible ? 1 : 0;
}
