#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <qwt_plot_curve.h>

// A name written upright beside a curve at a position of the chart's x axis.
struct ProfileCurveLabel {
    double position = 0;
    QString text;
};

// The curve of one path in one chart. It can underlay the height profile with areas coloured by
// the gradient of each segment, and writes the names of the path's points of interest upright
// beside the curve. Underlay and labels always cover the whole curve.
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
    void drawUnderlay(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap) const;
    void drawLabels(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap) const;

    QList<ProfileCurveLabel> labels;
    bool gradientFill = false;
};
