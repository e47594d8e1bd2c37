/*
 * Turns a picture point into a textured quad and draws it somewhere between its place on the map
 * and a spot before the camera. load() builds the quad around the origin, layout() writes the two
 * end points into both transitions, and draw() lets one transition position the quad. load() has
 * to come before layout(), because the distance from the camera depends on the size and picture
 * set there.
 */
#include "views/Dia.h"

#include "engine3d/core/Camera.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "views/SlideTexture.h"
#include "views/SlideTransitions.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

double tanDegrees(double degrees)
{
    return std::tan(degrees * 3.14159265358979323846 / 180.0);
}

} // namespace

void Dia::load(POI* object, SlideTexture* slot, bool shrinkOnlyWanted)
{
    if (!object || !slot)
        return;
    shrinkOnly = shrinkOnlyWanted;
    texture = slot;
    bool ok = false;
    const QString file = object->picFileName(0, ok);
    // Without a file name the place and size of the earlier load stay; a missing sign keeps just
    // the earlier size. A box 115 wide gives a slide 100 wide.
    if (ok) {
        slot->load(file);
        const P2D at = object->mapPosition();
        place[0] = at.x;
        place[1] = at.y;
        place[2] = 0;
        if (const POIDrawable2D* sign = object->poiDrawable2D()) {
            const BBox2D box = sign->signBox();
            width = box.getWidth() / 1.15;
            height = box.getHeight() / 1.15;
        }
    }
    halfWidth = width / 2;
    halfHeight = height / 2;
    const double quad[4][2] = { { -halfWidth, -halfHeight }, { halfWidth, -halfHeight }, { halfWidth, halfHeight },
        { -halfWidth, halfHeight } };
    // Read after slot->load(), since uMax and vMax belong to the picture the slot holds now.
    const double uv[4][2] = { { 0, 0 }, { slot->uMax, 0 }, { slot->uMax, slot->vMax }, { 0, slot->vMax } };
    for (int i = 0; i < 4; ++i) {
        vertices[i][0] = quad[i][0];
        vertices[i][1] = quad[i][1];
        vertices[i][2] = 0;
        texCoords[i][0] = uv[i][0];
        texCoords[i][1] = uv[i][1];
    }
}

void Dia::layout(const BBox2D& viewExtent, const Camera& camera, const V2D& flyOffset)
{
    const double hw = viewExtent.getWidth() / 2, hh = viewExtent.getHeight() / 2;
    const double cx = viewExtent.min.x + hw, cy = viewExtent.min.y + hh;
    // The angles count from the view axis to the edge: a half width of 100 at 45 degrees needs a
    // distance of 100.
    double dX = halfWidth / tanDegrees(camera.fovX);
    double dY = halfHeight / tanDegrees(camera.fovY);
    if (shrinkOnly && texture && texture->imageWidth < camera.width && texture->imageHeight < camera.height) {
        dX /= texture->imageWidth / camera.width;
        dY /= texture->imageHeight / camera.height;
    }
    front[0] = cx + flyOffset.x;
    front[1] = cy + flyOffset.y;
    // The larger distance is taken so that both directions fit: with the eye at 1000 and distances
    // of 100 and 75 the slide stands at 900.
    front[2] = camera.eye.z - std::max(dX, dY);
    for (Transition* transition : { in, out }) {
        if (!transition)
            continue;
        std::copy(place, place + 3, transition->start);
        std::copy(front, front + 3, transition->end);
    }
}

void Dia::draw()
{
    if (!texture)
        return;
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    texture->bind();
    glPushMatrix();
    glColor4d(1, 1, 1, 1);
    if (Transition* used = progress < 0 ? out : in)
        used->apply();
    glVertexPointer(3, GL_DOUBLE, 0, vertices);
    glTexCoordPointer(2, GL_DOUBLE, 0, texCoords);
    glDrawArrays(GL_QUADS, 0, 4);
    glPopMatrix();
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}
