#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <vector>

// The X server's keyboard and mouse, for the program tests that press keys and click as the user
// does: the server sends a key to the window with its input focus, and the toolkit asks its
// shortcuts before the widget with the focus gets it (a key event made inside the process skips
// the shortcuts); a click comes with the pointer's moves into and over the widgets.
namespace xinput {

// Gives the server's input focus to the window (there is no window manager to do it on a click).
bool focusWindow(unsigned long window);
// Presses and releases the key with the modifier keys held, by their X key names ("Delete", "r",
// "Control_L"); false without an X server or for an unknown name.
bool press(const char* key, std::initializer_list<const char*> modifiers = {});
bool press(const char* key, const std::vector<const char*>& modifiers);
// Moves the pointer to the screen position and clicks the left button there. Each press is a single
// one: it comes after the double-click time of the press before.
bool click(int x, int y);
// The pointer moved to the screen position; the left button pressed or released where it is.
bool moveTo(int x, int y);
bool pressButton();
bool releaseButton();

// A click of the left button through the X server at a point of the widget, the pointer moved
// there first; back once the toolkit has had time to take it.
inline void clickWidget(QWidget* widget, const QPoint& at)
{
    const QPoint onScreen = widget->mapToGlobal(at);
    if (click(onScreen.x(), onScreen.y()))
        QTest::qWait(200);
}

} // namespace xinput
