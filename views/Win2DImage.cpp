// The 2D map window's image output: the view rendered off screen, copied to the clipboard, saved
// as an image file and handed to the print dialogs.
#include "views/Win2D.h"

#include "OrbelGUI/printing/capture/OffscreenAction2D.h"
#include "OrbelGUI/printing/capture/SceneCapture.h"
#include "app/Prompt.h"
#include "engine3d/gl/DispOpenGL.h"
#include "views/MainWindowServices.h"
#include "views/ViewImageOutput.h"
#include "views/Viewer2D.h"

#include <QPainter>
#include <QPixmap>

QImage Win2D::renderImage(QWidget* parent)
{
    DispOpenGL* display = viewer->displayOpenGL();
    const int width = viewer->width();
    const int height = viewer->height();
    OffscreenAction2D action;
    viewer->setNoticeVisible(false);
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    action.start(display, &painter, width, height, 0, 0, nullptr);
    viewer->refresh();
    viewer->setPaintEnabled(false);
    // The view's context is current when the target is made: it shares its textures.
    viewer->makeCurrent();
    const bool drawn = captureScene(display, action, [this] { viewer->setOverlaysVisible(false); });
    if (!drawn)
        promptMessage(PromptIcon::Warning, parent, tr("Fehler"),
            tr("Nicht genug Grafikkartenspeicher vorhanden um diese Aktion durchzuführen"), QMessageBox::Ok);
    viewer->setPaintEnabled(true);
    if (drawn)
        viewer->setOverlaysVisible(true);
    viewer->setNoticeVisible(true);
    painter.end();
    return drawn ? pixmap.toImage() : QImage();
}

void Win2D::slotCopy()
{
    copyViewImage(
        this, [this] { return renderImage(this); }, 1);
}

void Win2D::slotSave()
{
    saveViewImage(
        this, imageFolder, imageFileName, [this] { return renderImage(this); }, 1);
}

void Win2D::slotPrint()
{
    const QImage image = renderImage(this);
    if (image.isNull())
        return;
    if (MainWindowServices* services = mainWindowServices())
        services->printImage(image, 2, viewer->visibleArea());
}

void Win2D::slotPrintLine()
{
    MainWindowServices* services = mainWindowServices();
    if (!services || !services->hasLinePrinter())
        return;
    if (!renderImage(this).isNull())
        services->printAlongSelectedLine();
}
