#pragma once

#include "OrbelGUI/profile/GUI_ProfileSelektor.h"
#include "OrbelGUI/profile/ProfileChartKind.h"

#include <QColor>

#include <memory>

class NQwtPlot;
class Path;
class ProfileSeries;

// Asks for one chart of the set when it holds more than one (the only one without asking); 0 when
// the set is empty, the question was cancelled or its answer names no chart.
ProfileChartSet chooseProfileChart(ProfileChartSet charts, QWidget* parent);

// The curve selector of one charted path: owns the path's series, shows its name and statistics,
// holds the user's choice of colour (-1 "Nicht anzeigen", 0 to 11), line width, point marker and
// charts in its form's widgets, and builds the path's curves on the six charts when the window asks.
class WinProfileSelektor : public GUI_ProfileSelektor {
    Q_OBJECT
public:
    explicit WinProfileSelektor(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});
    ~WinProfileSelektor() override;

    // Creates the series of the path (replacing an earlier one), hands it the smoothing width,
    // updates it, fills the labels and ticks the boxes of the charts the path has data for.
    void setPath(Path* path, double smoothingWidth);
    ProfileSeries* series() const { return seriesValue.get(); }
    void updateLabels();
    void checkAvailableCharts();
    ProfileChartSet availableCharts(bool overTime) const;
    ProfileChartSet checkedCharts() const;
    ProfileChartSet shownCharts(bool overTime) const;
    bool showsChart(ProfileChartSet charts, bool overTime) const;
    bool isShown() const { return colorIndex() >= 0; }
    int colorIndex() const;
    // -1 to 11; other values change nothing. Emits nothing.
    void setColorIndex(int index);
    // Invalid for -1.
    QColor color() const;
    static QColor colorOf(int index);
    int lineWidth() const;
    void setLineWidth(int width);
    void setMarker(int marker);
    // Builds this path's curves on the charts (ProfileChartKind order); the charts own them.
    void createCurves(NQwtPlot* const charts[6], bool overTime, bool pace, bool gradientFill);
    ProfileChartSet chooseChart(bool overTime);

    // The curves are on the charts since the window's last rebuild; the window keeps it.
    bool curvesAttached = false;

signals:
    void sigColorChanged(WinProfileSelektor* selector, int colorIndex);

public slots:
    void slotColor(const QString& text) override;
    void slotWidth(const QString& text) override;
    void slotHoehen(bool on) override;
    void slotSteig(bool on) override;
    void slotSpeed(bool on) override;
    void slotPuls(bool on) override;
    void slotWatt(bool on) override;
    void slotRPM(bool on) override;

private:
    QCheckBox* chartBox(int kind) const;

    std::unique_ptr<ProfileSeries> seriesValue;
};
