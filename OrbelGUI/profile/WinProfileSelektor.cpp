/*
 * Keeps one path's profile data beside the form widgets that say how to draw it, and turns both
 * into plot curves. setPath builds the series, enables the box of each chart with data and then
 * ticks the enabled ones. Later queries combine the series' available kinds with the ticked boxes
 * as bit sets, so a chart counts as shown when both agree. createCurves reads colour, width and
 * marker from the widgets on each call, so the user's choice has no second copy to keep in step.
 * Names, boxes and target charts share one order, the chart kind.
 */
#include "OrbelGUI/profile/WinProfileSelektor.h"

#include "OrbelGUI/profile/NQwtPlot.h"
#include "OrbelGUI/profile/ProfileCurve.h"
#include "OrbelGUI/profile/ProfileSeries.h"
#include "app/Prompt.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPen>

#include <qwt_symbol.h>

ProfileChartSet chooseProfileChart(ProfileChartSet charts, QWidget* parent)
{
    // The position in this table is the chart kind, so its order must match chartBit(k). The
    // untranslated texts are also the keys by which the answer is mapped back to a bit.
    static const char* names[profileChartCount] = { "Höhenprofil", "Steigungsprofil", "Geschwindigkeitsprofil",
        "Pulsprofil", "Leistungsprofil", "Trittfrequenz- / Drehzahlprofil" };
    QStringList offered;
    ProfileChartSet only = 0;
    for (int k = 0; k < profileChartCount; ++k) {
        if (charts & chartBit(k)) {
            offered << QCoreApplication::translate("WinProfileSelektor", names[k]);
            // Overwritten by each chart found, so it is meaningful only when exactly one was
            // offered.
            only = chartBit(k);
        }
    }
    if (offered.isEmpty())
        return 0;
    if (offered.size() == 1)
        return only;
    const QString chosen
        = promptItem(parent, QCoreApplication::translate("WinProfileSelektor", "Bitte wählen Sie das Diagramm"),
            QCoreApplication::translate(
                "WinProfileSelektor", "Es sind mehrere Diagramme aktiv, aber nur eines kann verwendet werden"),
            offered, 0);
    if (chosen.isNull())
        return 0;
    // The prompt returns a text, not a position in the full table. With bits 0 and 3 set it offers
    // "Höhenprofil" and "Pulsprofil"; the answer "Pulsprofil" matches names[3] and gives
    // chartBit(3).
    for (int k = 0; k < profileChartCount; ++k)
        if (chosen == QCoreApplication::translate("WinProfileSelektor", names[k]))
            return chartBit(k);
    return 0;
}

WinProfileSelektor::WinProfileSelektor(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : GUI_ProfileSelektor(parent, name, flags)
{
}

WinProfileSelektor::~WinProfileSelektor() = default;

// Maps a chart kind to its box. The kind is not checked, so it must lie between 0 and
// profileChartCount - 1.
QCheckBox* WinProfileSelektor::chartBox(int kind) const
{
    QCheckBox* const boxes[profileChartCount]
        = { checkHoehen, checkSteigung, checkSpeed, checkPuls, checkWatt, checkRPM };
    return boxes[kind];
}

void WinProfileSelektor::setPath(Path* path, double smoothingWidth)
{
    seriesValue = std::make_unique<ProfileSeries>(path);
    seriesValue->setSmoothingWidth(smoothingWidth);
    seriesValue->update();
    // Must run before checkAvailableCharts, which ticks boxes by the enabled state set here.
    updateLabels();
    checkAvailableCharts();
}

void WinProfileSelektor::updateLabels()
{
    if (!seriesValue)
        return;
    const ProfileChartSet kinds = seriesValue->availableKinds();
    // Only the enabled state changes. A box may stay ticked while disabled, which is why
    // shownCharts masks the ticks with the available kinds.
    for (int k = 0; k < profileChartCount; ++k)
        chartBox(k)->setEnabled((kinds & chartBit(k)) != 0);
    textName->setText(seriesValue->pathName());
    showStatistics(*seriesValue, "WinProfileSelektor");
}

void WinProfileSelektor::checkAvailableCharts()
{
    for (int k = 0; k < profileChartCount; ++k)
        chartBox(k)->setChecked(chartBox(k)->isEnabled());
}

ProfileChartSet WinProfileSelektor::availableCharts(bool overTime) const
{
    // Without times a path has nothing to draw over a time axis, so it drops out of all charts
    // there, not just the speed chart.
    if (!seriesValue || (overTime && !seriesValue->hasTimes()))
        return 0;
    return seriesValue->availableKinds();
}

ProfileChartSet WinProfileSelektor::checkedCharts() const
{
    ProfileChartSet set = 0;
    for (int k = 0; k < profileChartCount; ++k)
        if (chartBox(k)->isChecked())
            set |= chartBit(k);
    return set;
}

ProfileChartSet WinProfileSelektor::shownCharts(bool overTime) const
{
    return availableCharts(overTime) & checkedCharts();
}

// True as soon as one chart of the set is shown. It is false without a series, so callers may use
// series() after a true result.
bool WinProfileSelektor::showsChart(ProfileChartSet charts, bool overTime) const
{
    return (charts & shownCharts(overTime)) != 0;
}

int WinProfileSelektor::colorIndex() const
{
    // Entry 0 of the combo box stands for "not shown" and becomes -1; entry 1 becomes colour 0,
    // entry 12 colour 11.
    return comboColor->currentIndex() - 1;
}

void WinProfileSelektor::setColorIndex(int index)
{
    if (index >= -1 && index <= 11)
        comboColor->setCurrentIndex(index + 1);
}

QColor WinProfileSelektor::colorOf(int index)
{
    static const QColor colours[12] = { { 255, 0, 10 }, { 0, 160, 0 }, { 0, 0, 255 }, { 230, 215, 0 }, { 255, 140, 0 },
        { 210, 0, 210 }, { 180, 110, 0 }, { 0, 0, 0 }, { 255, 100, 100 }, { 130, 255, 130 }, { 130, 200, 255 },
        { 255, 100, 255 } };
    return index >= 0 && index < 12 ? colours[index] : QColor();
}

QColor WinProfileSelektor::color() const
{
    return colorOf(colorIndex());
}

int WinProfileSelektor::lineWidth() const
{
    return comboWidth->currentIndex() + 1;
}

void WinProfileSelektor::setLineWidth(int width)
{
    // Entry 0 is width 1. A width of 9 is clamped to 5 and selects entry 4.
    comboWidth->setCurrentIndex(qBound(1, width, 5) - 1);
}

void WinProfileSelektor::setMarker(int marker)
{
    comboMarker->setCurrentIndex(marker);
}

// Adds to the charts without removing curves from an earlier call. The colour choice is not tested
// either: a path set to -1 is left out only if the caller checks isShown first.
void WinProfileSelektor::createCurves(NQwtPlot* const charts[6], bool overTime, bool pace, bool gradientFill)
{
    if (!seriesValue)
        return;
    seriesValue->update();
    const int marker = comboMarker->currentIndex();
    // Two sets of x values: one for the line's samples, one with an entry per path point for
    // labels and markers. Each must be paired with values fetched with the same last argument.
    const auto x = seriesValue->xValues(overTime, false);
    const auto xPoints = seriesValue->xValues(overTime, true);
    if (!x || !xPoints)
        return;
    const QVector<double> xs(x->begin(), x->end());
    const QVector<double> xsPoints(xPoints->begin(), xPoints->end());
    const QString name = seriesValue->pathName();
    QPen pen(QBrush(color()), lineWidth(), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);

    // Labels at the path's points that link to point objects: markers by name, other signs by their
    // 2D text, picture points not at all.
    QList<ProfileCurveLabel> labels;
    Path* path = seriesValue->path();
    // Refreshes the link list and yields the count that bounds the two lookups in the loop.
    const int linkCount = path->updateLinkedPointList();
    for (int n = 0; n < linkCount; ++n) {
        const int index = path->linkedPointIndex(n);
        KtGeoObject* object = GeoObjectManager::instance()->findObject(path->linkedPointId(n));
        // The type test must precede the cast to POI, and the index test protects the access to
        // xsPoints.
        if (!object || object->type() != GEO_POI || index < 0 || index >= xsPoints.size())
            continue;
        const POI* poi = static_cast<const POI*>(object);
        QString text;
        if (poi->drawType2D() == 2) {
            text = poi->name();
        } else if (poi->drawType2D() != 0) {
            bool ok = false;
            text = poi->text(0, ok);
        }
        // An empty text is what leaves a point unlabelled, be it a picture point or an object with
        // no name or text.
        if (!text.isEmpty())
            labels.append({ xsPoints[index], text });
    }

    static const QwtSymbol::Style symbols[6] = { QwtSymbol::NoSymbol, QwtSymbol::XCross, QwtSymbol::Ellipse,
        QwtSymbol::Diamond, QwtSymbol::Rect, QwtSymbol::Triangle };
    for (int k = 0; k < profileChartCount; ++k) {
        if (!chartBox(k)->isChecked() || !(seriesValue->availableKinds() & chartBit(k)))
            continue;
        // Pace applies to the speed chart alone; the other kinds ignore the setting.
        const auto values = seriesValue->values(chartBit(k), k == ChartSpeed && pace, false);
        if (!values || values->empty())
            continue;
        // Created only once there are values, so that no skipped chart leaves a curve without an
        // owner. attach then hands it to the plot.
        auto* curve = new ProfileCurve(name);
        curve->setPen(pen);
        if (k == ChartHeight)
            curve->setGradientFill(gradientFill);
        curve->clearLabels();
        for (const ProfileCurveLabel& label : labels)
            curve->addLabel(label);
        curve->setSamples(xs, QVector<double>(values->begin(), values->end()));
        curve->attach(charts[k]);

        // Entry 0 means no marker, and the bounds also keep the index inside symbols.
        if (marker > 0 && marker < 6) {
            const auto atPoints = seriesValue->values(chartBit(k), k == ChartSpeed && pace, true);
            if (!atPoints)
                continue;
            // The markers need a curve of their own, since they sit at the path's points and not
            // at the line's samples. If the point values are missing, the line stays without
            // markers.
            auto* points = new QwtPlotCurve(name);
            points->setPen(pen);
            points->setStyle(QwtPlotCurve::NoCurve);
            // A symbol where one stands already is not drawn again: a path of 10^6 points.
            points->setPaintAttribute(QwtPlotCurve::FilterPoints, true);
            // Grows with the line so that the symbol stays visible on it: width 1 gives 5 pixels,
            // width 5 gives 13.
            const int size = 2 * lineWidth() + 3;
            points->setSymbol(new QwtSymbol(symbols[marker], QBrush(), QPen(color()), QSize(size, size)));
            points->setSamples(xsPoints, QVector<double>(atPoints->begin(), atPoints->end()));
            points->attach(charts[k]);
        }
    }
}

ProfileChartSet WinProfileSelektor::chooseChart(bool overTime)
{
    return chooseProfileChart(shownCharts(overTime), this);
}

void WinProfileSelektor::slotColor(const QString&)
{
    // Sends the index, not the text, so receivers do not depend on the language; -1 tells them to
    // hide the path.
    emit sigColorChanged(this, colorIndex());
}

// Width, marker and chart choices take effect at the window's next rebuild.
void WinProfileSelektor::slotWidth(const QString&)
{
}
void WinProfileSelektor::slotHoehen(bool)
{
}
void WinProfileSelektor::slotSteig(bool)
{
}
void WinProfileSelektor::slotSpeed(bool)
{
}
void WinProfileSelektor::slotPuls(bool)
{
}
void WinProfileSelektor::slotWatt(bool)
{
}
void WinProfileSelektor::slotRPM(bool)
{
}
