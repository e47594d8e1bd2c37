// The ribbon of a path segment in the 3D view: a band lying on the terrain a little above it, with
// small direction arrows, compiled into a display list the first time it is drawn after draping.
#include "engine3d/core/TerrainQuery.h"
#include "geometry/base/V3D.h"
#include "geoobjects/GLDisplayLists.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/PathDrawStyle.h"
#include "geoobjects/path/PathSegment.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Vectors no longer than 1e-12 come back as zero instead of being divided by their length, so
// coinciding points give a zero direction rather than NaN coordinates.
V3D unit(const V3D& v)
{
    const double length = v.length();
    return length > 1e-12 ? V3D(v.x / length, v.y / length, v.z / length) : V3D(0, 0, 0);
}

// The horizontal side vector of a direction, to its left, of the given length.
V3D side(const V3D& direction, double halfWidth)
{
    const V3D flat = unit(V3D(-direction.y, direction.x, 0));
    return V3D(flat.x * halfWidth, flat.y * halfWidth, 0);
}

void vertex(const P3D& p)
{
    glVertex3d(p.x, p.y, p.z);
}

// One pair of ribbon vertices across the point, lifted by the half width.
void ribbonPair(const P3D& at, const V3D& direction, double halfWidth)
{
    // The side vector points left, so its cross product with the direction points upwards. For
    // direction (1, 0, 0) and half width 2 it is (0, 2, 0) and the normal (0, 0, 1). The right
    // vertex goes out before the left in each pair, which keeps the triangle strip from twisting.
    const V3D s = side(direction, halfWidth);
    const V3D normal = unit(cross(direction, s));
    const P3D lifted(at.x, at.y, at.z + halfWidth);
    glNormal3d(normal.x, normal.y, normal.z);
    vertex(lifted + V3D(-s.x, -s.y, -s.z));
    glNormal3d(normal.x, normal.y, normal.z);
    vertex(lifted + s);
}

} // namespace

// The style's colours, alpha and width are compiled into the list, so a changed style shows only
// once the list is dirty or deleted.
void PathSegment::draw(const PathDrawStyle& style)
{
    if (geometryPending || vertices.size() < 2)
        return;
    if (listDirty) {
        deleteDisplayList();
    } else if (list != 0) {
        glCallList(list);
        return;
    }
    list = glGenLists(1);
    // The list number stays 0, so the next draw tries again.
    if (list == 0)
        return;
    listContext = gldisplaylists::currentContext();
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);

    const float width = static_cast<float>(200.0 * style.widthFactor());
    // The half width grows with the square of the factor: factor 1 gives 200 and then 17, factor
    // 0.5 gives 100 and then 4.25.
    const float halfWidth = width * 5.0f * width * 0.85f / 10000.0f;

    // The ribbon.
    const RGBAColor line = style.pathColor();
    const float alpha = static_cast<float>(style.alpha());
    glColor4f(line.r, line.g, line.b, alpha);
    glBegin(GL_TRIANGLE_STRIP);
    const std::size_t n = vertices.size();
    // With just two vertices the loop below does not run, and this direction also serves the
    // closing pair.
    V3D lastDirection = unit(vertices[1] - vertices[0]);
    ribbonPair(vertices[0], lastDirection, halfWidth);
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const V3D in = unit(vertices[k] - vertices[k - 1]);
        const V3D out = unit(vertices[k + 1] - vertices[k]);
        // The cosine of the bend, as both vectors have unit length. It sets how far the pairs
        // stand off the corner: nearly one unit in a gentle bend, nothing at a right angle.
        const double c = in.x * out.x + in.y * out.y + in.z * out.z;
        ribbonPair(vertices[k] + V3D(-c * in.x, -c * in.y, -c * in.z), in, halfWidth);
        // Only a noticeable horizontal bend needs a second pair, turned to the outgoing direction.
        if (std::fabs(in.x * out.y - in.y * out.x) > 0.01)
            ribbonPair(vertices[k] + V3D(c * out.x, c * out.y, c * out.z), out, halfWidth);
        lastDirection = out;
    }
    ribbonPair(vertices[n - 1], lastDirection, halfWidth);
    glEnd();

    // The arrows on the reduced points, neither on the extension points nor on the border points.
    const RGBAColor arrows = style.pointColor();
    glColor4f(arrows.r, arrows.g, arrows.b, alpha);
    const TerrainQuery* terrain = GeoObjectManager::instance()->terrainMediator();
    const double heightScale = terrain ? terrain->heightScale() : 1.0;
    const int count = static_cast<int>(reduced.size());
    // With 6 reduced points and sources on both sides, arrows stand on 2 and 3; without
    // neighbours, on 1 to 4. The signed count lets short lists give a negative end and no arrows.
    const int lastArrow = (nextSource() ? count - 2 : count - 1) - 1;
    const int firstArrow = previousSource() ? 2 : 1;
    auto placed = [&](int j) {
        const ReducedPoint& point = reduced[static_cast<std::size_t>(j)];
        P3D p = scenePosition(point);
        // On a bridge the point's own height, scaled like the terrain, replaces the ground height.
        if (point.bridgeMode() != PathPoint::NoBridge)
            p.z = point.bridgeHeight() * heightScale;
        return p;
    };
    glBegin(GL_TRIANGLES);
    for (int j = firstArrow; j <= lastArrow && j + 1 < count; ++j) {
        P3D a = placed(j);
        const P3D b = placed(j - 1);
        const P3D c = placed(j + 1);
        // The ribbon is lifted by one half width, so the extra tenth keeps the arrow above it.
        a.z += 1.1 * halfWidth;
        if (b == c)
            continue;
        const V3D u = unit(c - b);
        const V3D across(-u.y * halfWidth, u.x * halfWidth, 0);
        glNormal3d(0, 0, 1);
        vertex(a + V3D(u.x * halfWidth, u.y * halfWidth, u.z * halfWidth));
        vertex(a + across);
        vertex(a + V3D(-across.x, -across.y, 0));
    }
    glEnd();

    glDisable(GL_STENCIL_TEST);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEndList();
}
