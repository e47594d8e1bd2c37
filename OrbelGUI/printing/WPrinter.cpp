/*
 * Places one picture on a miniature sheet and prints it at the chosen spot and size. The printed
 * rectangle, in millimetres of the printable page, is the state that the buttons, the scale list
 * and the mouse all change; they then call drawPreview, which also corrects the rectangle to fit,
 * and slotPrint converts the result to device pixels. setup comes first, then printMap or
 * printImage supplies the picture. slotExtend widens the view's camera, so cancelling and printing
 * put the saved camera back.
 */
#include "OrbelGUI/printing/WPrinter.h"

#include "OrbelGUI/printing/PageLayout.h"
#include "OrbelGUI/printing/PrintHelpers.h"
#include "OrbelGUI/printing/PrintView.h"
#include "OrbelGUI/printing/WPic.h"
#include "OrbelGUI/printing/capture/OffscreenAction2D.h"
#include "OrbelGUI/printing/capture/SceneCapture.h"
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
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// The window whose setup ran last. The destructor clears it only for that window, so destroying an
// older one leaves the newer one reachable.
WPrinter* current = nullptr;
}

WPrinter::WPrinter(QWidget* main, const char* name, Qt::WindowFlags flags)
    : EnhWidget(main, name, flags)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
}

WPrinter::~WPrinter()
{
    if (current == this)
        current = nullptr;
}

WPrinter* WPrinter::instance()
{
    return current;
}

// Has to run before printMap or printImage, which use the check box and the scale list created
// here.
void WPrinter::setup(QPrinter* sharedPrinter, QWidget*, QWidget* main)
{
    printer = sharedPrinter;
    mainWindow = main;
    current = this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(1);
    setFixedSize(300, 500);
    previewLabel = new WPic(this);
    previewLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    previewPixmap = QPixmap(290, 290);
    // The label gets the address of the member pixmap, and drawPreview paints into that same
    // object.
    previewLabel->setPreview(&previewPixmap);
    previewLabel->setMouseTracking(true);
    connect(previewLabel, &WPic::sigMouseMove, this, &WPrinter::slotMouseMove);
    layout->addWidget(previewLabel);

    orientation = makeOrientationGroup(this, printer, portrait, landscape);
    connect(orientation, &QButtonGroup::idClicked, this, &WPrinter::slotOrient);
    layout->addSpacing(10);
    grey = new QCheckBox(tr("Ausdruck in Graustufen"), this);
    connect(grey, &QCheckBox::clicked, this, &WPrinter::slotGray);
    layout->addWidget(grey);
    ratio = new QCheckBox(tr("Festes Seitenverhältnis"), this);
    connect(ratio, &QCheckBox::clicked, this, &WPrinter::slotRatio);
    layout->addWidget(ratio);

    auto* fence = new QWidget(this);
    fence->setObjectName(QStringLiteral("fence"));
    auto* fenceRow = new QHBoxLayout(fence);
    fenceRow->setContentsMargins(0, 0, 0, 0);
    auto* scaleLabel = new QLabel(tr("Maßstab auswählen :"), fence);
    scaleLabel->setFixedWidth(150);
    fenceRow->addWidget(scaleLabel);
    scales = new QComboBox(fence);
    scales->setObjectName(QStringLiteral("read-only combo"));
    scales->setFixedWidth(150);
    // Entry 0 stands for no fixed scale: fillScaleList keeps it, slotSetScale ignores it, and
    // slotMax returns to it.
    scales->addItem(QStringLiteral("--"));
    // activated is emitted for a choice by the user, not for setCurrentIndex, so resetting the
    // list to "--" in code does not resize the rectangle.
    connect(scales, QOverload<int>::of(&QComboBox::activated), this, &WPrinter::slotSetScale);
    fenceRow->addWidget(scales);
    layout->addWidget(fence);
    layout->addSpacing(10);

    auto addPair = [this, layout](const QString& first, const QString& second) {
        auto* row = new QWidget(this);
        auto* grid = new QGridLayout(row);
        grid->setSpacing(6);
        auto* a = new QPushButton(first, row);
        auto* b = new QPushButton(second, row);
        grid->addWidget(a, 0, 0);
        grid->addWidget(b, 0, 1);
        layout->addWidget(row);
        return std::make_pair(a, b);
    };
    const auto layoutButtons = addPair(tr("Auf Seite zentrieren"), tr("Maximale Größe"));
    connect(layoutButtons.first, &QPushButton::clicked, this, &WPrinter::slotCenter);
    connect(layoutButtons.second, &QPushButton::clicked, this, &WPrinter::slotMax);
    const auto endButtons = addPair(tr("Abbruch"), tr("Drucken"));
    endButtons.second->setDefault(true);
    connect(endButtons.first, &QPushButton::clicked, this, &WPrinter::slotCancel);
    connect(endButtons.second, &QPushButton::clicked, this, &WPrinter::slotPrint);
    readPage();
}

// Takes the printable size in whole millimetres and the resolution from the printer's current
// settings. A reported resolution of 0 becomes 300, because drawPreview divides by it.
void WPrinter::readPage()
{
    if (!printer)
        return;
    pageWidth = printer->widthMM();
    pageHeight = printer->heightMM();
    resolutionX = printer->logicalDpiX() == 0 ? 300.0 : printer->logicalDpiX();
    resolutionY = printer->logicalDpiY() == 0 ? 300.0 : printer->logicalDpiY();
}

// More than drawing: it rereads the page, then shrinks and moves the printed rectangle until it
// fits. Callers can therefore set a rectangle that is too large and rely on this call before
// printing.
void WPrinter::drawPreview()
{
    if (!printer)
        return;
    const QRect paint = printer->pageLayout().paintRectPixels(printer->resolution());
    const double marginX = paint.left() / resolutionX * 25.4;
    const double marginY = paint.top() / resolutionY * 25.4;
    readPage();
    previewPixmap.fill(palette().color(QPalette::Window));
    // firstPaint goes from 1 to 0 to -1. The first call shows the blank background and returns
    // before the rectangle is corrected; the second hands the pixmap over again and goes on
    // drawing; later calls skip both steps.
    if (firstPaint > 0) {
        previewLabel->setPixmap(previewPixmap);
        firstPaint = 0;
        return;
    }
    if (firstPaint == 0) {
        previewLabel->setPixmap(previewPixmap);
        firstPaint = -1;
    }
    // The sheet is A4 whatever the paper; the page size follows the orientation.
    const bool isLandscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
    const double sheetWidth = isLandscape ? 297 : 210;
    const double sheetHeight = isLandscape ? 210 : 297;
    // Makes the page size agree with the orientation: 200 by 287 under landscape becomes 287 by
    // 200.
    if ((pageWidth > pageHeight) != isLandscape)
        std::swap(pageWidth, pageHeight);
    // The long edge of 297 mm becomes 280 pixels, which leaves about 5 pixels on either side of
    // the 290 pixel pixmap in both orientations.
    const double s = 280.0 / 297.0;
    previewScale = s;
    const int sw = static_cast<int>(s * sheetWidth);
    const int sh = static_cast<int>(s * sheetHeight);
    const int u = static_cast<int>((290 - s * sheetWidth) / 2);
    const int v = static_cast<int>((290 - s * sheetHeight) / 2);
    sheet = QRect(u, v, sw, sh);
    QPainter painter(&previewPixmap);
    // A shadow 4 pixels to the right and below, painted first so that the sheet covers most of it.
    // A QRect made from two points includes both corners, hence the + 3 here and the - 1 below.
    painter.fillRect(QRect(QPoint(u + 4, v + 4), QPoint(u + sw + 3, v + sh + 3)), QColor(50, 50, 50));
    painter.fillRect(QRect(QPoint(u, v), QPoint(u + sw - 1, v + sh - 1)), QColor(255, 255, 200));
    const int pa = static_cast<int>(pageWidth * s);
    const int pb = static_cast<int>(pageHeight * s);
    const int x0 = static_cast<int>(u + marginX * s);
    const int y0 = static_cast<int>(v + marginY * s);
    painter.fillRect(QRect(x0, y0, pa, pb), Qt::white);
    // The limits come from the whole pixels drawn, not from the page size: 200 mm becomes 188
    // pixels, which is about 199.4 mm, and a wider rectangle is cut to that.
    const double l = pa / s;
    const double p = pb / s;
    rectWidth = std::min(rectWidth, l);
    if (ratio->isChecked()) {
        // Width leads and height follows, unless the page is too short. With a ratio of 2 and a
        // width of 190, the height would be 380; on a page 280 high it becomes 280 and the width
        // 140.
        if (rectWidth - rectHeight / imageRatio != 0)
            rectHeight = rectWidth * imageRatio;
        if (p < rectHeight) {
            rectY = 0;
            rectHeight = p;
            rectWidth = p / imageRatio;
        }
    }
    PageLayout::keepOnPage(rectX, rectY, rectWidth, rectHeight, l, p);
    prevLeft = x0 + static_cast<int>(rectX * s);
    prevTop = y0 + static_cast<int>(rectY * s);
    prevRight = x0 + static_cast<int>((rectX + rectWidth) * s);
    prevBottom = y0 + static_cast<int>((rectY + rectHeight) * s);
    const QSize size(prevRight - prevLeft, prevBottom - prevTop);
    // Scaled again only when the size has changed, and from previewSource rather than the last
    // result, so repeated resizing does not add up losses. Grey is applied in this branch only,
    // which is why slotGray empties previewImage.
    if (previewImage.size() != size && !previewSource.isNull() && size.width() > 0 && size.height() > 0) {
        previewImage = previewSource.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (grey->isChecked())
            toGrey(previewImage);
    }
    painter.drawImage(prevLeft, prevTop, previewImage);
    painter.end();
    previewLabel->update();
}

void WPrinter::printMap(const QImage& image, bool copyrightLine, const BBox2D& mapArea)
{
    if (!printer)
        return;
    mapMode = true;
    area = mapArea;
    // A map keeps its proportions on paper.
    ratio->setChecked(true);
    ratio->setEnabled(false);
    setImage(image, copyrightLine);
    // Comes after setImage, which reads the page size that the scales are compared with; the map
    // area is already set above.
    fillScaleList();
    show();
}

void WPrinter::printImage(const QImage& image, bool copyrightLine)
{
    if (!printer)
        return;
    mapMode = false;
    ratio->setEnabled(true);
    setImage(image, copyrightLine);
    show();
}

// Starts afresh for a new picture: the extension state and any drag are dropped, and the rectangle
// gets its starting place. imageRatio is height over width, so 800 by 600 gives 0.75; a picture
// without width counts as square.
void WPrinter::setImage(const QImage& image, bool copyrightLine)
{
    extended = false;
    copyright = copyrightLine;
    readPage();
    source = image;
    previewSource = reducedImage(image, 300);
    previewImage = previewSource.copy();
    imageRatio = image.width() > 0 ? static_cast<double>(image.height()) / image.width() : 1.0;
    PageLayout::startOnPage(pageWidth, pageHeight, imageRatio, rectX, rectY, rectWidth, rectHeight);
    dragger.reset();
    drawPreview();
}

// drawPreview may correct the values given, so printedRect can differ from the argument
// afterwards.
void WPrinter::setPrintedRect(const QRectF& rect)
{
    rectX = rect.x();
    rectY = rect.y();
    rectWidth = rect.width();
    rectHeight = rect.height();
    drawPreview();
}

void WPrinter::slotMouseMove(QMouseEvent* event)
{
    const PrintedRectDrag::Outcome outcome
        = dragger.handle(*event, { prevLeft, prevRight, prevTop, prevBottom, previewScale }, ratio->isChecked(),
            { rectX, rectY, rectWidth, rectHeight }, previewLabel);
    // A rectangle resized by hand no longer matches the listed scale, so the list goes back to
    // "--".
    if (outcome.scaleCleared)
        scales->setCurrentIndex(0);
    if (outcome.redraw)
        drawPreview();
}

// Widens the camera until the map fills the whole printable page at the present scale, then makes
// the new capture the picture. It returns without a change to the camera if the rectangle or the
// area has no size, unless an earlier extension was just undone.
void WPrinter::slotExtend()
{
    CaptureView* view = printMapView();
    DispManager* display = view ? view->captureDisplay() : nullptr;
    if (!display || !printer)
        return;
    if (extended) {
        // Back to the section before the first extension, then widened afresh from it.
        display->setCamera(savedCamera);
        area = savedArea;
        source = savedSource;
        previewSource = savedPreviewSource;
        previewImage = savedPreviewImage;
        imageRatio = savedImageRatio;
        rectX = savedRect.x();
        rectY = savedRect.y();
        rectWidth = savedRect.width();
        rectHeight = savedRect.height();
        // Cleared before slotOrient, which refills the scale list only while the map is not
        // extended.
        extended = false;
        slotOrient(orientation->checkedId());
        slotSetScale(scales->currentIndex());
    }
    const double areaWidth = area.max.x - area.min.x;
    const double areaHeight = area.max.y - area.min.y;
    if (rectWidth <= 0 || rectHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return;
    // The ground the whole printable page covers at the printed rectangle's scale.
    const double groundWidth = pageWidth / (rectWidth / areaWidth);
    const double groundHeight = pageHeight / (rectHeight / areaHeight);
    if (!extended) {
        // A copy, needed because the reference below changes the display's own camera. slotCancel,
        // slotPrint and the next extension go back to it.
        savedCamera = display->camera();
        savedSource = source;
        savedPreviewSource = previewSource;
        savedPreviewImage = previewImage;
        savedImageRatio = imageRatio;
        savedRect = printedRect();
        extended = true;
    }
    Camera& camera = display->camera();
    const double toDegrees = 180.0 / 3.1415926535;
    // The angle runs from the middle of the view to its edge: 2000 m of ground seen from a height
    // of 1000 gives atan(1), which is 45 degrees.
    camera.setFovX(static_cast<float>(std::atan(groundWidth / 2 / camera.eye.z) * toDegrees));
    camera.setFovY(static_cast<float>(std::atan(groundHeight / 2 / camera.eye.z) * toDegrees));
    savedArea = area;
    // Read after both angles are set, so the area is what the widened camera shows; slotSetScale
    // computes from it later.
    area = view->visibleArea();

    // One pixel per millimetre of the page; only painting is off meanwhile.
    OffscreenAction2D action;
    ViewSwitches switches;
    switches.painting = true;
    const QImage capture = captureView(*view, action, pageWidth, pageHeight, switches, this);
    if (capture.isNull())
        return;
    readPage();
    source = capture;
    previewSource = reducedImage(source, 300);
    previewImage = previewSource.copy();
    imageRatio = static_cast<double>(source.height()) / source.width();
    // The capture has the page's proportions, so the rectangle becomes the whole page. In map mode
    // slotPrint renders the map anew, and this coarse picture serves the preview alone.
    rectX = rectY = 0;
    rectWidth = pageWidth;
    rectHeight = pageHeight;
    drawPreview();
}

QStringList WPrinter::scaleEntries() const
{
    QStringList entries;
    for (int i = 0; i < scales->count(); ++i)
        entries << scales->itemText(i);
    return entries;
}

// Offers the scales at which the area fits the page both ways: 5 km at 40 mm per km needs 200 mm
// and a page wider than that. slotSetScale reads entry i as row i - 1, which holds only if the
// rows left out follow those added.
void WPrinter::fillScaleList()
{
    while (scales->count() > 1)
        scales->removeItem(1);
    const double w = area.max.x - area.min.x;
    const double h = area.max.y - area.min.y;
    for (int row = 0; row < PageLayout::scaleCount; ++row) {
        const int mmPerKm = PageLayout::scaleFactor(row);
        if (w / 1000 * mmPerKm < pageWidth && h / 1000 * mmPerKm < pageHeight)
            scales->addItem(QString::fromLatin1(PageLayout::scaleText(row)));
    }
}

void WPrinter::slotCancel()
{
    if (extended)
        if (CaptureView* view = printMapView())
            view->captureDisplay()->setCamera(savedCamera);
    hide();
}

void WPrinter::slotCenter()
{
    rectX = (pageWidth - rectWidth) / 2;
    rectY = (pageHeight - rectHeight) / 2;
    drawPreview();
}

// Uses the picture's proportions even when the ratio box is off. slotCenter then places the new
// size and redraws.
void WPrinter::slotMax()
{
    PageLayout::largestOnPage(pageWidth, pageHeight, imageRatio, rectWidth, rectHeight);
    slotCenter();
    scales->setCurrentIndex(0);
}

void WPrinter::slotOrient(int id)
{
    if (printer)
        printer->setPageOrientation(id == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Comes before fillScaleList, because drawing rereads the page size for the new orientation
    // and the list is filtered by that size.
    drawPreview();
    if (!extended)
        fillScaleList();
}

void WPrinter::slotSetScale(int index)
{
    if (index < 1 || index > PageLayout::scaleCount)
        return;
    const int mmPerKm = PageLayout::scaleFactor(index - 1);
    // Metres to kilometres to millimetres on paper: 3000 m at 50 mm per km gives 150 mm.
    rectWidth = (area.max.x - area.min.x) / 1000 * mmPerKm;
    rectHeight = (area.max.y - area.min.y) / 1000 * mmPerKm;
    drawPreview();
}

void WPrinter::slotGray()
{
    if (printer)
        printer->setColorMode(grey->isChecked() ? QPrinter::GrayScale : QPrinter::Color);
    // An empty image differs in size from the rectangle, which makes drawPreview scale the picture
    // again in the new colour mode.
    previewImage = QImage();
    drawPreview();
}

void WPrinter::slotPrint()
{
    if (!printer)
        return;
    CaptureView* view = printMapView();
    // The working directory matters to relative paths. Rendering runs in the folder from before
    // beginPrinting, ending or aborting the job in the one found after it, and the first is set
    // again at the end.
    const QString firstFolder = QDir::currentPath();
    printer->setColorMode(grey->isChecked() ? QPrinter::GrayScale : QPrinter::Color);
    QPainter painter;
    if (!beginPrinting(painter, printer)) {
        if (extended && view)
            view->captureDisplay()->setCamera(savedCamera);
        return;
    }
    const QString secondFolder = QDir::currentPath();
    printer->setFullPage(false);
    // Device pixels per millimetre, taken after setFullPage(false) so that the printer's width is
    // that of the printable area: 4800 pixels over 200 mm gives 24, and an offset of 10 mm becomes
    // 240.
    const double fx = static_cast<double>(printer->width()) / pageWidth;
    const double fy = static_cast<double>(printer->height()) / pageHeight;
    const int x = static_cast<int>(rectX * fx);
    const int y = static_cast<int>(rectY * fy);
    const int w = static_cast<int>(rectWidth * fx);
    const int h = static_cast<int>(rectHeight * fy);
    const std::unique_ptr<QProgressDialog> progressWindow = makePrintProgress(mainWindow, this);
    QProgressDialog& progress = *progressWindow;
    QDir::setCurrent(firstFolder);
    bool ok;
    if (mapMode) {
        ViewSwitches switches;
        switches.painting = switches.tileLoading = switches.copyright = true;
        // Without a view ok is false, and the job is aborted below like a failed render.
        ok = view && renderMapJob(*view, painter, x, y, w, h, &progress, switches, this);
    } else {
        // QImage detaches on writing, so turning this copy grey leaves source in colour for a
        // later print.
        QImage picture = source;
        if (grey->isChecked())
            toGrey(picture);
        ok = printImagePieces(painter, picture, x, y, w, h, &progress, tileSize);
    }
    QDir::setCurrent(secondFolder);
    if (ok) {
        // Drawn just under the picture while the painter is still active, so it has to come before
        // endPrinting.
        if (copyright)
            drawCopyright(&painter, static_cast<int>(rectX * fx + 10), y + h, w, 0,
                mapMode ? CopyrightKind::Data2D : CopyrightKind::Data3D);
        endPrinting(painter, printer);
    } else {
        abortPrinting(painter, printer);
    }
    QDir::setCurrent(firstFolder);
    if (extended && view)
        view->captureDisplay()->setCamera(savedCamera);
}
