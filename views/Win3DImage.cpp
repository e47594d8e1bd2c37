// The 3D map window's image output: the scene rendered off screen at the viewport's size, copied
// to the clipboard, saved as an image file and handed to the print dialog.
#include "views/Win3D.h"

#include "OrbelGUI/printing/capture/OffscreenAction3D.h"
#include "OrbelGUI/printing/capture/SceneCapture.h"
#include "app/Prompt.h"
#include "engine3d/gl/DispOpenGL.h"
#include "views/MainWindowServices.h"
#include "views/ViewImageOutput.h"
#include "views/WVentora.h"

#include <QPainter>
#include <QPixmap>

QImage Win3D::grabImage()
{
    if (!display)
        return QImage();
    // The view's context is current when the target is made: it shares its textures.
    ventora->makeCurrent();
    const int width = static_cast<int>(display->camera().width);
    const int height = static_cast<int>(display->camera().height);
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    OffscreenAction3D action;
    action.start(display, &painter, width, height, 0, 0, nullptr);
    // Neither the rose nor the inset belongs in the picture.
    const bool drawn = captureScene(display, action, [this] { ventora->setGadgetsVisible(false); });
    painter.end();
    if (!drawn) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Nicht genug Grafikkartenspeicher vorhanden um diese Aktion durchzuführen"), QMessageBox::Ok);
        return QImage();
    }
    ventora->setGadgetsVisible(true);
    return pixmap.toImage();
}

void Win3D::slotCopy()
{
    copyViewImage(
        this, [this] { return grabImage(); }, 2);
}

void Win3D::slotSave()
{
    saveViewImage(
        this, imageDir, imageFile, [this] { return grabImage(); }, 2);
}

void Win3D::slotPrint()
{
    const QImage image = grabImage();
    if (image.isNull())
        return;
    if (MainWindowServices* services = mainWindowServices())
        services->printImage(image, 1, BBox2D(P2D(0, 0), P2D(image.width(), image.height())));
}
