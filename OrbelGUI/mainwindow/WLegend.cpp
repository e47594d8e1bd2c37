/*
 * Builds a hidden window around a label in a scroll area; showImage then reloads the bitmap and
 * fits the label and the window's size limit to it.
 */
#include "OrbelGUI/mainwindow/WLegend.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

WLegend::WLegend(QWidget* parent, const QString& title, const QString& file)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , imageFile(file)
{
    setObjectName(title);
    hide();
    setWindowTitle(title);
    view = new QScrollArea(this);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->viewport()->setAutoFillBackground(false);
    canvas = new QLabel;
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setWidget(canvas);
    resize(770, 500);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->activate();
}

void WLegend::showImage()
{
    image = QPixmap(imageFile, "BMP");
    canvas->setPixmap(image);
    // The scroll area leaves its widget's size alone by default, so the label has to take the
    // picture's size itself for the scroll bars to cover it.
    canvas->resize(image.size());
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
    // A null pixmap is 0 by 0, which would limit the window to 20 by 0 pixels.
    if (image.isNull())
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    else
        setMaximumSize(image.width() + 20, image.height());
    show();
}
