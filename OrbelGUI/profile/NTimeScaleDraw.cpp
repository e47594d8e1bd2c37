/*
 * Turns axis values into label texts from a mode, a precision and a suffix, which label reads at
 * each call.
 */
#include "OrbelGUI/profile/NTimeScaleDraw.h"

#include <QLocale>
#include <QTime>

NTimeScaleDraw::NTimeScaleDraw(bool time, int decimals, const QString& unit)
    : timeMode(time)
    , precision(decimals)
    , suffix(unit)
{
}

void NTimeScaleDraw::setTimeMode(bool on)
{
    timeMode = on;
    // QwtScaleDraw keeps finished labels by value; without this the old format would remain.
    invalidateCache();
}

void NTimeScaleDraw::adaptPrecision(double range)
{
    if (range > 7)
        precision = 0;
    else if (range > static_cast<double>(0.7f))
        precision = 1;
    else if (range > static_cast<double>(0.07f))
        precision = 2;
    else if (range > static_cast<double>(0.007f))
        precision = 3;
    else
        precision = 4;
    invalidateCache();
}

QwtText NTimeScaleDraw::label(double value) const
{
    if (timeMode) {
        // 1.5 minutes become 90 seconds, "00:01:30"; fractions of a second are cut off.
        const int seconds = static_cast<int>(value * 60);
        return QwtText(QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss")));
    }
    return QwtText(QLocale().toString(value, 'f', precision) + suffix);
}
