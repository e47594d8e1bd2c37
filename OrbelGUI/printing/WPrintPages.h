#pragma once

#include "OrbelGUI/printing/PrintHelpers.h"
#include "OrbelGUI/printing/capture/CaptureView.h"
#include "app/EnhWidget.h"
#include "geometry/base/BBox2D.h"

#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMouseEvent;
class QPainter;
class QPrinter;
class QProgressDialog;
class QRadioButton;
class QShowEvent;
class WPic;

// What the path and poster print windows share: the window "Einstellungen für den Ausdruck" with
// printer, preview with the page outlines, orientation, grey printing and the scale list; and the
// print run, which renders each page off screen at printer resolution with the copyright line and
// the page number. The subclasses choose the map area, lay the pages and say which view switches
// and which copyright line their pages use.
//
// Errors: a printer that cannot be opened ends the run silently; a missing render target is told in
// a box and aborts the printer; a cancel in the progress window aborts the printer. On every way out
// the view's switches, camera and display size are as before.
class WPrintPages : public EnhWidget {
    Q_OBJECT
public:
    WPrintPages(QWidget* mainWindow, const char* name, Qt::WindowFlags flags, int previewWidth, int previewHeight);

    // The shared printer and the main window (neither owned).
    void setup(QPrinter* printer, QWidget* view3D, QWidget* mainWindow);
    QPrinter* sharedPrinter() const { return printer; }

    const std::vector<BBox2D>& pages() const { return pageList; }
    QString pageCountText() const;
    const QImage& previewImage() const { return preview; }
    int scaleIndex() const;
    // The ground size of a page at the current scale.
    double pageGroundWidth() const;
    double pageGroundHeight() const;

public slots:
    void slotMouseMove(QMouseEvent*) { }
    void slotPrint();
    virtual void slotCancel() = 0;
    void slotOrient(int id);
    void slotSetScale(int) { layPages(); }
    void slotGray();
    void slotPrinterSetup();

protected:
    // The printer box names the shared printer as the last set-up in any print window left it.
    void showEvent(QShowEvent* event) override;
    // Escape closes the window, as in the print dialog; every key still goes to sigKeyEvent first.
    void keyPressEvent(QKeyEvent* event) override;
    // Lays the page list anew from the current scale and printer and draws the preview.
    virtual void layPages() = 0;
    // The switches the page renders turn off and the copyright line of the pages.
    virtual ViewSwitches pageSwitches() const = 0;
    virtual CopyrightKind copyrightKind() const = 0;
    // Around the print run and each page (the poster's scale bar and grid labels, the path's
    // selection); afterRun runs on every way out.
    virtual void beforeRun() { }
    virtual void beforeRender() { }
    virtual void beforePage(int) { }
    virtual void afterRun() { }

    // The capture of the preview (Parts of the entries): true with the picture taken.
    bool capturePreview(ViewSwitches switches);
    void drawPreview();
    void setPageCountLabel();
    void resizePreview(int width, int height);
    void checkPortrait();

    QPrinter* printer = nullptr; // not owned
    QWidget* mainWindow = nullptr;
    QLabel* printerName = nullptr;
    WPic* previewLabel = nullptr;
    QButtonGroup* orientation = nullptr;
    QRadioButton* portrait = nullptr;
    QRadioButton* landscape = nullptr;
    QCheckBox* grey = nullptr;
    QComboBox* scales = nullptr;
    QLabel* pageCount = nullptr;
    int previewWidth;
    int previewHeight;
    QPixmap previewPixmap;
    QImage preview;
    QImage fullColour;
    double areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
    std::vector<BBox2D> pageList;
    bool firstPaint = true;
    int portraitId = 0;
    int landscapeId = 1;

private:
    bool printPages(QPainter& painter, int width, int height, QProgressDialog* progress, double printerWidthMM);
};
