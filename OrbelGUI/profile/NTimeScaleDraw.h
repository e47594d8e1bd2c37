#pragma once

#include <QString>

#include <qwt_scale_draw.h>

// Labels of a profile chart's axis: a number with a fixed count of decimals and a unit suffix
// appended as it stands, or, in time mode, the value taken as minutes and shown as the time of day
// "hh:mm:ss" (a 24-hour clock that wraps both ways). The axis that it is set on owns it.
class NTimeScaleDraw : public QwtScaleDraw {
public:
    NTimeScaleDraw(bool timeMode, int precision, const QString& suffix);

    void setTimeMode(bool on);
    bool isTimeMode() const { return timeMode; }
    int decimals() const { return precision; }
    // Decimals that suit the width of the visible range: 0 above 7, 1 above 0.7, 2 above 0.07,
    // 3 above 0.007, else 4 (the thresholds in single precision).
    void adaptPrecision(double range);

    QwtText label(double value) const override;

private:
    bool timeMode;
    int precision;
    QString suffix;
};
