/*
 * Draws the coordinate grid of the current coordinate system over a map view, with labels along
 * the left and bottom edges. draw finds the visible map rectangle and then handles one zone at a
 * time: it computes the grid points in pixels, cuts the lines at the zone's borders, notes label
 * positions and draws the result. drawLabels runs after each zone and leaves out labels that would
 * overlap something, using boxes remembered across the zones of one frame. The grid is a shared
 * object that createInstance makes on demand.
 */
#include "views/CoordGrid.h"

#include "app/config/ConfigManager.h"
#include "engine3d/core/Camera.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/core/TerrainQuery.h"
#include "geometry/base/BBox3D.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "views/ScaleInfo.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979;
// More lines than this per axis mean values that are no view (a broken camera): nothing is drawn.
constexpr int lineLimit = 2000;

CoordGrid* theGrid = nullptr;

struct Line {
    P2D a; // south end
    P2D b; // north end
};

// Positive when p lies left of the line from a to b (west of a meridian drawn northwards).
double side(const Line& line, const P2D& p)
{
    // The cross product of the line's direction with the vector to p. For a line from (10, 0) to
    // (10, 100) the point (4, 50) gives 600, so it lies west. A point on the line gives 0 and is
    // neither west nor east.
    return (line.b.x - line.a.x) * (p.y - line.a.y) - (line.b.y - line.a.y) * (p.x - line.a.x);
}

bool westOf(const Line& line, const P2D& p)
{
    return side(line, p) > 0;
}

bool eastOf(const Line& line, const P2D& p)
{
    return side(line, p) < 0;
}

// Where the segment from p to q crosses the line.
P2D crossing(const Line& line, const P2D& p, const P2D& q)
{
    const double sp = side(line, p), sq = side(line, q);
    // The two side values are proportional to the distances from the line: 600 and -300 give t =
    // 2/3, two thirds of the way from p to q. Equal values would divide by zero, so p itself is
    // returned.
    const double t = sp == sq ? 0 : sp / (sp - sq);
    return P2D(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y));
}

// Whether the two boxes share more than an edge.
bool overlapping(const BBox2D& a, const BBox2D& b)
{
    // The comparisons are strict, so labels may touch each other.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

} // namespace

CoordGrid::CoordGrid(const QString& fontName)
    : MapOverlay(fontName)
{
}

CoordGrid::~CoordGrid()
{
    // Clearing the pointer lets createInstance build a new grid later instead of returning a
    // destroyed one.
    if (theGrid == this)
        theGrid = nullptr;
}

CoordGrid* CoordGrid::createInstance()
{
    // The font name is read when the grid is made, so a later change of the setting does not reach
    // an existing grid.
    if (!theGrid)
        theGrid = new CoordGrid(ConfigManager::instance()->signFont());
    return theGrid;
}

CoordGrid* CoordGrid::instance()
{
    // Null until createInstance has run, and again after the grid's destruction.
    return theGrid;
}

int CoordGrid::fontSizeFor(int viewHeight)
{
    // A height of 1020 pixels gives size 12; every height below 935 gives the minimum of 10.
    return std::max(viewHeight / 85, 10);
}

double CoordGrid::chooseSpacing(const QList<double>& spacings, double width, double height)
{
    // The first fitting entry wins, so the list has to run from fine to coarse. For 12000 by 9000
    // units, 500 would need 24 steps and is passed over, while 1000 needs 12 and 9 and is taken.
    // The absolute values matter because draw passes a height that runs downwards.
    for (double s : spacings)
        if (s > 0 && std::fabs(width) / s <= 15 && std::fabs(height) / s <= 15)
            return s;
    // When nothing fits, the last entry is used. An empty list gives 0, which makes draw stop.
    return spacings.isEmpty() ? 0 : spacings.last();
}

void CoordGrid::addLabel(std::vector<Label>& labels, int position, const QString& text)
{
    // Each text appears once. A later find replaces the position, so the last row, column or zone
    // with that text decides where it stands.
    for (Label& label : labels) {
        if (label.second == text) {
            label.first = position;
            return;
        }
    }
    labels.emplace_back(position, text);
}

void CoordGrid::draw()
{
    if (!viewCamera || !display || !fontSet->isUsable())
        return;
    const Frame f = pixelFrame();
    const int w = f.width, h = f.height;
    if (!fontSet->setSize(static_cast<unsigned>(fontSizeFor(h))))
        return;
    ConfigManager* config = ConfigManager::instance();
    // The early returns all come before the matrices are pushed, so none of them leaves the stacks
    // unbalanced.
    if (!config->map2DGrid || w <= 0 || h <= 0)
        return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glLineWidth(1);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(f.left, f.right, f.bottom, f.top);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // The view's map rectangle, and the grid area within it.
    double left = 0, top = 0, right = 0, bottom = 0;
    // Screen positions count from the top, so (0, 0) is the upper left corner here, whereas
    // toScreen below yields pixels counted from the bottom.
    screenToMap(0, 0, left, top);
    screenToMap(w, h, right, bottom);
    double gridLeft = left, gridRight = right;
    if (const TerrainQuery* terrain = GeoObjectManager::instance()->terrainMediator()) {
        const BBox3D model = terrain->modelBoundingBox();
        // An empty box has min above max and must not limit the grid.
        if (model.min.x <= model.max.x) {
            gridLeft = std::max(gridLeft, model.min.x);
            gridRight = std::min(gridRight, model.max.x);
        }
    }
    const double mapWidth = right - left, mapHeight = top - bottom;
    // Uses the full view, not the cut grid range, so cutting to the model never shifts a line.
    // With left = 1000, mapWidth = 4000 and w = 800, map x 2000 lands on pixel 200.
    const auto toScreen
        = [&](const P2D& map) { return P2D((map.x - left) / mapWidth * w, (map.y - bottom) / mapHeight * h); };

    CoordManager* coords = CoordManager::instance();
    const CoordSystemInfo info = coords->currentCoordSystemInfo();
    QList<CoordZone> zones = info.zones;
    // A system without zones is treated as a single one, so the loop below needs no special case.
    if (zones.isEmpty()) {
        CoordZone whole;
        whole.east = 180;
        zones << whole;
    }
    const P2D topLeftGeo = coords->mapToGeo(P2D(left, top));
    const P2D bottomRightGeo = coords->mapToGeo(P2D(right, bottom));
    // d is the latitude span of the view. Borders are extended by it at both ends: for a view from
    // 47 to 48 degrees they run from 46 to 49.
    const double t = topLeftGeo.y, b = bottomRightGeo.y, d = t - b;
    const auto border = [&](double longitude) {
        P2D south, north;
        coords->geoToMap(P2D(longitude, b - d), south);
        coords->geoToMap(P2D(longitude, t + d), north);
        return Line { toScreen(south), toScreen(north) };
    };
    const auto gridToScreen = [&](double x, double y, int zone) {
        double mx = 0, my = 0;
        coords->displayToMap(x, y, zone, &mx, &my);
        return toScreen(P2D(mx, my));
    };
    const auto positionTexts = [&](double x, double y, int zone, QString& easting, QString& northing) {
        P2D geo;
        coords->displayToGeo(x, y, zone, geo);
        coords->formatPosition(geo.x, geo.y, easting, northing, false);
    };

    const RGBAColor colour = config->gridColorValue();
    glColor3f(colour.r, colour.g, colour.b);
    // Emptied once per frame and not per zone, because labels and their boxes must stay known to
    // the zones that follow.
    leftLabelsDrawn.clear();
    bottomLabelsDrawn.clear();
    shownBoxes.clear();
    std::vector<float> lines;
    const auto addLine = [&lines](const P2D& p, const P2D& q) {
        lines.insert(lines.end(),
            { static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(q.x), static_cast<float>(q.y) });
    };
    double spacing = 0;
    for (const CoordZone& zone : zones) {
        const Line west = border(zone.west);
        const Line east = border(zone.east);
        // A zone is skipped when both right corners of the view lie west of it or both left
        // corners lie east of it.
        if ((westOf(west, P2D(w, 0)) && westOf(west, P2D(w, h)))
            || (eastOf(east, P2D(0, 0)) && eastOf(east, P2D(0, h))))
            continue;
        double gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
        coords->mapToDisplay(P2D(gridLeft, top), zone.zone, &gx0, &gy0);
        coords->mapToDisplay(P2D(gridRight, bottom), zone.zone, &gx1, &gy1);
        // Chosen at the first visible zone and kept for the others, so the line spacing does not
        // change at a border.
        if (spacing <= 0)
            spacing = chooseSpacing(info.gridSpacings, gx1 - gx0, gy1 - gy0);
        // Written as a negation so that NaN also ends the loop. It is a break and not a return
        // because the matrices still have to be popped.
        if (!(spacing > 0))
            break;
        const double s = spacing;
        // Starting at a multiple of the spacing keeps the lines on round values: 4321 with a
        // spacing of 1000 starts at 4000.
        const double x0 = std::floor(gx0 / s) * s, y0 = std::floor(gy1 / s) * s;
        // The spare columns and rows carry the grid past the two converted corners. A width of
        // 12000 at spacing 1000 gives nx = 18, so the points run from column -3 to 17.
        const double nxValue = (gx1 - gx0) / s + 6, nyValue = (gy0 - gy1) / s + 14;
        // Checked before the conversion to int, which is undefined for NaN or values out of range.
        // The negated form catches NaN too.
        if (!(std::fabs(nxValue) < lineLimit) || !(std::fabs(nyValue) < lineLimit))
            continue;
        const int nx = static_cast<int>(nxValue), ny = static_cast<int>(nyValue);

        // Only the east border is added, so neighbouring zones do not both draw the border they
        // share.
        addLine(east.a, east.b);
        // Every grid point once: columns -3 to nx - 1, rows 0 to ny (each piece reaches one further).
        const int columns = nx + 3 > 0 ? nx + 3 : 0;
        std::vector<P2D> points(static_cast<std::size_t>(columns) * (ny + 1 > 0 ? ny + 1 : 0));
        for (int j = 0; j <= ny && columns > 0; ++j)
            for (int k = -3; k <= nx - 1; ++k)
                points[static_cast<std::size_t>(j) * columns + (k + 3)]
                    = gridToScreen(x0 + k * s, y0 + j * s, zone.zone);
        const auto at = [&](int k, int j) { return points[static_cast<std::size_t>(j) * columns + (k + 3)]; };
        for (int j = 0; j < ny; ++j) {
            const double y = y0 + j * s;
            bool crossed = false; // a piece of the row crosses x = 20
            bool westPiece = false; // the row's first piece (column -3) is drawn whole
            P2D westStart, westEnd;
            // Each pass handles two pieces that start at the same point: one along the row to the
            // next column, and one up the column to the next row.
            for (int k = -3; k <= nx - 2; ++k) {
                const double x = x0 + k * s;
                const P2D p1 = at(k, j);
                P2D a = p1, c = at(k + 1, j);
                const P2D p3 = at(k, j + 1);
                bool keep = false;
                // A row piece inside the zone is kept if it runs from left to right on the screen.
                // One that crosses a border is cut there, so the rows of neighbouring zones end at
                // the common line.
                if (!westOf(west, a) && !eastOf(east, c)) {
                    keep = a.x < c.x;
                } else if (westOf(west, a) && !westOf(west, c)) {
                    a = crossing(west, a, c);
                    keep = true;
                } else if (!eastOf(east, a) && eastOf(east, c)) {
                    c = crossing(east, a, c);
                    keep = true;
                }
                if (keep && c.x >= 0 && a.x <= w) {
                    addLine(a, c);
                    // The start is unchanged only if the west border did not cut the piece; a cut
                    // row must not be carried on westwards later.
                    if (k == -3 && a.x == p1.x && a.y == p1.y) {
                        westPiece = true;
                        westStart = a;
                        westEnd = c;
                    }
                    // Counting 20 at the right end only keeps two adjoining pieces from both
                    // claiming it. A piece from (0, 50) to (80, 58) puts the label at 50 + 20 / 80
                    // * 8 = 52.
                    if (a.x < 20 && 20 <= c.x) {
                        crossed = true;
                        const double ly = a.x == c.x ? a.y : a.y + (20 - a.x) / (c.x - a.x) * (c.y - a.y);
                        // The margin is only a rough filter; drawLabels drops labels that do not
                        // fit wholly into the view.
                        if (ly > -20 && ly < h + 20) {
                            QString easting, northing;
                            positionTexts(x, y, zone.zone, easting, northing);
                            addLabel(leftLabelsDrawn, static_cast<int>(ly), northing);
                        }
                    }
                }
                // Unlike row pieces, column pieces are not cut: one with an end outside the zone
                // is left out whole.
                const bool verticalInside
                    = !westOf(west, p1) && !eastOf(east, p1) && !westOf(west, p3) && !eastOf(east, p3);
                if (verticalInside) {
                    addLine(p1, p3);
                    // Eastings are taken where a column passes pixel height 100, although
                    // drawLabels puts the text near the bottom edge.
                    if (p1.y < 100 && 100 <= p3.y) {
                        const double lx = p1.y == p3.y ? p1.x : p1.x + (100 - p1.y) / (p3.y - p1.y) * (p3.x - p1.x);
                        if (lx > -20 && lx < w + 20) {
                            QString easting, northing;
                            positionTexts(x, y + s, zone.zone, easting, northing);
                            addLabel(bottomLabelsDrawn, static_cast<int>(lx), easting);
                        }
                    }
                }
            }
            // Cut to the terrain model, the grid may end more than its three extra columns east of
            // x = 20 (the west sheets of a poster): the row is labelled where its first piece, carried
            // on westwards, would cross x = 20, unless that point lies in another zone.
            if (!crossed && westPiece && westStart.x >= 20) {
                // A first piece from (200, 50) to (280, 58) rises 8 pixels in 80, so carried back
                // 180 pixels to x = 20 it gives 50 - 18 = 32.
                const double ly
                    = westStart.y + (20 - westStart.x) / (westEnd.x - westStart.x) * (westEnd.y - westStart.y);
                if (ly > -20 && ly < h + 20 && !westOf(west, P2D(20, ly))) {
                    QString easting, northing;
                    positionTexts(x0 - 3 * s, y, zone.zone, easting, northing);
                    addLabel(leftLabelsDrawn, static_cast<int>(ly), northing);
                }
            }
        }
        // Saves the vertex array state, so the pointer into the local vector does not stay set
        // after the drawing.
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, lines.data());
        // Each vertex has two floats, so half the number of floats is the vertex count.
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() / 2));
        glPopClientAttrib();
        // Emptied here so that the next zone does not draw these lines again.
        lines.clear();
        drawLabels(w, h);
        // drawLabels leaves the colour black, so the grid colour is set again for the next zone.
        glColor3f(colour.r, colour.g, colour.b);
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void CoordGrid::setKeptClear(int viewWidth, int viewHeight, std::vector<BBox2D> areas)
{
    // The areas are stored with the view size they were made for. drawLabels ignores them at any
    // other size, where their pixel positions would not fit.
    keptClearWidth = viewWidth;
    keptClearHeight = viewHeight;
    keptClear = std::move(areas);
}

void CoordGrid::drawLabels(int w, int h)
{
    // Draws the translucent white background and leaves the colour black, so it has to come before
    // the text.
    const auto box = [](float x0, float y0, float x1, float y1) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 0.7f);
        glRectf(x0, y0, x1, y1);
        glDisable(GL_BLEND);
        glColor3f(0, 0, 0);
    };
    // Where no label goes: the scale bar, the areas kept clear for a view of this size, and the
    // labels shown so far (of this and earlier zones).
    std::vector<BBox2D> taken = shownBoxes;
    BBox2D scaleBar;
    if (ScaleInfo* scale = ScaleInfo::instance(); scale && scale->occupiedBox(scaleBar))
        taken.push_back(scaleBar);
    if (w == keptClearWidth && h == keptClearHeight)
        taken.insert(taken.end(), keptClear.begin(), keptClear.end());
    const BBox2D view(P2D(0, 0), P2D(w, h));
    const auto place = [&](const BBox2D& label) {
        if (!view.contains(label))
            return false;
        for (const BBox2D& other : taken)
            if (overlapping(label, other))
                return false;
        // Entered in both lists: taken protects the label during this call, shownBoxes during the
        // calls for later zones. Left labels are placed first and so win over bottom labels in the
        // corner.
        taken.push_back(label);
        shownBoxes.push_back(label);
        return true;
    };

    glColor3f(0, 0, 0);
    for (const Label& label : leftLabelsDrawn) {
        if (!leftLabels)
            break;
        const QByteArray text = label.second.toUtf8();
        float llx, lly, urx, ury;
        fontSet->textBox(text.constData(), llx, lly, urx, ury);
        const float y = static_cast<float>(label.first);
        // The white box and the text drawn from (1, y + 3).
        const BBox2D taking(P2D(std::min(llx, 1 + llx), y + std::min(lly + 2, 3 + lly)),
            P2D(std::max(urx + 2, 1 + urx), y + std::max(ury + 4, 3 + ury)));
        if (!place(taking))
            continue;
        box(llx, y + lly + 2, urx + 2, y + ury + 4);
        glLoadIdentity();
        glTranslatef(1, y + 3, 0);
        fontSet->render(text.constData());
        glLoadIdentity();
    }
    for (const Label& label : bottomLabelsDrawn) {
        if (!bottomLabels)
            break;
        const QByteArray text = label.second.toUtf8();
        float llx, lly, urx, ury;
        fontSet->textBox(text.constData(), llx, lly, urx, ury);
        // Drawn turned a quarter to the left about (x, 5): (u, v) goes to (x - v, 5 + u).
        const float x = static_cast<float>(label.first);
        // With x = 300 and a text box from (0, -2) to (40, 10), the turned label takes x from 289
        // to 303 and y from 4 to 46.
        const BBox2D taking(P2D(x - (ury + 1), 5 + llx - 1), P2D(x - (lly - 1), 5 + urx + 1));
        if (!place(taking))
            continue;
        glLoadIdentity();
        glTranslatef(x, 5, 0);
        glRotatef(90, 0, 0, 1);
        // Drawn after the rotation and in the text's own coordinates, so the background turns with
        // the text; the left labels draw theirs before any translation.
        box(llx - 1, lly - 1, urx + 1, ury + 1);
        fontSet->render(text.constData());
        glLoadIdentity();
    }
}
