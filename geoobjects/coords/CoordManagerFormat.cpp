// Formatting positions in the display system and parsing typed positions back.
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/coords/CoordTransform.h"

#include <GeographicLib/MGRS.hpp>

#include <QCoreApplication>

#include <cmath>
#include <exception>
#include <string>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CoordManager", text);
}

// Half of the last printed digit of the seconds (0.0005 arc second), in degrees.
const double formatOffset = 1.388888888888889e-7;

// UTM (zone, easting without prefix, northing, northern hemisphere) to a 15-character MGRS
// reference with a two-digit zone; empty on error.
QString utmToMgrs(int zone, double easting, double northing)
{
    // MGRS truncates to the metre. A position on a metre (a grid line) that came back from its
    // geographic coordinates lies a hair off it, 9999.9999997 for 10000: taken as the metre it is,
    // not the one below.
    const auto onTheMetre = [](double value) {
        const double metre = std::round(value);
        // Only values within a millimetre of a metre are moved; 9999.9 stays and is truncated to
        // 9999.
        return std::fabs(value - metre) < 1e-3 ? metre : value;
    };
    try {
        std::string mgrs;
        // The fixed true stands for the northern hemisphere, and 5 asks for five digits per axis,
        // which is one metre.
        GeographicLib::MGRS::Forward(zone, true, onTheMetre(easting), onTheMetre(northing), 5, mgrs);
        QString text = QString::fromStdString(mgrs);
        // A letter in second place means a one-digit zone. It is padded because formatPosition()
        // cuts the text at fixed positions: zone and band 3, square 2, then five digits each for
        // easting and northing.
        if (text.size() > 1 && !text.at(1).isDigit())
            text.prepend(QLatin1Char('0'));
        return text.size() == 15 ? text : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

bool mgrsToUtm(const QString& reference, int& zone, bool& north, double& easting, double& northing)
{
    try {
        int precision = 0;
        // The last argument asks for the south-west corner of the square instead of its centre.
        // This matches the truncation in utmToMgrs(), so whole metres survive a round trip.
        GeographicLib::MGRS::Reverse(reference.toStdString(), zone, north, easting, northing, precision, false);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Degrees, minutes and seconds of a non-negative angle, carried so that the printed seconds
// (two decimals) and minutes stay below 60.
void splitForPrinting(double a, double& d, double& m, double& s)
{
    d = std::floor(a);
    m = std::floor((a - d) * 60);
    s = (a * 60 - std::floor(a * 60)) * 60;
    // Anything from 59.995 would print as 60.00. For 9.999999 degrees the parts are 9, 59 and
    // 59.9964; the seconds carry into the minutes, those into the degrees, and the result is 10,
    // 0, 0.
    if (s >= 59.995) {
        s = 0;
        m += 1;
    }
    if (m >= 60) {
        m -= 60;
        d += 1;
    }
}

QString formatAngle(double v, int variant)
{
    const bool negative = v < 0;
    // The sign is split off first because floor() would move a negative angle away from zero. The
    // offset lifts values that lie a hair below a whole minute: for 8.1 degrees, (a - d) * 60
    // falls just short of 6 and would be cut to 5 minutes, while a * 60 rounds to 486 and leaves 0
    // seconds. With it both agree on 6 minutes.
    const double a = std::fabs(v) + formatOffset;
    const QString sign = negative ? QStringLiteral("-") : QString();
    if (variant == 2)
        return sign + QString::asprintf("%.6f°", a);
    if (variant == 1) {
        double d = std::floor(a);
        double m = (a - d) * 60;
        // The same carry for four decimals: 59.99996 minutes would print as 60.0000.
        if (m >= 59.99995) {
            m = 0;
            d += 1;
        }
        return sign + QString::asprintf("%.0f° %.4f'", d, m);
    }
    double d, m, s;
    splitForPrinting(a, d, m, s);
    return sign + QString::asprintf("%.0f° %.0f' %.2f\"", d, m, s);
}

// Reads an angle typed as degrees, minutes and seconds (each part optional but the degrees).
// The sign of the degrees applies to the whole angle.
bool parseAngle(QString text, double& value)
{
    const QChar degreeSign(0x00B0);
    const bool hadMinutes = text.contains(QLatin1Char('\''));
    const bool hadSeconds = text.contains(QLatin1Char('"'));
    // A bare number counts as decimal degrees. With a minute or second mark but no degree sign,
    // the whole text is later taken as the degrees, is no number, and is refused.
    if (!text.contains(degreeSign) && !hadMinutes && !hadSeconds)
        text += degreeSign;

    // Cuts off the text before the marker and leaves the rest, so the calls must follow the order
    // degrees, minutes, seconds. Without the marker it takes all that is left: 8° 30 reads as 8.5
    // degrees.
    auto take = [&text](QChar marker) {
        const int at = text.indexOf(marker);
        QString part;
        if (at < 0) {
            part = text;
            text.clear();
        } else {
            part = text.left(at);
            text = text.mid(at + 1);
        }
        return part;
    };
    const QString degreeText = take(degreeSign);
    bool okD = false, okM = false, okS = false;
    const double degrees = degreeText.toDouble(&okD);
    const double minutes = take(QLatin1Char('\'')).toDouble(&okM);
    const double seconds = take(QLatin1Char('"')).toDouble(&okS);
    const double magnitude = std::fabs(degrees) + (okM ? minutes : 0) / 60 + (okS ? seconds : 0) / 3600;
    // The sign comes from the text because the number loses it at zero degrees: -0° 30' must give
    // -0.5.
    value = degreeText.trimmed().startsWith(QLatin1Char('-')) ? -magnitude : magnitude;
    // Minutes and seconds that do not parse are an error only if their mark was typed, so 8° 30'
    // passes without seconds.
    return okD && (okM || !hadMinutes) && (okS || !hadSeconds);
}

} // namespace

QChar CoordManager::utmBand(double lat)
{
    static const char bands[] = "CDEFGHJKLMNPQRSTUVWX";
    int index = static_cast<int>(std::floor((lat + 80.0) / 8.0));
    if (index < 0)
        index = 0;
    if (index > 19)
        index = 19; // X reaches up to 84 degrees
    return QLatin1Char(bands[index]);
}

void CoordManager::splitDegrees(double value, int variant, double& degrees, double& minutes, double& seconds)
{
    const double a = std::fabs(value);
    switch (variant) {
    case 0:
        // Only the degrees carry the sign. For -0.5 they are minus zero with 30 minutes, so a
        // caller must test the sign bit and not compare with zero.
        degrees = std::copysign(std::floor(a), value);
        minutes = std::floor((a - std::floor(a)) * 60);
        seconds = (a * 60 - std::floor(a * 60)) * 60;
        break;
    case 1:
        degrees = std::copysign(std::floor(a), value);
        minutes = (a - std::floor(a)) * 60;
        seconds = 0;
        break;
    case 2:
        degrees = value;
        minutes = 0;
        seconds = 0;
        break;
    // Any other variant leaves the three outputs untouched.
    default:
        break;
    }
}

void CoordManager::formatPosition(double lon, double lat, QString& first, QString& second, bool withLabels)
{
    // The limited variant is written back to the member, so formatting can change what
    // displayVariant() reports afterwards.
    if (displayVariantValue < 0)
        displayVariantValue = 0;
    const int format = displayFormatId;
    // For these systems the variant is the number of decimals, 0 to 4. UTM has no upper limit
    // here, as 1 selects the MGRS form and any other value plain coordinates.
    if (format == csGK || format == csLUREF || format == csCH1903 || format == csBMN) {
        if (displayVariantValue > 4)
            displayVariantValue = 4;
    } else if (format != csUTM) {
        if (displayVariantValue > 2)
            displayVariantValue = 2;
    }
    const int variant = displayVariantValue;
    const QString eastLabel = withLabels ? tr("Rechts: ") : QString();
    const QString northLabel = withLabels ? tr("Hoch: ") : QString();

    switch (format) {
    case csGK:
    case csLUREF:
    case csCH1903:
    case csBMN: {
        double e = 0, n = 0;
        // Gauss-Krueger needs a real zone: longitude 11.6 gives 13.1 / 3, cut to 4. The other
        // three ignore the zone, so 0 does for them.
        if (format == csGK)
            geoToSystem(lon, lat, csGK, static_cast<int>((lon + 1.5) / 3), e, n);
        else
            geoToProjected(format, 0, P2D(lon, lat), e, n);
        first = eastLabel + QString::asprintf("%.*f", variant, e);
        second = northLabel + QString::asprintf("%.*f", variant, n);
        return;
    }
    case csUTM: {
        const int zone = static_cast<int>((lon + 180) / 6) + 1;
        CoordTransform t;
        t.setupUtm();
        double E = 0, N = 0;
        t.geoToUtm(6 * zone - 183, lat, lon, E, N);
        // The transformed easting has the zone in its millions; 32691234 becomes 691234 for zone
        // 32.
        const double e = E - zone * 1000000.0;
        if (variant == 1) {
            const QString r = utmToMgrs(zone, e, N);
            if (r.isEmpty()) {
                first = QStringLiteral("Error");
                second = QString();
                return;
            }
            if (!withLabels) {
                QString spaced = r;
                // The later position goes first, so the insertion at 3 does not shift it.
                // 32UPU1234567890 becomes 32U PU 1234567890, shown as 32U PU 12345... and 32U PU
                // ...67890, a pair that parseUtm() can join again.
                spaced.insert(5, QLatin1Char(' '));
                spaced.insert(3, QLatin1Char(' '));
                first = spaced.left(12) + QStringLiteral("...");
                second = spaced.left(7) + QStringLiteral("...") + spaced.right(5);
            } else {
                first = r.mid(0, 3) + QLatin1Char(' ') + r.mid(3, 2) + QLatin1Char(' ') + tr("Rechts: ") + r.mid(5, 5);
                second = tr("Hoch: ") + r.mid(10, 5);
            }
            return;
        }
        if (!withLabels) {
            // parseUtm() drops the space, so 32 691234 reads back as 32691234, the easting with
            // its zone in front.
            first = QString::asprintf("%d %.0f", zone, e);
            second = QString::asprintf("%.0f", N);
        } else {
            const QString prefix = QString::number(zone) + utmBand(lat) + QLatin1Char(' ');
            // The translated text is itself the format string, so every translation must keep
            // exactly one %.1f.
            first = prefix + QString::asprintf(tr("Rechts: %.1f").toUtf8().constData(), e);
            second = QString::asprintf(tr("Hoch: %.1f").toUtf8().constData(), N);
        }
        return;
    }
    default: {
        first = formatAngle(lon, variant);
        second = formatAngle(lat, variant);
        if (withLabels) {
            first.prepend(tr("Länge: "));
            second.prepend(tr("Breite: "));
        }
        return;
    }
    }
}

P2D CoordManager::parsePosition(const QString& first, const QString& second, bool* ok) const
{
    double lon = 0, lat = 0;
    const bool result = parseCoordinates(first, second, lon, lat);
    // Without ok a caller cannot tell a failed parse from a real position, since a point is
    // returned either way.
    if (ok)
        *ok = result;
    return P2D(lon, lat);
}

bool CoordManager::parseCoordinates(const QString& first, const QString& second, double& lon, double& lat) const
{
    bool okX = false, okY = false;
    switch (displayFormatId) {
    case csGK: {
        double x = first.toDouble(&okX);
        const double y = second.toDouble(&okY);
        // An easting typed without its zone is taken to lie in zone 3: 500000 becomes 3500000. The
        // conversion runs even when a number did not parse, so the outputs count only when the
        // result is true.
        if (x < 1000000.0)
            x += 3000000.0;
        const int zone = static_cast<int>(x / 1000000.0);
        CoordTransform t;
        t.setupGkToWgs84();
        t.gkToGeo(3 * zone, x, y, lat, lon);
        return okX && okY;
    }
    case csUTM: {
        int meridian = 0;
        double e = 0, n = 0;
        if (!parseUtm(first, second, meridian, e, n)) {
            lon = 0;
            lat = 0;
            return false;
        }
        CoordTransform t;
        t.setupUtm();
        t.utmToGeo(meridian, e, n, lat, lon);
        return true;
    }
    case csLUREF:
    case csCH1903:
    case csBMN: {
        const double x = first.toDouble(&okX);
        const double y = second.toDouble(&okY);
        P2D geo(0, 0);
        // The zone is ignored for these three systems; the BMN strip follows from the easting.
        projectedToGeo(displayFormatId, 0, x, y, geo);
        lon = geo.x;
        lat = geo.y;
        return okX && okY;
    }
    default: {
        const bool okLon = parseAngle(first, lon);
        const bool okLat = parseAngle(second, lat);
        return okLon && okLat;
    }
    }
}

bool CoordManager::parseUtm(
    const QString& firstText, const QString& secondText, int& centralMeridian, double& easting, double& northing) const
{
    QString first = firstText.trimmed().remove(QLatin1Char(' '));
    QString second = secondText.trimmed().remove(QLatin1Char(' '));

    bool okE = false, okN = false;
    double e = first.toDouble(&okE);
    const double n = second.toDouble(&okN);
    if (!okE && first.size() > 3)
        e = QString(first).remove(3, 1).toDouble(&okE);
    const int z = static_cast<int>(e / 1000000.0);
    // Plain numbers need the zone in front of the easting: 32691234 gives 32 and the meridian 9.
    // For 691234 alone z is 0, and the text goes on to the MGRS forms below.
    if (okE && okN && z >= 31 && z <= 33) {
        centralMeridian = (z - 31) * 6 + 3;
        easting = e;
        northing = n;
        return true;
    }

    first = first.toUpper();
    second = second.toUpper();
    const QString dots = QStringLiteral("...");
    const bool firstElided = first.contains(dots);
    const bool secondElided = second.contains(dots);

    QString reference;
    // Joins the two shortened halves that formatPosition() writes, provided zone, band and square
    // agree. From 32UPU12345... and 32UPU...67890 the dots of the second are removed and 12345 is
    // put in their place, giving 32UPU1234567890.
    if (firstElided && secondElided && first.size() > 11 && second.size() > 11 && first.endsWith(dots)
        && first.left(5) == second.left(5)) {
        reference = second;
        const int at = reference.indexOf(dots);
        reference.remove(at, 3);
        const QString digits = first.mid(5, 10);
        reference.insert(at, digits.left(digits.size() - 3));
    } else {
        // One field may hold the whole reference if the other is shortened or has fewer than three
        // characters.
        if (!firstElided && first.size() >= 11 && first.size() >= second.size() && (secondElided || second.size() < 3))
            reference = first;
        if (!secondElided && second.size() >= 11 && second.size() > first.size() && (firstElided || first.size() < 3))
            reference = second;
        bool okSecond = false;
        const double secondNumber = second.toDouble(&okSecond);
        // The reference may also be split before the northing: 32UPU12345 and 67890 have 10 and 5
        // characters. The difference of five is the prefix, so both halves have the same number of
        // digits.
        if (!firstElided && first.size() >= 8 && first.size() <= 11 && first.size() == second.size() + 5 && okSecond
            && secondNumber > 0)
            reference = first + second;
    }
    if (reference.isEmpty() || reference.size() > 19)
        return false;

    int zone = 0;
    bool north = false;
    double x = 0, y = 0;
    // The same zones as for plain numbers, and the northern hemisphere only.
    if (!mgrsToUtm(reference, zone, north, x, y) || zone < 31 || zone > 33 || !north)
        return false;
    centralMeridian = 6 * zone - 183;
    // Puts the zone back into the millions, so both ways through this method return an easting of
    // the same form.
    easting = zone * 1000000.0 + x;
    northing = y;
    return true;
}
