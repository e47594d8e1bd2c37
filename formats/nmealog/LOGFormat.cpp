#include "formats/nmealog/LOGFormat.h"

#include "devices/files/NMEA.h"
#include "formats/FormatFactory.h"
#include "formats/FormatNumbers.h"
#include "formats/LeftOutNotes.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/xml/DamagedValueText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <cctype>
#include <cmath>
#include <memory>

namespace {

QString logText(const char* text)
{
    return QCoreApplication::translate("LOGFormat", text);
}

// "$" at the start of the line, then the talker and the type (five letters or digits).
bool logLooksLikeSentence(const QByteArray& line)
{
    if (line.size() < 6 || line.at(0) != '$')
        return false;
    for (int i = 1; i < 6; ++i)
        if (!std::isalnum(static_cast<unsigned char>(line.at(i))))
            return false;
    return true;
}

QString logUnreadReason(const QByteArray& line, bool checksumOk, bool endOfFile)
{
    if (endOfFile && line.startsWith('$'))
        return logText("die Datei endet mitten im Satz");
    if (!logLooksLikeSentence(line))
        return logText("kein NMEA-Satz");
    if (!checksumOk)
        return logText("Prüfsumme falsch");
    return logText("Satz unvollständig");
}

} // namespace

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
    int lineNumber = 1;
    int sentences = 0;
    int leftOut = 0; // fixes whose position did not read
    LeftOutNotes notes;
    bool anyText = false;
    while (!in.atEnd()) {
        // Longer lines are handled in pieces of 1023 characters, as the designed reader's buffer
        // took them.
        const QByteArray line = in.readLine(1024);
        const int number = lineNumber;
        const bool ended = line.endsWith('\n');
        if (ended)
            ++lineNumber;
        parser.setSentence(QString::fromLatin1(line));
        const bool checksumOk = parser.parseSentence() == 1;
        const bool read = checksumOk && !parser.wasRejected() && logLooksLikeSentence(line);
        if (read) {
            ++sentences;
        } else if (!line.trimmed().isEmpty()) {
            anyText = true;
            report.skipped(number, logUnreadReason(line, checksumOk, !ended && in.atEnd()));
        }
        // Void fixes count as well: a logger marks a fix void that it still recorded, and
        // converters write every point without a fix status so.
        if (!checksumOk)
            continue;
        // A point is a position that one sentence gave whole: the parser keeps each value of the
        // sentences before, and a latitude that did not read beside a longitude that did would
        // make a position of two fixes. Such a fix is left out and told.
        switch (parser.sentencePosition()) {
        case NMEA::SentencePosition::None:
            continue;
        case NMEA::SentencePosition::Damaged:
            // Both fields, as the sentence holds them: an empty one is as much of the fix as the other.
            notes.pointLeftOut(path->pointCount() + leftOut++,
                damagedValueText(logText("Breite"), parser.sentenceLatitude()) + QStringLiteral(", ")
                    + damagedValueText(logText("Länge"), parser.sentenceLongitude()),
                number);
            continue;
        case NMEA::SentencePosition::Read:
            break;
        }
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
        // A height or speed beyond what a project keeps is dropped, and told.
        const auto measured = [&](bool present, double value, const QString& name, void (PathPoint::*set)(double)) {
            if (!present)
                return;
            if (isMeasuredValue(value))
                (point.*set)(value);
            else
                notes.pointValueDropped(
                    path->pointCount() + leftOut, name, damagedValueText(name, QString::number(value)), number);
        };
        double height = 0, speed = 0;
        const bool hasHeight = parser.getAltitude(height);
        const bool hasSpeed = parser.getSpeed(speed);
        measured(hasHeight, height, ObjectReadNotes::tr("Höhe"), &PathPoint::setHeight);
        measured(hasSpeed, speed, ObjectReadNotes::tr("Geschwindigkeit"), &PathPoint::setSpeed);
        int hour = 0, minute = 0, second = 0, day = 0, month = 0, year = 0;
        if (parser.getTime(hour, minute, second) && parser.getDate(day, month, year)) {
            // Receivers send UTC.
            const QDateTime time(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
            if (time.isValid())
                point.setDateTime(time);
        }
        path->appendPoint(point, true);
    }
    const int points = path->pointCount();
    report.setRead((points == 1 ? logText("1 Punkt") : logText("%1 Punkte").arg(points)) + QLatin1Char(' ')
        + (sentences == 1 ? logText("aus 1 NMEA-Satz") : logText("aus %1 NMEA-Sätzen").arg(sentences)));
    // Text of which no line is a sentence is no log: it is refused rather than read as an empty
    // line. An empty file still gives its empty line.
    if (anyText && sentences == 0) {
        statusCode = FormatFactory::WrongFormat;
        return false;
    }
    path->updateGeometry(false);
    GeoObjectManager* objects = GeoObjectManager::instance();
    const bool stays = LeftOutNotes::pathStays(points, points + leftOut);
    notes.tell(*path, !stays);
    if (stays)
        objects->addObject(path.release());
    objects->sendSigObjectListChanged();
    statusCode = FormatFactory::Success;
    return true;
}
