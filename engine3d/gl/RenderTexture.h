#pragma once

#include "platform/offscreen/OffscreenSurface.h"

// An off-screen OpenGL drawing surface of any size for the views, printing, posters and map export:
// a pixel buffer with its own GL context (platform/offscreen). Create it with the size wanted,
// Initialize it, make it current with BeginCapture, draw (usually through a display manager), read
// the pixels back (DispOpenGL::getSubImage), and switch back with EndCapture.
//
// Errors: every failure is reported on the standard error stream with the texts below and answered
// with false; callers treat a false Initialize or BeginCapture as off-screen drawing being
// unavailable. A failed Initialize leaves what it made so far for release.
class RenderTexture {
public:
    // Stores the size; nothing is made yet.
    RenderTexture(int width, int height);
    // release.
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // Makes the pixel buffer (exactly the stored size) with the channel bits asked for, a 24-bit
    // depth and an 8-bit stencil buffer when asked, and its context, sharing display lists and
    // texture objects with the current context when share is set. An initialised object is released
    // first. Afterwards width and height are the buffer's real size and the bit counts its real ones.
    bool Initialize(bool share, bool depth, bool stencil, unsigned redBits, unsigned greenBits, unsigned blueBits,
        unsigned alphaBits);
    // Remembers the current context and makes the buffer's current.
    bool BeginCapture();
    // Makes the buffer's context current again after events may have made another one current;
    // EndCapture still goes back to the context of BeginCapture's time.
    bool ResumeCapture();
    // Makes the remembered context current again.
    bool EndCapture();
    // Clears the flags and bit counts and frees the buffer and its context (no context stays current
    // that was the buffer's). True when a buffer existed.
    bool release();

    // Whether drawing goes to a back buffer (read it back from GL_BACK) or to the front.
    bool isDoubleBuffered() const { return surface.isDoubleBuffered(); }

    int width;
    int height;
    bool initialized = false;
    bool hasDepth = false;
    bool hasStencil = false;
    int colorBits[4] = { 0, 0, 0, 0 };
    int depthBits = 0;
    int stencilBits = 0;

private:
    platform::OffscreenSurface surface;
};
