/*
 * Wraps a platform off-screen surface and mirrors its real size and bit counts in public fields.
 * Initialize must succeed before the capture calls, which otherwise print an error and return
 * false. BeginCapture and ResumeCapture switch to the surface's context, and EndCapture switches
 * back. The destructor and a repeated Initialize both go through release, which resets the state
 * and destroys the surface.
 */
#include "engine3d/gl/RenderTexture.h"

#include <cerrno>
#include <iostream>

RenderTexture::RenderTexture(int w, int h)
    : width(w)
    , height(h)
{
}

RenderTexture::~RenderTexture()
{
    release();
}

bool RenderTexture::Initialize(
    bool share, bool depth, bool stencil, unsigned redBits, unsigned greenBits, unsigned blueBits, unsigned alphaBits)
{
    // This test comes before the release below, so an object that is already initialised keeps its
    // surface when support is missing. The message names just the first entry of the list.
    const std::vector<std::string> missing = platform::OffscreenSurface::missingSupport();
    if (!missing.empty()) {
        std::cerr << "Error: RenderTexture requires the following unsupported OpenGL extensions: \n" << missing.front();
        return false;
    }
    errno = 0;
    if (initialized)
        release();
    // Set after release, which clears both. They record what was asked for, not what the surface
    // turned out to have.
    hasDepth = depth;
    hasStencil = stencil;

    platform::OffscreenFormat format;
    format.redBits = static_cast<int>(redBits);
    format.greenBits = static_cast<int>(greenBits);
    format.blueBits = static_cast<int>(blueBits);
    format.alphaBits = static_cast<int>(alphaBits);
    format.depth = depth;
    format.stencil = stencil;
    using Result = platform::OffscreenSurface::Result;
    // Each failure returns before initialized is set, so the capture calls go on refusing.
    switch (surface.create(width, height, share, format)) {
    case Result::ok:
        break;
    case Result::noDisplay:
        std::cerr << "RenderTexture::Initialize() creation error: wglChoosePixelFormatARB() failed.\n";
        return false;
    case Result::noFormat:
        std::cerr << "RenderTexture::Initialize() creation error: Couldn't find a suitable pixel format.\n";
        return false;
    case Result::surfaceFailed:
        std::cerr << "RenderTexture::Initialize() pbuffer creation error: wglCreatePbufferARB() failed\n";
        return false;
    case Result::contextFailed:
        std::cerr << "RenderTexture::Initialize() creation error:  wglCreateContext() failed\n";
        return false;
    case Result::shareFailed:
        std::cerr << "RenderTexture::Initialize() creation error: wglShareLists() failed\n";
        return false;
    }
    // The stored size is overwritten, so a later Initialize asks for the size obtained here.
    width = surface.width();
    height = surface.height();
    initialized = true;
    for (int channel = 0; channel < 4; ++channel)
        colorBits[channel] = surface.colorBits(channel);
    depthBits = surface.depthBits();
    stencilBits = surface.stencilBits();
    return true;
}

bool RenderTexture::BeginCapture()
{
    if (!initialized) {
        std::cerr << "RenderTexture::BeginCapture(): Texture is not initialized!\n";
        return false;
    }
    return surface.makeCurrent();
}

bool RenderTexture::ResumeCapture()
{
    if (!initialized) {
        std::cerr << "RenderTexture::ResumeCapture(): Texture is not initialized!\n";
        return false;
    }
    return surface.resume();
}

bool RenderTexture::EndCapture()
{
    if (!initialized) {
        std::cerr << "RenderTexture::EndCapture(): Texture is not initialized!\n";
        return false;
    }
    return surface.restorePrevious();
}

bool RenderTexture::release()
{
    // Width and height are kept, so the object can be initialised again at the same size.
    initialized = false;
    hasDepth = false;
    hasStencil = false;
    for (int& bits : colorBits)
        bits = 0;
    depthBits = 0;
    stencilBits = 0;
    return surface.destroy();
}
