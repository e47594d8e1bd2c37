#include "OrbelGUI/printing/capture/OffscreenAction2D.h"

#include "engine3d/core/DispManager.h"

#include <QImage>
#include <QPainter>

void OffscreenAction2D::setup(DispManager* manager, QPainter* painter, int width, int height, int tileX, int tileY,
                              QProgressDialog* progress)
{
    display = manager;
    target = painter;
    imageWidth = width;
    imageHeight = height;
    originX = tileX;
    originY = tileY;
    progressDialog = progress;
}

void OffscreenAction2D::begin(DispManager* manager)
{
    if (!display)
        display = manager;
}

void OffscreenAction2D::finishStep()
{
    if (!display || !target || imageWidth <= 0 || imageHeight <= 0)
        return;
    PicturePtr frame = display->getSubImage(0, 0, imageWidth, imageHeight);
    if (!frame || frame->channels != 3)
        return;
    const QImage image(frame->pixels, frame->width, frame->height, static_cast<int>(frame->rowBytes()),
                       QImage::Format_RGB888);
    target->drawImage(originX, originY, image);
}
