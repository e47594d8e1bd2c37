#pragma once

#include "OrbelGUI/printing/PrintedRectDrag.h"
#include "app/EnhWidget.h"
#include "engine3d/core/Camera.h"
#include "geometry/base/BBox2D.h"

#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QRect>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPrinter;
class QRadioButton;
class WPic;

// The map print window: it holds the process's one printer, which the main window creates and the
// path, poster and print dialogs share (printer, paper, orientation and colour mode last for the
// run). No command shows it; shown, it places a picture on an A4 sheet miniature, where the mouse
// moves and resizes the printed rectangle, and prints it like the print dialog: the 2D map rendered
// afresh in map mode (which can be extended to the whole page), the picture in pieces otherwise.
class WPrinter : public EnhWidget {
    Q_OBJECT
public:
    WPrinter(QWidget* mainWindow, const char* name, Qt::WindowFlags flags);
    ~WPrinter() override;

    // The shared printer and the main window (none owned); builds the controls.
    void setup(QPrinter* printer, QWidget* view3D, QWidget* mainWindow);
    QPrinter* sharedPrinter() const { return printer; }
    // The window the main window set up last (it holds the process's printer); null before.
    static WPrinter* instance();

    // Map entry: the view's picture and the map area it shows, printed as a fresh map render.
    void printMap(const QImage& image, bool copyright, const BBox2D& area);
    // Image entry: a picture printed as it is, in pieces.
    void printImage(const QImage& image, bool copyright);

    // The printed rectangle (millimetres) and where the preview drew it (pixels).
    QRectF printedRect() const { return QRectF(rectX, rectY, rectWidth, rectHeight); }
    void setPrintedRect(const QRectF& rect);
    QRect previewRect() const { return QRect(QPoint(prevLeft, prevTop), QPoint(prevRight - 1, prevBottom - 1)); }
    QRect sheetRect() const { return sheet; }
    QStringList scaleEntries() const;
    int dragMode() const { return dragger.mode(); }
    bool isExtended() const { return extended; }
    const BBox2D& mapArea() const { return area; }
    const QImage& sourceImage() const { return source; }
    WPic* previewWidget() const { return previewLabel; }

public slots:
    void slotPrint();
    void slotCancel();
    void slotCenter();
    void slotMax();
    void slotOrient(int id);
    void slotSetScale(int index);
    void slotGray();
    void slotRatio() { drawPreview(); }
    void slotExtend();
    void slotMouseMove(QMouseEvent* event);

private:
    void readPage();
    void drawPreview();
    void fillScaleList();
    void setImage(const QImage& image, bool copyrightLine);

    QPrinter* printer = nullptr; // not owned
    QWidget* mainWindow = nullptr;
    WPic* previewLabel = nullptr;
    QPixmap previewPixmap;
    QButtonGroup* orientation = nullptr;
    QRadioButton* portrait = nullptr;
    QRadioButton* landscape = nullptr;
    QCheckBox* grey = nullptr;
    QCheckBox* ratio = nullptr;
    QComboBox* scales = nullptr;
    QImage source, previewSource, previewImage;
    int pageWidth = 0;
    int pageHeight = 0;
    int prevLeft = 0, prevRight = 0, prevTop = 0, prevBottom = 0;
    PrintedRectDrag dragger { PrintedRectDrag::SideEdges::WidthOnly };
    QRect sheet;
    int firstPaint = 1;
    double resolutionX = 300, resolutionY = 300;
    double imageRatio = 1.0;
    double previewScale = 280.0 / 297.0;
    double rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0;
    bool copyright = true;
    int tileSize = 512;
    BBox2D area;
    bool extended = false;
    bool mapMode = false;
    Camera savedCamera;
    BBox2D savedArea;
    // What the first extension replaced; a second one starts again from it.
    QImage savedSource, savedPreviewSource, savedPreviewImage;
    QRectF savedRect;
    double savedImageRatio = 1.0;
};
