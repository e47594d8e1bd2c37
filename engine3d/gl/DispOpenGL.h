#pragma once

#include "engine3d/core/DispManager.h"
#include "engine3d/gl/OGTexData.h"

#include <GL/gl.h>

#include <string>
#include <vector>

// The OpenGL display manager: it turns the display manager's state into OpenGL calls. One redraw per
// frame draws one render pass (two in stereo, into the left and the right back buffer); each pass
// clears, sets up viewport, projection and camera, lights, fog and texturing, and draws every
// registered drawable through the render queue groups. It also answers picks (GL_SELECT), reads the
// colour buffer back, keeps the textures it loaded by name with their filters, and reports the
// OpenGL version. It runs on the thread whose GL context is current and creates no context itself;
// swapping the buffers is the owning widget's.
//
// The near and far distances of the camera are measured from its look-at point: the pass moves both
// out by the distance from the eye to the look-at point.
//
// Errors: texture files that cannot be read ("file <name> not found") and a read-back buffer that
// cannot be had ("glReadPixels failed") are reported through the geometry library's error reporter
// and answered with null; callers draw untextured.
class DispOpenGL : public DispManager {
public:
    explicit DispOpenGL(const Camera& camera = Camera());
    // Deletes every texture it loaded.
    ~DispOpenGL() override;

    void setAmbientLight(const RGBAColor& colour) override { ambientColour = colour; }
    RGBAColor ambientLight() const override { return ambientColour; }
    void setTwoSidedLighting(bool on) override { twoSidedOn = on; }
    bool twoSidedLighting() const override { return twoSidedOn; }
    void setLocalViewer(bool on) override { localViewerOn = on; }
    bool localViewer() const override { return localViewerOn; }
    void setSeparateSpecular(bool on) override { separateSpecularOn = on; }
    bool separateSpecular() const override { return separateSpecularOn; }
    // The texture of that name: one loaded before under exactly that name (its reference count
    // raised), a pyramid for a name ending in ".mpf" (with its overview picture), or a picture file
    // (below the texture directory when one is set), uploaded. Null for a null name (texturing is then
    // switched off) and for a file that cannot be read.
    OGTexData* setupTextureFile(const char* name, int fadeWidth, const RGBAColor* borderColor) override;
    void flush() override;
    // Mipmapping on: magnification GL_LINEAR, minification GL_LINEAR_MIPMAP_LINEAR (trilinear) or
    // GL_LINEAR_MIPMAP_NEAREST; off: GL_LINEAR. Every loaded texture takes the minification filter.
    void setMipmapping(bool on) override;
    void setTrilinear(bool on) override;
    // getSubImage of the pixel region.
    PicturePtr grabRegion() override;
    // The pixels (x, y) to (x + width, y + height) of the buffer that was drawn into (the back buffer
    // of a double-buffered surface, else the front buffer) as an RGB picture, top row first; owned by
    // the caller.
    PicturePtr getSubImage(int x, int y, int width, int height) override;
    // Compiles the drawables of the compile list, draws the pass(es) and flushes.
    void redraw() override;
    // Redraws with a pick at window pixel (x, y) (counted from the top) and answers the nearest
    // pickable, visible drawable there, or null. The picked drawable gets the picked point as its
    // reference point.
    DrawableObject* pick(double x, double y) override;
    // The scene point under the pointer position stored with the camera, from the depth buffer and
    // the current matrices.
    P3D pickedPoint() override;

    // The OpenGL version (read once per process; 1.3 without an answer).
    static double glVersion();
    // The prefix put in front of plain texture file names; none for null.
    void setTextureDirectory(const char* directory);
    const std::vector<OGTexData*>& loadedTextures() const { return textures; }

    RGBAColor ambientColour { 0.2f, 0.2f, 0.2f, 1.0f };
    bool localViewerOn = false;
    bool twoSidedOn = false;
    bool separateSpecularOn = false;
    GLenum fogMode = GL_LINEAR;
    GLenum fogHint = GL_DONT_CARE;
    float fogDensity = 1.0f;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    float fogColor[3] = { 0.0f, 0.0f, 0.0f };
    bool mipmapping = false;
    bool trilinear = false;
    GLenum magFilter = GL_LINEAR;
    GLenum minFilter = GL_LINEAR;
    std::string textureDirectory;
    bool hasTextureDirectory = false;

private:
    void renderPass(int eye);
    void viewSetup(int eye);
    void lightingStep(const RenderState& state);
    void fogStep();
    void texturingStep(const RenderState& state);
    void drawScene(int eye);
    void pickPass(int eye);
    void pickSetup();
    void chooseFilters();
    OGTexData* setupPyramid(const std::string& name, int fadeWidth);
    OGTexData* setupPicture(const char* name, int fadeWidth, const RGBAColor* borderColor);

    std::vector<OGTexData*> textures; // owned; deleted with the display manager
};
