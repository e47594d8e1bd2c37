/*
 * Creates a GLX pixel buffer with its own context, switches to it and back, and releases both. The
 * creation steps run under an error trap, because the X server may refuse a request after the call
 * has already returned a handle. All handles and sizes live in one State, which create fills step
 * by step and destroy resets as a whole, so a partly made surface is cleaned up the same way as a
 * complete one. Callers go through create, makeCurrent and restorePrevious in that order, with
 * resume as needed in between.
 */
#include "platform/offscreen/OffscreenSurface.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace platform {

namespace {

// X errors of the calls below arrive asynchronously; a handler installed around each call (and an
// XSync) turns them into a failed result instead of ending the process. Xlib's handler is process
// wide: the lock keeps two surfaces from swapping it at once.
std::mutex errorTrapLock;
// Written by the handler and read by failed; it is shared by all traps, so it has meaning only
// while errorTrapLock is held.
bool trappedError = false;

int trapError(Display*, XErrorEvent*)
{
    trappedError = true;
    return 0;
}

// Holds the lock for its whole life, so a second trap on the same thread must wait until the first
// one's block has ended. The destructor body puts the old handler back before the guard member
// releases the lock.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* connection)
        : display(connection)
        , guard(errorTrapLock)
    {
        // Errors of earlier requests are delivered to the old handler first, so they are not
        // blamed on the calls under this trap.
        XSync(display, False);
        trappedError = false;
        previous = XSetErrorHandler(&trapError);
    }
    ~ErrorTrap() { XSetErrorHandler(previous); }
    // Waits for the server's answers and tells whether an error came back.
    bool failed()
    {
        // XSync returns once the server has handled everything sent so far, so an error of the
        // guarded call has reached the handler when the flag is read. Call it before the trap
        // ends.
        XSync(display, False);
        return trappedError;
    }

private:
    Display* display;
    std::lock_guard<std::mutex> guard;
    int (*previous)(Display*, XErrorEvent*) = nullptr;
};

int fbAttribute(Display* display, GLXFBConfig config, int attribute, int otherwise)
{
    int value = 0;
    return glXGetFBConfigAttrib(display, config, attribute, &value) == Success ? value : otherwise;
}

} // namespace

Display* defaultDisplay()
{
    // The initializer runs once, even with several threads calling. A null result is kept as well:
    // a display that appears later is not picked up.
    static Display* const display = []() -> Display* {
        // Without the variable there is nothing to wait for, so the retries below are skipped.
        if (!std::getenv("DISPLAY"))
            return nullptr;
        // 100 attempts with pauses of 10 ms wait about one second, plus the time of the attempts
        // themselves.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (Display* opened = XOpenDisplay(nullptr))
                return opened;
            usleep(10000);
        }
        return nullptr;
    }();
    return display;
}

// The default values describe a surface that does not exist; destroy assigns a fresh State to
// return to them.
struct OffscreenSurface::State {
    Display* display = nullptr;
    GLXPbuffer pbuffer = 0;
    GLXContext context = nullptr;
    int width = 0;
    int height = 0;
    int colorBits[4] = { 0, 0, 0, 0 };
    int depthBits = 0;
    int stencilBits = 0;
    bool doubleBuffered = false;
    // What was current when makeCurrent was called.
    Display* previousDisplay = nullptr;
    GLXDrawable previousDraw = 0;
    GLXDrawable previousRead = 0;
    GLXContext previousContext = nullptr;
};

OffscreenSurface::OffscreenSurface()
    : state(std::make_unique<State>())
{
}

OffscreenSurface::~OffscreenSurface()
{
    destroy();
}

std::vector<std::string> OffscreenSurface::missingSupport()
{
    Display* display = glXGetCurrentDisplay();
    if (!display)
        display = defaultDisplay();
    std::vector<std::string> missing;
    if (!display)
        return missing;
    int major = 0;
    int minor = 0;
    // Version 1.2 reports both names, while 1.3 and any 2.x report none. A failed query counts as
    // lacking both.
    if (!glXQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 3)) {
        missing.push_back("GLX_SGIX_pbuffer");
        missing.push_back("GLX_SGIX_fbconfig");
    }
    return missing;
}

OffscreenSurface::Result OffscreenSurface::create(int width, int height, bool share, const OffscreenFormat& format)
{
    // Comes before the current context is read: if the old surface was current, its context is
    // released here and cannot be picked as the sharing partner.
    destroy();
    State& s = *state;
    GLXContext shareWith = glXGetCurrentContext();
    s.display = glXGetCurrentDisplay();
    if (!s.display)
        s.display = defaultDisplay();
    if (!s.display)
        return Result::noDisplay;

    // The sizes are minimums, so a configuration may have more bits than requested. Double
    // buffering is not mentioned, so both kinds are returned and the loop below can choose.
    const int attributes[] = { GLX_RED_SIZE, format.redBits, GLX_GREEN_SIZE, format.greenBits, GLX_BLUE_SIZE,
        format.blueBits, GLX_ALPHA_SIZE, format.alphaBits, GLX_STENCIL_SIZE, format.stencil ? 8 : 0, GLX_DEPTH_SIZE,
        format.depth ? 24 : 0, GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, None };
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(s.display, DefaultScreen(s.display), attributes, &count);
    if (!configs || count < 1) {
        if (configs)
            XFree(configs);
        return Result::noFormat;
    }
    // A double-buffered configuration first: drawing then stays in the back buffer. Mesa's software
    // path flushes a single-buffered pixel buffer to the server with its visual's depth, which the
    // server refuses (BadMatch, an asynchronous X error that ends the process) for some of them.
    GLXFBConfig config = configs[0];
    for (int i = 0; i < count; ++i) {
        if (fbAttribute(s.display, configs[i], GLX_DOUBLEBUFFER, 0) != 0) {
            config = configs[i];
            break;
        }
    }
    // Frees only the array; the configuration copied out of it stays usable.
    XFree(configs);

    const int pbufferAttributes[] = { GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, GLX_LARGEST_PBUFFER, False,
        GLX_PRESERVED_CONTENTS, True, None };
    {
        ErrorTrap trap(s.display);
        s.pbuffer = glXCreatePbuffer(s.display, config, pbufferAttributes);
        // The trap is asked first so that the sync happens even when the handle is null.
        if (trap.failed() && s.pbuffer) {
            // The server refused it after all: nothing usable was made.
            s.pbuffer = 0;
        }
    }
    if (!s.pbuffer)
        return Result::surfaceFailed;

    {
        ErrorTrap trap(s.display);
        GLXContext shared = share ? shareWith : nullptr;
        // When sharing is wanted but no context is current, no attempt is made; the context stays
        // null and the block below finds the matching result.
        if (!share || shareWith)
            s.context = glXCreateNewContext(s.display, config, GLX_RGBA_TYPE, shared, True);
        if (trap.failed() && s.context) {
            glXDestroyContext(s.display, s.context);
            s.context = nullptr;
        }
    }
    if (!s.context) {
        if (!share)
            return Result::contextFailed;
        // Tell a context that cannot be made from one that cannot share.
        ErrorTrap trap(s.display);
        // A trial without sharing. If it succeeds, sharing was the obstacle; the trial context is
        // destroyed either way and never becomes the surface's.
        GLXContext alone = glXCreateNewContext(s.display, config, GLX_RGBA_TYPE, nullptr, True);
        const bool madeAlone = alone && !trap.failed();
        if (alone)
            glXDestroyContext(s.display, alone);
        return madeAlone ? Result::shareFailed : Result::contextFailed;
    }

    unsigned int realWidth = 0;
    unsigned int realHeight = 0;
    glXQueryDrawable(s.display, s.pbuffer, GLX_WIDTH, &realWidth);
    glXQueryDrawable(s.display, s.pbuffer, GLX_HEIGHT, &realHeight);
    // A size still 0 after the query means no answer came, and the requested size is used.
    s.width = realWidth > 0 ? static_cast<int>(realWidth) : width;
    s.height = realHeight > 0 ? static_cast<int>(realHeight) : height;
    s.colorBits[0] = fbAttribute(s.display, config, GLX_RED_SIZE, format.redBits);
    s.colorBits[1] = fbAttribute(s.display, config, GLX_GREEN_SIZE, format.greenBits);
    s.colorBits[2] = fbAttribute(s.display, config, GLX_BLUE_SIZE, format.blueBits);
    s.colorBits[3] = fbAttribute(s.display, config, GLX_ALPHA_SIZE, format.alphaBits);
    s.depthBits = fbAttribute(s.display, config, GLX_DEPTH_SIZE, 0);
    s.stencilBits = fbAttribute(s.display, config, GLX_STENCIL_SIZE, 0);
    s.doubleBuffered = fbAttribute(s.display, config, GLX_DOUBLEBUFFER, 0) != 0;
    return Result::ok;
}

bool OffscreenSurface::isCreated() const
{
    return state->pbuffer != 0 && state->context != nullptr;
}

bool OffscreenSurface::makeCurrent()
{
    State& s = *state;
    if (!isCreated())
        return false;
    // These four values are overwritten at each call, so calling this while the surface is already
    // current would remember the surface itself; resume avoids that.
    s.previousDisplay = glXGetCurrentDisplay();
    s.previousDraw = glXGetCurrentDrawable();
    s.previousRead = glXGetCurrentReadDrawable();
    s.previousContext = glXGetCurrentContext();
    return glXMakeContextCurrent(s.display, s.pbuffer, s.pbuffer, s.context) == True;
}

bool OffscreenSurface::resume()
{
    State& s = *state;
    if (!isCreated())
        return false;
    // The drawable is checked too, since the same context could be current on another one.
    if (glXGetCurrentContext() == s.context && glXGetCurrentDrawable() == s.pbuffer)
        return true;
    return glXMakeContextCurrent(s.display, s.pbuffer, s.pbuffer, s.context) == True;
}

bool OffscreenSurface::restorePrevious()
{
    State& s = *state;
    // The remembered values are not cleared, so a repeated call goes back to the same context.
    if (s.previousContext && s.previousDisplay)
        return glXMakeContextCurrent(s.previousDisplay, s.previousDraw, s.previousRead, s.previousContext) == True;
    // Releasing needs some display; after destroy the surface has none, so that of the current
    // context is used.
    Display* display = s.display ? s.display : glXGetCurrentDisplay();
    if (!display)
        return false;
    return glXMakeContextCurrent(display, None, None, nullptr) == True;
}

bool OffscreenSurface::destroy()
{
    State& s = *state;
    // Read before the reset below wipes it. It looks at the pixel buffer alone, so a surface whose
    // context failed still counts as existing.
    const bool existed = s.pbuffer != 0;
    if (s.display) {
        if (s.context) {
            // GLX puts off destroying a context that is still current, so it is released first.
            if (glXGetCurrentContext() == s.context)
                glXMakeContextCurrent(s.display, None, None, nullptr);
            glXDestroyContext(s.display, s.context);
        }
        if (s.pbuffer)
            glXDestroyPbuffer(s.display, s.pbuffer);
    }
    *state = State();
    return existed;
}

int OffscreenSurface::width() const
{
    return state->width;
}

int OffscreenSurface::height() const
{
    return state->height;
}

int OffscreenSurface::colorBits(int channel) const
{
    // Channels 0 to 3 are red, green, blue and alpha; any other number gives 0.
    return channel >= 0 && channel < 4 ? state->colorBits[channel] : 0;
}

int OffscreenSurface::depthBits() const
{
    return state->depthBits;
}

int OffscreenSurface::stencilBits() const
{
    return state->stencilBits;
}

bool OffscreenSurface::isDoubleBuffered() const
{
    return state->doubleBuffered;
}

} // namespace platform
