#include "geoobjects/poi/SignBatch2D.h"

#include "geoobjects/poi/SignDraw2D.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace signdraw2d {

namespace {

// The unit circle in 13 points at 30 degree steps, the last one equal to the first.
constexpr double signBatchCircle[13][2]
    = { { 1, 0 }, { 0.866025, 0.5 }, { 0.5, 0.866025 }, { 0, 1 }, { -0.5, 0.866025 }, { -0.866025, 0.5 }, { -1, 0 },
          { -0.866025, -0.5 }, { -0.5, -0.866025 }, { 0, -1 }, { 0.5, -0.866025 }, { 0.866025, -0.5 }, { 1, 0 } };

// How far from its centre a sign draws, in units of s (its lines' width aside).
double signReach(const SignLook& look)
{
    switch (look.shape) {
    case SignLook::plus:
        return look.selected ? 1.85 : look.bordered ? 1.6 : 1.5;
    case SignLook::disc:
        return look.selected ? 1.25 : look.bordered ? 1.1 : 1.0;
    case SignLook::noShape:
        return look.selected ? 1.25 : 0.0;
    default:
        return look.selected ? 1.25 : 1.0;
    }
}

// The pixels of the viewport, a bit each, set where an opaque background drawn later in the run
// covers the whole pixel. Rectangles are of whole pixels, [x0, x1) x [y0, y1).
class SignCoverBits {
public:
    void reset(int columns, int rows)
    {
        words = (columns + 63) / 64;
        bits.assign(static_cast<std::size_t>(words) * static_cast<std::size_t>(rows), 0);
    }
    bool covered(int x0, int y0, int x1, int y1) const
    {
        for (int y = y0; y < y1; ++y)
            for (int k = x0 / 64; k * 64 < x1; ++k)
                if ((bits[index(k, y)] & mask(k, x0, x1)) != mask(k, x0, x1))
                    return false;
        return true;
    }
    void cover(int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y < y1; ++y)
            for (int k = x0 / 64; k * 64 < x1; ++k)
                bits[index(k, y)] |= mask(k, x0, x1);
    }

private:
    std::size_t index(int k, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(words) + static_cast<std::size_t>(k);
    }
    // The bits of word k within [x0, x1).
    static std::uint64_t mask(int k, int x0, int x1)
    {
        const int low = std::max(x0 - k * 64, 0);
        const int high = std::min(x1 - k * 64, 64);
        const std::uint64_t upTo = high == 64 ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << high) - 1;
        return upTo & ~((std::uint64_t { 1 } << low) - 1);
    }

    int words = 0;
    std::vector<std::uint64_t> bits;
};

// A box in viewport pixels.
struct SignScreenBox {
    double u0, v0, u1, v1;
};

// Where the map plane at z = 0 and at z = 1 lands in the viewport (pixels from its lower left
// corner) when the view looks straight down, so that the window position is affine in x and y:
// u = ax x + bx y + cu, v = ay x + by y + cv.
class SignScreen {
public:
    // False unless the view looks straight down with both planes in front of the eye.
    bool read()
    {
        GLdouble modelview[16];
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        columns = viewport[2];
        rows = viewport[3];
        if (columns <= 0 || rows <= 0)
            return false;
        double m[16];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                double sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += projection[k * 4 + r] * modelview[c * 4 + k];
                m[c * 4 + r] = sum;
            }
        if (m[3] != 0 || m[7] != 0)
            return false;
        // Both planes between the near and the far plane: a background covers what it covers.
        inDepth = m[2] == 0 && m[6] == 0;
        for (int z = 0; z < 2; ++z) {
            const double w = m[11] * z + m[15];
            if (!(w > 0))
                return false;
            const double depth = m[10] * z + m[14];
            inDepth = inDepth && depth > -w && depth < w;
            Plane& plane = planes[z];
            const double hu = columns / 2.0 / w;
            const double hv = rows / 2.0 / w;
            plane.ax = m[0] * hu;
            plane.bx = m[4] * hu;
            plane.cu = (m[8] * z + m[12]) * hu + columns / 2.0;
            plane.ay = m[1] * hv;
            plane.by = m[5] * hv;
            plane.cv = (m[9] * z + m[13]) * hv + rows / 2.0;
            if (!std::isfinite(plane.ax + plane.bx + plane.cu + plane.ay + plane.by + plane.cv))
                return false;
        }
        const Plane& near = planes[1];
        perUnit = std::max(std::fabs(near.ax) + std::fabs(near.bx), std::fabs(near.ay) + std::fabs(near.by));
        shift = std::max(std::fabs(planes[0].cu - columns / 2.0) + std::fabs(planes[0].cv - rows / 2.0),
            std::fabs(near.cu - columns / 2.0) + std::fabs(near.cv - rows / 2.0));
        upright = std::fabs(near.bx) <= 1e-9 * perUnit && std::fabs(near.ay) <= 1e-9 * perUnit;
        return true;
    }
    // The box around the square of the half size at the centre on both planes, widened by margin.
    SignScreenBox box(const P2D& centre, double half, double margin) const
    {
        SignScreenBox b { 1e300, 1e300, -1e300, -1e300 };
        for (const Plane& plane : planes) {
            const double u = plane.ax * centre.x + plane.bx * centre.y + plane.cu;
            const double v = plane.ay * centre.x + plane.by * centre.y + plane.cv;
            const double hu = (std::fabs(plane.ax) + std::fabs(plane.bx)) * half + margin;
            const double hv = (std::fabs(plane.ay) + std::fabs(plane.by)) * half + margin;
            b.u0 = std::min(b.u0, u - hu);
            b.u1 = std::max(b.u1, u + hu);
            b.v0 = std::min(b.v0, v - hv);
            b.v1 = std::max(b.v1, v + hv);
        }
        return b;
    }
    // What the GL pipeline's float arithmetic may move a vertex near the point by, in pixels, with
    // room to spare: some float roundings of the terms it sums, of which the map coordinates and the
    // shift of the view are the large ones.
    double slack(const P2D& at) const
    {
        return std::max(0.05, ((std::fabs(at.x) + std::fabs(at.y)) * perUnit + shift) * std::ldexp(1.0, -21));
    }

    struct Plane {
        double ax, bx, cu, ay, by, cv;
    };
    Plane planes[2];
    int columns = 0;
    int rows = 0;
    // Pixels per map unit, and the largest shift of the planes' origins from the viewport's centre.
    double perUnit = 0;
    double shift = 0;
    // The map's axes run along the window's.
    bool upright = false;
    bool inDepth = false;
};

// Whether a background of alpha 1 in the sign state writes its own colour whatever lies under it,
// on every pixel it covers whole.
bool opaqueBackgroundsOverwrite()
{
    for (GLenum cap : { GL_ALPHA_TEST, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP, GL_POLYGON_STIPPLE, GL_POLYGON_SMOOTH,
             GL_TEXTURE_1D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP, GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_COVERAGE,
             GL_CLIP_PLANE0, GL_CLIP_PLANE1, GL_CLIP_PLANE2, GL_CLIP_PLANE3, GL_CLIP_PLANE4, GL_CLIP_PLANE5 })
        if (glIsEnabled(cap))
            return false;
    GLint polygonModes[2] = { 0, 0 };
    glGetIntegerv(GL_POLYGON_MODE, polygonModes);
    GLint equationRGB = 0;
    GLint equationAlpha = 0;
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &equationRGB);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &equationAlpha);
    return polygonModes[0] == GL_FILL && polygonModes[1] == GL_FILL && equationRGB == GL_FUNC_ADD
        && equationAlpha == GL_FUNC_ADD;
}

// Pixel bounds of a box, clamped far outside the viewport so that they stay integers.
int signPixelFloor(double x)
{
    return static_cast<int>(std::floor(std::max(-1e8, std::min(1e8, x))));
}
int signPixelCeil(double x)
{
    return static_cast<int>(std::ceil(std::max(-1e8, std::min(1e8, x))));
}

// The layer of each sign is one above the highest layer of the earlier signs whose pixels its own
// may meet, so that the signs of one layer meet none of each other's pixels and may be drawn in any
// order, shape kind by shape kind. A cell keeps the highest layer of the signs that reached it.
class SignLayerCells {
public:
    static constexpr int size = 8;
    void reset(int columns, int rows, int border)
    {
        margin = border;
        across = (columns + 2 * border + size - 1) / size;
        down = (rows + 2 * border + size - 1) / size;
        cells.assign(static_cast<std::size_t>(across) * static_cast<std::size_t>(down), -1);
    }
    // The layer of a sign over the pixels [x0, x1) x [y0, y1), cut to the grid, which it then holds.
    std::int32_t place(int x0, int y0, int x1, int y1)
    {
        const int c0 = column(x0);
        const int c1 = column(x1 - 1);
        const int r0 = row(y0);
        const int r1 = row(y1 - 1);
        std::int32_t below = -1;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                below = std::max(below, cells[index(c, r)]);
        const std::int32_t layer = below + 1;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                cells[index(c, r)] = layer;
        return layer;
    }

private:
    int column(int x) const { return std::max(0, std::min(across - 1, (x + margin) / size)); }
    int row(int y) const { return std::max(0, std::min(down - 1, (y + margin) / size)); }
    std::size_t index(int c, int r) const
    {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(across) + static_cast<std::size_t>(c);
    }

    int margin = 0;
    int across = 0;
    int down = 0;
    std::vector<std::int32_t> cells;
};

// The fill of a sign as one kind of shape: quadrilaterals, triangles, or none (0).
GLenum signFillMode(const SignLook& look)
{
    switch (look.shape) {
    case SignLook::textSign:
    case SignLook::square:
    case SignLook::plus:
        return GL_QUADS;
    case SignLook::disc:
    case SignLook::triangle:
        return GL_TRIANGLES;
    default:
        return 0;
    }
}

// Vertices with their colours for client arrays, as glVertex3d and glColor4f give them.
class SignVertices {
public:
    void color(float r, float g, float b, float a) { current = { r, g, b, a }; }
    void vertex(double x, double y, double z)
    {
        positions.insert(positions.end(), { static_cast<float>(x), static_cast<float>(y), static_cast<float>(z) });
        colours.insert(colours.end(), current.begin(), current.end());
    }
    GLint count() const { return static_cast<GLint>(positions.size() / 3); }
    void clear()
    {
        positions.clear();
        colours.clear();
    }
    const float* positionData() const { return positions.data(); }
    const float* colourData() const { return colours.data(); }

private:
    std::array<float, 4> current { { 0, 0, 0, 1 } };
    std::vector<float> positions;
    std::vector<float> colours;
};

void signBatchRectangle(SignVertices& out, double x0, double y0, double x1, double y1, double z)
{
    out.vertex(x0, y0, z);
    out.vertex(x1, y0, z);
    out.vertex(x1, y1, z);
    out.vertex(x0, y1, z);
}

// The sign's fill in signFillMode(look), as drawSign draws it.
void emitFill(SignVertices& out, const SignLook& look)
{
    const P2D& p = look.at;
    const double s = look.half;
    out.color(look.frame.r, look.frame.g, look.frame.b, look.frame.a);
    switch (look.shape) {
    case SignLook::textSign:
    case SignLook::square:
        signBatchRectangle(out, p.x - s, p.y - s, p.x + s, p.y + s, 1);
        break;
    case SignLook::plus:
        signBatchRectangle(out, p.x - 0.3 * s, p.y - 1.5 * s, p.x + 0.3 * s, p.y + 1.5 * s, 0);
        signBatchRectangle(out, p.x - 1.5 * s, p.y - 0.3 * s, p.x + 1.5 * s, p.y + 0.3 * s, 0);
        break;
    case SignLook::disc:
        for (int k = 0; k + 1 < 13; ++k) {
            out.vertex(p.x, p.y, 0);
            out.vertex(p.x + signBatchCircle[k][0] * s, p.y + signBatchCircle[k][1] * s, 0);
            out.vertex(p.x + signBatchCircle[k + 1][0] * s, p.y + signBatchCircle[k + 1][1] * s, 0);
        }
        break;
    case SignLook::triangle:
        out.vertex(p.x - s, p.y - s, 1);
        out.vertex(p.x + s, p.y - s, 1);
        out.vertex(p.x, p.y + s, 1);
        break;
    default:
        break;
    }
}

// As GL_LINES: the segments of the closed (or open) line through the points.
void emitLine(
    SignVertices& out, const double (*points)[2], int count, bool closed, const P2D& at, double scale, double z)
{
    for (int k = 0; k + 1 < count + (closed ? 1 : 0); ++k) {
        const double* a = points[k];
        const double* b = points[(k + 1) % count];
        out.vertex(at.x + a[0] * scale, at.y + a[1] * scale, z);
        out.vertex(at.x + b[0] * scale, at.y + b[1] * scale, z);
    }
}

// As GL_LINES: the sign's lines, as drawSign draws them.
void emitLines(SignVertices& out, const SignLook& look)
{
    static const double square[4][2] = { { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } };
    static const double triangle[3][2] = { { -1, -1 }, { 1, -1 }, { 0, 1 } };
    const P2D& p = look.at;
    const double s = look.half;
    const RGBAColor& border = look.border;
    if (look.shape == SignLook::textSign) {
        out.color(look.text.r, look.text.g, look.text.b, 1);
        out.vertex(p.x - s, p.y - s, 1);
        out.vertex(p.x + s, p.y + s, 1);
        out.vertex(p.x - s, p.y + s, 1);
        out.vertex(p.x + s, p.y - s, 1);
    }
    if (look.bordered) {
        switch (look.shape) {
        case SignLook::textSign:
        case SignLook::square:
            out.color(border.r, border.g, border.b, 1);
            emitLine(out, square, 4, true, p, s, 1);
            break;
        case SignLook::plus: {
            const double l = 1.6 * s;
            const double w = 0.4 * s;
            const double corners[12][2] = { { -w, -l }, { w, -l }, { w, -w }, { l, -w }, { l, w }, { w, w }, { w, l },
                { -w, l }, { -w, w }, { -l, w }, { -l, -w }, { -w, -w } };
            out.color(border.r, border.g, border.b, 1);
            emitLine(out, corners, 12, true, p, 1, 0);
            break;
        }
        case SignLook::disc:
            out.color(border.r, border.g, border.b, 1);
            emitLine(out, signBatchCircle, 13, false, p, 1.1 * s, 0);
            break;
        case SignLook::triangle:
            out.color(border.r, border.g, border.b, 1);
            emitLine(out, triangle, 3, true, p, s, 1);
            break;
        default:
            break;
        }
    }
    if (look.selected) {
        out.color(selectionRed, selectionGreen, selectionBlue, 1);
        emitLine(out, square, 4, true, p, (look.shape == SignLook::plus ? 1.85 : 1.25) * s, 1);
    }
}

// A sign's pixels in the viewport, [x0, x1) x [y0, y1).
struct SignPixels {
    int x0, y0, x1, y1;
};

// Vertex and colour arrays on, every other client array off, for its lifetime.
class SignArrays {
public:
    SignArrays()
    {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        for (GLenum array : { GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_INDEX_ARRAY, GL_EDGE_FLAG_ARRAY,
                 GL_FOG_COORD_ARRAY, GL_SECONDARY_COLOR_ARRAY })
            glDisableClientState(array);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
    }
    ~SignArrays() { glPopClientAttrib(); }
    SignArrays(const SignArrays&) = delete;
    SignArrays& operator=(const SignArrays&) = delete;
};

struct SignBatchRun {
    bool open = false;
    std::vector<SignLook> looks;
    // Each sign's layer; -1 for a sign that cannot reach the picture.
    std::vector<std::int32_t> layers;
    std::vector<SignPixels> pixels;
    // The signs layer by layer, and where each layer begins among them.
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> layerStarts;
    SignCoverBits cover;
    SignLayerCells cells;
    SignRunCount last;
    // Where a layer's quadrilaterals, triangles and lines stand in the arrays.
    struct LayerRanges {
        GLint first[3];
        GLint count[3];
    };
    SignVertices vertices;
    std::vector<LayerRanges> ranges;

    // The layers of the signs, or false when the signs are to be drawn one after another as they
    // came.
    bool chooseLayers()
    {
        const std::size_t n = looks.size();
        SignScreen screen;
        GLint mode = 0;
        glGetIntegerv(GL_RENDER_MODE, &mode);
        if (n < 2 || mode != GL_RENDER || !screen.read())
            return false;
        const bool covers = screen.upright && screen.inDepth && opaqueBackgroundsOverwrite();
        // A pixel a line touches lies within half the line's width and a pixel of it; polygons drawn
        // as points reach half the point size.
        GLfloat lineWidth = 1;
        GLfloat pointSize = 1;
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        glGetFloatv(GL_POINT_SIZE, &pointSize);
        const double width = std::max(static_cast<double>(lineWidth), static_cast<double>(pointSize));
        const double lineReach = std::max(1.0, width) / 2 + 1;
        const double connectorReach = std::max(2.0, width) / 2 + 1;
        if (covers)
            cover.reset(screen.columns, screen.rows);
        layers.assign(n, 0);
        pixels.resize(n);
        const double columns = screen.columns;
        const double rows = screen.rows;
        for (std::size_t i = n; i-- > 0;) {
            const SignLook& look = looks[i];
            const double slack = screen.slack(look.at);
            SignScreenBox b = screen.box(look.at, signReach(look) * look.half, slack);
            double reach = lineReach;
            if (look.moved) {
                const SignScreenBox from = screen.box(look.point, 0, slack);
                b = SignScreenBox { std::min(b.u0, from.u0), std::min(b.v0, from.v0), std::max(b.u1, from.u1),
                    std::max(b.v1, from.v1) };
                reach = connectorReach;
            }
            if (!std::isfinite(b.u0 + b.u1 + b.v0 + b.v1))
                return false;
            // Every vertex beyond one edge of the viewport: the sign is clipped away whole.
            if (b.u1 < -1 || b.v1 < -1 || b.u0 > columns + 1 || b.v0 > rows + 1) {
                layers[i] = -1;
                continue;
            }
            SignPixels& p = pixels[i];
            p = SignPixels { signPixelFloor(b.u0 - reach), signPixelFloor(b.v0 - reach), signPixelCeil(b.u1 + reach),
                signPixelCeil(b.v1 + reach) };
            if (!covers)
                continue;
            if (p.x0 >= 0 && p.y0 >= 0 && p.x1 <= screen.columns && p.y1 <= screen.rows
                && cover.covered(p.x0, p.y0, p.x1, p.y1)) {
                layers[i] = -1;
                continue;
            }
            addCovers(screen, look, slack);
        }
        // Pixels further outside the viewport than a line reaches are never written.
        cells.reset(screen.columns, screen.rows, signPixelCeil(connectorReach) + 2);
        std::int32_t top = -1;
        for (std::size_t i = 0; i < n; ++i) {
            if (layers[i] < 0)
                continue;
            const SignPixels& p = pixels[i];
            layers[i] = cells.place(p.x0, p.y0, p.x1, p.y1);
            top = std::max(top, layers[i]);
        }
        layerStarts.assign(static_cast<std::size_t>(top) + 2, 0);
        for (std::int32_t layer : layers)
            if (layer >= 0)
                ++layerStarts[static_cast<std::size_t>(layer) + 1];
        for (std::size_t k = 1; k < layerStarts.size(); ++k)
            layerStarts[k] += layerStarts[k - 1];
        order.resize(layerStarts.back());
        std::vector<std::uint32_t> next(layerStarts.begin(), layerStarts.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            if (layers[i] >= 0)
                order[next[static_cast<std::size_t>(layers[i])]++] = static_cast<std::uint32_t>(i);
        return true;
    }
    void addCovers(const SignScreen& screen, const SignLook& look, double slack)
    {
        if (!(look.frame.a >= 1.0f))
            return;
        const double s = look.half;
        switch (look.shape) {
        case SignLook::textSign:
        case SignLook::square:
            addCover(screen, screen.planes[1], look.at, s, s, slack);
            break;
        case SignLook::plus:
            addCover(screen, screen.planes[0], look.at, 0.3 * s, 1.5 * s, slack);
            addCover(screen, screen.planes[0], look.at, 1.5 * s, 0.3 * s, slack);
            break;
        default:
            break;
        }
    }
    // The whole pixels within the rectangle of half sizes hx, hy around the centre on the plane.
    void addCover(
        const SignScreen& screen, const SignScreen::Plane& plane, const P2D& centre, double hx, double hy, double slack)
    {
        const double u = plane.ax * centre.x + plane.bx * centre.y + plane.cu;
        const double v = plane.ay * centre.x + plane.by * centre.y + plane.cv;
        const double hu = std::fabs(plane.ax) * hx - std::fabs(plane.bx) * hy - slack;
        const double hv = std::fabs(plane.by) * hy - std::fabs(plane.ay) * hx - slack;
        if (!(hu > 0 && hv > 0))
            return;
        const int x0 = std::max(0, signPixelCeil(u - hu));
        const int y0 = std::max(0, signPixelCeil(v - hv));
        const int x1 = std::min(screen.columns, signPixelFloor(u + hu));
        const int y1 = std::min(screen.rows, signPixelFloor(v + hv));
        if (x0 < x1 && y0 < y1)
            cover.cover(x0, y0, x1, y1);
    }
    // Layer by layer: the connectors, then from client arrays the fills of each kind and the lines.
    // The arrays hold a few layers at a time.
    void drawLayers()
    {
        setSignState(false);
        const std::size_t layerCount = layerStarts.size() - 1;
        for (std::size_t from = 0; from < layerCount;) {
            vertices.clear();
            ranges.clear();
            std::size_t to = from;
            for (; to < layerCount && (to == from || vertices.count() < 65536); ++to) {
                const std::uint32_t* begin = order.data() + layerStarts[to];
                const std::uint32_t* end = order.data() + layerStarts[to + 1];
                LayerRanges r;
                for (int k = 0; k < 3; ++k) {
                    r.first[k] = vertices.count();
                    for (const std::uint32_t* i = begin; i != end; ++i) {
                        const SignLook& look = looks[*i];
                        if (k == 2)
                            emitLines(vertices, look);
                        else if (signFillMode(look) == (k == 0 ? GLenum(GL_QUADS) : GLenum(GL_TRIANGLES)))
                            emitFill(vertices, look);
                    }
                    r.count[k] = vertices.count() - r.first[k];
                }
                ranges.push_back(r);
            }
            glVertexPointer(3, GL_FLOAT, 0, vertices.positionData());
            glColorPointer(4, GL_FLOAT, 0, vertices.colourData());
            for (std::size_t layer = from; layer < to; ++layer) {
                for (std::uint32_t k = layerStarts[layer]; k < layerStarts[layer + 1]; ++k)
                    if (looks[order[k]].moved)
                        connector(looks[order[k]].point, looks[order[k]].at);
                const LayerRanges& r = ranges[layer - from];
                const GLenum modes[3] = { GL_QUADS, GL_TRIANGLES, GL_LINES };
                for (int k = 0; k < 3; ++k)
                    if (r.count[k] > 0)
                        glDrawArrays(modes[k], r.first[k], r.count[k]);
            }
            from = to;
        }
    }
    // One sign: its connector, then its fill and its lines from the arrays.
    void drawAlone(const SignLook& look)
    {
        setSignState(false);
        if (look.moved)
            connector(look.point, look.at);
        vertices.clear();
        emitFill(vertices, look);
        const GLint fill = vertices.count();
        emitLines(vertices, look);
        glVertexPointer(3, GL_FLOAT, 0, vertices.positionData());
        glColorPointer(4, GL_FLOAT, 0, vertices.colourData());
        if (fill > 0)
            glDrawArrays(signFillMode(look), 0, fill);
        if (vertices.count() > fill)
            glDrawArrays(GL_LINES, fill, vertices.count() - fill);
    }
    void drawKept()
    {
        SignArrays arrays;
        if (chooseLayers()) {
            drawLayers();
            last = SignRunCount { looks.size(), order.size(), layerStarts.size() - 1 };
        } else {
            for (const SignLook& look : looks)
                drawAlone(look);
            last = SignRunCount { looks.size(), looks.size(), looks.size() };
        }
        looks.clear();
    }
};

SignBatchRun& signBatchRun()
{
    static SignBatchRun run;
    return run;
}

} // namespace

SignLook::Shape markerShape(int markerType)
{
    switch (markerType) {
    case 0:
        return SignLook::square;
    case 1:
        return SignLook::plus;
    case 2:
        return SignLook::disc;
    case 3:
        return SignLook::triangle;
    default:
        return SignLook::noShape;
    }
}

void drawSign(const SignLook& look)
{
    const SignArrays arrays;
    signBatchRun().drawAlone(look);
}

void addSign(const SignLook& look)
{
    SignBatchRun& run = signBatchRun();
    if (run.open)
        run.looks.push_back(look);
    else
        drawSign(look);
}

void beginSignRun()
{
    SignBatchRun& run = signBatchRun();
    // What a run broken off by an exception kept belongs to a frame given up.
    run.looks.clear();
    run.open = true;
}

void endSignRun()
{
    SignBatchRun& run = signBatchRun();
    run.drawKept();
    run.open = false;
}

SignRunCount lastSignRun()
{
    return signBatchRun().last;
}

} // namespace signdraw2d
