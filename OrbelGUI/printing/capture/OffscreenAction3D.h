#pragma once

#include "OrbelGUI/printing/capture/OffscreenAction.h"
#include "engine3d/core/Camera.h"

// The off-screen action of the 3D view: the tiles come from the tile frustum alone; the display
// manager's camera is put back as it was at the set-up after each redraw.
class OffscreenAction3D : public OffscreenAction {
public:
    void begin(DispManager* manager) override;
    void end() override;

protected:
    Camera savedCamera;
};
