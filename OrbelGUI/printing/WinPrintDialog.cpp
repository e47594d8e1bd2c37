/*
 * Shows a page preview in which an image or a map section can be placed and sized, then prints it
 * there. printMap and printImage set up the one shared dialog and run it modally, with setImage
 * preparing the preview and the starting rectangle. The printed rectangle is kept in millimetres
 * from the corner of the printable area; updatePreview limits it to the page and turns it into
 * preview pixels, so slots that change it call updatePreview afterwards. slotPrint converts the
 * same rectangle to printer pixels and either renders the map anew or prints the source image.
 * slotExtend widens the map section to fill the page, and undoExtension takes that back.
 */
#include "OrbelGUI/printing/WinPrintDialog.h"

#include "OrbelGUI/printing/PageFoot.h"
#include "OrbelGUI/printing/PageLayout.h"
#include "OrbelGUI/printing/PrintHelpers.h"
#include "OrbelGUI/printing/PrintView.h"
#include "OrbelGUI/printing/WNPic.h"
#include "OrbelGUI/printing/WPrinter.h"
#include "OrbelGUI/printing/capture/OffscreenAction2D.h"
#include "OrbelGUI/printing/capture/OffscreenTarget.h"
#include "OrbelGUI/printing/capture/SceneCapture.h"
#include "app/Prompt.h"
#include "app/ShellState.h"
#include "app/VersionControl.h"
#include "engine3d/core/DispManager.h"
#include "mapdata/manager/FeatureManager.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <algorithm>
#include <cmath>

namespace {

// Millimetres per kilometre of the map scales, by list row 1 to 8.
const int scaleMillimetres[8] = { 2, 4, 5, 10, 20, 40, 50, 100 };

// The result is used as a divisor when pixels are turned into millimetres, so a reported 0 must
// not get through.
double orDefault(int dpi)
{
    return dpi == 0 ? 300.0 : dpi;
}

} // namespace

// The dialog is created on the first call and never deleted here. It may exist before there is a
// shared printer; each call tries again to attach one, and until that succeeds printMap and
// printImage return without showing anything.
WinPrintDialog* WinPrintDialog::instance()
{
    static WinPrintDialog* dialog = new WinPrintDialog;
    if (!dialog->printer && WPrinter::instance() && WPrinter::instance()->sharedPrinter())
        dialog->attachPrinter(WPrinter::instance()->sharedPrinter());
    return dialog;
}

WinPrintDialog::WinPrintDialog()
    : EnhDialog(nullptr)
{
    setupUi(this);
    setModal(true);
    connect(buttonPrint, &QPushButton::clicked, this, &WinPrintDialog::slotPrint);
    connect(buttonCancel, &QPushButton::clicked, this, &WinPrintDialog::slotCancel);
    connect(buttonCenter, &QPushButton::clicked, this, &WinPrintDialog::slotCenter);
    connect(buttonMaximize, &QPushButton::clicked, this, &WinPrintDialog::slotMax);
    // activated is emitted only for a user's choice, so setting the index of these boxes in code
    // neither turns the page nor applies a scale.
    connect(comboFormat, QOverload<int>::of(&QComboBox::activated), this, &WinPrintDialog::slotOrient);
    connect(comboScale, QOverload<int>::of(&QComboBox::activated), this, &WinPrintDialog::slotSetScale);
    connect(checkGrey, &QCheckBox::stateChanged, this, &WinPrintDialog::slotGray);
    connect(checkRatio, &QCheckBox::stateChanged, this, &WinPrintDialog::slotFixedRatio);
    connect(extendButton, &QPushButton::clicked, this, &WinPrintDialog::slotExtend);
    connect(buttonSettings, &QPushButton::clicked, this, &WinPrintDialog::slotSettings);
    connect(this, &EnhDialog::sigWidgetResize, this, &WinPrintDialog::slotWidgetResize);
}

// Takes the size of the printable area, in whole millimetres, and the resolution from the printer.
// It is called again wherever the paper or orientation may have changed, because the placing and
// scale calculations use these members.
void WinPrintDialog::readPage()
{
    if (!printer)
        return;
    pageWidth = printer->widthMM();
    pageHeight = printer->heightMM();
    resolutionX = orDefault(printer->logicalDpiX());
    resolutionY = orDefault(printer->logicalDpiY());
}

void WinPrintDialog::attachPrinter(QPrinter* sharedPrinter)
{
    printer = sharedPrinter;
    readPage();
    // The preview widget is created once and belongs to the frame; a later printer reuses it. Its
    // 1 x 1 pixmap is a starter that updatePreview replaces, since its width differs from the
    // wanted one.
    if (!pic) {
        pic = new WNPic(frame);
        pic->setScaledContents(true);
        pic->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        pic->setPicture(QPixmap(1, 1));
        connect(pic, &WNPic::sigResize, this, &WinPrintDialog::slotResize);
    }
    updatePreview();
    pic->setMouseTracking(true);
    // The unique connection keeps a second attachPrinter from having each mouse move handled
    // twice.
    connect(pic, &WNPic::sigMouseMove, this, &WinPrintDialog::slotMouseMove, Qt::UniqueConnection);
}

void WinPrintDialog::runModal()
{
    promptExecDialog(this);
}

// Prepares the dialog for a map section. The ratio is fixed and its box locked, so the map keeps
// one scale in both directions.
void WinPrintDialog::printMap(const QImage& image, bool copyright, const BBox2D& mapArea)
{
    if (!printer)
        return;
    mapMode = true;
    area = mapArea;
    groupScaling->show();
    fixedRatio = true;
    // With signals on, slotFixedRatio would redraw the preview with the rectangle and image of the
    // previous job.
    checkRatio->blockSignals(true);
    checkRatio->setChecked(true);
    checkRatio->blockSignals(false);
    checkRatio->setEnabled(false);
    // Must be known before setImage, whose updatePreview already shapes the rectangle by it. An
    // area without height falls back to 1 instead of dividing by zero.
    const double h = area.max.y - area.min.y;
    areaRatio = h > 0 ? (area.max.x - area.min.x) / h : 1.0;
    extended = false;
    extendButton->setVisible(true);
    setImage(image, copyright);
    // Comes after setImage, which has read the page size that decides which scales fit.
    fillScaleList();
    runModal();
}

void WinPrintDialog::printImage(const QImage& image, bool copyright)
{
    if (!printer)
        return;
    mapMode = false;
    extended = false;
    groupScaling->hide();
    fixedRatio = false;
    checkRatio->blockSignals(true);
    checkRatio->setChecked(false);
    checkRatio->blockSignals(false);
    checkRatio->setEnabled(true);
    extendButton->setVisible(false);
    setImage(image, copyright);
    // areaRatio is width by height, while imageRatio is height by width: an 800 x 600 image gives
    // 1.33 and 0.75. It can be set after setImage here because the ratio is not fixed yet.
    areaRatio = image.height() > 0 ? static_cast<double>(image.width()) / image.height() : 1.0;
    runModal();
}

void WinPrintDialog::setImage(const QImage& image, bool copyright)
{
    copyrightFlag = copyright;
    readPage();
    source = image;
    // The preview is scaled from this reduced copy, while source is kept for printing.
    // previewSource stays in colour and only previewImage is turned grey, so the coloured preview
    // can be rebuilt when grey is switched off.
    previewSource = reducedImage(image, 512);
    previewImage = previewSource.copy();
    if (checkGrey->isChecked())
        toGrey(previewImage);
    imageRatio = image.width() > 0 ? static_cast<double>(image.height()) / image.width() : 1.0;
    PageLayout::startOnPage(pageWidth, pageHeight, imageRatio, rectX, rectY, rectWidth, rectHeight);
    renderWidth = image.width();
    renderHeight = image.height();
    comboFormat->setCurrentIndex(printer->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
    updatePreview();
    dragger.reset();
}

// Takes millimetres on the printable area. updatePreview may shrink or move the rectangle to keep
// it on the page.
void WinPrintDialog::setPrintedRect(const QRectF& rect)
{
    rectX = rect.x();
    rectY = rect.y();
    rectWidth = rect.width();
    rectHeight = rect.height();
    updatePreview();
}

// Puts the rectangle back to its starting place for the current page, without redrawing; the
// caller does that.
void WinPrintDialog::resetSection()
{
    readPage();
    PageLayout::startOnPage(pageWidth, pageHeight, imageRatio, rectX, rectY, rectWidth, rectHeight);
}

void WinPrintDialog::fillScaleList()
{
    comboScale->clear();
    comboScale->addItem(tr("- Keine Auswahl -"));
    const double w = area.max.x - area.min.x;
    const double h = area.max.y - area.min.y;
    for (int row = 0; row < 8; ++row) {
        // 2 mm per km gives 1,000,000 / 2 = 500,000, a scale of 1:500,000, at which a section
        // 50,000 m wide takes 100 mm. The denominators fall from row to row, so after the first
        // scale that does not fit none of the later ones does. The entries therefore keep their
        // place, and slotSetScale can use the list index minus 1 for scaleMillimetres.
        const double denominator = 1000.0 * 1000.0 / scaleMillimetres[row];
        if (w * 1000 / denominator < pageWidth && h * 1000 / denominator < pageHeight)
            comboScale->addItem(QString::fromLatin1(PageLayout::scaleText(row)));
    }
}

// Redraws paper, printable area and image, and on the way corrects the printed rectangle. The
// corrected values stay in the members and are the ones slotPrint uses.
void WinPrintDialog::updatePreview()
{
    if (!printer || !pic)
        return;
    showPrinterName(textPrinterName, printer);
    const int side = std::min(frame->width(), frame->height()) - 10;
    // At a side of 10 the scale below would be 0, and it is used as a divisor further down.
    if (side <= 10)
        return;
    bool replaced = false;
    if (pic->pixmap().width() != side) {
        pic->setPicture(QPixmap(side, side + 5));
        replaced = true;
    }
    const QRect paint = printer->pageLayout().paintRectPixels(printer->resolution());
    // Pixels to millimetres: 300 pixels at 600 dpi are 300 / 600 * 25.4 = 12.7 mm.
    const double marginLeft = paint.left() / resolutionX * 25.4;
    const double marginTop = paint.top() / resolutionY * 25.4;
    readPage();
    QPixmap& pixmap = pic->pixmap();
    pixmap.fill(palette().color(QPalette::Window));
    const QRect paper = printer->pageLayout().fullRectPixels(printer->resolution());
    const double paperWidth = paper.width() / resolutionX * 25.4;
    const double paperHeight = paper.height() / resolutionY * 25.4;
    // Preview pixels per millimetre, chosen so that the longer paper side fills all but 10 pixels.
    // With side 410 and paper of 210 x 297 mm this is 400 / 297, about 1.35, leaving 5 pixels
    // above and below the sheet.
    const double s = (side - 10) / std::max(paperWidth, paperHeight);
    previewScale = s;
    const int pw = static_cast<int>(s * paperWidth);
    const int ph = static_cast<int>(s * paperHeight);
    const int v = static_cast<int>((side - s * paperWidth) / 2);
    const int u = static_cast<int>((side - s * paperHeight) / 2);
    QPainter painter(&pixmap);
    // A dark shadow shifted by 4 pixels, which fits the 5 pixel border, then the paper, then the
    // white printable area on top. A QRect made from two points includes both of them, hence the -
    // 1 in the paper's far corner.
    painter.fillRect(QRect(QPoint(v + 4, u + 4), QPoint(v + pw + 3, u + ph + 3)), QColor(50, 50, 50));
    painter.fillRect(QRect(QPoint(v, u), QPoint(v + pw - 1, u + ph - 1)), QColor(255, 255, 200));
    const int pa = static_cast<int>(pageWidth * s);
    const int pb = static_cast<int>(pageHeight * s);
    const int x0 = static_cast<int>(v + s * marginLeft);
    const int y0 = static_cast<int>(u + s * marginTop);
    painter.fillRect(QRect(x0, y0, pa, pb), Qt::white);

    // The printed rectangle stays on the printable area, at least 4 x 4 millimetres.
    const double l = pa / s;
    // The limits come from the white area after rounding to whole pixels, so the rectangle cannot
    // reach beyond what is drawn. They can be slightly smaller than the page size.
    const double p = pb / s;
    rectWidth = std::min(rectWidth, l);
    PageLayout::keepOnPage(rectX, rectY, rectWidth, rectHeight, l, p);
    // Only ever shrinks, so the rectangle stays on the page. With areaRatio 1.5, a rectangle of
    // 100 x 50 mm becomes 75 x 50, and one of 60 x 80 becomes 60 x 40.
    if (fixedRatio) {
        if (areaRatio * rectHeight < rectWidth)
            rectWidth = areaRatio * rectHeight;
        if (rectWidth / areaRatio < rectHeight)
            rectHeight = rectWidth / areaRatio;
    }
    // The edges are kept in members because slotMouseMove hands them to the dragger along with the
    // mouse event.
    prevLeft = x0 + static_cast<int>(s * rectX);
    prevTop = y0 + static_cast<int>(s * rectY);
    prevRight = x0 + static_cast<int>(s * (rectX + rectWidth));
    prevBottom = y0 + static_cast<int>(s * (rectY + rectHeight));
    const QSize size(prevRight - prevLeft, prevBottom - prevTop);
    // Scales again only when the size has changed; merely moving the rectangle reuses the image.
    // An empty size is left out, as scaling to it would give a null image.
    if (previewImage.size() != size && size.width() > 0 && size.height() > 0 && !previewSource.isNull()) {
        previewImage = previewSource.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (checkGrey->isChecked())
            toGrey(previewImage);
    }
    painter.drawImage(prevLeft, prevTop, previewImage);
    painter.end();
    if (replaced)
        pic->resize(side, side + 5);
    pic->move((frame->width() - side) / 2, (frame->height() - side - 5) / 2);
    pic->update();
}

void WinPrintDialog::slotMouseMove(QMouseEvent* event)
{
    const PrintedRectDrag::Outcome outcome
        = dragger.handle(*event, { prevLeft, prevRight, prevTop, prevBottom, previewScale }, fixedRatio,
            { rectX, rectY, rectWidth, rectHeight }, pic);
    // The rectangle no longer matches the listed scale, so the box goes back to its row without a
    // selection.
    if (outcome.scaleCleared)
        comboScale->setCurrentIndex(0);
    if (outcome.redraw)
        updatePreview();
}

// Only moves the rectangle, so a chosen scale remains valid; slotMax changes the size and
// therefore clears the choice.
void WinPrintDialog::slotCenter()
{
    rectX = (pageWidth - rectWidth) / 2;
    rectY = (pageHeight - rectHeight) / 2;
    updatePreview();
}

void WinPrintDialog::slotMax()
{
    PageLayout::largestOnPage(pageWidth, pageHeight, imageRatio, rectWidth, rectHeight);
    rectX = (pageWidth - rectWidth) / 2;
    rectY = (pageHeight - rectHeight) / 2;
    updatePreview();
    comboScale->setCurrentIndex(0);
}

// updatePreview reads the turned page, which fillScaleList then needs. While the section is
// extended the list is left alone: it belongs to the original area, and slotSetScale returns to
// that area first.
void WinPrintDialog::slotOrient(int index)
{
    if (printer)
        printer->setPageOrientation(index == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    updatePreview();
    if (!extended && mapMode)
        fillScaleList();
}

void WinPrintDialog::slotSetScale(int index)
{
    // The scale applies to the original section, so an extension is undone before area is read.
    if (extended)
        undoExtension();
    if (index >= 1 && index <= 8) {
        // Metres to kilometres, times millimetres per kilometre: a section 5000 m wide at row 4,
        // 10 mm per km, becomes 50 mm wide.
        rectWidth = (area.max.x - area.min.x) / 1000 * scaleMillimetres[index - 1];
        rectHeight = (area.max.y - area.min.y) / 1000 * scaleMillimetres[index - 1];
        updatePreview();
    }
}

// The null image differs in size from the wanted one, which makes updatePreview build it again
// from the coloured previewSource.
void WinPrintDialog::slotGray(int)
{
    previewImage = QImage();
    updatePreview();
}

void WinPrintDialog::slotFixedRatio(int)
{
    fixedRatio = checkRatio->isChecked();
    updatePreview();
}

// The paper may have changed in the printer dialog, so the rectangle starts anew on the page, even
// if that dialog was cancelled.
void WinPrintDialog::slotSettings()
{
    if (printer) {
        QPrintDialog dialog(printer, this);
        promptExecDialog(&dialog);
    }
    resetSection();
    updatePreview();
}

// After an extension the map view is given back the camera it had before slotExtend.
void WinPrintDialog::slotCancel()
{
    if (extended)
        if (CaptureView* view = printMapView())
            view->captureDisplay()->setCamera(savedCamera);
    hide();
}

// Plain Esc goes through slotCancel as well, so the camera is put back; Esc with a modifier does
// not.
void WinPrintDialog::keyPressEvent(QKeyEvent* event)
{
    EnhDialog::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        slotCancel();
    }
}

void WinPrintDialog::closeEvent(QCloseEvent* event)
{
    if (extended)
        if (CaptureView* view = printMapView())
            view->captureDisplay()->setCamera(savedCamera);
    EnhDialog::closeEvent(event);
}

// Prints the current rectangle. The working folder is noted before and after beginPrinting:
// drawing runs in the first folder, ending or aborting the job in the second, and the first is set
// again at the end.
void WinPrintDialog::slotPrint()
{
    hide();
    firstFolder = QDir::currentPath();
    printer->setDocName(QString::fromUtf8(static_cast<Product*>(VersionControl::instance())->productName()));
    printer->setColorMode(checkGrey->isChecked() ? QPrinter::GrayScale : QPrinter::Color);
    CaptureView* view = printMapView();
    QPainter painter;
    if (!beginPrinting(painter, printer)) {
        if (extended && view)
            view->captureDisplay()->setCamera(savedCamera);
        return;
    }
    secondFolder = QDir::currentPath();
    printer->setFullPage(false);
    // Printer pixels per millimetre of the printable area: 4724 pixels over 200 mm give 23.62, so
    // a rectX of 10 mm starts at pixel 236.
    const double fx = static_cast<double>(printer->width()) / pageWidth;
    const double fy = static_cast<double>(printer->height()) / pageHeight;
    const int x = static_cast<int>(rectX * fx);
    const int y = static_cast<int>(rectY * fy);
    const int w = static_cast<int>(rectWidth * fx);
    const int h = static_cast<int>(rectHeight * fy);

    const std::unique_ptr<QProgressDialog> progressWindow = makePrintProgress(nullptr, this);
    QProgressDialog& progress = *progressWindow;
    QDir::setCurrent(firstFolder);

    bool ok;
    if (mapMode) {
        if (view)
            layOutPageFoot(painter, *view, QRect(x, y, w, h), QPoint(static_cast<int>(rectX * fx + 10), y + h),
                copyrightFlag ? w : 0, 0, CopyrightKind::Data2D);
        ok = view && renderMap(painter, x, y, w, h, &progress);
        if (view)
            clearPageFoot(*view);
    } else {
        if (checkGrey->isChecked())
            toGrey(source);
        ok = printImageTiled(painter, source, x, y, w, h, &progress);
    }
    if (ok) {
        if (copyrightFlag)
            drawCopyright(&painter, static_cast<int>(rectX * fx + 10), y + h, w, 0,
                mapMode ? CopyrightKind::Data2D : CopyrightKind::Data3D);
        QDir::setCurrent(secondFolder);
        QApplication::processEvents();
        endPrinting(painter, printer);
        progress.setValue(progress.maximum());
    } else {
        QDir::setCurrent(secondFolder);
        abortPrinting(painter, printer);
    }
    QDir::setCurrent(firstFolder);
    if (extended && view)
        view->captureDisplay()->setCamera(savedCamera);
    hide();
}

bool WinPrintDialog::renderMap(QPainter& painter, int x, int y, int width, int height, QProgressDialog* progress)
{
    // Without a map view nothing can be drawn; the false result makes slotPrint abort the job.
    CaptureView* view = printMapView();
    DispManager* display = view ? view->captureDisplay() : nullptr;
    if (!display)
        return false;
    if (extended) {
        // The camera first: taking a camera also takes its resolution as the viewport.
        display->setCamera(extendedCamera);
        display->setViewportSize(renderWidth, renderHeight);
    }
    // The draw list is computed for the printed area, which after slotExtend is larger than the
    // one on screen.
    if (VersionControl::instance()->hasFeatures())
        FeatureManager::instance()->computeDrawList(area, static_cast<int>(resolutionX));
    ViewSwitches switches;
    switches.painting = switches.tileLoading = switches.copyright = switches.overlays = true;
    const bool ok = renderMapJob(*view, painter, x, y, width, height, progress, switches, this);
    // Only the viewport is put back here; slotPrint restores the camera.
    if (extended)
        display->setViewportSize(savedViewportWidth, savedViewportHeight);
    return ok;
}

bool WinPrintDialog::printImageTiled(
    QPainter& painter, const QImage& image, int x, int y, int width, int height, QProgressDialog* progress)
{
    return printImagePieces(painter, image, x, y, width, height, progress, tileSize);
}

// Enlarges the map section by as much ground as the blank margins around the rectangle stand for,
// so the map fills the printable area at an unchanged scale. The new section is captured off
// screen for the preview, and its camera is kept for printing.
void WinPrintDialog::slotExtend()
{
    CaptureView* view = printMapView();
    DispManager* display = view ? view->captureDisplay() : nullptr;
    if (!display || !mapMode)
        return;
    const double aw = area.max.x - area.min.x;
    const double ah = area.max.y - area.min.y;
    // The capture has 3 pixels per millimetre, so a page 200 mm wide gives 600 pixels.
    const int ws = 3 * pageWidth;
    const int hs = 3 * pageHeight;
    const int side = std::min(frame->width(), frame->height()) - 10;
    const QRect paper = printer->pageLayout().fullRectPixels(printer->resolution());
    const double paperWidth = paper.width() / resolutionX * 25.4;
    const double paperHeight = paper.height() / resolutionY * 25.4;
    const double s = (side - 10) / std::max(paperWidth, paperHeight);
    previewScale = s;
    // The same rounding as in updatePreview, so the grown section matches the white area drawn
    // there.
    const double l = static_cast<int>(pageWidth * s) / s;
    const double p = static_cast<int>(pageHeight * s) / s;
    // Margin in millimetres times metres per millimetre: 20 mm beside a rectangle 100 mm wide that
    // shows 5000 m stand for 1000 m.
    const double left = rectX * aw / rectWidth;
    const double right = (l - rectX - rectWidth) * aw / rectWidth;
    const double top = rectY * ah / rectHeight;
    const double bottom = (p - rectY - rectHeight) * ah / rectHeight;
    // Page positions run downwards and map coordinates upwards, so the upper margin is added to
    // max.y.
    const BBox2D grown(P2D(area.min.x - left, area.min.y - bottom), P2D(area.max.x + right, area.max.y + top));

    const Camera cameraBefore = display->camera();
    // Saved only for the first extension; a repeated one must still lead back to the original
    // section.
    if (!extended) {
        savedCamera = display->camera();
        savedArea = area;
        savedPreviewImage = previewImage;
        savedSource = source;
        savedPreviewSource = previewSource;
        savedAreaRatio = areaRatio;
    }
    const int viewportWidthBefore = display->viewportWidth;
    const int viewportHeightBefore = display->viewportHeight;
    savedViewportWidth = viewportWidthBefore;
    savedViewportHeight = viewportHeightBefore;
    display->setViewportSize(ws, hs);

    // A reference, so the display's own camera is moved. It keeps its height and viewing direction
    // and is placed over the middle of the grown section.
    Camera& camera = display->camera();
    const P3D centre((grown.min.x + grown.max.x) / 2, (grown.min.y + grown.max.y) / 2, camera.eye.z);
    const V3D look = camera.lookAt - camera.eye;
    camera.setPosition(centre);
    camera.setLookAt(centre + look);
    const double toDegrees = 180.0 / 3.1415926535;
    // The angle from the centre line to the edge: a half width of 5000 m seen from a height of
    // 5000 m gives 45 degrees.
    camera.setFovX(static_cast<float>(std::atan((grown.max.x - grown.min.x) / 2 / centre.z) * toDegrees));
    camera.setFovY(static_cast<float>(std::atan((grown.max.y - grown.min.y) / 2 / centre.z) * toDegrees));

    QPixmap pixmap(ws, hs);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    OffscreenAction2D action;
    action.start(display, &painter, ws, hs, 0, 0, nullptr);
    if (VersionControl::instance()->hasFeatures())
        FeatureManager::instance()->computeDrawList(grown, static_cast<int>(resolutionX));
    ViewSwitches switches;
    switches.painting = switches.overlays = true;
    ViewSwitchGuard guard(view, switches);
    guard.off();
    view->makeViewCurrent();
    std::unique_ptr<OffscreenTarget> target = makeOffscreenTarget(ws, hs);
    // On failure the switches, viewport and camera are put back. The section, source image and
    // extended flag have not been touched yet, so the dialog goes on with the old section.
    if (!target->initialize()) {
        reportNoRenderTarget(this);
        target.reset();
        guard.restore();
        display->setViewportSize(viewportWidthBefore, viewportHeightBefore);
        display->setCamera(cameraBefore);
        return;
    }
    target->beginCapture();
    // action is a local object, so it is registered only for this redraw and taken out again
    // before it goes out of scope.
    registerCapture(display, &action);
    display->redraw();
    unregisterCapture(display, &action);
    target->endCapture();
    target.reset();
    display->setViewportSize(savedViewportWidth, savedViewportHeight);
    guard.restore();
    // Drawing on the pixmap has to be finished before it is turned into an image below.
    painter.end();

    area = grown;
    areaRatio = (grown.max.x - grown.min.x) / (grown.max.y - grown.min.y);
    extended = true;
    readPage();
    source = pixmap.toImage();
    previewSource = reducedImage(source, 300);
    previewImage = previewSource.copy();
    if (checkGrey->isChecked())
        toGrey(previewImage);
    imageRatio = static_cast<double>(source.height()) / source.width();
    // The rectangle now covers the whole printable area, with no margins left.
    rectWidth = std::min<double>(pageWidth, l);
    rectHeight = std::min<double>(pageHeight, p);
    rectX = rectY = 0;
    renderWidth = ws;
    renderHeight = hs;
    updatePreview();
    // renderMap needs the camera of the grown section later, while the map on screen gets its
    // original one back as long as the dialog is open.
    extendedCamera = display->camera();
    display->setCamera(savedCamera);
}

// Brings back the section, camera and images saved by the first slotExtend. The printed rectangle
// is not saved, so it is not restored here, and nothing is redrawn.
void WinPrintDialog::undoExtension()
{
    area = savedArea;
    if (CaptureView* view = printMapView())
        view->captureDisplay()->setCamera(savedCamera);
    previewImage = savedPreviewImage;
    previewSource = savedPreviewSource;
    source = savedSource;
    areaRatio = savedAreaRatio;
    extended = false;
    imageRatio = source.width() > 0 ? static_cast<double>(source.height()) / source.width() : 1.0;
}
