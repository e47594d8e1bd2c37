#pragma once

#include <cstdint>

class DispManager;

// A render action of the off-screen renderers: it repeats the drawing of the scene in steps (tiles
// of a large print, for example). The display manager owns its actions; per pass it calls begin,
// then for each step selectStep, the scene drawing and finishStep, and end; an action stops the
// remaining steps through DispManager::setStopPasses.
class Action {
public:
    virtual ~Action() = default;
    virtual void begin(DispManager* manager) = 0;
    virtual std::int32_t stepCount() const = 0;
    virtual void selectStep(std::int32_t step) = 0;
    virtual void finishStep() = 0;
    virtual void end() = 0;
};
