/*
 * Draws the grid and the scale bar through their own instances, then up to two textured squares
 * for the markers. Marker textures are fetched while drawing: by file name through textureFor, or
 * from pixels made once for the built-in cross. Each marker sets its blend and depth state with
 * beginMarker, draws with texturedSquare and ends with endMarker.
 */
#include "views/Overlay2DDraw.h"

#include "engine3d/core/Camera.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/gl/OGTexData.h"
#include "geoobjects/coords/CoordManager.h"
#include "views/CoordGrid.h"
#include "views/MainWindowServices.h"
#include "views/ScaleInfo.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double pi = 3.14159265358979;
constexpr int markerSize = 128;

void texturedSquare(double x, double y, double r)
{
    const GLfloat coordinates[8] = { 0, 0, 0, 1, 1, 1, 1, 0 };
    const GLdouble corners[12] = { x - r, y - r, 1, x - r, y + r, 1, x + r, y + r, 1, x + r, y - r, 1 };
    // Saves the client array state, so that the two arrays enabled here and their pointers to
    // local data do not outlast the call.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_DOUBLE, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    glDrawArrays(GL_QUADS, 0, 4);
    glPopClientAttrib();
}

void beginMarker()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
}

// Sets fixed states instead of restoring the earlier ones: depth test and depth writes on,
// blending off. Texturing stays on.
void endMarker()
{
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace

Overlay2DDraw::Overlay2DDraw() = default;

// Defined here, where OGTexData is complete, because the unique_ptr member has to delete one.
Overlay2DDraw::~Overlay2DDraw() = default;

void Overlay2DDraw::setGpsMarkerTexture(const char* fileName)
{
    // A std::string must not be built from null. Only the name changes here; the next draw sees
    // the difference in textureFor and asks for the new texture.
    gpsTextureName = fileName ? fileName : "";
}

void Overlay2DDraw::setCameraIconTexture(const char* fileName)
{
    cameraTextureName = fileName ? fileName : "";
}

double Overlay2DDraw::markerHalfSize(double eyeHeight) const
{
    // With the default 3 degrees, an eye height of 1000 gives about 52.4 map units.
    return std::tan(markerAngle * pi / 180) * eyeHeight;
}

std::unique_ptr<unsigned char[]> Overlay2DDraw::builtInMarkerPixels()
{
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[markerSize * markerSize * 4]);
    for (int row = 0; row < markerSize; ++row)
        for (int column = 0; column < markerSize; ++column) {
            unsigned char* p = pixels.get() + (row * markerSize + column) * 4;
            p[0] = p[1] = p[2] = 0;
            // Both bars are nine pixels wide, covering columns and rows 59 to 67.
            p[3] = std::abs(column - 63) < 5 || std::abs(row - 63) < 5 ? 200 : 0;
        }
    return pixels;
}

OGTexData* Overlay2DDraw::textureFor(const std::string& name, OGTexData*& cached, std::string& cachedName)
{
    // The display manager keeps what it loaded by name, and raises a count on each request: the
    // texture is asked for once per name.
    if (cachedName != name || !cached) {
        DispManager* display = displayManager();
        // Without a display manager, or when the load fails, cached stays null and the next call
        // asks again.
        cached = display ? display->setupTextureFile(name.c_str(), 0, nullptr) : nullptr;
        cachedName = name;
    }
    return cached;
}

void Overlay2DDraw::draw()
{
    if (CoordGrid* grid = CoordGrid::instance())
        grid->draw();
    if (ScaleInfo* scale = ScaleInfo::instance())
        scale->draw();
    // The grid and the scale bar are drawn before this check; only the markers need the display
    // manager, for its eye height.
    const DispManager* display = displayManager();
    if (!display)
        return;
    const double r = markerHalfSize(display->camera().eye.z);
    if (gpsMarkerShown)
        drawGpsMarker(r);
    if (showCamera3D && !cameraTextureName.empty())
        drawCameraIcon(r);
}

void Overlay2DDraw::drawGpsMarker(double r)
{
    OGTexData* texture = nullptr;
    if (!gpsTextureName.empty()) {
        texture = textureFor(gpsTextureName, gpsTexture, gpsTextureLoaded);
    } else {
        // Made at the first draw that needs it, then kept for later draws.
        if (!builtInMarker) {
            std::unique_ptr<unsigned char[]> pixels = builtInMarkerPixels();
            builtInMarker = std::make_unique<OGTexData>();
            builtInMarker->setup(OGTexData::Pixels(pixels.release()), GL_RGBA, markerSize, markerSize, 1, 0, nullptr);
        }
        texture = builtInMarker.get();
    }
    if (!texture)
        return;
    beginMarker();
    texture->bind(-1);
    if (gpsWarning)
        glColor3f(1, 0, 0);
    else
        glColor3f(1, 1, 1);
    texturedSquare(gpsX, gpsY, r);
    endMarker();
}

void Overlay2DDraw::drawCameraIcon(double r)
{
    MainWindowServices* services = mainWindowServices();
    Camera camera3D;
    if (!services || !services->camera3D(camera3D))
        return;
    OGTexData* texture = textureFor(cameraTextureName, cameraTexture, cameraTextureLoaded);
    if (!texture)
        return;
    const V3D direction = camera3D.lookAt - camera3D.eye;
    const double length = std::hypot(direction.x, direction.y);
    // A camera looking straight down or up has no horizontal direction; it counts as facing +y,
    // which avoids dividing by zero.
    const double vx = length > 0 ? direction.x / length : 0, vy = length > 0 ? direction.y / length : 1;
    CoordManager* coords = CoordManager::instance();
    // The 3D camera stands in scene coordinates but the icon is placed in map coordinates, so the
    // eye goes through geo coordinates.
    P2D geo, map;
    coords->sceneToGeo(P2D(camera3D.eye.x, camera3D.eye.y), geo);
    coords->geoToMap(geo, map);
    beginMarker();
    texture->bind(-1);
    glColor3f(1, 1, 1);
    glPushMatrix();
    glTranslated(map.x, map.y, 0);
    // atan2(vx, vy) is the clockwise angle from +y, while OpenGL turns counterclockwise. Looking
    // along +x gives 360 - 90 = 270, a quarter turn clockwise. Translating first and drawing
    // around the origin makes the icon turn about its own centre.
    glRotated(360 - std::atan2(vx, vy) * 180 / pi, 0, 0, 1);
    texturedSquare(0, 0, r);
    glPopMatrix();
    endMarker();
}
