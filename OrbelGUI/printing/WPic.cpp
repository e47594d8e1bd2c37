/*
 * Lets QLabel paint first, then draws the window's preview over it, if set.
 */
#include "OrbelGUI/printing/WPic.h"

#include <QPainter>
#include <QPixmap>

void WPic::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!preview)
        return;
    QPainter painter(this);
    painter.drawPixmap(3, 3, *preview);
}
