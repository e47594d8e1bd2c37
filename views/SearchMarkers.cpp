/*
 * Keeps search results in four lists and both draws them and finds them again under the mouse.
 * Drawing and picking work from the same camera values: the eye height over the view's pixel
 * height gives the map units per pixel, so hit areas scale with the icons as the user zooms.
 * Places, houses and features are held in geographic coordinates and converted on each draw or
 * pick, while streets are already in map coordinates. The store and its two drawables are created
 * on first use and never deleted.
 */
#include "views/SearchMarkers.h"

#include "engine3d/core/Camera.h"
#include "engine3d/core/DispManager.h"
#include "geometry/base/LineSegment2D.h"
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/designs/FeatureDesignManager.h"
#include "views/SearchDrawables.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <limits>

SearchMarkers::SearchMarkers()
{
    streetStyle.setLevel(0);
    streetStyle.setWidth(0, 10);
    streetStyle.setBackColor(1, 0, 0, 1);
    streetStyle.setBorderColor(0, 0, 0, 1);
    searchMarkStyle.setIconFile("Features/Icons/suchmarke.png");
    houseStyle.setIconFile("Features/Icons/house.png");
}

SearchMarkers* SearchMarkers::instance()
{
    static SearchMarkers* store = new SearchMarkers;
    return store;
}

SearchDrawable2D* SearchMarkers::drawable2D()
{
    // Created on demand, while pick() reads the pointer directly and so never creates a drawable
    // just to answer a mouse query.
    if (!drawable2DPtr)
        drawable2DPtr = new SearchDrawable2D;
    return drawable2DPtr;
}

SearchDrawable3D* SearchMarkers::drawable3D()
{
    if (!drawable3DPtr)
        drawable3DPtr = new SearchDrawable3D;
    return drawable3DPtr;
}

void SearchMarkers::addStreet(const StreetShape& shape, const char* name)
{
    // A null name is stored as empty text, since a std::string must not be built from a null
    // pointer.
    streets.push_back(SearchStreetMark { name ? name : "", shape });
}

void SearchMarkers::drawIcon(FeaturePOIDesign& style, double longitude, double latitude, double c, int height)
{
    // Half the icon's side in map units. With eye height 2400, c is 100; for an icon size of 16
    // and a view 800 pixels high, s is 16 * 100 / 800 * 25 = 50. Doubling the eye height doubles
    // s, which keeps the size on the screen constant.
    const double s = style.getIconSize() * c / height * 25;
    P2D map;
    CoordManager::instance()->geoToMap(P2D(longitude, latitude), map);
    const double x = map.x, y = map.y;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    style.bindIcon(false);
    // Five points, the last repeating the first: the quad uses four of them, the line strip all
    // five to close the frame.
    const GLdouble corners[10] = { x - s, y - s, x + s, y - s, x + s, y + s, x - s, y + s, x - s, y - s };
    // The vertical coordinate runs against y, so the image's 0 edge lies at the top of the icon.
    const GLfloat coordinates[8] = { 0, 1, 1, 1, 1, 0, 0, 0 };
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_DOUBLE, 0, corners);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    glColor4f(1, 1, 1, static_cast<float>(style.getAlpha()));
    // Icons and frames lie at z = 1, above the map.
    glPushMatrix();
    glTranslated(0, 0, 1);
    glDrawArrays(GL_QUADS, 0, 4);
    // The texture array holds only four pairs, so it must be off before the five-point frame is
    // drawn, or OpenGL would read past its end.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(3);
    glColor3f(1, 0, 0);
    glDrawArrays(GL_LINE_STRIP, 0, 5);
    glPopMatrix();
    // Restores the caller's vertex array state, so that no pointer to the local arrays outlives
    // this call.
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void SearchMarkers::draw2D(const Camera& camera)
{
    const double z = camera.eye.z;
    // At least 1, because the height is a divisor in drawIcon().
    const int height = std::max(1, static_cast<int>(std::lround(camera.height)));
    const double c = z / 24;
    for (const SearchStreetMark& street : streets) {
        StreetShape::beginDraw(&streetStyle);
        street.shape.draw();
    }
    for (const SearchMark& mark : marked)
        drawIcon(searchMarkStyle, mark.longitude, mark.latitude, c, height);
    for (const SearchMark& mark : houses)
        drawIcon(houseStyle, mark.longitude, mark.latitude, c, height);
    FeatureDesignManager* designs = FeatureDesignManager::instance();
    // Features whose type has no design are skipped, as are all of them when there is no design
    // manager.
    for (const PoiSearchEntry& poi : features)
        if (FeaturePOIDesign* design = designs ? designs->getDesign(static_cast<std::uint32_t>(poi.type)) : nullptr)
            drawIcon(*design, poi.x, poi.y, c, height);
}

double SearchMarkers::distanceToPolyline(const P2D& point, const std::vector<P2D>& line)
{
    if (line.empty())
        return std::numeric_limits<double>::max();
    if (line.size() == 1)
        return std::hypot(point.x - line[0].x, point.y - line[0].y);
    // The smallest distance to any single segment; nearest is only an output that the segment call
    // requires.
    double best = std::numeric_limits<double>::max();
    P2D nearest;
    for (std::size_t i = 1; i < line.size(); ++i)
        best = std::min(best, LineSegment2D(line[i - 1], line[i]).distance(point, nearest));
    return best;
}

QString SearchMarkers::pick(const P2D& point)
{
    const DispManager* display = drawable2DPtr ? drawable2DPtr->displayManager() : nullptr;
    return display ? pick(point, display->camera()) : QString();
}

QString SearchMarkers::pick(const P2D& p, const Camera& camera)
{
    const double z = camera.eye.z;
    const int height = std::max(1, static_cast<int>(std::lround(camera.height)));
    const double s = searchMarkStyle.getIconSize() * (z / 24) / height * 25;
    // Five pixels in map units: eye height 2400 over 800 pixels is 3 units per pixel, so the
    // tolerance is 15.
    const double tolerance = z / height * 5;
    CoordManager* coords = CoordManager::instance();
    // Tests a square of half side s around the converted position. The one size, taken from the
    // search mark's icon, serves places, houses and features alike.
    const auto under = [&](double longitude, double latitude) {
        P2D map;
        coords->geoToMap(P2D(longitude, latitude), map);
        return std::fabs(p.x - map.x) <= s && std::fabs(p.y - map.y) <= s;
    };
    for (const SearchMark& mark : marked) {
        if (under(mark.longitude, mark.latitude)) {
            char number[32];
            std::snprintf(number, sizeof number, "%i ", mark.number);
            return QString::fromLatin1(number) + QString::fromUtf8(mark.name.c_str());
        }
    }
    for (const SearchMark& mark : houses)
        if (under(mark.longitude, mark.latitude))
            return QString::fromUtf8(mark.name.c_str());
    for (const PoiSearchEntry& poi : features)
        if (under(poi.x, poi.y))
            return QString::fromUtf8(poi.name);
    for (const SearchStreetMark& street : streets) {
        // The box grown by the tolerance: a level street or a single point has a flat box that the
        // mouse would have to hit exactly.
        BBox2D box = street.shape.getBox();
        box = BBox2D(
            P2D(box.min.x - tolerance, box.min.y - tolerance), P2D(box.max.x + tolerance, box.max.y + tolerance));
        // The box is a cheap test that spares most streets the walk over all their segments.
        if (box.contains(p) && distanceToPolyline(p, street.shape.getPoints()) < tolerance)
            return QString::fromUtf8(street.name.c_str());
    }
    return QString();
}
