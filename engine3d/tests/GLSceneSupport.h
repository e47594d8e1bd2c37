#pragma once

#include "engine3d/core/Camera.h"
#include "engine3d/core/DrawableObject.h"
#include "engine3d/gl/GLLights.h"
#include "engine3d/gl/OGTexData.h"
#include "engine3d/imagefiles/Picture.h"

#include <GL/gl.h>

#include <array>
#include <cstdlib>
#include <vector>

// Pieces of the GL scene tests. The scene camera looks from (0, 0, 1) down the negative z axis with
// the look-at point at (0, 0, 0.9), so that with near 0 (moved out to 0.1 by the display manager) the
// plane z = 0 lies at distance 1; a vertical half-angle of 45 degrees shows y from -1 to 1 there.

inline Camera sceneCamera(int width, int height)
{
    Camera camera(P3D(0, 0, 1), P3D(0, 0, 0.9), V3D(0, 1, 0), 45, 45, width, height);
    camera.setClipPlanes(0, 10);
    return camera;
}

using Colour = std::array<int, 3>;

// The pixel (x, y) of a picture, top row first.
inline Colour pixelAt(const Picture& picture, int x, int y)
{
    const unsigned char* p = picture.pixels + (static_cast<std::size_t>(y) * picture.width + x) * 3;
    return { p[0], p[1], p[2] };
}

inline bool near(const Colour& a, const Colour& b, int tolerance = 2)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

// A flat quad (x0, y0)-(x1, y1) at height z facing the camera, in one colour or textured (texture
// coordinates 0..1 across it), optionally with a material for lit scenes. Its box spans the quad;
// boxDepth sets the box's z range for the depth sort without moving the quad.
class QuadDrawable : public DrawableObject {
public:
    QuadDrawable(double x0, double y0, double x1, double y1, double z, Colour colour)
        : x0(x0)
        , y0(y0)
        , x1(x1)
        , y1(y1)
        , z(z)
        , colour(colour)
    {
        box = BBox3D(P3D(x0, y0, z), P3D(x1, y1, z));
    }
    void setBoxDepth(double depth) { box = BBox3D(P3D(x0, y0, depth), P3D(x1, y1, depth)); }

    void compile() override { ++compiles; }
    void draw() override
    {
        ++draws;
        if (!isVisible())
            return;
        if (texture) {
            texture->bind(-1);
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        if (withMaterial) {
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
            const GLfloat none[4] = { 0, 0, 0, 1 };
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
            glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
        }
        glColor3ub(static_cast<GLubyte>(colour[0]), static_cast<GLubyte>(colour[1]), static_cast<GLubyte>(colour[2]));
        glNormal3f(0, 0, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex3d(x0, y0, z);
        glTexCoord2f(1, 0);
        glVertex3d(x1, y0, z);
        glTexCoord2f(1, 1);
        glVertex3d(x1, y1, z);
        glTexCoord2f(0, 1);
        glVertex3d(x0, y1, z);
        glEnd();
    }

    double x0, y0, x1, y1, z;
    Colour colour;
    OGTexData* texture = nullptr;
    bool withMaterial = false;
    GLfloat diffuse[4] = { 1, 1, 1, 1 };
    GLfloat ambient[4] = { 0, 0, 0, 1 };
    int draws = 0;
    int compiles = 0;
};

// Keeps the projection and model-view matrices of every draw.
class MatrixRecorder : public DrawableObject {
public:
    void draw() override
    {
        std::array<double, 16> projection;
        std::array<double, 16> modelView;
        glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
        projections.push_back(projection);
        modelViews.push_back(modelView);
    }
    std::vector<std::array<double, 16>> projections;
    std::vector<std::array<double, 16>> modelViews;
};

// An OpenGL omni light shining from +z (w = 0) with a diffuse colour and no ambient or specular
// part; it records the light numbers it was applied as.
class TestLight : public GLOmniLight {
public:
    explicit TestLight(float red, float green, float blue)
    {
        setDiffuse(RGBAColor(red, green, blue, 1));
        position[2] = 1;
        position[3] = 0;
    }
    void apply(unsigned int light) override
    {
        GLOmniLight::apply(light);
        appliedAs.push_back(light);
    }
    std::vector<unsigned int> appliedAs;
};
