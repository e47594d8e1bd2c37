#pragma once

#include "OrbelGUI/printing/capture/OffscreenAction.h"
#include "engine3d/core/Camera.h"

// The off-screen action of the 2D map: for each tile of a larger image the display manager's camera
// moves over the tile's ground area, so that the view's texture tile tree (the target, when set)
// selects and loads the tiles of that area and the overlays measure the whole image through the
// reference camera. The tile's place in the image still comes from the tile frustum. The cameras
// carry the image's and the tile's pixel sizes, so that their horizontal angles match the frustum
// whatever the display's proportions; the viewport stays the display's. The camera is the display
// manager's own again after each redraw.
class OffscreenAction2D : public OffscreenAction {
public:
    void begin(DispManager* manager) override;
    void selectStep(std::int32_t index) override;
    void end() override;

protected:
    Camera savedCamera; // the display manager's, given back at the end
    Camera imageCamera; // the whole image: the saved camera at the image's size
};
