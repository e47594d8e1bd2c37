#pragma once

#include <functional>

class Action;
class DispManager;

// One off-screen drawing of a display manager's scene through a capture action: a target of the
// size is made (the caller's GL context current: the target shares its textures and display lists),
// beforeDraw runs, the action is registered for one redraw inside the target and removed again, and
// the target goes. False, with nothing drawn and beforeDraw not run, when no target of that size can
// be made.
bool captureScene(DispManager* display, Action& action, int width, int height, const std::function<void()>& beforeDraw);
