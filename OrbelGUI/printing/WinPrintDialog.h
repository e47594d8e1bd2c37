#pragma once

#include "OrbelGUI/printing/GUI_PrintDialog.h"
#include "OrbelGUI/printing/PrintedRectDrag.h"
#include "app/EnhDialog.h"
#include "engine3d/core/Camera.h"
#include "geometry/base/BBox2D.h"

#include <QImage>
#include <QMouseEvent>
#include <QRectF>
#include <QResizeEvent>

class QPainter;
class QPrinter;
class QProgressDialog;
class WNPic;

// The print dialog "Einstellungen für den Ausdruck": places a picture of the 2D map or of the 3D
// view on a page miniature, where the user moves and resizes it with the mouse, and prints it. In
// map mode the print is a fresh off-screen render of the map area at printer resolution, which can
// be extended to the whole page; in image mode the picture itself, scaled in pieces. One dialog for
// the process; it uses the map print window's printer and is offered only when that exists.
//
// Errors: a printer that cannot be opened closes the dialog silently; a missing render target is
// told in a box ("Fehler") and the print aborted; a cancel in the progress window aborts the print.
// The 2D view, its camera and viewport are as before on every way out.
class WinPrintDialog : public EnhDialog, public Ui_GUI_PrintDialog {
    Q_OBJECT
public:
    static WinPrintDialog* instance();

    // Map entry: the view's picture and the map area it shows; runs modally.
    void printMap(const QImage& image, bool copyright, const BBox2D& area);
    // Image entry: a picture printed as it is; runs modally.
    void printImage(const QImage& image, bool copyright);
    bool hasPrinter() const { return printer != nullptr; }
    void attachPrinter(QPrinter* printer);

    // The printed rectangle in millimetres (x, y, width, height) from the printable area's corner.
    QRectF printedRect() const { return QRectF(rectX, rectY, rectWidth, rectHeight); }
    void setPrintedRect(const QRectF& rect);
    QRect previewRect() const { return QRect(QPoint(prevLeft, prevTop), QPoint(prevRight - 1, prevBottom - 1)); }
    int dragMode() const { return dragger.mode(); }
    bool isExtended() const { return extended; }
    const BBox2D& mapArea() const { return area; }
    const QImage& sourceImage() const { return source; }
    WNPic* previewWidget() const { return pic; }

    // The map render into the painter at (x, y) with the size in device pixels; false when no
    // render target could be made, a capture could not begin or end, or the user cancelled.
    bool renderMap(QPainter& painter, int x, int y, int width, int height, QProgressDialog* progress);
    // The picture in pieces of at most 512 device pixels; false when the user cancelled.
    bool printImageTiled(
        QPainter& painter, const QImage& image, int x, int y, int width, int height, QProgressDialog* progress);

public slots:
    void slotPrint();
    void slotCancel();
    void slotCenter();
    void slotMax();
    void slotOrient(int index);
    void slotSetScale(int index);
    void slotGray(int);
    void slotRatio() { updatePreview(); }
    void slotFixedRatio(int);
    void slotExtend();
    void slotMouseMove(QMouseEvent* event);
    void slotResize(QResizeEvent*) { updatePreview(); }
    void slotSettings();
    void slotWidgetResize(QSize) { updatePreview(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape does what "Abbrechen" does; every key still goes to sigKeyEvent first.
    void keyPressEvent(QKeyEvent* event) override;

private:
    WinPrintDialog();
    void setImage(const QImage& image, bool copyright);
    void resetSection();
    void fillScaleList();
    void updatePreview();
    void readPage();
    void undoExtension();
    void runModal();

    WNPic* pic = nullptr; // child of frame
    QPrinter* printer = nullptr; // the map print window's
    QImage source;
    QImage previewSource;
    QImage previewImage;
    QImage savedPreviewImage, savedSource, savedPreviewSource;
    int pageWidth = 0; // millimetres
    int pageHeight = 0;
    int prevLeft = 0, prevRight = 0, prevTop = 0, prevBottom = 0;
    PrintedRectDrag dragger { PrintedRectDrag::SideEdges::ResizeBoth };
    double resolutionX = 300, resolutionY = 300;
    double imageRatio = 1.0;
    double previewScale = 1.0;
    double rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0;
    bool copyrightFlag = true;
    int tileSize = 512;
    bool mapMode = false;
    BBox2D area;
    QString firstFolder, secondFolder;
    Camera savedCamera, extendedCamera;
    bool extended = false;
    bool fixedRatio = false;
    double areaRatio = 1.0;
    double savedAreaRatio = 1.0;
    BBox2D savedArea;
    int renderWidth = 0, renderHeight = 0;
    int savedViewportWidth = 0, savedViewportHeight = 0;
};
