/*
 * Draws the scene with fixed-function OpenGL, finds the drawable under a point and loads the
 * textures the drawables use. redraw compiles the pending drawables and runs renderPass once, or
 * once for each eye in stereo; renderPass resets the GL state, sets up view, lights, fog and
 * texturing, and then draws directly or through the steps of the registered actions. Picking is a
 * redraw with pickRequested set: viewSetup then narrows the view and pickPass evaluates the hits
 * before the normal drawing. Textures are kept in one list and found again by name. The GL context
 * must be current for nearly all of this.
 */
#include "engine3d/gl/DispOpenGL.h"

#include "engine3d/core/DrawableObject.h"
#include "engine3d/gl/OGCTexData.h"
#include "engine3d/gl/OpenGLStateManagement.h"
#include "engine3d/imagefiles/PictureLoader.h"
#include "geometry/base/ErrorReporting.h"
#include "resources/gl/GLVersion.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr double depthScale = 4.656612873077393e-10; // 2^-31: selection depths to 0..2

bool endsWith(const std::string& text, const char* tail)
{
    const std::size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

} // namespace

DispOpenGL::DispOpenGL(const Camera& camera)
    : DispManager(camera)
{
    groups.setStateObject(std::make_unique<OpenGLStateManagement>());
}

// The list holds plain pointers and the manager deletes what they point to, so a texture from
// setupTextureFile must not be used after the manager is gone.
DispOpenGL::~DispOpenGL()
{
    for (OGTexData* texture : textures)
        delete texture;
    textures.clear();
}

double DispOpenGL::glVersion()
{
    return ::glVersion();
}

void DispOpenGL::setTextureDirectory(const char* directory)
{
    // The flag keeps "no directory" apart from an empty one. File names are appended to the text
    // with nothing in between, so it has to bring its own trailing separator.
    hasTextureDirectory = directory != nullptr;
    textureDirectory = directory ? directory : "";
}

void DispOpenGL::flush()
{
    glFlush();
}

// Compiles first, so that the passes can use the finished lists, then draws. Without stereo the
// single pass counts as eye 1; in stereo eye 0 is the left one. The buffers are not swapped here,
// only flushed.
void DispOpenGL::redraw()
{
    // By index: a compile may not change the list, but must not invalidate the walk if it did.
    for (std::size_t i = 0; i < compileList.size(); ++i)
        compileList[i]->compile();
    if (!stereo) {
        renderPass(1);
    } else {
        glDrawBuffer(GL_BACK_LEFT);
        renderPass(0);
        glDrawBuffer(GL_BACK_RIGHT);
        renderPass(1);
    }
    flush();
}

// Draws one complete frame for one eye into the current draw buffer.
void DispOpenGL::renderPass(int eye)
{
    // Drawables and earlier frames may have left any of these switched on, so each pass starts
    // from the same known state.
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_INDEX_LOGIC_OP);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DITHER);
    if (cullBackFaces) {
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
    }
    // GL_LEQUAL lets a surface drawn again at the same depth pass the test, which matters after
    // pickPass has already drawn some of the drawables.
    if (depthTest) {
        glDepthFunc(GL_LEQUAL);
        glClearDepth(1.0);
        glEnable(GL_DEPTH_TEST);
    }
    glClearColor(clearColor.r, clearColor.g, clearColor.b, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The view has to come first: GL transforms a light's position by the modelview matrix in
    // force when the position is set.
    viewSetup(eye);
    lightingStep(RenderState(sceneRenderState));
    fogStep();
    texturingStep(RenderState(sceneRenderState));

    // Once this becomes true during a step, no further step runs in this pass, neither of the
    // current action nor of later ones; begin and end are still called for each action.
    stopPasses = false;
    // The own actions, then those registered as extra render contexts (their callers own them).
    std::vector<Action*> running;
    for (const auto& action : actions)
        running.push_back(action.get());
    // The handles are Action pointers stored as integers. They are only borrowed here.
    for (const std::intptr_t handle : extraContexts())
        running.push_back(reinterpret_cast<Action*>(handle));
    if (running.empty()) {
        drawScene(eye);
        return;
    }
    for (Action* action : running) {
        action->begin(this);
        // Asked after begin and only once, so a step count that changes while the steps run has no
        // effect on this loop.
        const std::int32_t steps = action->stepCount();
        for (std::int32_t step = 0; step < steps && !stopPasses; ++step) {
            action->selectStep(step);
            // Each step (a tile of a large image) starts on a cleared frame: the previous step's
            // pixels and depths would show through where this one draws nothing.
            if (step > 0)
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawScene(eye);
            action->finishStep();
        }
        action->end();
    }
}

// pickPass clears pickRequested, so with two eyes or several steps only the first drawScene does
// the picking. The normal drawing follows in either case.
void DispOpenGL::drawScene(int eye)
{
    if (pickRequested)
        pickPass(eye);
    groups.drawAll();
}

// Sets the viewport and both matrices from the camera and leaves the modelview matrix as the
// current one. During a pick it runs twice: first with the pick matrix, then from pickPass to
// restore the normal view.
void DispOpenGL::viewSetup(int eye)
{
    const Camera& cam = camera();
    viewportWidth = static_cast<std::int32_t>(cam.width);
    viewportHeight = static_cast<std::int32_t>(cam.height);
    const std::int32_t viewport[6] = { 0, viewportWidth, 0, viewportHeight, viewportWidth, viewportHeight };
    std::copy(std::begin(viewport), std::end(viewport), std::begin(currentViewport));
    if (viewportWidth >= 1 && viewportHeight >= 1) {
        glViewport(regionX, regionY, regionX + regionWidth, regionY + regionHeight);
    } else {
        // A camera without a size gets a 500 x 500 view; a height of 0 would otherwise divide by
        // zero in the aspect ratio.
        viewportWidth = 500;
        viewportHeight = 500;
        glViewport(0, 0, 500, 500);
    }

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double fovY = cam.fovY;
    const double aspect = static_cast<double>(viewportWidth) / viewportHeight * aspectFactor;
    double nearDistance = cam.nearDistance >= 0 ? cam.nearDistance : 0.0;
    double farDistance = cam.farDistance > 0 ? cam.farDistance : 0.0;
    if (farDistance <= nearDistance)
        farDistance = 2.0 * nearDistance;

    P3D eyePoint = cam.eye;
    P3D lookAtPoint = cam.lookAt;
    // Each eye moves half the separation along the camera's horizontal axis: 3 units to either
    // side for a separation of 6. Both then aim at the same convergence point on the central line
    // of sight, and the look-at point is put at the original distance along the new direction.
    // While a pick is pending the +s position is used for either eye.
    if (stereo) {
        const V3D r = cam.halfWidthVector.getNormalized();
        const double s = eyeSeparation / 2.0;
        eyePoint = eye == 0 && !pickRequested ? cam.eye + (-s) * r : cam.eye + s * r;
        const V3D toLook = cam.lookAt - cam.eye;
        const double f = toLook.length();
        const V3D d = toLook.getNormalized();
        const P3D convergence = cam.eye + static_cast<double>(stereoConvergence) * d;
        lookAtPoint = eyePoint + f * (convergence - eyePoint).getNormalized();
    }
    gluLookAt(
        eyePoint.x, eyePoint.y, eyePoint.z, lookAtPoint.x, lookAtPoint.y, lookAtPoint.z, cam.up.x, cam.up.y, cam.up.z);
    const double g = (lookAtPoint - eyePoint).length();
    nearDistance += g;
    farDistance += g;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Has to come directly after glLoadIdentity: the pick matrix must stand to the left of the
    // projection that is multiplied on next.
    if (pickRequested)
        pickSetup();
    if (!cam.hasSubWindow) {
        // gluPerspective takes the full vertical angle, and the camera's fovY is doubled to give
        // it: 45 becomes 90 degrees.
        gluPerspective(2.0 * fovY, aspect, nearDistance, farDistance);
    } else {
        // The sub-window's edges are scaled from distance g to the near plane, where glFrustum
        // expects them. With g = 10 and a near distance of 12, an edge at 5 moves to 6.
        const double k = g > 0 ? nearDistance / g : 0.0;
        glFrustum(cam.subWindowX0 * k, cam.subWindowX1 * k, cam.subWindowY0 * k, cam.subWindowY1 * k, nearDistance,
            farDistance);
    }
    glMatrixMode(GL_MODELVIEW);
}

// Switches GL to selection mode, in which drawing writes no pixels but records the names of what
// falls into the pick area. The buffer must be given before glRenderMode enters that mode. Called
// by viewSetup while the projection matrix is current and still the identity.
void DispOpenGL::pickSetup()
{
    glSelectBuffer(512, selectionBuffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    const Camera& cam = camera();
    double px = cam.pointerX;
    double py = cam.pointerY;
    // A negative pickX means that no point was given; the camera's pointer position is then used.
    if (pickX >= 0) {
        px = std::trunc(pickX);
        py = std::trunc(pickY);
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Pointer positions count from the top, GL's from the bottom: in a view 600 high, y = 100
    // becomes 500.
    gluPickMatrix(px, viewportHeight - py, pickSize, pickSize, viewport);
}

void DispOpenGL::lightingStep(const RenderState& state)
{
    const bool wanted
        = state.lightingMode == 1 || state.lightingMode == 5 || (state.lightingMode == 3 && state.polygonMode == 2);
    lightingOn = wanted;
    if (!wanted) {
        glDisable(GL_LIGHTING);
        return;
    }
    glEnable(GL_LIGHTING);
    // With colour material on, glColor calls would overwrite the materials the drawables set.
    glDisable(GL_COLOR_MATERIAL);
    GLint maxLights = 8;
    glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
    // The headlight takes one of GL's light units. With 8 units, 10 lights and the headlight on,
    // count is 8, then 7 after the headlight, so lights 0 to 6 go to GL_LIGHT1 to GL_LIGHT7 and
    // the others are left out.
    int count = std::min<int>(maxLights, static_cast<int>(lights.size()) + (headlightOn ? 1 : 0));
    int base = GL_LIGHT0;
    if (headlightOn) {
        if (headlight)
            headlight->apply(GL_LIGHT0);
        base = GL_LIGHT1;
        --count;
    }
    for (int i = 0; i < count && i < static_cast<int>(lights.size()); ++i) {
        Light* light = lights[static_cast<std::size_t>(i)].get();
        // An empty entry still uses up its light number; the ones behind it do not move up.
        if (!light)
            continue;
        // Such a light is moved to the camera's eye on each pass. The fourth coordinate of 1 makes
        // it a point light instead of a directional one.
        if (light->headlight) {
            const P3D& eye = camera().eye;
            light->position[0] = static_cast<float>(eye.x);
            light->position[1] = static_cast<float>(eye.y);
            light->position[2] = static_cast<float>(eye.z);
            light->position[3] = 1.0f;
        }
        light->apply(static_cast<unsigned int>(base + i));
    }
    const GLfloat ambient[4] = { ambientColour.r, ambientColour.g, ambientColour.b, ambientColour.a };
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, separateSpecularOn ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, twoSidedOn ? GL_TRUE : GL_FALSE);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, localViewerOn ? GL_TRUE : GL_FALSE);
}

void DispOpenGL::fogStep()
{
    if (!fogOn) {
        glDisable(GL_FOG);
        return;
    }
    // All parameters are sent whatever the mode: GL uses the density for the exponential modes and
    // start and end for the linear one.
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, static_cast<GLint>(fogMode));
    glFogf(GL_FOG_DENSITY, fogDensity);
    glFogf(GL_FOG_START, fogStart);
    glFogf(GL_FOG_END, fogEnd);
    const GLfloat colour[4] = { fogColor[0], fogColor[1], fogColor[2], 1.0f };
    glFogfv(GL_FOG_COLOR, colour);
    glHint(GL_FOG_HINT, fogHint);
}

void DispOpenGL::texturingStep(const RenderState& state)
{
    // texturingOn is both tested and set here, so texturing stays on in later passes even when the
    // state does not ask for it, until setupTextureFile is called with a null name.
    if (state.textured || texturingOn) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_TEXTURE_2D);
        texturingOn = true;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    } else {
        glDisable(GL_TEXTURE_2D);
        texturingOn = false;
    }
}

// Runs in the selection mode that pickSetup entered. It draws each candidate under its own name,
// finds the nearest hit for each name level, then returns to the normal view and gives the picked
// drawable its reference point.
void DispOpenGL::pickPass(int eye)
{
    const std::vector<DrawableObject*> all = groups.collectAll();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The name is the index in the full list; hidden and unpickable drawables use up a number
        // too, so that a hit leads straight back to its entry.
        glPushName(static_cast<GLuint>(i));
        DrawableObject* drawable = all[i];
        if (drawable->isPickable() && drawable->isVisible()) {
            drawable->beginDraw();
            drawable->draw();
            drawable->endDraw();
        }
        glPopName();
    }
    // Leaving selection mode returns the number of hit records, or a negative number when the
    // buffer overflowed; the latter is treated like no hit.
    const GLint hits = glRenderMode(GL_RENDER);
    std::fill(std::begin(pickedNames), std::end(pickedNames), -1);
    if (hits > 0) {
        // Holds the smallest depth seen so far for each level of nested names; level 0 is the
        // drawable itself. If name 4 is recorded with minimum depth 2^31 (scaled to 1.0) and name
        // 2 with 2^30 (0.5), pickedNames[0] ends as 2.
        double best[32];
        std::fill(std::begin(best), std::end(best), 1e21);
        // A record: name count, minimum depth, maximum depth, the names; never read past the buffer.
        const std::size_t size = sizeof selectionBuffer / sizeof selectionBuffer[0];
        std::size_t at = 0;
        for (GLint hit = 0; hit < hits && at + 3 <= size; ++hit) {
            const std::uint32_t names = selectionBuffer[at];
            const double minimum = selectionBuffer[at + 1] * depthScale;
            at += 3;
            // Names deeper than 32 levels are not kept, but at still moves past them, as the next
            // record starts behind the last name.
            for (std::uint32_t j = 0; j < names && at < size; ++j, ++at) {
                if (j < 32 && minimum < best[j]) {
                    best[j] = minimum;
                    pickedNames[j] = static_cast<std::int32_t>(selectionBuffer[at]);
                }
            }
        }
    }
    // Must be cleared before viewSetup, which would otherwise enter selection mode again and keep
    // the narrowed projection.
    pickRequested = false;
    viewSetup(eye);
    texturingStep(RenderState(sceneRenderState));
    // Selection mode wrote no depths. The candidates are drawn once more in the normal view so
    // that pickedPoint has a depth to read.
    if (hits > 0) {
        for (DrawableObject* drawable : all) {
            if (drawable->isPickable() && drawable->isVisible()) {
                drawable->beginDraw();
                drawable->draw();
                drawable->endDraw();
            }
        }
        if (pickedNames[0] >= 0 && static_cast<std::size_t>(pickedNames[0]) < all.size())
            all[static_cast<std::size_t>(pickedNames[0])]->setReferencePoint(pickedPoint());
    }
}

// Returns the drawable nearest to the viewer at the point, or null when nothing was hit. x and y
// count from the top left corner. The work is done by a full redraw, so the frame is drawn anew as
// well.
DrawableObject* DispOpenGL::pick(double x, double y)
{
    pickX = x;
    pickY = y;
    pickRequested = true;
    redraw();
    pickRequested = false;
    if (pickedNames[0] == -1)
        return nullptr;
    const std::vector<DrawableObject*>& all = groups.collectAll();
    // The index is looked up in a newly collected list, hence the check against its size.
    const auto index = static_cast<std::size_t>(pickedNames[0]);
    return index < all.size() ? all[index] : nullptr;
}

// Maps the pixel under the camera's pointer and its depth back into scene coordinates. It uses the
// matrices and viewport in force, so it needs the normal view and a depth buffer that is already
// drawn.
P3D DispOpenGL::pickedPoint()
{
    GLint viewport[4];
    GLdouble modelView[16];
    GLdouble projection[16];
    GLdouble scale = 1.0;
    GLdouble bias = 0.0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_DEPTH_SCALE, &scale);
    glGetDoublev(GL_DEPTH_BIAS, &bias);
    const double x = camera().pointerX;
    const double y = viewportHeight - camera().pointerY;
    // 1 is the cleared depth: where nothing was drawn the result lies on the far plane.
    GLfloat depth = 1.0f;
    glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    const double unbiased = depth / scale - bias;
    P3D point;
    gluUnProject(x, y, unbiased, modelView, projection, viewport, &point.x, &point.y, &point.z);
    return point;
}

// Returns the pixels as an RGB picture with the top row first, or null after reporting an error. x
// and y count from the lower left corner, as glReadPixels does.
PicturePtr DispOpenGL::getSubImage(int x, int y, int width, int height)
{
    auto picture = std::make_unique<Picture>();
    if (width <= 0 || height <= 0 || !picture->allocate(3, width, height)) {
        reportError(4, "DispOpenGL::getSubImage()", "glReadPixels failed");
        return nullptr;
    }
    GLboolean doubleBuffered = GL_TRUE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    // With double buffering the frame just drawn is still in the back buffer until the buffers are
    // swapped.
    glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
    // Rows of three bytes are not padded in the buffer: read with an alignment of 1.
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, picture->pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    // glReadPixels delivers the bottom row first, so the rows are exchanged from the outside
    // inwards. For 5 rows there are two exchanges and the middle row stays.
    const std::size_t rowBytes = picture->rowBytes();
    std::vector<unsigned char> swap(rowBytes);
    for (int i = 0; i < height / 2; ++i) {
        unsigned char* top = picture->pixels + rowBytes * i;
        unsigned char* bottom = picture->pixels + rowBytes * (height - 1 - i);
        std::memcpy(swap.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, swap.data(), rowBytes);
    }
    return picture;
}

PicturePtr DispOpenGL::grabRegion()
{
    return getSubImage(regionX, regionY, regionX + regionWidth, regionY + regionHeight);
}

void DispOpenGL::chooseFilters()
{
    if (mipmapping) {
        magFilter = GL_LINEAR;
        minFilter = trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    } else {
        minFilter = GL_LINEAR;
    }
}

void DispOpenGL::setMipmapping(bool on)
{
    mipmapping = on;
    chooseFilters();
    // Textures already loaded are switched too; those loaded later take minFilter when they are
    // set up.
    for (OGTexData* texture : textures)
        texture->setMinFilter(minFilter);
}

void DispOpenGL::setTrilinear(bool on)
{
    trilinear = on;
    // Without mipmapping the wish is only stored, and setMipmapping takes it into account when it
    // is turned on.
    if (mipmapping)
        chooseFilters();
    for (OGTexData* texture : textures)
        texture->setMinFilter(minFilter);
}

// Gives the texture for a file name, loading it on the first request only. A repeated request
// returns the same object with one more reference, and its fade width and border colour are then
// ignored. A null name switches texturing off.
OGTexData* DispOpenGL::setupTextureFile(const char* name, int fadeWidth, const RGBAColor* borderColor)
{
    if (!name) {
        glDisable(GL_TEXTURE_2D);
        texturingOn = false;
        return nullptr;
    }
    for (OGTexData* texture : textures) {
        if (texture->name == name) {
            texture->ref();
            return texture;
        }
    }
    const std::string text(name);
    // The length test keeps a bare ".mpf", with no name before it, from being taken for a pyramid
    // descriptor.
    if (text.size() > 4 && endsWith(text, ".mpf"))
        return setupPyramid(text, fadeWidth);
    return setupPicture(name, fadeWidth, borderColor);
}

// Loads a tiled texture from its descriptor. The object belongs to the unique_ptr until it is in
// the list, so a failed read frees it and returns null. A fade width of -1 keeps the object's own
// default.
OGTexData* DispOpenGL::setupPyramid(const std::string& name, int fadeWidth)
{
    auto pyramid = std::make_unique<OGCTexData>();
    if (fadeWidth != -1)
        pyramid->fadeWidth = fadeWidth;
    pyramid->borderColor = RGBAColor(1, 1, 1, 0);
    pyramid->wrapMode = GL_CLAMP;
    pyramid->magFilter = magFilter;
    pyramid->minFilter = minFilter;
    pyramid->mipmapped = mipmapping ? 1 : 0;
    pyramid->setDirectory(hasTextureDirectory ? textureDirectory.c_str() : nullptr);
    if (!pyramid->read(name) || !pyramid->hasData())
        return nullptr;
    pyramid->name = name;
    if (!pyramid->hasOverview()) {
        // The descriptor's picture (beside the descriptor, or below the texture directory), else the
        // descriptor's name with ".lr.tiff" for ".mpf".
        std::string overview;
        // With a texture directory the bare name is passed on, because setupPicture puts the
        // directory in front itself.
        if (!pyramid->lowResName.empty())
            overview = hasTextureDirectory ? pyramid->lowResName : OGCTexData::directoryOf(name) + pyramid->lowResName;
        else
            overview = name.substr(0, name.size() - 4) + ".lr.tiff";
        // Goes through the same lookup by name, so an overview picture that is already loaded is
        // shared.
        pyramid->setOverview(setupTextureFile(overview.c_str(), 0, nullptr));
    }
    textures.push_back(pyramid.get());
    return pyramid.release();
}

OGTexData* DispOpenGL::setupPicture(const char* name, int fadeWidth, const RGBAColor* borderColor)
{
    const std::string path = hasTextureDirectory ? textureDirectory + name : std::string(name);
    PicturePtr picture = loadPictureTopDown(path.c_str());
    if (!picture || !picture->pixels || picture->width <= 0 || picture->height <= 0) {
        reportError(1, "DispOpenGL::setupTextureFile", "file %s not found", name);
        return nullptr;
    }
    const int source = picture->channels;
    // Two channels are luminance and alpha, four are colour and alpha.
    const bool sourceAlpha = source == 2 || source == 4;
    GLenum format = GL_RGB;
    // Any fade width other than 0 asks for an alpha channel, and so does -1. A three-channel
    // picture becomes GL_RGB with width 0 but GL_RGBA with -1; a grey one with width 0 stays
    // GL_LUMINANCE.
    if (fadeWidth != 0 || sourceAlpha)
        format = GL_RGBA;
    else if (source == 1)
        format = GL_LUMINANCE;
    const int channels = format == GL_RGBA ? 4 : format == GL_LUMINANCE ? 1 : 3;

    // Rows in reverse order, so that the bottom row of the picture is texture row 0; colour channels
    // the picture lacks repeat its luminance, a missing alpha is 255.
    const int width = picture->width;
    const int height = picture->height;
    OGTexData::Pixels pixels(new unsigned char[static_cast<std::size_t>(width) * height * channels]);
    for (int y = 0; y < height; ++y) {
        // Source rows are rowBytes apart, while the output rows follow each other without gaps.
        const unsigned char* row = picture->pixels + static_cast<std::size_t>(height - 1 - y) * picture->rowBytes();
        unsigned char* out = pixels.get() + static_cast<std::size_t>(y) * width * channels;
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + static_cast<std::size_t>(x) * source;
            unsigned char* q = out + static_cast<std::size_t>(x) * channels;
            const bool colour = source >= 3;
            const unsigned char alpha = source == 4 ? p[3] : source == 2 ? p[1] : 255;
            // One output channel occurs only for a one-channel source, so its byte is copied as it
            // is.
            if (channels == 1) {
                q[0] = p[0];
                continue;
            }
            q[0] = p[0];
            q[1] = colour ? p[1] : p[0];
            q[2] = colour ? p[2] : p[0];
            if (channels == 4)
                q[3] = alpha;
        }
    }
    auto texture = std::make_unique<OGTexData>();
    texture->components = channels;
    texture->format = format;
    if (fadeWidth != -1)
        texture->fadeWidth = fadeWidth;
    texture->wrapMode = GL_CLAMP;
    texture->borderColor = RGBAColor(1, 1, 1, 0);
    texture->magFilter = magFilter;
    texture->minFilter = minFilter;
    // setup takes over the pixel buffer; pixels is empty afterwards.
    texture->setup(std::move(pixels), format, width, height, mipmapping ? 1 : 0, fadeWidth, borderColor);
    glEnable(GL_TEXTURE_2D);
    texturingOn = true;
    // The name as requested, without the directory, is what setupTextureFile compares, so this
    // entry makes the next request find the texture.
    texture->name = name;
    textures.push_back(texture.get());
    return texture.release();
}
