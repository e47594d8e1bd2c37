/*
 * Draws the rubber band in two steps: anchorsFor turns the edit state into up to two anchor points
 * and a mask, and draw joins the anchors named in the mask to the mouse position. The edit state
 * is fetched again on every draw, so nothing about the path is kept here between frames.
 */
#include "views/Rubberband.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/path/Path.h"
#include "views/MainWindowServices.h"

#include <GL/gl.h>

Rubberband::Anchors Rubberband::anchorsFor(const PathEditState& edit)
{
    Anchors anchors;
    const Path* path = edit.path;
    if (!path)
        return anchors;
    const int count = path->pointCount();
    const int c = path->currentPointIndex();
    const auto exists = [count](int i) { return i >= 0 && i < count; };
    const auto at = [path](int i) { return path->pointPosition(i); };
    // An open path has ends: with four points, adding before point 2 gives A = point 1, B = point
    // 2 and mask 3, while adding before point 0 finds no predecessor and gives only B with mask 1.
    // A later mode that applies overwrites the mask of an earlier one.
    if (path->drawType() == Path::lineType) {
        if (edit.addAtBegin) {
            if (exists(0))
                anchors.b = at(0);
            anchors.mask = 1;
        }
        if (edit.addAtEnd) {
            if (exists(count - 1))
                anchors.a = at(count - 1);
            anchors.mask = 2;
        }
        if (edit.addBeforeCurrent && exists(c)) {
            anchors.b = at(c);
            if (exists(c - 1)) {
                anchors.a = at(c - 1);
                anchors.mask = 3;
            } else {
                anchors.mask = 1;
            }
        }
        if (edit.addAfterCurrent && exists(c)) {
            anchors.a = at(c);
            if (exists(c + 1)) {
                anchors.b = at(c + 1);
                anchors.mask = 3;
            } else {
                anchors.mask = 2;
            }
        }
    } else if (path->drawType() == Path::areaType) {
        if (edit.addBeforeCurrent && exists(c)) {
            // A closed path wraps round: with four points, the predecessor of point 0 is point 3.
            const int previous = c == 0 ? count - 1 : c - 1;
            if (exists(previous)) {
                anchors.a = at(previous);
                anchors.mask = 3;
            } else {
                anchors.mask = 1;
            }
            anchors.b = at(c);
        }
        if (edit.addAfterCurrent && exists(c)) {
            // Likewise the successor of the last point is point 0.
            const int next = c + 1 >= count ? 0 : c + 1;
            anchors.a = at(c);
            if (exists(next)) {
                anchors.b = at(next);
                anchors.mask = 3;
            } else {
                anchors.mask = 2;
            }
        }
    }
    return anchors;
}

void Rubberband::draw()
{
    MainWindowServices* services = mainWindowServices();
    if (!isVisible() || !shown || !ConfigManager::instance()->map2DShowRubberBand || !services)
        return;
    const PathEditState edit = services->pathEditState();
    if (!edit.path)
        return;
    const Anchors anchors = anchorsFor(edit);
    if (anchors.mask == 0)
        return;
    // Room for the most that can be added: two lines of two vertices with two coordinates each.
    // count is in vertices, as glDrawArrays expects.
    GLdouble lines[8];
    GLsizei count = 0;
    const auto add = [&](const P2D& p) {
        lines[count * 2] = p.x;
        lines[count * 2 + 1] = p.y;
        ++count;
    };
    if (anchors.mask & 2) {
        add(anchors.a);
        add(P2D(mouseX, mouseY));
    }
    if (anchors.mask & 1) {
        add(anchors.b);
        add(P2D(mouseX, mouseY));
    }
    GLfloat previousWidth = 1;
    glGetFloatv(GL_LINE_WIDTH, &previousWidth);
    glLineWidth(lineWidth);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_DOUBLE, 0, lines);
    // The two patterns are complements with each bit stretched over 10 pixels, so the second pass
    // fills the gaps of the first. GL_LINES restarts the pattern at each segment, which keeps both
    // passes in step.
    glLineStipple(10, 0xAAAA);
    glEnable(GL_LINE_STIPPLE);
    glColor4f(colour1.r, colour1.g, colour1.b, colour1.a);
    glDrawArrays(GL_LINES, 0, count);
    glLineStipple(10, 0x5555);
    glColor4f(colour2.r, colour2.g, colour2.b, colour2.a);
    glDrawArrays(GL_LINES, 0, count);
    glDisable(GL_LINE_STIPPLE);
    glPopClientAttrib();
    glLineWidth(previousWidth);
}
