/*
 * Prints a map area as a run of pages, each a ground rectangle in pageList, and shows those
 * rectangles in red over a captured preview. Printer, orientation and scale together decide how
 * much ground a page covers, so a change of printer settings or orientation lays the pages again.
 * For printing, slotPrint borrows the live view's display, gives it the page's proportions, lets
 * printPages move the camera from page to page, and then puts the display back. setup must run
 * before the window is shown or used.
 */
#include "OrbelGUI/printing/WPrintPages.h"

#include "OrbelGUI/printing/PageFoot.h"
#include "OrbelGUI/printing/PageLayout.h"
#include "OrbelGUI/printing/PrintHelpers.h"
#include "OrbelGUI/printing/PrintView.h"
#include "OrbelGUI/printing/WPic.h"
#include "OrbelGUI/printing/capture/OffscreenAction2D.h"
#include "OrbelGUI/printing/capture/OffscreenTarget.h"
#include "OrbelGUI/printing/capture/SceneCapture.h"
#include "app/Prompt.h"
#include "app/ShellState.h"
#include "app/VersionControl.h"
#include "engine3d/core/DispManager.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

WPrintPages::WPrintPages(QWidget* parent, const char* name, Qt::WindowFlags flags, int width, int height)
    : EnhWidget(parent, name, flags)
    , previewWidth(width)
    , previewHeight(height)
{
    // setup reads this name to choose the button order, so it has to be set before setup runs.
    setObjectName(QString::fromLatin1(name ? name : "WPrintPages"));
}

void WPrintPages::setup(QPrinter* sharedPrinter, QWidget*, QWidget* main)
{
    printer = sharedPrinter;
    mainWindow = main;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(1);
    setWindowTitle(tr("Einstellungen für den Ausdruck"));
    setFixedSize(500, 600);

    auto* printerBox = new QGroupBox(tr("Drucker"), this);
    auto* printerRow = new QHBoxLayout(printerBox);
    printerRow->setContentsMargins(4, 4, 4, 4);
    printerRow->setSpacing(1);
    printerName = new QLabel(printerBox);
    showPrinterName(printerName, printer);
    printerRow->addWidget(printerName);
    auto* settings = new QPushButton(tr("Einstellungen"), printerBox);
    settings->setSizePolicy(QSizePolicy::Fixed, settings->sizePolicy().verticalPolicy());
    settings->setFixedWidth(200);
    printerRow->addWidget(settings);
    connect(settings, &QPushButton::clicked, this, &WPrintPages::slotPrinterSetup);
    layout->addWidget(printerBox);

    previewLabel = new WPic(this);
    previewLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    previewPixmap = QPixmap(previewWidth, previewHeight);
    // The label keeps the address of this member, so resizePreview can assign a new pixmap to it
    // without telling the label.
    previewLabel->setPreview(&previewPixmap);
    // Without tracking, Qt sends moves only while a button is held, and sigMouseMove would miss
    // plain hovering.
    previewLabel->setAttribute(Qt::WA_MouseTracking);
    connect(previewLabel, &WPic::sigMouseMove, this, &WPrintPages::slotMouseMove);
    layout->addWidget(previewLabel);
    drawPreview();

    orientation = makeOrientationGroup(this, printer, portrait, landscape);
    connect(orientation, &QButtonGroup::idClicked, this, &WPrintPages::slotOrient);

    layout->addSpacing(10);
    grey = new QCheckBox(tr("Ausdruck in Graustufen"), this);
    connect(grey, &QCheckBox::clicked, this, &WPrintPages::slotGray);
    layout->addWidget(grey);

    auto* fence = new QWidget(this);
    fence->setObjectName(QStringLiteral("fence"));
    auto* fenceRow = new QHBoxLayout(fence);
    fenceRow->setContentsMargins(0, 0, 0, 0);
    auto* scaleLabel = new QLabel(tr("Maßstab auswählen :"), fence);
    scaleLabel->setAlignment(Qt::AlignCenter);
    scaleLabel->setFixedWidth(150);
    fenceRow->addWidget(scaleLabel);
    scales = new QComboBox(fence);
    scales->setObjectName(QStringLiteral("read-only combo"));
    scales->setFixedWidth(150);
    // The position in the list is the scale index handed to PageLayout, so the entries must keep
    // its order and completeness.
    for (int i = 0; i < PageLayout::scaleCount; ++i)
        scales->addItem(QString::fromLatin1(PageLayout::scaleText(i)));
    // activated comes from the user's choice, also when the same entry is chosen again, and not
    // from setting the index in code.
    connect(scales, QOverload<int>::of(&QComboBox::activated), this, &WPrintPages::slotSetScale);
    fenceRow->addWidget(scales);
    pageCount = new QLabel(fence);
    pageCount->setAlignment(Qt::AlignCenter);
    pageCount->setFixedWidth(150);
    fenceRow->addWidget(pageCount);
    layout->addWidget(fence);
    setPageCountLabel();

    layout->addSpacing(10);
    auto* buttons = new QWidget(this);
    auto* grid = new QGridLayout(buttons);
    grid->setSpacing(6);
    auto* print = new QPushButton(tr("Drucken"), buttons);
    print->setDefault(true);
    auto* cancel = new QPushButton(tr("Abbruch"), buttons);
    connect(print, &QPushButton::clicked, this, &WPrintPages::slotPrint);
    connect(cancel, &QPushButton::clicked, this, &WPrintPages::slotCancel);
    // The path window has "Drucken" first, the poster window "Abbruch".
    const bool printFirst = objectName() != QLatin1String("PrintPosterDialog");
    grid->addWidget(printFirst ? print : cancel, 0, 0);
    grid->addWidget(printFirst ? cancel : print, 0, 1);
    layout->addWidget(buttons);
}

void WPrintPages::showEvent(QShowEvent* event)
{
    // The printer is shared, so its name can have changed while this window was hidden.
    showPrinterName(printerName, printer);
    EnhWidget::showEvent(event);
}

int WPrintPages::scaleIndex() const
{
    // Gives -1 as long as there is no combo box, and also when nothing is selected in it.
    return scales ? scales->currentIndex() : -1;
}

// Ground covered by the printable width at the chosen scale. It follows the printer's current
// orientation, so the value goes stale after slotOrient or a printer change; 0 without a printer.
double WPrintPages::pageGroundWidth() const
{
    return printer ? PageLayout::pageGround(printer->widthMM(), scaleIndex()) : 0.0;
}

double WPrintPages::pageGroundHeight() const
{
    return printer ? PageLayout::pageGround(printer->heightMM(), scaleIndex()) : 0.0;
}

QString WPrintPages::pageCountText() const
{
    const int n = static_cast<int>(pageList.size());
    if (n == 1)
        return QStringLiteral("1 ") + tr("Seite");
    return QStringLiteral("%1 %2").arg(n).arg(tr("Seiten"));
}

void WPrintPages::setPageCountLabel()
{
    if (pageCount)
        pageCount->setText(pageCountText());
}

// The new pixmap starts with undefined contents, so drawPreview has to follow. The captured images
// keep their old size until capturePreview runs again.
void WPrintPages::resizePreview(int width, int height)
{
    previewWidth = width;
    previewHeight = height;
    previewPixmap = QPixmap(width, height);
    firstPaint = true;
}

void WPrintPages::drawPreview()
{
    previewPixmap.fill(Qt::white);
    if (firstPaint && previewLabel) {
        // The label gets its own copy of the blank pixmap, from which QLabel takes its size hint.
        // Later contents reach the screen through WPic, which paints previewPixmap over that copy.
        previewLabel->setPixmap(previewPixmap);
        firstPaint = false;
    }
    QPainter painter(&previewPixmap);
    painter.drawImage(0, 0, preview);
    // An empty area would divide by zero below; the picture is then shown without page frames.
    if (areaWidth > 0 && areaHeight > 0) {
        const double sx = previewWidth / areaWidth;
        const double sy = previewHeight / areaHeight;
        QPen pen = painter.pen();
        pen.setColor(Qt::red);
        painter.setPen(pen);
        for (const BBox2D& box : pageList) {
            const int left = static_cast<int>((box.min.x - areaX) * sx);
            // Ground y grows upwards and pixel y downwards, hence the flip. With areaHeight 1000
            // and previewHeight 500, sy is 0.5, and a box whose top lies 400 above areaY starts at
            // pixel (1000 - 400) * 0.5 = 300.
            const int top = static_cast<int>((areaHeight - (box.max.y - areaY)) * sy);
            const int w = static_cast<int>((box.max.x - box.min.x) * sx);
            const int h = static_cast<int>((box.max.y - box.min.y) * sy);
            // From (left, top) to (left + w - 1, top + h - 1).
            painter.drawRect(left, top, w - 1, h - 1);
        }
    }
    painter.end();
    if (previewLabel)
        previewLabel->update();
}

void WPrintPages::checkPortrait()
{
    if (portrait)
        portrait->setChecked(true);
    // Checking a button in code does not emit idClicked, so the printer and the pages are brought
    // into line by a direct call.
    slotOrient(portraitId);
}

// Renders the view off screen into fullColour and preview. False, for a missing view or a failed
// render, leaves both images as they were; after a failed render the orientation has already gone
// back to portrait. The caller still has to call drawPreview if laying the pages did not show the
// new picture.
bool WPrintPages::capturePreview(ViewSwitches switches)
{
    CaptureView* view = printMapView();
    if (!view)
        return false;
    DispManager* display = view->captureDisplay();
    QPixmap pixmap(previewWidth, previewHeight);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    OffscreenAction2D action;
    action.start(display, &painter, previewWidth, previewHeight, 0, 0, nullptr);
    view->refresh();
    ViewSwitchGuard guard(view, switches);
    guard.off();
    checkPortrait();
    view->makeViewCurrent();
    const bool drawn = captureScene(display, action, nullptr);
    // The view's switches are back before a failure is reported to the user.
    guard.restore();
    // The painter has to finish before the pixmap is read as an image.
    painter.end();
    if (!drawn) {
        reportNoRenderTarget(this);
        return false;
    }
    // The colour picture is kept apart because toGrey cannot be undone; slotGray starts from it on
    // each click.
    fullColour = pixmap.toImage();
    preview = fullColour.copy();
    if (grey && grey->isChecked())
        toGrey(preview);
    return true;
}

void WPrintPages::slotOrient(int id)
{
    // Turning the paper swaps the printable width and height, so the same area needs a different
    // set of pages.
    if (printer)
        printer->setPageOrientation(id == landscapeId ? QPageLayout::Landscape : QPageLayout::Portrait);
    layPages();
}

void WPrintPages::slotGray()
{
    const bool on = grey->isChecked();
    if (printer)
        printer->setColorMode(on ? QPrinter::GrayScale : QPrinter::Color);
    preview = fullColour.copy();
    if (on)
        toGrey(preview);
    drawPreview();
}

void WPrintPages::slotPrinterSetup()
{
    if (!printer)
        return;
    QPrintDialog dialog(printer, this);
    // The dialog's answer is not looked at: name and pages are refreshed after a cancel as well,
    // which merely repeats the old state.
    promptExecDialog(&dialog);
    showPrinterName(printerName, printer);
    layPages();
}

void WPrintPages::keyPressEvent(QKeyEvent* event)
{
    EnhWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
    }
}

// Runs the whole print job. Nothing happens without a printer, a view with a display, or pages.
// The window hides first and is not shown again here, whether the job succeeds, fails or is
// cancelled.
void WPrintPages::slotPrint()
{
    CaptureView* view = printMapView();
    if (!printer || !view || !view->captureDisplay() || pageList.empty())
        return;
    hide();
    const QString startFolder = QDir::currentPath();
    printer->setDocName(QString::fromUtf8(static_cast<Product*>(VersionControl::instance())->productName()));
    DispManager* display = view->captureDisplay();
    // A copy, because the pages change the live camera in place.
    const Camera savedCamera = display->camera();
    const int savedWidth = display->viewportWidth;
    const int savedHeight = display->viewportHeight;
    QPainter painter;
    if (!beginPrinting(painter, printer)) {
        // The viewport has not been touched yet at this point, so the camera is enough.
        display->setCamera(savedCamera);
        return;
    }
    // The folder current after beginPrinting is remembered and made current again for endPrinting
    // or abortPrinting, so that relative paths resolve there as they did at the start. The pages
    // themselves are rendered in the start folder.
    const QString printFolder = QDir::currentPath();
    // Outside full page mode, the printer's width and height, in pixels and in millimetres,
    // measure the area within the margins.
    printer->setFullPage(false);

    const std::unique_ptr<QProgressDialog> progressWindow = makePrintProgress(mainWindow, this);
    QProgressDialog& progress = *progressWindow;
    QDir::setCurrent(startFolder);

    view->flushTextures(true);
    printJobRunning = true;
    // The view shares the display whose camera and viewport change below, and the progress window
    // processes events, so a repaint during the run would show the print's state.
    view->setPaintingEnabled(false);
    beforeRun();

    // The display takes the page's proportions, so that the tiles fit the page.
    const double groundWidth = pageGroundWidth();
    const double groundHeight = pageGroundHeight();
    int w = static_cast<int>(display->camera().width);
    int h = static_cast<int>(display->camera().height);
    // One side stays and the other follows the page. From 800 x 600, a page of 2000 x 3000 ground
    // units gives 800 x 1200, and one of 3000 x 2000 gives 900 x 600.
    if (groundWidth < groundHeight)
        h = static_cast<int>(groundHeight * w / groundWidth);
    else
        w = static_cast<int>(groundWidth * h / groundHeight);
    display->camera().setResolution(w, h);
    display->setViewportSize(w, h);

    const bool printed = printPages(painter, printer->width(), printer->height(), &progress, printer->widthMM());
    printJobRunning = false;
    view->setPaintingEnabled(true);
    afterRun();
    QDir::setCurrent(printFolder);
    // False from printPages means a cancel or no render target; both must discard the output
    // instead of finishing it.
    if (printed)
        endPrinting(painter, printer);
    else
        abortPrinting(painter, printer);
    progress.setValue(progress.maximum());
    QDir::setCurrent(startFolder);
    display->setViewportSize(savedWidth, savedHeight);
    // Undoes the eye, the look-at point and the resolution in one go.
    display->setCamera(savedCamera);
}

// Renders the pages one after the other onto the open painter. View, display and a filled pageList
// are preconditions that slotPrint has checked. width and height are the printable area in device
// pixels, while printerWidthMM sets the ground width through the scale.
bool WPrintPages::printPages(QPainter& painter, int width, int height, QProgressDialog* progress, double printerWidthMM)
{
    CaptureView* view = printMapView();
    DispManager* display = view->captureDisplay();
    ViewSwitchGuard guard(view, pageSwitches());
    guard.off();
    OffscreenAction2D action;
    if (view->captureTileTree())
        action.startWithTarget(view->captureTileTree(), &painter, width, height, 0, 0, progress);
    else
        action.start(display, &painter, width, height, 0, 0, progress);
    beforeRender();
    view->makeViewCurrent();
    // The target has the size of the viewport that slotPrint adapted to the page, not that of the
    // printed page in device pixels.
    std::unique_ptr<OffscreenTarget> target = makeOffscreenTarget(display->viewportWidth, display->viewportHeight);
    if (!target->initialize()) {
        reportNoRenderTarget(this);
        // No capture has begun and no action is registered yet, so neither needs undoing.
        return false;
    }
    target->beginCapture();
    // The display is given the address of a local object, so the loop below leaves by break and
    // not by return: unregisterCapture has to run before the action goes out of scope.
    registerCapture(display, &action);
    const int n = static_cast<int>(pageList.size());
    const double toRadians = M_PI / 180.0;
    // The bar counts the tiles of every page: a page of one tile moves it too, and each move lets the
    // progress window hear its button.
    action.countPages(n);
    for (int k = 0; k < n; ++k) {
        // A cancel heard while the page before was finished: no tile of this one is rendered.
        if (action.cancelRequested())
            break;
        action.beginPage(k);
        if (progress)
            progress->setLabelText(tr("Seite %1 von %2 wird gedruckt...").arg(k + 1).arg(n));
        beforePage(k);
        // The copyright line below, the notice on it, the grid's labels clear of both.
        layOutPageFoot(painter, *view, QRect(0, 0, width, height), QPoint(10, height), width, k + 1, copyrightKind());
        // The camera over the page: the printed width is the page's ground width.
        Camera& camera = display->camera();
        // Taken before the eye moves; added to the new eye, it keeps the viewing direction the
        // same on each page.
        const V3D viewVector = camera.lookAt - camera.eye;
        const double halfWidth = PageLayout::pageGround(printerWidthMM, scaleIndex()) * 0.5;
        // fovX is in degrees and counts here as the angle from the centre to the edge. With a
        // ground width of 2000 and fovX 45, halfWidth is 1000, the tangent 1 and the eye height
        // 1000.
        const double z = halfWidth / std::tan(camera.fovX * toRadians);
        const BBox2D& box = pageList[static_cast<std::size_t>(k)];
        const P3D eye((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, z);
        camera.setPosition(eye);
        camera.setLookAt(eye + viewVector);
        display->redraw();
        if (action.isCancelled())
            break;
        // Drawn after the map so that the tiles do not cover it, with the same position, width and
        // page number that layOutPageFoot was given; a change here has to be made there too.
        drawCopyright(&painter, 10, height, width, k + 1, copyrightKind());
        // Breaks fall between pages, so no blank sheet follows the last page or a cancel.
        if (k < n - 1 && !action.cancelRequested())
            printer->newPage();
    }
    // Reached after a cancel as well as after the last page, so the display, the target and the
    // page foot are released either way.
    unregisterCapture(display, &action);
    view->flushTextures(false);
    target->endCapture();
    clearPageFoot(*view);
    return !action.isCancelled();
}
