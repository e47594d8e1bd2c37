#pragma once

// Saves and restores the whole GL attribute state around each drawable (or run of drawables of one
// state kind, below), so that drawables may change GL state freely. The engine core knows only this
// interface; the GL library implements it (pushing and popping all attribute groups) and hands it
// to the display manager's render queue groups.
class GLStateManagement {
public:
    virtual ~GLStateManagement() = default;
    virtual void pushState() = 0;
    virtual void popState() = 0;
};

// A kind of drawables that may be drawn one after another within one saved GL state. A kind
// promises that each of its drawables sets every GL state that a drawable of the kind may leave
// changed before it relies on it, so that nothing one of them leaves behind reaches what the next one
// draws. The render queue then saves the state before a run of drawables of one kind and restores it
// after the run, not around each of them: restoring the state ends the batch of drawing that the GL
// driver gathers, so that under Mesa each sign between its own push and pop was a draw of its own
// (bench/view2d_signs). Kinds are told apart by their address.
struct GLStateKind {
    const char* name;
    // Optional: called once the state is saved for a run of the kind and before it is restored, so
    // that a kind may gather its drawables' drawing over the run and draw it when the run ends.
    void (*runBegins)() = nullptr;
    void (*runEnds)() = nullptr;
};
