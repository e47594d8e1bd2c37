// The 2D map window's image output: the view rendered off screen, copied to the clipboard, saved
// as an image file and handed to the print dialogs.
#include "views/Win2D.h"

#include "OrbelGUI/printing/capture/OffscreenAction2D.h"
#include "OrbelGUI/printing/capture/OffscreenTarget.h"
#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "engine3d/gl/DispOpenGL.h"
#include "geoobjects/xml/FileReplace.h"
#include "views/GuiHelpers.h"
#include "views/MainWindowServices.h"
#include "views/Viewer2D.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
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
    action.setup(display, &painter, width, height, 0, 0, nullptr);
    viewer->refresh();
    viewer->setPaintEnabled(false);

    // The target shares the view's textures and display lists: the view's context is current when
    // it is made.
    viewer->makeCurrent();
    std::unique_ptr<OffscreenTarget> target = makeOffscreenTarget(width, height);
    QImage image;
    if (target->initialize()) {
        viewer->setOverlaysVisible(false);
        target->beginCapture();
        registerCapture(display, &action);
        display->redraw();
        unregisterCapture(display, &action);
        target->endCapture();
        target.reset();
        viewer->setPaintEnabled(true);
        viewer->setOverlaysVisible(true);
        viewer->setNoticeVisible(true);
        painter.end();
        image = pixmap.toImage();
    } else {
        promptMessage(PromptIcon::Warning, parent, tr("Fehler"),
                      tr("Nicht genug Grafikkartenspeicher vorhanden um diese Aktion durchzuführen"), QMessageBox::Ok);
        target.reset();
        viewer->setPaintEnabled(true);
        viewer->setNoticeVisible(true);
        painter.end();
    }
    return image;
}

QByteArray Win2D::imageFormat(QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return "BMP";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "JPEG";
    if (suffix != QLatin1String("png"))
        fileName += QStringLiteral(".png");
    return "PNG";
}

void Win2D::slotCopy()
{
    beginWaitCursor();
    const QImage image = renderImage(this);
    if (!image.isNull()) {
        const QPixmap pixmap = stampCopyright(QPixmap::fromImage(image, Qt::ColorOnly | Qt::AvoidDither), 1);
        if (QClipboard* clipboard = QApplication::clipboard()) {
            clipboard->setPixmap(pixmap, QClipboard::Clipboard);
        } else {
            endWaitCursor();
            promptMessage(PromptIcon::Warning, this, tr("Fehler"),
                          tr("Das Bild konnte nicht in die Zwischenablage kopiert werden!"), QMessageBox::Ok);
        }
    }
    endWaitCursor();
}

void Win2D::slotSave()
{
    QString name = promptSaveFileName(nullptr, tr("Wählen Sie einen Dateinamen"),
                                      imageFolder + QStringLiteral("/") + QFileInfo(imageFileName).baseName(),
                                      tr("Windows Bitmap (*.bmp);;JPEG-Image (*.jpg);;PNG-Image (*.png)"));
    if (name.isEmpty())
        return;
    const QByteArray format = imageFormat(name);
    beginWaitCursor();
    const QImage image = renderImage(this);
    if (!image.isNull()) {
        const QPixmap pixmap = stampCopyright(QPixmap::fromImage(image, Qt::ColorOnly | Qt::AvoidDither), 1);
        // Encoded whole first, then written in one step: a failed write leaves an old file as it was.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        const bool saved = buffer.open(QIODevice::WriteOnly) && pixmap.save(&buffer, format.constData(), -1)
            && replaceFileContents(name, bytes) == FileReplaceResult::Done;
        if (!saved) {
            endWaitCursor();
            promptMessage(PromptIcon::Warning, this, tr("Fehler"),
                          tr("Datei konnte nicht gespeichert werden! Prüfen Sie ob genügend Speicherplatz zur "
                             "Verfügung steht!"),
                          QMessageBox::Ok);
        }
        const QFileInfo chosen(name);
        imageFolder = chosen.absolutePath();
        imageFileName = chosen.fileName();
    }
    endWaitCursor();
}

void Win2D::slotPrint()
{
    const QImage image = renderImage(this);
    if (image.isNull())
        return;
    if (MainWindowServices* services = mainWindowServices())
        services->printImage(image, 1, viewer->visibleArea());
}

void Win2D::slotPrintLine()
{
    MainWindowServices* services = mainWindowServices();
    if (!services || !services->hasLinePrinter())
        return;
    if (!renderImage(this).isNull())
        services->printAlongSelectedLine();
}
