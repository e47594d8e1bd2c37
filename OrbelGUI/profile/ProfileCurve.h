#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <vector>

#include <qwt_plot_curve.h>

// A name written upright beside a curve at a position of the chart's x axis.
struct ProfileCurveLabel {
    double position = 0;
    QString text;
};

// The samples of a curve to draw for a chart, by the indices of its data: of every pixel column
// (by the rounded x on the paint device; all columns left of the canvas one, all right of it one)
// the first, the lowest, the highest and the last sample of each run of consecutive samples in it,
// in their order. A line through them covers the pixels of the line through all samples, so a
// chart draws at most four samples a column however long the path. With withExtremes false only
// the first and last of each run: the corners of the gradient underlay.
std::vector<int> profileDrawnSamples(
    const QwtSeriesData<QPointF>& data, const QwtScaleMap& xMap, const QRectF& canvasRect, bool withExtremes);

// The curve of one path in one chart. It can underlay the height profile with areas coloured by
// the gradient of each segment, and writes the names of the path's points of interest upright
// beside the curve. Underlay and labels always cover the whole curve. The curve keeps every sample
// of the path (the read-outs and the text copies use them); it draws at most four of them a pixel
// column (profileDrawnSamples), and the underlay at most one area a column.
class ProfileCurve : public QwtPlotCurve {
public:
    explicit ProfileCurve(const QString& title);

    void setGradientFill(bool on) { gradientFill = on; }
    bool hasGradientFill() const { return gradientFill; }
    void addLabel(const ProfileCurveLabel& label) { labels.append(label); }
    void clearLabels() { labels.clear(); }
    const QList<ProfileCurveLabel>& curveLabels() const { return labels; }
    // Green on the flat (and downhill), yellow at 3 %, red from 10 %.
    static QColor gradientColor(double gradient);

protected:
    void drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
        int from, int to) const override;

private:
    void drawUnderlay(
        QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect) const;
    void drawLine(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect) const;
    void drawLabels(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap) const;

    QList<ProfileCurveLabel> labels;
    bool gradientFill = false;
};
