#include "XUserInput.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <chrono>
#include <vector>

// After everything else: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace xinput {
namespace {

Display* server()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

KeyCode keyCode(const char* name)
{
    const KeySym symbol = XStringToKeysym(name);
    return symbol == NoSymbol ? 0 : XKeysymToKeycode(server(), symbol);
}

// A press within the double-click time of the one before is a double click to the toolkit, which
// on a row already pressed opens it instead of selecting it (a test's second round clicks the
// same row a few hundred milliseconds later): a press waits out that time, the events served.
void waitOutDoubleClick()
{
    using Clock = std::chrono::steady_clock;
    static Clock::time_point lastPress;
    const auto interval = std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    const auto since = Clock::now() - lastPress;
    if (since < interval)
        QTest::qWait(
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(interval - since).count()) + 1);
    lastPress = Clock::now();
}

bool fakeLeftButton(bool down)
{
    if (!server())
        return false;
    if (down)
        waitOutDoubleClick();
    XTestFakeButtonEvent(server(), 1, down ? True : False, CurrentTime);
    XSync(server(), False);
    return true;
}

} // namespace

bool focusWindow(unsigned long window)
{
    if (!server())
        return false;
    XSetInputFocus(server(), static_cast<Window>(window), RevertToParent, CurrentTime);
    XSync(server(), False);
    return true;
}

bool press(const char* key, std::initializer_list<const char*> modifiers)
{
    return press(key, std::vector<const char*>(modifiers));
}

bool press(const char* key, const std::vector<const char*>& modifiers)
{
    if (!server())
        return false;
    const KeyCode code = keyCode(key);
    std::vector<KeyCode> held;
    for (const char* m : modifiers)
        held.push_back(keyCode(m));
    if (!code)
        return false;
    for (KeyCode m : held)
        if (!m)
            return false;
    for (KeyCode m : held)
        XTestFakeKeyEvent(server(), m, True, CurrentTime);
    XTestFakeKeyEvent(server(), code, True, CurrentTime);
    XTestFakeKeyEvent(server(), code, False, CurrentTime);
    for (auto m = held.rbegin(); m != held.rend(); ++m)
        XTestFakeKeyEvent(server(), *m, False, CurrentTime);
    XSync(server(), False);
    return true;
}

bool click(int x, int y)
{
    if (!server())
        return false;
    waitOutDoubleClick();
    XTestFakeMotionEvent(server(), -1, x, y, CurrentTime);
    XTestFakeButtonEvent(server(), 1, True, CurrentTime);
    XTestFakeButtonEvent(server(), 1, False, CurrentTime);
    XSync(server(), False);
    return true;
}

bool moveTo(int x, int y)
{
    if (!server())
        return false;
    XTestFakeMotionEvent(server(), -1, x, y, CurrentTime);
    XSync(server(), False);
    return true;
}

bool pressButton()
{
    return fakeLeftButton(true);
}

bool releaseButton()
{
    return fakeLeftButton(false);
}

} // namespace xinput
