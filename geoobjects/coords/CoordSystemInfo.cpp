/*
 * Fills a description from fixed tables chosen by the format number; just the current variant
 * comes from the manager's own state. Zone limits and meridians are in degrees. Grid spacings are
 * in the unit of the system, so the projected systems share the metric list and the geographic one
 * has its own.
 */
#include "geoobjects/coords/CoordSystemInfo.h"

#include "geoobjects/coords/CoordManager.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    // The context string is the lookup key for translations, so it has to match the one in the
    // translation files. Without a match Qt returns the text itself.
    return QCoreApplication::translate("CoordManager", text);
}

QList<double> metricSpacings()
{
    // Steps of 1, 2 and 5 per power of ten. p is multiplied before use, so the list runs from 10
    // to 5000000.
    QList<double> list;
    double p = 1;
    for (int i = 1; i <= 6; ++i) {
        p *= 10;
        list << p << 2 * p << 5 * p;
    }
    return list;
}

QList<double> geographicSpacings()
{
    // Fractions of a degree in base 60: p = 0 gives 1/360, 1/180, 1/30, 1/2 and 1, that is 10 and
    // 20 seconds, 2 and 30 minutes and one degree.
    QList<double> list;
    for (int p = 7; p >= 0; --p) {
        double f = 1;
        for (int i = 0; i < p; ++i)
            f *= 60;
        list << 1 / (360 * f) << 1 / (180 * f) << 1 / (30 * f) << 1 / (2 * f) << 1 / f;
    }
    list << 2 << 5 << 10 << 20;
    return list;
}

CoordZone zone(int number, double west, double east, double centralMeridian)
{
    CoordZone z;
    z.zone = number;
    z.west = west;
    z.east = east;
    z.centralMeridian = centralMeridian;
    return z;
}

} // namespace

CoordSystemInfo CoordManager::coordSystemInfo(int format) const
{
    CoordSystemInfo info;
    // The range check must precede the lookup in variantByFormat. An outside value yields an empty
    // description.
    if (format < 0 || format >= formatSlots)
        return info;
    info.currentVariant = variantByFormat.at(format);
    switch (format) {
    case csGK:
        info.title = tr("Gauß-Krüger Koordinaten");
        for (int i = 1; i <= 39; ++i)
            info.zones << zone(i, 3 * i - 1.5, 3 * i + 1.5, 3 * i);
        info.gridSpacings = metricSpacings();
        break;
    case csGEO:
        info.title = tr("Geographische Koordinaten");
        info.zones << zone(0, 0, 24, 12);
        info.gridSpacings = geographicSpacings();
        info.variantNames << tr("Grad Minute Sekunde") << tr("Grad Dezimalminute") << tr("Dezimalgrad");
        break;
    case csUTM:
        info.title = tr("UTM Koordinaten");
        for (int i = 31; i <= 50; ++i) {
            // Zone 32 gives m = 9 and the limits 6 and 12.
            const double m = (i - 31) * 6 + 3;
            info.zones << zone(i, m - 3, m + 3, m);
        }
        info.gridSpacings = metricSpacings();
        info.variantNames << tr("Standard UTM") << tr("MGRS (UTMRef)");
        break;
    case csLUREF:
        info.title = tr("LuRef Koordinaten");
        info.zones << zone(0, 2, 10, 6);
        info.gridSpacings = metricSpacings();
        break;
    case csCH1903:
        info.title = tr("CH1903 Koordinaten");
        info.zones << zone(0, 2, 24, 7);
        info.gridSpacings = metricSpacings();
        break;
    case csBMN:
        info.title = tr("BMN Koordinaten");
        info.zones << zone(28, 8.833333333333334, 11.833333333333334, 10.333333333333334)
                   << zone(31, 11.833333333333334, 14.833333333333334, 13.333333333333334)
                   << zone(34, 14.833333333333332, 17.833333333333332, 16.333333333333332);
        info.gridSpacings = metricSpacings();
        break;
    default:
        break;
    }
    return info;
}
