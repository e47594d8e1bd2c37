#include "OrbelGUI/printing/WPrintPath.h"

#include "OrbelGUI/printing/PageLayout.h"
#include "OrbelGUI/printing/PrintView.h"
#include "app/Prompt.h"
#include "app/VersionControl.h"
#include "engine3d/core/DispManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/path/Path.h"
#include "mapdata/manager/FeatureManager.h"

#include <QApplication>
#include <QComboBox>
#include <QPrinter>

namespace {
constexpr int previewW = 489;
constexpr int previewH = 400;
} // namespace

WPrintPath::WPrintPath(QWidget* mainWindow, const char* name, Qt::WindowFlags flags)
    : WPrintPages(mainWindow, name ? name : "PrintPathDialog", flags, previewW, previewH)
{
}

ViewSwitches WPrintPath::pageSwitches() const
{
    ViewSwitches s;
    s.painting = s.overlays = s.tileLoading = s.copyright = true;
    return s;
}

void WPrintPath::printPath()
{
    pageList.clear();
    line = nullptr;
    // The first selected path with draw type 5 wins and later ones are ignored. The type test has
    // to come before the cast, which checks nothing itself.
    for (KtGeoObject* object : GeoObjectManager::instance()->selectedObjects())
        if (object->type() == GEO_PATH && static_cast<Path*>(object)->drawType() == 5) {
            line = static_cast<Path*>(object);
            break;
        }
    if (!line) {
        promptMessage(
            PromptIcon::Warning, this, tr("Fehler"), tr("Bitte wählen Sie ein Linienobjekt aus."), QMessageBox::Ok);
        return;
    }
    if (line->pointCount() < 2) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Das Linienobjekt enthält weniger als 2 Punkte."),
            QMessageBox::Ok);
        return;
    }
    CaptureView* view = printMapView();
    if (!view || !view->captureDisplay() || !scales)
        return;
    scales->setCurrentIndex(0);
    DispManager* display = view->captureDisplay();
    // Copied before zoomToArea moves the camera. It is put back before the capture's result is
    // tested, so a failed capture leaves the view where it was too.
    savedCamera = display->camera();
    const BBox2D box = line->boundingBox();
    view->zoomToArea(box.min.x, box.min.y, box.max.x, box.max.y, false);
    QApplication::processEvents();
    BBox2D area = view->visibleArea();
    const double w = area.max.x - area.min.x;
    const double h = area.max.y - area.min.y;
    // The preview's proportions: 489 x 400.
    if (previewW * h < previewH * w) {
        // The factor is 400 / 489, and the growth is split over both sides: 1000 by 500 gives 817,
        // so 158 is added below and above and the height becomes 816.
        const int widened = static_cast<int>(w * 0.8179959100204499);
        const int d = static_cast<int>((widened - h) * 0.5);
        area.min.y -= d;
        area.max.y += d;
    } else {
        const int widened = static_cast<int>(h * 1.2225);
        const int d = static_cast<int>((widened - w) * 0.5);
        area.min.x -= d;
        area.max.x += d;
    }
    areaX = area.min.x;
    areaY = area.min.y;
    areaWidth = area.max.x - area.min.x;
    areaHeight = area.max.y - area.min.y;
    const bool captured = capturePreview(pageSwitches());
    display->setCamera(savedCamera);
    if (!captured)
        return;
    show();
    layPages();
}

void WPrintPath::layPages()
{
    if (!line || !printer || scaleIndex() < 0)
        return;
    const double fullWidth = pageGroundWidth();
    const double fullHeight = pageGroundHeight();
    // The full ground size goes in together with ninety percent of it: a page of 2000 by 2800 also
    // passes 1800 by 2520.
    pageList = PageLayout::pathPages(line->mapPositions(), fullWidth * 0.9, fullHeight * 0.9, fullWidth, fullHeight);
    drawPreview();
    setPageCountLabel();
}

void WPrintPath::beforeRun()
{
    if (CaptureView* view = printMapView())
        view->setCopyrightVisible(false);
    // The line prints unhighlighted.
    lineWasSelected = line && line->isSelected();
    if (line)
        line->setSelected(false);
}

void WPrintPath::beforePage(int page)
{
    // The features of the page at the printer's resolution.
    if (VersionControl::instance()->hasFeatures() && printer)
        FeatureManager::instance()->computeDrawList(pageList[static_cast<std::size_t>(page)], printer->logicalDpiX());
}

// Selects the line again only if beforeRun found it selected; that flag is taken afresh in
// beforeRun.
void WPrintPath::afterRun()
{
    if (CaptureView* view = printMapView())
        view->setCopyrightVisible(true);
    if (line && lineWasSelected)
        line->setSelected(true);
}
