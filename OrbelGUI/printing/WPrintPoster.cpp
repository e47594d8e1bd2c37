/*
 * Captures the map view as it stands, fits the preview to its proportions and covers the visible
 * ground with a grid of pages. layPages obtains the column and row counts from which beforePage
 * works out what a page shows at its edges. During a run the shared configuration and the grid's
 * label flags change from page to page, until afterRun ends that.
 */
#include "OrbelGUI/printing/WPrintPoster.h"

#include "OrbelGUI/printing/PageLayout.h"
#include "OrbelGUI/printing/PrintView.h"
#include "app/config/ConfigManager.h"
#include "engine3d/core/DispManager.h"
#include "views/CoordGrid.h"

#include <QComboBox>
#include <QPrinter>

WPrintPoster::WPrintPoster(QWidget* mainWindow, const char* name, Qt::WindowFlags flags)
    : WPrintPages(mainWindow, name ? name : "PrintPosterDialog", flags, 490, 490)
{
}

ViewSwitches WPrintPoster::pageSwitches() const
{
    ViewSwitches s;
    s.painting = s.overlays = true;
    return s;
}

void WPrintPoster::printPoster()
{
    CaptureView* view = printMapView();
    if (!view || !view->captureDisplay() || !scales)
        return;
    pageList.clear();
    scales->setCurrentIndex(0);
    const BBox2D area = view->visibleArea();
    areaX = area.min.x;
    areaY = area.min.y;
    areaWidth = area.max.x - area.min.x;
    areaHeight = area.max.y - area.min.y;
    // The longer side gets 490 pixels: 2000 by 1000 gives r = 2 and a preview of 490 by 245. An
    // area without height counts as square.
    const double r = areaHeight > 0 ? areaWidth / areaHeight : 1.0;
    if (r < 1)
        resizePreview(static_cast<int>(r * 490), 490);
    else
        resizePreview(490, static_cast<int>(490 / r));
    const bool captured = capturePreview(pageSwitches());
    DispManager* display = view->captureDisplay();
    display->setCamera(display->camera());
    if (!captured)
        return;
    show();
    layPages();
}

void WPrintPoster::layPages()
{
    CaptureView* view = printMapView();
    if (!view || !printer || scaleIndex() < 0)
        return;
    // The grid follows the view as it is now; the preview keeps the entry's picture.
    pageList
        = PageLayout::posterPages(view->visibleArea(), pageGroundWidth(), pageGroundHeight(), gridColumns, gridRows);
    drawPreview();
    setPageCountLabel();
}

// Has to run before the first beforePage, which uses the saved value. A second call before
// afterRun would save the replaced setting instead of the user's.
void WPrintPoster::beforeRender()
{
    ConfigManager* config = ConfigManager::instance();
    scaleBarSetting = config->map2DMassstab;
    config->map2DMassstab = 0;
    config->setChanged(true);
}

void WPrintPoster::beforePage(int page)
{
    // Pages count along a row, southern row first: with 3 columns and 2 rows, pages 0 and 3 get
    // left labels, pages 0 to 2 bottom labels, and page 6 - 3 = 3 the scale bar.
    if (CoordGrid* grid = CoordGrid::instance()) {
        grid->leftLabels = gridColumns > 0 && page % gridColumns == 0;
        grid->bottomLabels = gridColumns > 0 && page / gridColumns == 0;
    }
    ConfigManager* config = ConfigManager::instance();
    const int n = static_cast<int>(pageList.size());
    config->map2DMassstab = page == n - gridColumns ? scaleBarSetting : 0;
    config->setChanged(true);
}

void WPrintPoster::afterRun()
{
    if (CoordGrid* grid = CoordGrid::instance()) {
        grid->leftLabels = true;
        grid->bottomLabels = true;
    }
    ConfigManager* config = ConfigManager::instance();
    config->map2DMassstab = scaleBarSetting;
    config->setChanged(true);
}
