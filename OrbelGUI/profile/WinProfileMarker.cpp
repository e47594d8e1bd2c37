// The position marker, the value read-out, the zoom synchronisation, the path legend and the data
// page of one path.
#include "OrbelGUI/profile/NQwtPlot.h"
#include "OrbelGUI/profile/NTimeScaleDraw.h"
#include "OrbelGUI/profile/ProfileSeries.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "OrbelGUI/profile/WinProfileSelektor.h"
#include "OrbelGUI/profile/scrollzoomer.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/path/Path.h"
#include "views/Viewer2D.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>

#include <qwt_plot_picker.h>

#include <cmath>

namespace {

// Set only while syncZoom re-zooms the chart that reported; GUI thread only.
bool zoomGuard = false;

// Hours and minutes of a number of minutes, "h:mm". A rest of 59.5 minutes or more carries into the
// hours rather than printing "60".
QString clock(double minutes)
{
    double h = std::floor(minutes / 60);
    double m = std::floor(minutes - 60 * h + 0.5);
    // The added 0.5 rounds to the nearest minute, so 119.7 first gives 1 hour and 60 minutes; the
    // carry turns that into "2:00".
    if (m >= 60) {
        h += 1;
        m -= 60;
    }
    QString rest = QString::asprintf("%.0f", m);
    // Pads single digits: 125 minutes print as "2:05", not "2:5".
    if (rest.size() < 2)
        rest.prepend(QLatin1Char('0'));
    return QString::asprintf("%.0f:", h) + rest;
}

void refresh2DView()
{
    // There may be no 2D view, in which case there is nothing to redraw.
    if (Viewer2D* view = Viewer2D::instance())
        view->refresh();
}

} // namespace

// The zoom and marker buttons exclude each other, and both write the same markerMode. This slot
// derives the mode from the zoom button and slotMarkerOn from the marker button; each then sets
// the other button to match.
void WinProfile::slotZoomOn()
{
    const bool m = !buttonZoom->isChecked();
    if (m == markerMode)
        return;
    // Stored before the other button is touched: should setChecked lead into slotMarkerOn, that
    // slot finds the mode already reached and returns, so the two cannot call each other
    // endlessly.
    markerMode = m;
    buttonMarker->setChecked(m);
    // A chart's picker and zoomer are never both switched on by this loop, so a drag either moves
    // the marker or spans a zoom rectangle. Either entry may be null.
    for (int c = 0; c < 6; ++c) {
        if (pickers[c])
            pickers[c]->setEnabled(markerMode);
        if (zoomers[c])
            zoomers[c]->setEnabled(!markerMode);
    }
}

void WinProfile::slotMarkerOn()
{
    const bool m = buttonMarker->isChecked();
    if (m == markerMode)
        return;
    markerMode = m;
    buttonZoom->setChecked(!m);
    for (int c = 0; c < 6; ++c) {
        if (zoomers[c])
            zoomers[c]->setEnabled(!markerMode);
        if (pickers[c])
            pickers[c]->setEnabled(markerMode);
    }
}

// Position is in canvas pixels; invTransform turns its x into a value of the bottom axis,
// kilometres or minutes depending on xAxisIsTime. There must be a plot at the given chart index.
void WinProfile::pickerMoved(const QPoint& position, int chart)
{
    if (!markerMode)
        return;
    showValuesAt(charts[chart]->invTransform(QwtPlot::xBottom, position.x()));
    // Page 1 stays up while the marker is moved; chartMouseEvent leaves it when the last mouse
    // button is released.
    if (widgetStack1->currentIndex() != 1)
        widgetStack1->setCurrentIndex(1);
}

// x is in kilometres on a distance axis and in minutes on a time axis. Both cases are reduced to a
// distance d in metres along the path, from which all the curves are then read.
void WinProfile::showValuesAt(double x)
{
    // The last two columns show the quantity that is not on the axis: distance covered and left on
    // a time axis, time elapsed and left on a distance axis.
    textKat7->setText(xAxisIsTime ? tr("Bisherige Strecke") : tr("Bisherige Tourdauer"));
    textKat7t->setText(xAxisIsTime ? tr("[km]") : tr("[h:min]"));
    textKat8->setText(xAxisIsTime ? tr("Verbleibende Strecke") : tr("Verbleibende Tourdauer"));
    textKat8t->setText(xAxisIsTime ? tr("[km]") : tr("[h:min]"));
    textKat3->setText(paceMode ? tr("[min/km]") : tr("[km/h]"));
    const QLocale locale;
    // A row belongs to a colour index, not to a place in the selector list, so a path keeps its
    // row when others come or go. Rows whose colour is not in use are emptied and hidden.
    for (int n = 0; n < 12; ++n) {
        QLabel* const* row = textV[n];
        WinProfileSelektor* selector = nullptr;
        for (WinProfileSelektor* s : selectors)
            if (s->colorIndex() == n) {
                selector = s;
                break;
            }
        if (!selector) {
            for (int k = 0; k < 8; ++k) {
                row[k]->setText(QString());
                row[k]->hide();
            }
            continue;
        }
        // The dashes remain wherever the path lacks a kind of data, and in the whole row when x
        // lies beyond the end of this path.
        QString texts[8];
        for (QString& t : texts)
            t = QStringLiteral("-");
        for (int k = 0; k < 8; ++k)
            row[k]->show();
        ProfileSeries* series = selector->series();
        bool inRange = false;
        double d = 0;
        // Lengths are in metres and durations in seconds, hence the factors 1000 and 60. With a
        // duration of 7200 s and 45 minutes elapsed, the row shows "0:45" and "1:15".
        if (x >= 0 && !xAxisIsTime && x * 1000 <= series->length2D()) {
            inRange = true;
            d = x * 1000;
            const double elapsed = series->timeAtDistance(x);
            texts[6] = clock(elapsed);
            texts[7] = clock(series->duration() / 60 - elapsed);
        } else if (x >= 0 && xAxisIsTime && x * 60 <= series->duration()) {
            inRange = true;
            d = series->distanceAtTime(x);
            texts[6] = locale.toString(d / 1000, 'f', 2);
            texts[7] = locale.toString((series->length2D() - d) / 1000, 'f', 2);
        }
        if (inRange) {
            // Only the chosen path moves the marker. When x lies outside that path, the last
            // position and distance are kept.
            if (selector == chosenSelector) {
                markerPosition = series->positionAt(d);
                markerDistance = d;
                // An x of 0.01 or less counts as "no position"; slotRemoveMarker resets to (0, 0)
                // for that reason.
                if (showMarkerIn2D && markerPosition.x > 0.01)
                    emit setMarkPoint2D(markerPosition);
            }
            if (series->hasHeights())
                texts[0] = locale.toString(series->heightAt(d), 'f', 1);
            if (series->hasGradients())
                texts[1] = locale.toString(series->gradientAt(d) * 100, 'f', 1);
            if (series->hasSpeeds()) {
                // Speeds are in metres per second: 5 gives 18.0 km/h, or 1000 / 5 / 60 = 3.3
                // min/km. Below 0.01 the pace would grow without bound, or divide by zero, so "<<"
                // is shown.
                const double v = series->speedAt(d);
                if (!paceMode)
                    texts[2] = locale.toString(v * static_cast<double>(3.6f), 'f', 1);
                else
                    texts[2] = v < static_cast<double>(0.01f) ? QStringLiteral("<<")
                                                              : locale.toString(1000 / v / 60, 'f', 1);
            }
            if (series->hasPulse())
                texts[3] = locale.toString(series->pulseAt(d), 'f', 0);
            if (series->hasPower())
                texts[4] = locale.toString(series->powerAt(d), 'f', 1);
            if (series->hasCadence())
                texts[5] = locale.toString(series->cadenceAt(d), 'f', 1);
        }
        const QColor colour = selector->color();
        // Dark row colours get white text: pure blue sums to 255 and takes white, yellow sums to
        // 510 and takes black.
        const QColor text = colour.red() + colour.green() + colour.blue() <= 400 ? Qt::white : Qt::black;
        for (int k = 0; k < 8; ++k) {
            row[k]->setText(texts[k]);
            QPalette palette = row[k]->palette();
            palette.setColor(QPalette::Window, colour);
            palette.setColor(QPalette::WindowText, text);
            row[k]->setPalette(palette);
            // Without this the label would not paint the Window colour set in its palette.
            row[k]->setAutoFillBackground(true);
        }
    }
}

void WinProfile::slotAddMarker(P2D p)
{
    // Switched on whatever buttonShow2D says; slotRemoveMarker goes back to the state of the
    // button.
    showMarkerIn2D = true;
    markerPosition = p;
    for (WinProfileSelektor* s : selectors) {
        Path* path = s->series()->path();
        if (s == chosenSelector) {
            path->setProfileMarkPoint(p);
            path->setProfileMarkVisible(true);
        } else {
            // Hidden on the other paths so that a mark left from an earlier choice does not stay
            // beside the new one.
            path->setProfileMarkVisible(false);
        }
    }
    if (!buttonMarkPos->isEnabled())
        buttonMarkPos->setEnabled(true);
    if (buttonCenter->isChecked() && markerPosition.x > 0.01)
        emit setCameraPosition(static_cast<int>(markerPosition.x), static_cast<int>(markerPosition.y));
    // Comes last, since the view has to be redrawn with the marks as changed above.
    refresh2DView();
}

void WinProfile::slotRemoveMarker()
{
    showMarkerIn2D = buttonShow2D->isChecked();
    // Leaves the position in the state that the x > 0.01 tests read as "none", so that neither
    // slotMarkActPos nor the centring acts on it.
    markerPosition = P2D(0, 0);
    for (WinProfileSelektor* s : selectors)
        s->series()->path()->setProfileMarkVisible(false);
    if (buttonMarkPos->isEnabled())
        buttonMarkPos->setEnabled(false);
    markerDistance = 0;
    refresh2DView();
}

void WinProfile::slotPathSelected(const QString& name)
{
    // Paths are told apart by name only. The loop does not stop at a match, so of several equal
    // names the last is chosen; an unknown name leaves the choice as it was.
    for (WinProfileSelektor* s : selectors)
        if (s->series()->pathName() == name)
            chosenSelector = s;
    // The mark still stands on the path chosen before; the next picker move supplies a position on
    // the new one.
    emit removeMarkPoint();
}

void WinProfile::slot2DViewOn()
{
    showMarkerIn2D = buttonShow2D->isChecked();
    // Both branches emit removeMarkPoint, the second through slotPathSelected, so switching on
    // also starts without an old mark.
    if (!showMarkerIn2D)
        emit removeMarkPoint();
    else
        slotPathSelected(comboCurves->currentText());
}

// The program never connects the centring button; its state is read by slotAddMarker.
void WinProfile::slotCenter()
{
}

void WinProfile::slotMarkActPos()
{
    // Needs marker mode and a position that has been set; markerDistance is in metres along the
    // chosen path.
    if (buttonMarker->isChecked() && markerPosition.x > 0.01)
        emit sigAddMarker(markerPosition, static_cast<float>(markerDistance));
}

void WinProfile::slotCheckOnlyOneData()
{
    ConfigManager::instance()->setProfileSingleData(checkOnlyOneData->isChecked());
}

void WinProfile::slotCheckOnlyOneAccel()
{
    ConfigManager::instance()->setProfileSingleAccel(checkOnlyOneAccel->isChecked());
}

void WinProfile::chartMouseEvent(const QMouseEvent& event, int)
{
    // On a release, buttons() no longer contains the button let go, so it is added back to learn
    // what was held before. Only the release of the last button passes the test below: letting go
    // of the right one while the left is still down returns early.
    const Qt::MouseButtons after = event.buttons();
    Qt::MouseButtons before = after;
    if (event.type() == QEvent::MouseButtonRelease)
        before |= event.button();
    if (after != Qt::NoButton || before == Qt::NoButton)
        return;
    // Page 2 holds the data of a single path, so it needs exactly one charted path, as counted by
    // showValuesOfPath, besides the check box.
    if (markerMode && widgetStack1->currentIndex() == 1)
        widgetStack1->setCurrentIndex(checkOnlyOneData->isChecked() && chartedPathCount == 1 ? 2 : 0);
    if (before == Qt::RightButton) {
        for (int c = 0; c < 6; ++c) {
            if (!zoomers[c])
                continue;
            // Goes back to the base of the zoom stack, in marker mode too. The scale draws are
            // adapted afterwards because they need the extent now in force.
            zoomers[c]->zoom(0);
            yScaleDraws[c]->adaptPrecision(std::abs(zoomers[c]->zoomRect().height()));
            xScaleDraws[c]->adaptPrecision(std::abs(zoomers[c]->zoomRect().width()));
        }
    }
}

// Passes the horizontal range of chart k on to the other charts, which keep their own vertical
// range. Rectangles that are too small are first widened to a minimum.
void WinProfile::syncZoom(const QRectF& rect, int k)
{
    if (zoomGuard)
        return;
    static const double minHeights[6] = { 1.0, static_cast<double>(0.007f), static_cast<double>(0.05f),
        static_cast<double>(0.05f), static_cast<double>(0.05f), 0 };
    const double minWidth = xAxisIsTime ? static_cast<double>(0.1f) : static_cast<double>(0.008f);
    QRectF r = rect;
    const double w = std::abs(rect.width()), h = std::abs(rect.height());
    // Widens evenly about the middle: 0.002 km with a minimum of 0.008 moves each edge by 0.003. A
    // negative width flips the sign of s, so that the edges still move apart.
    if (minWidth > w) {
        double s = (minWidth - w) / 2;
        if (rect.width() < 0)
            s = -s;
        r.setLeft(r.left() - s);
        r.setRight(r.right() + s);
    }
    // The last chart has a minimum height of 0 and is therefore never stretched vertically.
    if (minHeights[k] > h) {
        double s = (minHeights[k] - h) / 2;
        if (rect.height() < 0)
            s = -s;
        r.setTop(r.top() - s);
        r.setBottom(r.bottom() + s);
    }
    for (int c = 0; c < 6; ++c) {
        if (!zoomers[c])
            continue;
        if (c == k) {
            yScaleDraws[k]->adaptPrecision(std::abs(r.height()));
            xScaleDraws[k]->adaptPrecision(std::abs(r.width()));
            zoomGuard = true;
            // A Qwt zoomer ignores a rectangle it already shows. Going to a slightly wider one
            // first makes the second call take effect; the guard drops the reports both calls
            // cause.
            QRectF nudged = r;
            nudged.setRight(r.right() + r.width() * 0.00001);
            zoomers[k]->zoom(nudged);
            zoomers[k]->zoom(r);
            zoomGuard = false;
        } else {
            QRectF z = zoomers[c]->zoomRect();
            z.setLeft(r.left());
            z.setRight(r.right());
            yScaleDraws[c]->adaptPrecision(std::abs(z.height()));
            xScaleDraws[c]->adaptPrecision(std::abs(z.width()));
            zoomers[c]->zoom(z);
        }
    }
}

void WinProfile::showValuesOfPath()
{
    WinProfileSelektor* last = nullptr;
    int count = 0;
    for (WinProfileSelektor* s : selectors)
        if (s->isShown()) {
            ++count;
            last = s;
        }
    // Stored before the early return, as chartMouseEvent relies on the count being current. With
    // no path or several, the name and statistics keep their old contents.
    chartedPathCount = count;
    if (count != 1)
        return;
    textName->setText(last->series()->pathName());
    pathData.showStatistics(*last->series(), "WinProfile");
}

void WinProfile::refreshPathLegend()
{
    showValuesOfPath();
    // Everything is hidden first and then shown again by colour index, so entries of paths no
    // longer shown disappear.
    for (int n = 0; n < 12; ++n) {
        textPfadName[n]->hide();
        textPic[n]->hide();
    }
    comboCurves->clear();
    bool chosenShown = false;
    for (WinProfileSelektor* s : selectors) {
        if (!s->isShown())
            continue;
        const QString name = s->series()->pathName();
        comboCurves->addItem(name);
        chosenShown = chosenShown || s == chosenSelector;
        const int c = s->colorIndex();
        textPic[c]->show();
        textPfadName[c]->show();
        textPfadName[c]->setText(name);
    }
    if (chosenShown) {
        comboCurves->setCurrentIndex(comboCurves->findText(chosenSelector->series()->pathName(), Qt::MatchExactly));
        return;
    }
    // With no path shown, chosenSelector stays as it is.
    if (comboCurves->count() == 0)
        return;
    const QString first = comboCurves->itemText(0);
    // A combo box filled from empty stands on its first entry; the choice follows it, so that box
    // and marker refer to the same path.
    for (WinProfileSelektor* s : selectors)
        if (s->isShown() && s->series()->pathName() == first)
            chosenSelector = s;
}
