/*
 * Paints the held pixmap at (3, 3) without QLabel's own painting.
 */
#include "OrbelGUI/printing/WNPic.h"

#include <QPainter>

void WNPic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(3, 3, picture);
}
