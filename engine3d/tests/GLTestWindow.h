#pragma once

#include <memory>

// A mapped X window with a double-buffered RGBA context (24-bit depth, 8-bit stencil) made current,
// for the tests that draw into a window. The tests run under an X server (xvfb-run).
class GLTestWindow {
public:
    GLTestWindow(int width, int height);
    // Releases the context and closes the window.
    ~GLTestWindow();
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;

    // The window exists and its context is current.
    bool ok() const;
    void makeCurrent();

private:
    struct State;
    std::unique_ptr<State> state;
};
