#pragma once

#include <memory>
#include <string>
#include <vector>

struct _XDisplay;

namespace platform {

// The process's one connection to the default display, opened on first use and kept: an X server
// resets itself when its last client leaves and drops the connections that arrive meanwhile, so
// connections are neither opened nor closed per surface or window, and a refused open is tried again
// for a while. Null without a display.
_XDisplay* defaultDisplay();

// What an off-screen surface is asked for: bits per colour channel, and a 24-bit depth buffer and an
// 8-bit stencil buffer when wanted.
struct OffscreenFormat {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    bool depth = true;
    bool stencil = true;
};

// An OpenGL drawing surface of a given size that no window shows: a GLX pixel buffer with its own GL
// context on the display of the context current at creation, or, when none is current, on the
// process's one connection to the default display (opened on first use and kept). The context may share display lists
// and texture objects with the current one. makeCurrent remembers the context (and its drawables) that was current and
// makes the surface's current; restorePrevious brings the remembered one back.
//
// Errors: create answers a result naming the step that failed and leaves nothing current that was
// not before; what it created so far stays for destroy. No call prints anything: the caller reports.
//
// Threads: a surface is used on one thread at a time, like the GL contexts it holds.
class OffscreenSurface {
public:
    enum class Result {
        ok,
        noDisplay, // no X display could be opened
        noFormat, // no frame buffer configuration with pixel buffers fits the format
        surfaceFailed, // the pixel buffer could not be made (for example a size the server cannot give)
        contextFailed, // the GL context could not be made
        shareFailed, // the context could be made, but not sharing with the current one (or none is current)
    };

    OffscreenSurface();
    // destroy.
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    // What the display's GLX lacks for pixel buffers, by extension name (GLX 1.3 has both built in):
    // empty when they are supported. Asks the display of the current context, else the default one;
    // without any display the answer is empty (create then fails with noDisplay).
    static std::vector<std::string> missingSupport();

    // Makes the pixel buffer (exactly width x height; the largest available is never taken instead)
    // and its context. A surface that exists already is destroyed first.
    Result create(int width, int height, bool share, const OffscreenFormat& format);
    bool isCreated() const;

    // Remembers the current context and makes the surface's current; false when there is no surface
    // or the switch fails.
    bool makeCurrent();
    // Makes the surface's context current again without remembering the one that is current now:
    // for a drawer that let events run (a window may have made its own context current meanwhile)
    // and still wants restorePrevious to go back to the context of makeCurrent's time. False when
    // there is no surface or the switch fails.
    bool resume();
    // Makes the remembered context current again (or none when none was); false when that fails.
    bool restorePrevious();
    // Releases the context (leaving no context current if it was the current one) and the pixel
    // buffer. True when a pixel buffer existed.
    bool destroy();

    // The surface's real size and bit counts after create (0 before); a colour count that cannot be
    // queried keeps the requested value, a depth or stencil count that cannot be queried is 0.
    int width() const;
    int height() const;
    int colorBits(int channel) const;
    int depthBits() const;
    int stencilBits() const;
    bool isDoubleBuffered() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace platform
