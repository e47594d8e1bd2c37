// The Garmin and phone map roads: the KMZ ground overlay straight into the device's folder (kept
// within the device's tile maximum) and the phone map message into the phone link's buffer, both
// with the export copyright stamped on the tiles.
#include "mobileexport/MobileDeviceExport.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "mobileexport/MapSection.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>

#include <cstring>

// Shared by measuring and drawing in renderCopyrightStamp, so the measured size matches the drawn
// text.
QFont MobileDeviceExport::copyrightStampFont()
{
    // DejaVu Sans through fontconfig stands for the design's Arial.
    QFont font(QStringLiteral("DejaVu Sans"), 10, 99, false);
    // Keeps the glyph edges hard: the stamp gets no blended shades between text and background.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Draws the text into a small picture that the export roads hand to the section's export. Returns
// null for an empty text, a text without extent or a failed allocation; the callers go on then and
// pass a null stamp.
PicturePtr MobileDeviceExport::renderCopyrightStamp(const std::string& text)
{
    if (text.empty())
        return nullptr;
    // The text is expected in the system's local 8-bit encoding.
    const QString label = QString::fromLocal8Bit(text.c_str());
    const QFont font = copyrightStampFont();
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(label), h = metrics.height();
    if (w < 1 || h < 1)
        return nullptr;
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setFont(font);
    // The dark grey copy, one pixel right and down, is drawn first as a shadow; in the other order
    // it would cover parts of the white text.
    painter.setPen(QColor(64, 64, 64, 255));
    painter.drawText(1, metrics.ascent() + 1, label);
    painter.setPen(Qt::white);
    painter.drawText(0, metrics.ascent(), label);
    painter.end();
    // RGB32 has four bytes per pixel, which matches the allocation below and lets whole rows be
    // copied.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    auto stamp = std::make_unique<Picture>();
    if (!stamp->allocate(4, w, h))
        return nullptr;
    stamp->reserved = 1;
    for (int y = 0; y < h; ++y)
        std::memcpy(stamp->pixels + std::size_t(y) * w * 4, image.constScanLine(y), std::size_t(w) * 4);
    return stamp;
}

// Returns true when a file reached the device, even if it holds only the tiles up to the maximum.
// A declined question, a cancel or a failed delivery gives false, and the work folder is removed.
bool MobileDeviceExport::runGarminMapExport(ExportArea area)
{
    if (!checkMeterProPixel())
        return false;
    MapSection section;
    std::unique_ptr<QProgressDialog> progress = beginSectionRoad(section);
    // The overlay is made in the work folder and delivered when whole, so that a full or pulled
    // device keeps its old map and the box can say why.
    const std::string work = makeWorkFolder();
    if (work.empty())
        return abandonRoad(work);
    const std::string name = QFile::encodeName(job->fileName).toStdString();
    const PicturePtr stamp = renderCopyrightStamp(gpsExportCopyright);

    // Captured by reference in write, so doubling it below changes the next attempt.
    int divisor = area.resolutionDivisor;
    // Filled in by the export. The start value of -1 is never above a maximum of 1 or more, so
    // without a count the limit handling is skipped.
    int tileCount = -1;
    const auto write = [&]() {
        // A fresh copy for each attempt, since the export gets a pointer it could write through.
        BBox2D box = area.section;
        return section.exportGroundOverlay(1024, 1024, divisor, &box, work, name, this, area.brightnessAll,
            area.brightnessGreen, &area.corridor, double(area.corridor.width), progress.get(), nullptr, &tileCount,
            maxExportTiles, stamp.get());
    };
    const QString overlay = QFile::decodeName(work.c_str()) + job->fileName + ".kmz";
    const auto deliver = [&]() {
        return deliverToFolder(
            { overlay }, { job->folder + QDir::separator() + job->fileName + ".kmz" }, tr("Sicherung fehlgeschlagen"));
    };
    bool ok = write();
    // A maximum below 1 means no limit. Above the limit, a failed write leads to delivering the
    // partial file, while a successful one leads to the question about a lower resolution.
    if (maxExportTiles >= 1 && tileCount > maxExportTiles) {
        endWaitCursor();
        if (!ok) {
            // The tiles before the maximum were written: they go onto the device, with a word.
            if (!QFileInfo(overlay).isFile() || !deliver()) {
                removeTempFiles(work);
                return false;
            }
            removeTempFiles(work);
            promptMessage(PromptIcon::Information, nullptr, tr("Achtung"),
                tr("Die Anzahl der Kartenauschnitte übersteigt die maximale Anzahl der Kartenauschnitte die "
                   "auf dem Gerät dargestellt werden können. Es wurden nicht alle Kartenteile exportiert."));
            return true;
        }
        if (promptMessage(PromptIcon::Question, nullptr, tr("Achtung"),
                tr("Die Anzahl der Kartenauschnitte übersteigt die maximale Anzahl der Kartenauschnitte, die "
                   "auf dem Gerät dargestellt werden können. Bitte wählen Sie einen kleineren "
                   "Kartenauschnittauschnitt oder eine geringere Kartenauflösung. Soll dieser Auschnitt "
                   "mit geringerer Auflösung exportiert werden?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
            != QMessageBox::Yes) {
            removeTempFiles(work);
            return false;
        }
        // The wait cursor was ended for the message box and has to return for the new attempts.
        beginWaitCursor();
    }
    // Runs the whole export again with a doubled divisor, for example 1, 2, 4, until the reported
    // count is within the maximum.
    while (maxExportTiles >= 1 && tileCount > maxExportTiles) {
        divisor *= 2;
        ok = write();
    }
    if (!ok || progress->wasCanceled())
        return abandonRoad(work);
    // Delivery reads from the work folder, so the folder may be removed only afterwards.
    const bool delivered = deliver();
    endWaitCursor();
    removeTempFiles(work);
    if (!delivered)
        return false;
    // Set only after a complete delivery; the return for a partial export leaves it unchanged.
    resultPath = QDir::tempPath() + QDir::separator() + "Kartello" + QDir::separator() + job->fileName;
    QCoreApplication::processEvents();
    return true;
}

// Unlike the Garmin road this uses no work folder and no retry: the section's export gets the
// buffer, the target folder and the tile maximum directly, and the tile count is not looked at
// afterwards.
bool MobileDeviceExport::runPhoneMapExport(ExportArea area, QIODevice* phoneBuffer, const QString& productText)
{
    if (!checkMeterProPixel())
        return false;
    MapSection section;
    std::unique_ptr<QProgressDialog> progress = beginSectionRoad(section);
    const std::string folder = QFile::encodeName(job->folder + QDir::separator()).toStdString();
    const std::string name = QFile::encodeName(job->fileName).toStdString();
    const PicturePtr stamp = renderCopyrightStamp(gpsExportCopyright);
    int tileCount = -1;
    BBox2D box = area.section;
    const bool ok = section.exportPhoneMap(256, 256, area.resolutionDivisor, &box, folder, name, this,
        area.brightnessAll, area.brightnessGreen, &area.corridor, double(area.corridor.width), progress.get(), nullptr,
        &tileCount, maxExportTiles, stamp.get(), phoneBuffer, productText);
    // Ended before the result is checked, so that both returns leave the normal cursor.
    endWaitCursor();
    if (!ok || progress->wasCanceled())
        return false;
    resultPath = QDir::tempPath() + QDir::separator() + "Kartello" + QDir::separator() + job->fileName;
    QCoreApplication::processEvents();
    return true;
}
