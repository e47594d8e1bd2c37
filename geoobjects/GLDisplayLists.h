#pragma once

#include <cstddef>

// Freeing GL display lists of objects that go while another context, or none, is current. A list
// belongs to the context that compiled it; deleting its name in another context would delete that
// context's list of the same name. release deletes the lists at once when their context is current,
// else keeps them until collect runs while it is: the drawables call collect when they draw.
// Contexts are told apart by GLX (the views' contexts are GLX contexts); a list compiled without a
// known context is never deleted here. GUI thread only, like all drawing.
namespace gldisplaylists {

// The GL context current on this thread; null without one.
void* currentContext();
// Deletes the count lists from first (nothing for first 0 or a null context).
void release(void* context, unsigned first, int count);
// Deletes the kept lists of the current context.
void collect();
// Lists waiting for their context to become current again.
std::size_t pendingCount();

} // namespace gldisplaylists
