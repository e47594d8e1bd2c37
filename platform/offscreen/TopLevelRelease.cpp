/*
 * Polls the X server for the window's parent every 5 ms until that parent is the root, the window
 * is gone or the time is up. The error handler reports through a flag shared by the file, because
 * Xlib passes it no user argument.
 */
#include "platform/offscreen/TopLevelRelease.h"

#include "platform/offscreen/OffscreenSurface.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace {

bool topLevelReleaseWindowGone = false;

// A window destroyed meanwhile answers BadWindow, which Xlib's own handler would end the process on.
int noteTopLevelReleaseError(Display*, XErrorEvent* error)
{
    if (error->error_code == BadWindow)
        topLevelReleaseWindowGone = true;
    return 0;
}

} // namespace

namespace platform {

bool waitUntilWindowManagerLetsGo(unsigned long window, int milliseconds)
{
    Display* display = defaultDisplay();
    if (!display || !window)
        return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        topLevelReleaseWindowGone = false;
        const auto before = XSetErrorHandler(noteTopLevelReleaseError);
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        const Status asked = XQueryTree(display, window, &root, &parent, &children, &count);
        // Makes Xlib process any pending error while this handler is still installed; after the
        // swap it would reach the previous one.
        XSync(display, False);
        XSetErrorHandler(before);
        if (children)
            XFree(children);
        if (topLevelReleaseWindowGone || !asked)
            return true;
        if (parent == root)
            return true;
        // Tested after the query, so a limit of 0 still asks once.
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace platform
