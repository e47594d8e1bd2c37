#pragma once

#include "OrbelGUI/profile/GUI_Profile.h"
#include "OrbelGUI/profile/ProfileChartKind.h"
#include "OrbelGUI/profile/SpeedProfile.h"
#include "geometry/base/P2D.h"

#include <QList>
#include <QRectF>

class NQwtPlot;
class NTimeScaleDraw;
class Path;
class QFrame;
class QMouseEvent;
class QPainter;
class QPrinter;
class QSplitter;
class QwtPlotPicker;
class ScrollZoomer;
class WinProfileSelektor;

// The track profile window, one for the whole run: charts height, gradient, speed or pace, pulse,
// power and cadence of up to twelve paths over distance or time, reads out the values at a
// position marker mirrored on the 2D map, keeps the user's speed profiles and six display settings,
// and sends charts, curves, statistics and spreadsheets out. It reads the document only through
// GeoObjectManager and the paths' series; of the paths it changes only their points-changed flags
// and profile markers. A path that is deleted loses its selector first (sigDeletingPath).
//
// Error channel: output that fails is shown in a warning box titled "Fehler" (app/Prompt); nothing
// else reports.
class WinProfile : public GUI_Profile {
    Q_OBJECT
public:
    // The one window, created on first use with the main window as parent.
    static WinProfile* instance();
    // Tests make windows of their own; the program only through instance().
    explicit WinProfile(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~WinProfile() override;

    // Charts the selected paths of more than one point, or all such paths when none is selected,
    // and shows the window on its chart page.
    void showProfile();
    // When visible: brings the path list in step with the document, rebuilds and unzooms the charts.
    void refreshIfVisible();

    // Chart set-up and options.
    ProfileChartSet chosenCharts() const;
    void setChosenCharts(ProfileChartSet charts);
    void enableChartChoices();
    ProfileChartSet visibleCharts() const;
    void updateSeries();
    void updateCharts();
    // Speed profiles.
    void showSpeeds();
    int selectedProfileIndex() const;
    void loadSpeedProfiles();
    // False (and shown to the user) when the file could not be written; the file is left alone
    // when it failed to load, so that profiles are never lost to an empty list.
    bool saveSpeedProfiles();
    const QList<SpeedProfile>& speedProfiles() const { return profiles; }
    // The five current speeds, m/s: flat, 5 % up, 10 % up, 5 % down, 10 % down.
    const double* currentSpeeds() const { return speeds; }
    // Marker and read-out.
    void showValuesAt(double x);
    void showValuesOfPath();
    void refreshPathLegend();
    // Data overview and output.
    void paintDataOverview(QPainter* painter, int width, int height);
    ProfileChartSet chooseVisibleChart();
    QList<WinProfileSelektor*> activeSelectors() const;
    WinProfileSelektor* chooseActivePath();
    double longestExtent(ProfileChartSet chart, bool overTime) const;
    // The statements of the spreadsheet export of one chart: CREATE TABLE, then one INSERT per row
    // (column names with "]" doubled and made unique).
    QList<QByteArray> spreadsheetStatements(ProfileChartSet chart) const;
    // The text of one curve ("km"/"Min", tab, title; then "%.2f\t%.1f" lines, CR LF).
    QString curveText(WinProfileSelektor* selector, ProfileChartSet chart, bool& ok) const;

    // State read by tests and by the other windows.
    const QList<WinProfileSelektor*>& selectorList() const { return selectors; }
    NQwtPlot* chart(int kind) const { return charts[kind]; }
    ScrollZoomer* zoomer(int kind) const { return zoomers[kind]; }
    QwtPlotPicker* picker(int kind) const { return pickers[kind]; }
    bool isTimeAxis() const { return xAxisIsTime; }
    bool isPaceMode() const { return paceMode; }
    bool isMarkerMode() const { return markerMode; }
    double smoothingWidth() const { return filterWidth; }
    P2D markerMapPosition() const { return markerPosition; }
    double markerPathDistance() const { return markerDistance; }
    int chartedPaths() const { return chartedPathCount; }

signals:
    void setMarkPoint2D(P2D position);
    void removeMarkPoint();
    void setCameraPosition(int x, int y);
    void sigAddMarker(P2D position, float distance);
    void closed();

public slots:
    void slotAllOff() override;
    void slot12On() override;
    void slotShowHoehen(bool on) override;
    void slotShowSteig(bool on) override;
    void slotShowGeschw(bool on) override;
    void slotShowPuls(bool on) override;
    void slotShowLeistung(bool on) override;
    void slotShowRPM(bool on) override;
    void slotRadioWeg(bool on) override;
    void slotRadioZeit(bool on) override;
    void slotRadioKMH(bool on) override;
    void slotRadioPace(bool on) override;
    void slotFilter(int position) override;
    void slotSpeedEbene(const QString& text) override;
    void slotSpeedSteig5(const QString& text) override;
    void slotSpeedSteig10(const QString& text) override;
    void slotSpeedFall5(const QString& text) override;
    void slotSpeedFall10(const QString& text) override;
    void slotSelectProfil(const QString& text) override;
    void slotSpeedEbeneIn() override;
    void slotSpeedSteig5In() override;
    void slotSpeedSteig10In() override;
    void slotSpeedFall5In() override;
    void slotSpeedFall10In() override;
    void slotCopy() override;
    void slotCopyASCII() override;
    void slotClose() override;
    void slotSave() override;
    void slotSaveASCII() override;
    void slotPrint() override;
    void slotPrintData() override;
    void slotPrinterSettings() override;
    void slotSaveExcel() override;
    void slotShowLegend() override;
    void slotColorDistr() override;
    void slotTabChanged(QWidget* page) override;
    void slotProfileZoomed0(const QRectF& rect) { syncZoom(rect, 0); }
    void slotProfileZoomed1(const QRectF& rect) { syncZoom(rect, 1); }
    void slotProfileZoomed2(const QRectF& rect) { syncZoom(rect, 2); }
    void slotProfileZoomed3(const QRectF& rect) { syncZoom(rect, 3); }
    void slotProfileZoomed4(const QRectF& rect) { syncZoom(rect, 4); }
    void slotProfileZoomed5(const QRectF& rect) { syncZoom(rect, 5); }
    void slotProfilePicker0(const QPoint& p) { pickerMoved(p, 0); }
    void slotProfilePicker1(const QPoint& p) { pickerMoved(p, 1); }
    void slotProfilePicker2(const QPoint& p) { pickerMoved(p, 2); }
    void slotProfilePicker3(const QPoint& p) { pickerMoved(p, 3); }
    void slotProfilePicker4(const QPoint& p) { pickerMoved(p, 4); }
    void slotProfilePicker5(const QPoint& p) { pickerMoved(p, 5); }
    void slotProfileMouseEvent0(const QMouseEvent& e) { chartMouseEvent(e, 0); }
    void slotProfileMouseEvent1(const QMouseEvent& e) { chartMouseEvent(e, 1); }
    void slotProfileMouseEvent2(const QMouseEvent& e) { chartMouseEvent(e, 2); }
    void slotProfileMouseEvent3(const QMouseEvent& e) { chartMouseEvent(e, 3); }
    void slotProfileMouseEvent4(const QMouseEvent& e) { chartMouseEvent(e, 4); }
    void slotProfileMouseEvent5(const QMouseEvent& e) { chartMouseEvent(e, 5); }
    void slotZoomOn() override;
    void slotMarkerOn() override;
    void slot2DViewOn() override;
    void slotPathSelected(const QString& name) override;
    void slotNewProfile() override;
    void slotChangeProfile() override;
    void slotDelProfile() override;
    void slotRemoveMarker();
    void slotAddMarker(P2D position);
    void slotCenter() override;
    void slotExportData() override;
    void slotCopyData() override;
    void slotWidthAll() override;
    void slotMarkerAll() override;
    void slotColorChanged(WinProfileSelektor* selector, int colorIndex);
    void slotCheckOnlyOneData() override;
    void slotCheckOnlyOneAccel() override;
    void slotMarkActPos() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void pathDeleting(Path* path);

private:
    void createCharts();
    void loadPaths();
    void addSelector(Path* path, int colorIndex);
    void clearSelectors();
    void removeSelector(WinProfileSelektor* selector);
    void syncPaths();
    void layoutCharts();
    void bringChartsUpToDate();
    void takeOverSpeed(QLineEdit* field, double& speed);
    void syncZoom(const QRectF& rect, int chart);
    void pickerMoved(const QPoint& position, int chart);
    void chartMouseEvent(const QMouseEvent& event, int chart);
    void renderChart(int kind, QPaintDevice& target);
    QImage overviewPicture();
    QString chooseImageFile(const char*& format);
    void showFailure(const QString& text);
    // The print dialog for the printer; when accepted, document name, creator and landscape set.
    bool askPrinter(QPrinter& printer);
    // Asks for the path and chart of a curve and builds its text; false when nothing was chosen or
    // the curve has no values (then the failure is shown).
    bool chooseCurveText(QString& text, const QString& failure);

    QList<WinProfileSelektor*> selectors; // widgets owned by selectorBox
    QWidget* selectorBox = nullptr;
    QSplitter* chartSplitter = nullptr;
    NQwtPlot* charts[6] = {};
    ScrollZoomer* zoomers[6] = {}; // owned by the chart canvases, replaced at every rebuild
    QwtPlotPicker* pickers[6] = {}; // likewise
    QFrame* chartFiller = nullptr;
    double filterWidth = 0;
    double appliedFilterWidth = -1;
    bool seriesDirty = false;
    bool xAxisIsTime = false;
    bool paceMode = false;
    bool printLegend = true;
    bool markerMode = true;
    bool showMarkerIn2D = false;
    double speeds[5];
    QString imageName, imageFolder;
    QString textName_, textFolder;
    QString sheetName, sheetFolder;
    P2D markerPosition;
    WinProfileSelektor* chosenSelector = nullptr; // compared, never followed
    QList<SpeedProfile> profiles;
    bool profilesLoadFailed = false; // the file on disk is kept until one loads
    NTimeScaleDraw* xScaleDraws[6] = {}; // owned by the axes
    NTimeScaleDraw* yScaleDraws[6] = {};
    bool builtForTime = true;
    bool builtForPace = false;
    bool curvesChanged = true;
    int chartedPathCount = 0;
    double markerDistance = 0;
    bool restoring = false; // settings are being restored: control slots store nothing
    ProfileChartSet pendingCharts = -1; // the stored chart set, applied once paths are listed
};
