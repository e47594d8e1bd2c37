#pragma once

namespace platform {

// Waits, at most `milliseconds` (0: asks once), until the window manager has let go of a top-level
// window that the program has just hidden, so that the program may put it into another window. A
// window manager that frames its windows takes the frame away when it sees the window withdrawn,
// and puts the window back onto the screen's root as it does; a window moved into another one
// before that lands on the root again, or is unmapped where it is, once the manager gets to it. Let
// go means: the window's parent is the root (at once without a window manager or one that does not
// frame). True when it was let go or is gone, false when the time ran out or there is no display to
// ask.
bool waitUntilWindowManagerLetsGo(unsigned long window, int milliseconds);

} // namespace platform
