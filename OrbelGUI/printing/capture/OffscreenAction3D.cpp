#include "OrbelGUI/printing/capture/OffscreenAction3D.h"

void OffscreenAction3D::setup(DispManager* manager, QPainter* painter, int width, int height, int tileX, int tileY,
                              int)
{
    OffscreenAction2D::setup(manager, painter, width, height, tileX, tileY, nullptr);
}
