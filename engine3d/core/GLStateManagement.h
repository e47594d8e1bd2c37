#pragma once

// Saves and restores the whole GL attribute state around each drawable, so that drawables may
// change GL state freely. The engine core knows only this interface; the GL library implements it
// (pushing and popping all attribute groups) and hands it to the display manager's render queue
// groups.
class GLStateManagement {
public:
    virtual ~GLStateManagement() = default;
    virtual void pushState() = 0;
    virtual void popState() = 0;
};
