/*
 * Opens a window on the default X display, waits until the server has mapped it and makes a new
 * GLX context current on it. The constructor returns at the first of the checked steps that fails,
 * leaving the later handles at their null defaults. ok() is then false, and the destructor
 * releases just the handles that were set.
 */
#include "engine3d/tests/GLTestWindow.h"

#include "platform/offscreen/OffscreenSurface.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

struct GLTestWindow::State {
    Display* display = nullptr;
    Window window = 0;
    Colormap colormap = 0;
    GLXContext context = nullptr;
    bool current = false;
};

GLTestWindow::GLTestWindow(int width, int height)
    : state(std::make_unique<State>())
{
    State& s = *state;
    s.display = platform::defaultDisplay();
    if (!s.display)
        return;
    int attributes[] = { GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
        GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8, None };
    XVisualInfo* visual = glXChooseVisual(s.display, DefaultScreen(s.display), attributes);
    if (!visual)
        return;
    const Window root = RootWindow(s.display, visual->screen);
    s.colormap = XCreateColormap(s.display, root, visual->visual, AllocNone);
    XSetWindowAttributes windowAttributes {};
    windowAttributes.colormap = s.colormap;
    windowAttributes.event_mask = StructureNotifyMask;
    s.window = XCreateWindow(s.display, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
        visual->depth, InputOutput, visual->visual, CWColormap | CWEventMask, &windowAttributes);
    XMapWindow(s.display, s.window);
    XEvent event;
    // Mapping is only a request to the server. The loop drops other events until MapNotify, which
    // arrives because StructureNotifyMask was selected at creation; without that mask it would
    // wait forever.
    do {
        XNextEvent(s.display, &event);
    } while (event.type != MapNotify);
    s.context = glXCreateContext(s.display, visual, nullptr, True);
    XFree(visual);
    if (s.context)
        s.current = glXMakeCurrent(s.display, s.window, s.context) == True;
}

GLTestWindow::~GLTestWindow()
{
    State& s = *state;
    if (!s.display)
        return;
    // A context that is still current is released first, because GLX puts off destroying a current
    // one.
    if (s.context) {
        if (glXGetCurrentContext() == s.context)
            glXMakeCurrent(s.display, None, nullptr);
        glXDestroyContext(s.display, s.context);
    }
    if (s.window)
        XDestroyWindow(s.display, s.window);
    if (s.colormap)
        XFreeColormap(s.display, s.colormap);
    // The display connection stays open, so the buffered destroy requests are pushed out here.
    XSync(s.display, False);
}

bool GLTestWindow::ok() const
{
    return state->current;
}

void GLTestWindow::makeCurrent()
{
    if (state->context)
        state->current = glXMakeCurrent(state->display, state->window, state->context) == True;
}
