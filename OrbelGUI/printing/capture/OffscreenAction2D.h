#pragma once

#include "engine3d/core/Action.h"

class DispManager;
class QPainter;
class QProgressDialog;

// The off-screen drawing of the 2D view into a picture: while it is registered with the view's
// display manager (registerCapture), each redraw paints the frame it drew into the painter at the
// tile origin. The drawing itself goes to the current GL context, which the caller makes the
// off-screen target's. Painter and display manager are the caller's.
class OffscreenAction2D : public Action {
public:
    OffscreenAction2D() = default;
    ~OffscreenAction2D() override = default;

    void setup(DispManager* manager, QPainter* painter, int width, int height, int tileX, int tileY,
               QProgressDialog* progress);

    void begin(DispManager* manager) override;
    std::int32_t stepCount() const override { return 1; }
    void selectStep(std::int32_t) override {}
    // Reads the frame back and paints it.
    void finishStep() override;
    void end() override {}

protected:
    DispManager* display = nullptr;
    QPainter* target = nullptr;
    int imageWidth = 0;
    int imageHeight = 0;
    int originX = 0;
    int originY = 0;
    QProgressDialog* progressDialog = nullptr;
};
