// Chart set-up and display options of the profile window.
#include "OrbelGUI/profile/KtPlotGrid.h"
#include "OrbelGUI/profile/NQwtPlot.h"
#include "OrbelGUI/profile/NTimeScaleDraw.h"
#include "OrbelGUI/profile/ProfilePicker.h"
#include "OrbelGUI/profile/ProfileSeries.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "OrbelGUI/profile/WinProfileSelektor.h"
#include "OrbelGUI/profile/scrollzoomer.h"
#include "app/ShellUtilities.h"
#include "app/config/ConfigManager.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>

#include <qwt_picker_machine.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_picker.h>

namespace {

// Indexed by chart kind. The titles, the axis settings, the member arrays and the lists of check
// boxes all use the same order: height, gradient, speed, pulse, power, cadence. A change of order
// has to be made in all of them.
const char* const chartTitles[6] = { "Höhenprofil", "Steigungsprofil", "Geschwindigkeitsprofil", "Pulsprofil",
    "Leistungsprofil", "Trittfrequenz- / Drehzahlprofil" };
const char* const leftTitles[6] = { "Höhe über NN", "Steigung", "Geschwindigkeit in km/h", "Herzschläge pro Minute",
    "Watt", "Umdrehungen pro Minute" };

} // namespace

// Creates what lasts as long as the window: plots, grids, scale draws and mouse connections.
// Zoomers and pickers are left to updateCharts(), which replaces them at each rebuild, so nothing
// may rely on them before that.
void WinProfile::createCharts()
{
    chartSplitter = new QSplitter(Qt::Vertical);
    chartSplitter->setHandleWidth(5);
    // The scroll area must not size the splitter itself, since layoutCharts() sets a height that
    // depends on the number of ticked charts.
    scrollViewDiagramme->setWidgetResizable(false);
    scrollViewDiagramme->setWidget(chartSplitter);
    const struct {
        int decimals;
        const char* suffix;
    } left[6] = { { 1, "m" }, { 3, "%" }, { 2, "" }, { 2, "" }, { 2, "" }, { 2, "" } };
    for (int k = 0; k < 6; ++k)
        yScaleDraws[k] = new NTimeScaleDraw(false, left[k].decimals, QString::fromLatin1(left[k].suffix));
    QFont axisFont(QStringLiteral("Helvetica [Cronyx]"));
    axisFont.setPointSize(8);
    for (int k = 0; k < 6; ++k) {
        NQwtPlot* plot = new NQwtPlot(QwtText(tr(chartTitles[k])), chartSplitter);
        charts[k] = plot;
        plot->setCanvasBackground(QColor(QStringLiteral("white")));
        plot->setMinimumSize(300, 200);
        plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QwtText leftTitle(tr(leftTitles[k]));
        leftTitle.setFont(axisFont);
        plot->setAxisTitle(QwtPlot::yLeft, leftTitle);
        QwtText bottomTitle(radioWeg->isChecked() ? tr("Strecke in Kilometer") : tr("Dauer in Minuten"));
        bottomTitle.setFont(axisFont);
        plot->setAxisTitle(QwtPlot::xBottom, bottomTitle);
        QwtPlotGrid* grid = k == ChartGradient ? new KtPlotGrid : new QwtPlotGrid;
        QPen minor(QColor(180, 180, 180, 255));
        minor.setStyle(Qt::DashLine);
        grid->setMinorPen(minor);
        QPen major = grid->majorPen();
        major.setStyle(Qt::DashLine);
        grid->setMajorPen(major);
        grid->setXDiv(plot->axisScaleDiv(QwtPlot::xBottom));
        grid->attach(plot);
        xScaleDraws[k] = new NTimeScaleDraw(false, 2, QStringLiteral(" km"));
        plot->setAxisScaleDraw(QwtPlot::xBottom, xScaleDraws[k]);
        plot->setAxisScaleDraw(QwtPlot::yLeft, yScaleDraws[k]);
        plot->replot();
    }
    // Added after the six plots, so it stands at the bottom of the splitter. eventFilter() watches
    // its paint events to renew the layout.
    chartFiller = new QFrame(chartSplitter);
    chartFiller->installEventFilter(this);
    const char* released[6] = { SLOT(slotProfileMouseEvent0(QMouseEvent)), SLOT(slotProfileMouseEvent1(QMouseEvent)),
        SLOT(slotProfileMouseEvent2(QMouseEvent)), SLOT(slotProfileMouseEvent3(QMouseEvent)),
        SLOT(slotProfileMouseEvent4(QMouseEvent)), SLOT(slotProfileMouseEvent5(QMouseEvent)) };
    // Press, move and release of a chart all go to the same slot, so chartMouseEvent() has to tell
    // them apart by the event's type. The digit in the slot's name supplies the chart number.
    for (const char* signal :
        { SIGNAL(mouseReleased(QMouseEvent)), SIGNAL(mousePressed(QMouseEvent)), SIGNAL(mouseMoved(QMouseEvent)) })
        for (int k = 0; k < 6; ++k)
            connect(charts[k], signal, this, released[k]);
}

// Reports the ticks alone, whether or not a shown path has values for the chart; visibleCharts()
// takes that into account.
ProfileChartSet WinProfile::chosenCharts() const
{
    ProfileChartSet set = 0;
    int k = 0;
    for (QCheckBox* box : { checkHoehen, checkSteigung, checkSpeed, checkPuls, checkWatt, checkRPM }) {
        if (box->isChecked())
            set |= chartBit(k);
        ++k;
    }
    return set;
}

void WinProfile::setChosenCharts(ProfileChartSet charts)
{
    int k = 0;
    for (QCheckBox* box : { checkHoehen, checkSteigung, checkSpeed, checkPuls, checkWatt, checkRPM }) {
        // A disabled box is never ticked, so enableChartChoices() has to run first when the paths
        // or the axis have changed. Boxes outside the set are unticked.
        box->setChecked((charts & chartBit(k)) != 0 && box->isEnabled());
        ++k;
    }
}

// A chart can be chosen if at least one listed path offers it for the current axis, even a path
// that is switched off. If only pulse was ticked and no path has a pulse now, that tick goes and
// all available charts are ticked instead. Without paths, all boxes end up disabled and unticked.
void WinProfile::enableChartChoices()
{
    ProfileChartSet available = 0;
    for (WinProfileSelektor* s : selectors)
        available |= s->availableCharts(xAxisIsTime);
    QCheckBox* const boxes[6] = { checkHoehen, checkSteigung, checkSpeed, checkPuls, checkWatt, checkRPM };
    for (int k = 0; k < 6; ++k) {
        boxes[k]->setEnabled((available & chartBit(k)) != 0);
        if (!(available & chartBit(k)))
            boxes[k]->setChecked(false);
    }
    if (chosenCharts() == 0)
        for (int k = 0; k < 6; ++k)
            if (available & chartBit(k))
                boxes[k]->setChecked(true);
}

ProfileChartSet WinProfile::visibleCharts() const
{
    ProfileChartSet shown = 0;
    for (WinProfileSelektor* s : selectors)
        shown |= s->shownCharts(xAxisIsTime);
    // A chart counts only if it is ticked and a selector reports it as shown: with pulse ticked
    // but no such curve on view, pulse is left out.
    return chosenCharts() & shown;
}

void WinProfile::updateSeries()
{
    // Only the width is compared here, so code that changes a speed or adds a path must set
    // seriesDirty. The applied width starts at -1, which the slider cannot give.
    if (filterWidth == appliedFilterWidth && !seriesDirty)
        return;
    appliedFilterWidth = filterWidth;
    seriesDirty = false;
    curvesChanged = true;
    for (WinProfileSelektor* s : selectors) {
        s->series()->setSmoothingWidth(filterWidth);
        s->series()->setSpeeds(speeds[0], speeds[1], speeds[2], speeds[3], speeds[4]);
        s->series()->update();
        s->updateLabels();
    }
}

// Rebuilds the curves of all six charts, including hidden ones, in a fixed order: remember the
// zoom and remove the old items, create the curves, rescale the axes, make new pickers and
// zoomers, and connect these last. The series must be current beforehand, so callers run
// updateSeries() first where widths, speeds or paths may have changed.
void WinProfile::updateCharts()
{
    QRectF kept[6];
    bool hadZoomer[6] = {};
    for (int k = 0; k < 6; ++k) {
        xScaleDraws[k]->setTimeMode(xAxisIsTime);
        charts[k]->setAxisTitle(
            QwtPlot::xBottom, xAxisIsTime ? tr("Dauer in Stunden:Minuten:Sekunden") : tr("Zurückgelegte Strecke"));
        if (k == ChartSpeed)
            charts[k]->setAxisTitle(
                QwtPlot::yLeft, paceMode ? tr("Geschwindigkeit in Min/km") : tr("Geschwindigkeit in km/h"));
        if (zoomers[k]) {
            kept[k] = zoomers[k]->zoomRect();
            hadZoomer[k] = true;
            zoomers[k]->zoom(0);
        }
        // The second argument deletes the detached items, so pointers to old curves or markers are
        // invalid from here on.
        charts[k]->detachItems(QwtPlotItem::Rtti_PlotCurve, true);
        charts[k]->detachItems(QwtPlotItem::Rtti_PlotMarker, true);
    }
    int shown = 0;
    // Counted before any curves are made, because the acceleration option applies only when
    // exactly one path is shown.
    for (WinProfileSelektor* s : selectors)
        shown += s->isShown();
    for (WinProfileSelektor* s : selectors) {
        if (s->isShown()) {
            // A path shown now but without curves at the last rebuild, or the reverse below, means
            // the set of curves differs, and the old zoom no longer fits.
            if (!s->curvesAttached)
                curvesChanged = true;
            s->createCurves(charts, xAxisIsTime, paceMode, checkOnlyOneAccel->isChecked() && shown == 1);
            s->curvesAttached = true;
        } else {
            if (s->curvesAttached)
                curvesChanged = true;
            s->curvesAttached = false;
        }
    }
    QCheckBox* const boxes[6] = { checkHoehen, checkSteigung, checkSpeed, checkPuls, checkWatt, checkRPM };
    for (int k = 0; k < 6; ++k) {
        const bool visible = boxes[k]->isChecked();
        charts[k]->replot();
        // Zooming leaves fixed scales on the axes. They are set back to automatic and replotted
        // before the new zoomer is made, since a Qwt zoomer takes its full range from the scales
        // it finds.
        charts[k]->setAxisAutoScale(QwtPlot::xBottom);
        charts[k]->setAxisAutoScale(QwtPlot::yLeft);
        charts[k]->replot();
        delete zoomers[k];
        delete pickers[k];

        pickers[k] = new ProfilePicker(
            QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::VLineRubberBand, QwtPicker::ActiveOnly, charts[k]->canvas());
        // A point that follows the mouse while the button is held: the marker.
        pickers[k]->setStateMachine(new QwtPickerDragPointMachine);
        pickers[k]->setRubberBandPen(QPen(Qt::darkBlue));
        // Picker and zoomer listen to the same canvas, so only one of them is enabled at a time:
        // the picker in marker mode, the zoomer otherwise.
        pickers[k]->setEnabled(markerMode);

        zoomers[k] = new ScrollZoomer(charts[k]->canvas(), false);
        zoomers[k]->setStateMachine(new QwtPickerDragRectMachine);
        zoomers[k]->setRubberBand(QwtPicker::RectRubberBand);
        zoomers[k]->setRubberBandPen(QPen(Qt::darkBlue));
        zoomers[k]->setHBarSide(ScrollZoomer::AxisSide);
        zoomers[k]->setEnabled(!markerMode);
        // Detaches the zoomer's keys by giving each an unknown key, so typing does not move or
        // zoom the chart. The loop relies on the Qwt key codes from KeySelect1 to KeyHome being
        // consecutive.
        for (int pattern = QwtEventPattern::KeySelect1; pattern <= QwtEventPattern::KeyHome; ++pattern)
            zoomers[k]->setKeyPattern(static_cast<QwtEventPattern::KeyPatternCode>(pattern), Qt::Key_unknown);
        // The old rectangle is in the units of its axes: a zoom on 2 to 5 km would mean something
        // else on a time axis. It is restored only if axis, speed unit and curves are all
        // unchanged.
        if (hadZoomer[k] && builtForTime == xAxisIsTime && builtForPace == paceMode && !curvesChanged)
            zoomers[k]->zoom(kept[k]);
        // Follows the restoring of the zoom, so that the labels get the precision of the range
        // really shown.
        xScaleDraws[k]->adaptPrecision(std::abs(zoomers[k]->zoomRect().width()));
        yScaleDraws[k]->adaptPrecision(std::abs(zoomers[k]->zoomRect().height()));
        charts[k]->setVisible(visible);
    }
    if (!markerMode)
        buttonZoom->setChecked(true);
    // Cleared only after the loop, as each of the six charts tests it.
    curvesChanged = false;
    const char* zoomed[6]
        = { SLOT(slotProfileZoomed0(QRectF)), SLOT(slotProfileZoomed1(QRectF)), SLOT(slotProfileZoomed2(QRectF)),
              SLOT(slotProfileZoomed3(QRectF)), SLOT(slotProfileZoomed4(QRectF)), SLOT(slotProfileZoomed5(QRectF)) };
    const char* picked[6]
        = { SLOT(slotProfilePicker0(QPoint)), SLOT(slotProfilePicker1(QPoint)), SLOT(slotProfilePicker2(QPoint)),
              SLOT(slotProfilePicker3(QPoint)), SLOT(slotProfilePicker4(QPoint)), SLOT(slotProfilePicker5(QPoint)) };
    // Connected after all zoomers exist. Otherwise restoring the zoom of one chart would call
    // syncZoom() while the charts after it still had their old zoomers or none.
    for (int k = 0; k < 6; ++k)
        connect(zoomers[k], SIGNAL(zoomed(QRectF)), this, zoomed[k]);
    for (int k = 0; k < 6; ++k)
        connect(pickers[k], SIGNAL(moved(QPoint)), this, picked[k]);
    // The picker reports the press as appended and dragging as moved. Both go to the same slot, so
    // a plain click places the marker too.
    for (int k = 0; k < 6; ++k)
        connect(pickers[k], SIGNAL(appended(QPoint)), this, picked[k]);
    builtForTime = xAxisIsTime;
    builtForPace = paceMode;
}

// Entering a page is when changed settings take effect: page 0 needs only the series, page 2 also
// the curves, legend and layout. The map marker is removed at every change of page.
void WinProfile::slotTabChanged(QWidget* page)
{
    beginWaitCursor();
    emit removeMarkPoint();
    const int index = tabWidget->indexOf(page);
    if (index == 0) {
        updateSeries();
    } else if (index == 2) {
        updateSeries();
        updateCharts();
        refreshPathLegend();
        // Page 2 of the stack appears only with the option ticked and exactly one path charted;
        // with two paths it stays at page 0.
        widgetStack1->setCurrentIndex(checkOnlyOneData->isChecked() && chartedPathCount == 1 ? 2 : 0);
        layoutCharts();
    }
    endWaitCursor();
}

void WinProfile::bringChartsUpToDate()
{
    // On the chart page slotTabChanged() has already done this work. On other pages the option
    // slots have only stored new values, so the charts may be out of date.
    if (tabWidget->currentIndex() == 2)
        return;
    beginWaitCursor();
    updateSeries();
    updateCharts();
    endWaitCursor();
}

void WinProfile::slotAllOff()
{
    // A colour index of -1 switches a path off.
    for (WinProfileSelektor* s : selectors)
        s->setColorIndex(-1);
}

void WinProfile::slot12On()
{
    for (int i = 0; i < selectors.size(); ++i)
        selectors[i]->setColorIndex(i < 12 ? i : -1);
}

// Gives the free colours to paths that are off and leaves shown ones alone. With the second of
// three paths shown in colour 0, the first gets 1 and the third gets 2. When all twelve are in
// use, the remaining paths stay off.
void WinProfile::slotColorDistr()
{
    bool used[12] = {};
    for (WinProfileSelektor* s : selectors)
        if (s->isShown())
            used[s->colorIndex()] = true;
    int next = 0;
    for (WinProfileSelektor* s : selectors) {
        if (s->isShown())
            continue;
        while (next < 12 && used[next])
            ++next;
        if (next >= 12)
            break;
        s->setColorIndex(next);
        used[next] = true;
    }
}

void WinProfile::slotWidthAll()
{
    for (WinProfileSelektor* s : selectors)
        s->setLineWidth(comboWidth->currentIndex() + 1);
}

void WinProfile::slotMarkerAll()
{
    for (WinProfileSelektor* s : selectors)
        s->setMarker(comboMarker->currentIndex());
}

// Keeps each colour with one path: the path that took it last keeps it, and another shown path
// with that colour is switched off. Switching off gives -1, so a signal from that ends at the
// first test.
void WinProfile::slotColorChanged(WinProfileSelektor* changed, int colorIndex)
{
    if (colorIndex < 0)
        return;
    for (WinProfileSelektor* s : selectors)
        if (s != changed && s->isShown() && s->colorIndex() == colorIndex)
            s->setColorIndex(-1);
}

// Stores the whole set of ticks instead of the one that changed, which is why the other five slots
// can pass their calls here and the argument is not used.
void WinProfile::slotShowHoehen(bool)
{
    if (!restoring)
        ConfigManager::instance()->setProfileVisibleChart(chosenCharts());
}

void WinProfile::slotShowSteig(bool on)
{
    slotShowHoehen(on);
}

void WinProfile::slotShowGeschw(bool on)
{
    slotShowHoehen(on);
}

void WinProfile::slotShowPuls(bool on)
{
    slotShowHoehen(on);
}

void WinProfile::slotShowLeistung(bool on)
{
    slotShowHoehen(on);
}

void WinProfile::slotShowRPM(bool on)
{
    slotShowHoehen(on);
}

void WinProfile::slotRadioWeg(bool on)
{
    // Both buttons of the pair lead to the same call: distance going on and time going off each
    // give slotRadioZeit(false), so the order in which they report does not matter.
    slotRadioZeit(!on);
}

void WinProfile::slotRadioZeit(bool on)
{
    // Set before enableChartChoices(), which asks the paths what they offer for this axis. The
    // charts themselves change at the next updateCharts().
    xAxisIsTime = on;
    enableChartChoices();
    if (!restoring)
        ConfigManager::instance()->setProfileTimeAxis(xAxisIsTime);
}

void WinProfile::slotRadioKMH(bool on)
{
    slotRadioPace(!on);
}

void WinProfile::slotRadioPace(bool on)
{
    paceMode = on;
    // Comes after the new mode is set, so that the speed fields follow it. It also runs while
    // settings are restored; only the storing is left out then.
    showSpeeds();
    if (!restoring)
        ConfigManager::instance()->setProfilePace(paceMode);
}

void WinProfile::slotFilter(int position)
{
    // Position 0 gives 15 and position 4 gives 215, so the width is never zero for positions from
    // 0 up. The series take it over at the next updateSeries(), which notices the difference from
    // the applied width.
    filterWidth = 50.0 * position + 15;
    if (!restoring)
        ConfigManager::instance()->setProfileFilterWidth(static_cast<float>(filterWidth));
}

void WinProfile::slotShowLegend()
{
    // Only records the state of the action in printLegend; nothing is redrawn here.
    printLegend = drucken_Legende_Common_Action->isChecked();
}
