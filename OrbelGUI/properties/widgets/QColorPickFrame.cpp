/*
 * Keeps the shown colour in two places, the member that painting uses and the palette background
 * that a click compares against; setColor changes both together. A click runs the modal dialog and
 * calls setColor only for an accepted colour that is new or ends the mixed state.
 */
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"

#include <QColorDialog>
#include <QPainter>

QColorPickFrame::QColorPickFrame(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(backgroundRole(), QColor(170, 170, 255));
    setPalette(palette);
}

void QColorPickFrame::setColor(const QColor& color)
{
    previous = current;
    current = color;
    mixed = false;
    QPalette palette = this->palette();
    palette.setColor(backgroundRole(), color);
    setPalette(palette);
    update();
    emit sigColorChanged();
}

void QColorPickFrame::setMixed()
{
    // Emits nothing and keeps the current colour, which the dialog then starts with.
    mixed = true;
    update();
}

void QColorPickFrame::mousePressEvent(QMouseEvent*)
{
    const QColor chosen = QColorDialog::getColor(current);
    if (!chosen.isValid())
        return;
    if (!mixed && chosen == palette().color(backgroundRole()))
        return;
    setColor(chosen);
}

void QColorPickFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // One pixel less each way, because the pen draws a rectangle's outline one pixel beyond its
    // size.
    const QRect field(0, 0, w - 1, h - 1);
    painter.setBrush(mixed ? QColor(180, 180, 180) : current);
    painter.drawRect(field);
    if (mixed) {
        painter.setBrush(QBrush(QColor(120, 120, 120), Qt::DiagCrossPattern));
        painter.drawRect(field);
    }
    painter.setPen(Qt::black);
    painter.drawLine(0, h - 1, 0, 0);
    painter.drawLine(w - 1, 0, 0, 0);
    painter.setPen(Qt::white);
    painter.drawLine(0, h - 1, w - 1, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
}
