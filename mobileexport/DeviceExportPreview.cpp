// The export dialog's preview: the section rendered small with the tours and points that go along,
// the chosen line with its corridor (everything outside it white), and the colour correction.
#include "mobileexport/WinMobileDeviceExportDialog.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "mobileexport/MapSection.h"
#include "mobileexport/WinGammaAdjustment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>

namespace {

// The largest preview side in pixels.
constexpr int kPreviewSide = 500;

// Expects r, g, b and alpha within 0 to 1. The colour channels are rounded (0.5 gives 128), the
// alpha is cut off (0.5 gives 127).
QColor previewColour(const RGBAColor& colour, double alpha)
{
    return QColor(int(colour.r * 255 + 0.5), int(colour.g * 255 + 0.5), int(colour.b * 255 + 0.5), int(alpha * 255));
}

// Draws the positions as a line that moves on only where column and row both change.
void drawPreviewPolyline(
    QPainter& painter, const std::vector<P2D>& positions, const BBox2D& section, double sx, double sy)
{
    // Guards front() below against an empty line and pixelOf against dividing by zero; such a line
    // is simply not drawn.
    if (positions.empty() || sx <= 0 || sy <= 0)
        return;
    auto pixelOf = [&](const P2D& p) {
        // Map y grows upwards, pixel rows downwards, so y is measured from the section's upper
        // edge: with a height of 100 and sy 2, a point on the upper edge lands in row 0, one on
        // the lower edge in row 50.
        return QPoint(int((p.x - section.min.x) / sx), int((section.getHeight() - (p.y - section.min.y)) / sy));
    };
    QPoint last = pixelOf(positions.front());
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const QPoint next = pixelOf(positions[i]);
        // A skipped point does not move `last`: from (10,10), the point (14,10) draws nothing, and
        // a following (15,12) is joined straight to (10,10).
        if (next.x() != last.x() && next.y() != last.y()) {
            painter.drawLine(last, next);
            last = next;
        }
    }
}

// A 32-bit image of the rendered buffer: red first, alpha from a fourth byte, else opaque.
QImage imageOfPreviewBuffer(const Picture& buffer)
{
    QImage image(buffer.width, buffer.height, QImage::Format_ARGB32);
    for (int y = 0; y < buffer.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Each row starts at a multiple of rowBytes(), not where the last pixel of the row before
        // ended, so padding at the end of a row does no harm. Reading source[2] needs at least
        // three channels.
        const unsigned char* source = buffer.pixels + std::size_t(y) * buffer.rowBytes();
        for (int x = 0; x < buffer.width; ++x, source += buffer.channels)
            row[x] = qRgba(source[0], source[1], source[2], buffer.channels == 4 ? source[3] : 255);
    }
    return image;
}

} // namespace

// Fills in what the map is drawn from, taken from currentSource() at the time of the call. The
// area and the pixel size are not set here; renderPreview() hands them to renderImage().
void WinMobileDeviceExportDialog::setUpMapSection(MapSection& map) const
{
    const MapExportSource source = currentSource();
    map.setDataBasisName(source.dataBasisName);
    map.setMapFile(source.mapFile);
    map.backgroundRed = source.backgroundRed;
    map.backgroundGreen = source.backgroundGreen;
    map.backgroundBlue = source.backgroundBlue;
    map.meterProPixel = source.exportMetersPerPixel;
    map.exportLevel = source.exportLevel;
    map.textureTree = source.textureTree;
    map.levelCount = source.levelCount;
    map.modelBox = source.modelBox;
}

// Renders `section` anew into previewBuffer and previewImage. Both are emptied first, so after an
// early return they are empty together, and drawPreview() and updateCorridorMask() then do
// nothing. Showing the result is left to the caller.
void WinMobileDeviceExportDialog::renderPreview()
{
    previewBuffer.reset();
    previewImage = QImage();
    const double height = section.getHeight();
    // Written as a negated comparison so that a NaN extent is turned away as well as zero and
    // negative ones, before the division for the aspect.
    if (!(section.getWidth() > 0) || !(height > 0))
        return;
    MapSection map;
    setUpMapSection(map);
    const double aspect = section.getWidth() / height;
    // The longer side gets kPreviewSide, the other follows the aspect: a section of 2000 by 1000
    // gives 500 by 250 pixels, one of 1000 by 2000 gives 250 by 500. A very narrow section could
    // come out as 0, hence the std::max with 1 below.
    const int width = aspect < 1 ? int(aspect * kPreviewSide) : kPreviewSide;
    const int rows = aspect < 1 ? kPreviewSide : int(kPreviewSide / aspect);
    previewBuffer = map.renderImage(std::max(width, 1), std::max(rows, 1), section);
    if (!previewBuffer)
        return;
    previewImage = imageOfPreviewBuffer(*previewBuffer);
}

// Composes the shown picture from the state as it stands: map, corridor, objects, chosen line. It
// draws on a copy, so previewImage stays free of overlays and every redraw starts afresh.
void WinMobileDeviceExportDialog::drawPreview()
{
    if (previewImage.height() == 0)
        return;
    const int w = previewImage.width();
    const int h = previewImage.height();
    const double t = mapPreviewWidget->width();
    const double u = t / (double(w) / h);
    mapPreviewWidget->setFixedSize(w, h);
    QPixmap shown = QPixmap::fromImage(previewImage);
    {
        // The inner block ends the painter before the pixmap is handed to the widget.
        QPainter painter(&shown);
        painter.setPen(Qt::red);
        if (line) {
            QPixmap map = QPixmap::fromImage(previewImage);
            // Pixels outside the mask become transparent, so the white of `composite` shows there.
            // The mask must have the pixmap's size, which updateCorridorMask() sees to.
            map.setMask(corridorMask);
            QPixmap composite(w, h);
            composite.fill(Qt::white);
            // A temporary painter, finished at the end of the statement, so that `composite` can
            // be drawn from on the next line.
            QPainter(&composite).drawPixmap(0, 0, map);
            painter.drawPixmap(QRect(0, 0, int(t), int(u)), composite);
        }
        const double sx = section.getWidth() / t;
        const double sy = section.getHeight() / u;
        if (exportObjectsCheckBox->isChecked()) {
            for (KtGeoObject* object : sectionObjects) {
                bool ok = false;
                if (object->type() == GEO_PATH) {
                    auto* path = static_cast<Path*>(object);
                    if (path->drawType() != 5 && path->drawType() != 7)
                        continue;
                    painter.setPen(QPen(previewColour(path->pathColor(0, ok), path->alpha(0, ok)), 3));
                    drawPreviewPolyline(painter, path->mapPositions(), section, sx, sy);
                } else if (object->type() == GEO_POI) {
                    auto* point = static_cast<POI*>(object);
                    const P2D p = point->mapPosition();
                    const int c = int((p.x - section.min.x) / sx);
                    const int r = int((section.getHeight() - (p.y - section.min.y)) / sy);
                    const double alpha = point->backAlpha(0, ok);
                    // QRect includes both corner points, so this is 20 by 20 pixels, starting 10
                    // rows below the point: for c = 100 and r = 50, columns 90 to 109 and rows 60
                    // to 79.
                    const QRect square(QPoint(c - 10, r + 10), QPoint(c + 9, r + 29));
                    painter.fillRect(square, previewColour(point->frameColor(0, ok), alpha));
                    if (point->borderType(0, ok) != 0) {
                        painter.setPen(QPen(previewColour(point->borderColor(0, ok), alpha), 2));
                        painter.setBrush(Qt::NoBrush);
                        painter.drawRect(square);
                    }
                }
            }
        }
        // Drawn last, so the line lies above the corridor picture and whatever objects were drawn.
        if (line) {
            painter.setPen(QPen(Qt::red, 3));
            drawPreviewPolyline(painter, line->mapPositions(), section, sx, sy);
        }
    }
    mapPreviewWidget->setPixmap(shown);
    mapPreviewWidget->update();
    adjustSize();
}

// Besides collecting, this fills the line chooser: every path is added by name, also one outside
// the section, so a second call would add the names again. The group box is enabled as soon as one
// path exists.
std::vector<KtGeoObject*> WinMobileDeviceExportDialog::collectSectionObjects()
{
    std::vector<KtGeoObject*> taken;
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects()) {
        if (object->type() == GEO_PATH) {
            auto* path = static_cast<Path*>(object);
            chooseLineComboBox->addItem(path->name());
            exportAlongALineGroupBox->setEnabled(true);
            if (section.contains(path->boundingBox()))
                taken.push_back(object);
        } else if (object->type() == GEO_POI) {
            if (section.contains(static_cast<POI*>(object)->mapPosition()))
                taken.push_back(object);
        }
    }
    return taken;
}

// Switches between the whole map and the corridor of one line. `line` is cleared first, so an
// empty or unknown name leaves no line chosen, with section and preview image unchanged.
void WinMobileDeviceExportDialog::slotPathSelect(const QString& name)
{
    line = nullptr;
    if (name == tr("-- Ganze Karte --")) {
        exportObjectsCheckBox->setChecked(true);
        section = initialSection;
        tileSizeLabel->clear();
        tileSizeSlider->setEnabled(false);
        renderPreview();
        drawPreview();
    } else if (!name.isEmpty()) {
        exportObjectsCheckBox->setChecked(false);
        for (KtGeoObject* object : GeoObjectManager::instance()->allObjects())
            if (object->type() == GEO_PATH && object->name() == name) {
                line = static_cast<Path*>(object);
                // Lines are told apart by name only; of several with the same name the first one
                // is taken.
                break;
            }
        if (line) {
            corridorWidth = 500;
            tileSizeLabel->setText(QString::number(corridorWidth) + QStringLiteral(" m"));
            {
                // The slider's own signal would redraw the mask before the section moved.
                const QSignalBlocker quiet(tileSizeSlider);
                tileSizeSlider->setValue(500);
            }
            tileSizeSlider->setEnabled(true);
            const BBox2D box = line->boundingBox();
            // The margin is the widest corridor, not the current one, so moving the slider needs
            // only a new mask and no new rendering. The image must be rendered before the mask,
            // which takes its size and scale from it.
            section = BBox2D(P2D(box.min.x - maxCorridorWidth, box.min.y - maxCorridorWidth),
                P2D(box.max.x + maxCorridorWidth, box.max.y + maxCorridorWidth));
            renderPreview();
            updateCorridorMask();
        }
    }
    updateSizeInfo(false);
}

void WinMobileDeviceExportDialog::slotTileSizeMoved(int value)
{
    corridorWidth = value;
    tileSizeLabel->setText(QString::number(value) + QStringLiteral(" m"));
    updateCorridorMask();
    updateSizeInfo(true);
}

// Rebuilds the mask for the current corridorWidth and redraws. The scale is map units per preview
// pixel: a section 6000 wide on 500 pixels gives sx = 12.
void WinMobileDeviceExportDialog::updateCorridorMask()
{
    if (!line || previewImage.isNull())
        return;
    const std::vector<P2D> points = line->mapPositions();
    std::vector<P2D> left, right;
    MobileDeviceExport::buildCorridorBorders(points, corridorWidth, left, right);
    const double sx = section.getWidth() / previewImage.width();
    const double sy = section.getHeight() / previewImage.height();
    corridorMask = QBitmap(previewImage.size());
    MobileDeviceExport::drawCorridorMask(points, section, corridorWidth, sx, sy, &corridorMask, left, right, 0, 0);
    drawPreview();
}

void WinMobileDeviceExportDialog::slotLineExportEnabled(bool on)
{
    if (on) {
        originalMapButton->setEnabled(false);
        return;
    }
    // Qt reports no index change when entry 0 is already current, so the section and preview are
    // restored explicitly below.
    chooseLineComboBox->setCurrentIndex(0);
    originalMapButton->setEnabled(true);
    slotLoadOriginalMap();
}

// Showing objects and exporting along a line exclude each other: checking the box gives up the
// line, just as slotPathSelect() clears the box when a line is chosen.
void WinMobileDeviceExportDialog::slotExportObjectsCheckBox(int state)
{
    if (state == Qt::Checked) {
        if (chooseLineComboBox->currentIndex() != 0)
            chooseLineComboBox->setCurrentIndex(0);
        exportAlongALineGroupBox->setChecked(false);
    }
    drawPreview();
}

// Rendering again replaces the buffer that slotGamma() changed, so the colour correction is gone
// from the preview. gammaWindow is null until slotGamma() has run once.
void WinMobileDeviceExportDialog::slotLoadOriginalMap()
{
    if (gammaWindow)
        gammaWindow->slotStandard();
    section = initialSection;
    renderPreview();
    drawPreview();
}

void WinMobileDeviceExportDialog::slotGamma()
{
    if (!gammaWindow)
        gammaWindow = new WinGammaAdjustment(this, windowFlags());
    if (!previewBuffer)
        return;
    if (!gammaWindow->run(previewBuffer.get()))
        return;
    // The correction is written into previewBuffer itself; previewImage holds its own pixels and
    // has to be made again from it. When run() answers false, both stay as they were.
    gammaWindow->applyToImage(previewBuffer.get(), nullptr);
    previewImage = imageOfPreviewBuffer(*previewBuffer);
    drawPreview();
}
