#include "formats/nmealog/LOGFormat.h"

#include "devices/NMEA.h"
#include "formats/FormatFactory.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <QDateTime>
#include <QFile>

#include <cmath>
#include <memory>

bool LOGFormat::exportObjects(const QString&)
{
    return false;
}

bool LOGFormat::importFile(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        statusCode = FormatFactory::NotOpened;
        return false;
    }
    auto path = std::make_unique<Path>(5);
    path->setName(file);
    NMEA parser;
    double referenceLon = 0;
    double referenceLat = 0;
    while (!in.atEnd()) {
        // Longer lines are handled in pieces of 1023 characters, as the designed reader's buffer
        // took them.
        const QByteArray line = in.readLine(1024);
        parser.setSentence(QString::fromLatin1(line));
        if (parser.parseSentence() != 1 || !parser.isFixValid())
            continue;
        double lon = 0;
        double lat = 0;
        if (!parser.getLongitude(lon) || !parser.getLatitude(lat))
            continue;
        if (std::hypot(lon - referenceLon, lat - referenceLat) <= 0.000005)
            continue;
        referenceLon = lon;
        referenceLat = lat;
        PathPoint point;
        point.setGeoPosition(lon, lat);
        double value = 0;
        if (parser.getAltitude(value))
            point.setHeight(value);
        if (parser.getSpeed(value))
            point.setSpeed(value);
        int hour = 0, minute = 0, second = 0, day = 0, month = 0, year = 0;
        if (parser.getTime(hour, minute, second) && parser.getDate(day, month, year)) {
            // Receivers send UTC.
            const QDateTime time(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
            if (time.isValid())
                point.setDateTime(time);
        }
        path->appendPoint(point, true);
    }
    path->updateGeometry(false);
    GeoObjectManager* objects = GeoObjectManager::instance();
    objects->addObject(path.release());
    objects->sendSigObjectListChanged();
    statusCode = FormatFactory::Success;
    return true;
}
