/*
 * Sets up the profile window, fills its list of paths and keeps that list in step with the
 * document. Each charted path has one selector widget, which holds the path's series; loadPaths()
 * builds the list anew, while syncPaths() and pathDeleting() change it in place. The flags
 * seriesDirty and curvesChanged carry the news of such changes to updateSeries() and
 * updateCharts(), which do the actual rebuilding when the chart page, index 2, is in front. The
 * event handlers at the end tie the layout, the map marker and the saving of speed profiles to the
 * window being shown, resized and hidden.
 */
#include "OrbelGUI/profile/WinProfile.h"

#include "OrbelGUI/profile/NQwtPlot.h"
#include "OrbelGUI/profile/NTimeScaleDraw.h"
#include "OrbelGUI/profile/ProfileSeries.h"
#include "OrbelGUI/profile/WinProfileSelektor.h"
#include "OrbelGUI/profile/scrollzoomer.h"
#include "app/ShellUtilities.h"
#include "app/SpecialFolders.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "views/MainWindowServices.h"
#include "views/Viewer2D.h"

#include <QCheckBox>
#include <QEvent>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <qwt_plot_zoomer.h>

namespace {

// The float 3.6f widened to double, which differs from 3.6 from about the eighth digit on.
// Dividing by it turns km/h into m/s: 10 km/h becomes about 2.78.
const double kmh = static_cast<double>(3.6f);

} // namespace

WinProfile* WinProfile::instance()
{
    // Created once and then kept: a window made while there were no main window services stays
    // without a parent.
    static WinProfile* window = nullptr;
    if (!window) {
        MainWindowServices* services = mainWindowServices();
        window = new WinProfile(services ? services->mainWindowWidget() : nullptr, "WinProfile", Qt::Window);
    }
    return window;
}

WinProfile::WinProfile(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : GUI_Profile(parent, name, flags)
{
    imageName = tr("Bild");
    textName_ = tr("Werte");
    sheetName = tr("Diagramm");
    imageFolder = textFolder = sheetFolder = localFolderPath(documentsPath());
    // Set before the controls are restored, because slotRadioPace() calls showSpeeds(), which
    // needs usable speeds. readSpeedProfiles() keeps an entry the file lacks, so these can also
    // serve as defaults.
    const double initial[5] = { 10 / kmh, 8 / kmh, 4 / kmh, 12 / kmh, 16 / kmh };
    std::copy(initial, initial + 5, speeds);

    // Restoring the controls runs their slots; they store nothing meanwhile, and the chart set
    // waits for the paths (without paths every chart box would be unticked and 0 stored).
    ConfigManager* config = ConfigManager::instance();
    restoring = true;
    filterWidth = config->profileFilterWidth();
    // The inverse of slotFilter(): a width of 115 gives position 2. A width between two steps is
    // cut down, so 140 also gives 2.
    sliderFilter->setValue(static_cast<int>((filterWidth - 15) / 50));
    // Read again because moving the slider can run slotFilter(), which replaces the stored width
    // by that of the step, for example 140 by 115.
    filterWidth = config->profileFilterWidth();
    checkOnlyOneData->setChecked(config->profileSingleData());
    checkOnlyOneAccel->setChecked(config->profileSingleAccel());
    pendingCharts = config->profileVisibleChart();
    radioZeit->setChecked(config->profileTimeAxis());
    radioWeg->setChecked(!config->profileTimeAxis());
    radio_pace->setChecked(config->profilePace());
    radio_KMH->setChecked(!config->profilePace());
    // Set directly as well, since a button that already has the wanted state sends no signal and
    // its slot would not run.
    xAxisIsTime = config->profileTimeAxis();
    paceMode = config->profilePace();
    restoring = false;

    scrollViewAuswahl->setWidgetResizable(true);
    selectorBox = new QWidget;
    auto* column = new QVBoxLayout(selectorBox);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    scrollViewAuswahl->setWidget(selectorBox);

    // Comes after the radio buttons are restored, as the title of the bottom axis is chosen from
    // radioWeg.
    createCharts();
    markerPosition = P2D(0, 0);
    chosenSelector = nullptr;
    markerMode = true;
    loadSpeedProfiles();
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &WinProfile::setMarkPoint2D, this, &WinProfile::slotAddMarker);
    connect(this, &WinProfile::removeMarkPoint, this, &WinProfile::slotRemoveMarker);
    if (Viewer2D* view = Viewer2D::instance())
        connect(this, &WinProfile::setCameraPosition, view, &Viewer2D::slotCameraPosition);
    // A path about to be deleted loses its selector before anything can read it.
    connect(GeoObjectManager::instance(), &GeoObjectManager::sigDeletingPath, this, &WinProfile::pathDeleting);
    builtForTime = true;
    curvesChanged = true;
    WStackPage1->setAutoFillBackground(true);
    buttonMarker->setChecked(true);
    buttonMarkPos->setEnabled(false);
    markerDistance = 0;
    const struct {
        QPushButton* button;
        const char* icon;
    } icons[] = { { buttonZoom, ":/Zenova_Icons/ZenovaGUI/Icon/vergroessern_32.png" },
        { buttonMarker, ":/Zenova_Icons/ZenovaGUI/Icon/hp_pos_32.png" },
        { buttonShow2D, ":/Zenova_Icons/ZenovaGUI/Icon/positionsmarke_32.png" },
        { buttonCenter, ":/Zenova_Icons/ZenovaGUI/Icon/positionsmarke_zentrieren_32.png" },
        { buttonMarkPos, ":/Zenova_Icons/ZenovaGUI/Icon/textpunkt_32.png" } };
    for (const auto& i : icons) {
        i.button->setIcon(QIcon(QString::fromLatin1(i.icon)));
        i.button->setIconSize(QSize(32, 32));
    }
    buttonMarkPos->setMaximumSize(40, 40);
    setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/hoehenprofil.png")));
}

WinProfile::~WinProfile() = default;

void WinProfile::showProfile()
{
    beginWaitCursor();
    loadPaths();
    // Starting from page 0 makes the later switch to page 2 a real change. QTabWidget signals
    // nothing when the index stays the same, and the rebuild is done in slotTabChanged().
    tabWidget->setCurrentIndex(0);
    enableChartChoices();
    // Applied once, on the first call that lists paths. With height and pulse stored and no path
    // with a pulse, only height is ticked; if none of the stored charts is available, the choice
    // made by enableChartChoices() stays.
    if (pendingCharts >= 0 && !selectors.isEmpty()) {
        ProfileChartSet available = 0;
        for (WinProfileSelektor* s : selectors)
            available |= s->availableCharts(xAxisIsTime);
        if (pendingCharts & available)
            setChosenCharts(pendingCharts & available);
        pendingCharts = -1;
    }
    // The selectors are new, so their series need the speeds and smoothing width even if the width
    // has not changed since the last update.
    seriesDirty = true;
    const QPoint kept = pos();
    // The window is shown far down and moved back only when page 2 has been built, which keeps the
    // page change out of view.
    move(0, 15000);
    show();
    raise();
    tabWidget->setCurrentIndex(2);
    move(kept);
    endWaitCursor();
}

// Rebuilds the list from nothing. The selection counts only if it holds at least one path of two
// or more points; a selection of other objects is treated like no selection.
void WinProfile::loadPaths()
{
    clearSelectors();
    GeoObjectManager* manager = GeoObjectManager::instance();
    // The type test must come first, as the static_cast is valid only for a path.
    auto qualifies
        = [](KtGeoObject* o) { return o && o->type() == GEO_PATH && static_cast<Path*>(o)->pointCount() > 1; };
    QList<KtGeoObject*> chosen = manager->selectedObjects();
    bool any = false;
    for (KtGeoObject* o : chosen)
        any = any || qualifies(o);
    if (!any)
        chosen = manager->allObjects();
    int n = 0;
    for (KtGeoObject* o : chosen)
        if (qualifies(o))
            addSelector(static_cast<Path*>(o), n++);
    bool shown = false;
    for (WinProfileSelektor* s : selectors)
        shown = shown || s->isShown();
    if (!shown)
        slotColorDistr();
}

void WinProfile::addSelector(Path* path, int colorIndex)
{
    auto* selector = new WinProfileSelektor(selectorBox, "Selector");
    auto* column = static_cast<QVBoxLayout*>(selectorBox->layout());
    // The last item of the column is the stretch, so a new selector goes just before it. With two
    // selectors the count is 3 and the third is inserted at index 2.
    column->insertWidget(column->count() - 1, selector);
    selector->setPath(path, filterWidth);
    if (colorIndex >= 0 && colorIndex <= 11)
        selector->setColorIndex(colorIndex);
    selectors.append(selector);
    // Connected after the first colour is set, so that setting it cannot reach slotColorChanged()
    // and switch off another path.
    connect(selector, &WinProfileSelektor::sigColorChanged, this, &WinProfile::slotColorChanged);
}

void WinProfile::clearSelectors()
{
    // Each pointer leaves the list before its widget is deleted, so the list never holds a deleted
    // selector.
    while (!selectors.isEmpty())
        delete selectors.takeLast();
}

void WinProfile::removeSelector(WinProfileSelektor* selector)
{
    selectors.removeOne(selector);
    if (chosenSelector == selector)
        chosenSelector = nullptr;
    delete selector;
}

void WinProfile::pathDeleting(Path* path)
{
    bool dropped = false;
    // Runs backwards because removing an entry shifts those behind it.
    for (int i = selectors.size() - 1; i >= 0; --i) {
        if (selectors[i]->series()->path() == path) {
            removeSelector(selectors[i]);
            dropped = true;
        }
    }
    if (!dropped)
        return;
    // Makes the next updateCharts() drop the kept zoom, which belonged to the old set of curves.
    curvesChanged = true;
    // The charts' curves hold copies of the values; they go at the next rebuild, which runs at once
    // when the charts are shown.
    if (isVisible() && tabWidget->currentIndex() == 2) {
        updateCharts();
        refreshPathLegend();
    }
}

void WinProfile::syncPaths()
{
    const QList<KtGeoObject*> all = GeoObjectManager::instance()->allObjects();
    for (int i = selectors.size() - 1; i >= 0; --i) {
        Path* path = selectors[i]->series()->path();
        // The order matters: the address is first looked up in the document's list, and the path
        // is followed only if it is still there.
        if (!all.contains(path) || path->pointCount() <= 1)
            removeSelector(selectors[i]);
    }
    for (KtGeoObject* o : all) {
        if (!o || o->type() != GEO_PATH)
            continue;
        Path* path = static_cast<Path*>(o);
        // The draw type decides only whether a new path joins. Paths already listed stay whatever
        // their type, and loadPaths() does not test it.
        if ((path->drawType() != 5 && path->drawType() != 7) || path->pointCount() <= 1)
            continue;
        bool listed = false;
        for (int i = selectors.size() - 1; i >= 0 && !listed; --i)
            listed = selectors[i]->series()->path() == path;
        if (!listed) {
            addSelector(path, -1);
            // Without this updateSeries() would return early at an unchanged width, and the new
            // series would miss the speeds and the smoothing width.
            seriesDirty = true;
        }
    }
    enableChartChoices();
    for (int i = selectors.size() - 1; i >= 0; --i) {
        // Done for every series, because updateSeries() may return early and would then miss
        // changed points of a path already listed.
        selectors[i]->series()->update();
        selectors[i]->updateLabels();
    }
    if (tabWidget->currentIndex() == 2) {
        updateSeries();
        updateCharts();
        refreshPathLegend();
        layoutCharts();
    }
}

void WinProfile::refreshIfVisible()
{
    if (!isVisible())
        return;
    if (tabWidget->currentIndex() != 2)
        tabWidget->setCurrentIndex(2);
    syncPaths();
    for (int k = 0; k < 6; ++k) {
        // There are no zoomers until updateCharts() has run for the first time.
        if (!zoomers[k])
            continue;
        // updateCharts() may have restored an earlier zoom, so each chart goes back to its full
        // range before the axis precision is taken from that range.
        zoomers[k]->zoom(0);
        yScaleDraws[k]->adaptPrecision(std::abs(zoomers[k]->zoomRect().height()));
        xScaleDraws[k]->adaptPrecision(std::abs(zoomers[k]->zoomRect().width()));
    }
}

void WinProfile::layoutCharts()
{
    int n = 0;
    for (QCheckBox* box : { checkHoehen, checkSteigung, checkSpeed, checkPuls, checkWatt, checkRPM })
        n += box->isChecked();
    const int w = scrollViewDiagramme->width() - 20;
    // One chart's height is what the chart area shows, less the splitter's handle and the frame's
    // 10 pixels, so that a single chart stands whole with its distance axis. (The page's height less
    // a fixed 270 pixels for the tool bar and the legend left the chart taller than the area, its
    // axis below the visible part, wherever the legend takes more room than that.)
    int h = scrollViewDiagramme->viewport()->height() - 15;
    if (h < 100)
        h = 100;
    // Each chart counts with the splitter's handle of 5 pixels. A viewport 415 high gives h = 400,
    // and three charts then need 3 * 405 + 10 = 1225.
    const int total = n * (h + 5) + 10;
    chartSplitter->resize(w, total);
    if (QWidget* contents = scrollViewDiagramme->widget())
        contents->resize(w, total);
    chartSplitter->resize(w, total);
    selectorBox->resize(scrollViewAuswahl->width() - 20, selectors.size() * 180 + 10);
}

void WinProfile::resizeEvent(QResizeEvent* event)
{
    GUI_Profile::resizeEvent(event);
    layoutCharts();
}

void WinProfile::showEvent(QShowEvent* event)
{
    GUI_Profile::showEvent(event);
    // The constructor's position (0, 0) stands for no marker. A real one is sent again, as
    // hideEvent() has taken it off the map.
    if (markerPosition.x > 0.01)
        emit setMarkPoint2D(markerPosition);
    layoutCharts();
}

// Hiding does not destroy the window, so closed() means only that it has gone from view. The speed
// profiles are saved each time this happens.
void WinProfile::hideEvent(QHideEvent* event)
{
    GUI_Profile::hideEvent(event);
    emit removeMarkPoint();
    saveSpeedProfiles();
    emit closed();
}

// The empty body replaces the base class's handler, so gaining the focus does nothing by itself.
void WinProfile::focusInEvent(QFocusEvent*)
{
}

bool WinProfile::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        emit removeMarkPoint();
        // Ends the handling here, so the base class does not see the activation.
        return true;
    }
    return GUI_Profile::event(event);
}

bool WinProfile::eventFilter(QObject* watched, QEvent* event)
{
    // The filler is the last item in the chart splitter, so its repainting is taken as a sign that
    // the layout may have changed. The false returned below lets the paint event go on to the
    // filler.
    if (watched == chartFiller && event->type() == QEvent::Paint)
        layoutCharts();
    return false;
}
