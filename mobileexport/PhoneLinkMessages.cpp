/*
 * Turns paths into the JSON lines sent to a phone and turns a phone's JSON lines back into paths.
 * On the way out, saveTourMessage writes a path's positions, heights and times into three parallel
 * coded texts. On the way in, parseMessage checks a line, and importTourList hands each tour to
 * tourFromPhone, which decodes the same three texts side by side. The three type functions
 * describe the codings for both directions, so a change to one changes what is sent as well as
 * what is understood. Apart from the import, which alters the project and its undo stack, the
 * functions keep no state.
 */
#include "mobileexport/PhoneLinkMessages.h"

#include "mobileexport/KtBlob.h"
#include "mobileexport/KtBlobRecord.h"

#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>
#include <memory>

namespace phonelink {

namespace {

// Time stamps count seconds from the start of 1970 in local time.
QDateTime phoneEpoch()
{
    // Both directions count from this one start, so seconds written with secsTo are read back by
    // adding them to the same moment.
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime);
}

// Escapes just the coded bytes; the opening and closing texts bring their own quotes and comma and
// go in as they are.
QString codedMember(const char* opening, const std::vector<char>& bytes, const char* closing)
{
    return QLatin1String(opening) + escapeJSON(bytesToString(bytes)) + QLatin1String(closing);
}

// A member that is missing or is not a string gives an empty text.
QString memberText(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

// One tour of a "TOURLISTRESPONSE"; null when it has no position or a damaged code, and null with
// tooLarge set when it has more points than a tour may have.
std::unique_ptr<Path> tourFromPhone(const QJsonObject& tour, bool& tooLarge)
{
    KtBlobRecord positionBytes(stringToBytes(memberText(tour, "encodedLatLngs")));
    // The 2 matches the two fields of latLngsType. A tour of exactly 1000000 points still passes;
    // one of 1000001 is refused.
    tooLarge = KtBlob::recordCount(positionBytes.bytes({}), 2) > static_cast<std::size_t>(maxTourPoints);
    if (tooLarge)
        return nullptr;
    KtBlobRecord heightBytes(stringToBytes(memberText(tour, "encodedAltitudes")));
    KtBlobRecord timeBytes(stringToBytes(memberText(tour, "encodedTimestamps")));
    KtBlob positions(latLngsType(), &positionBytes);
    KtBlob heights(altitudesType(), &heightBytes);
    KtBlob times(timestampsType(), &timeBytes);
    // Without a first position the tour has no place at all (not one at 0, 0).
    if (!positions.readNext())
        return nullptr;
    // Heights and times are moved to their first record so that all three lists stand at the same
    // point when the loop starts. Their answers are ignored, because the positions alone decide
    // how many points the tour has.
    heights.readNext();
    times.readNext();
    auto path = std::make_unique<Path>(5);
    path->setName(memberText(tour, "name"));
    // The start of 1970 in local time plus the seconds, as QDateTime::addSecs gives it, without
    // converting the start again for every point.
    const qint64 epoch = phoneEpoch().toMSecsSinceEpoch();
    // The running values as currentRecord gives them (latitude, longitude in 0.00001 degrees;
    // height; seconds), without a record model for each of millions of points.
    do {
        PathPoint point;
        // Longitude is field 1 but goes first as x, latitude is field 0 and goes second. For
        // example, 5212345 units become 52.12345 degrees.
        point.setGeoPosition(static_cast<double>(positions.currentUnits(1)) * 0.00001,
            static_cast<double>(positions.currentUnits(0)) * 0.00001);
        // Zero stands for "no height", as saveTourMessage writes it, so such a point is left
        // without one.
        const auto height = static_cast<std::int32_t>(heights.currentUnits(0));
        if (height > 0)
            point.setHeight(height);
        const auto seconds = static_cast<std::int32_t>(times.currentUnits(0));
        // Widening to 64 bits comes before the multiplication: 1700000000 seconds times 1000 would
        // not fit in 32 bits.
        if (seconds != 0)
            point.setDateTime(QDateTime::fromMSecsSinceEpoch(epoch + qint64(seconds) * 1000, Qt::LocalTime));
        path->appendPoint(point, true);
        heights.readNext();
        times.readNext();
    } while (positions.readNext());
    // Damage can be judged only after the loop has read through the texts, so a damaged tour is
    // built first and then thrown away as a whole.
    if (positions.isDamaged() || heights.isDamaged() || times.isDamaged())
        return nullptr;
    path->updateGeometry(false);
    return path;
}

} // namespace

// The order of the fields is part of the format: tourFromPhone reads them by index, 0 for "lat"
// and 1 for "lng".
KtBlobType latLngsType()
{
    KtBlobType type("encodedLatLngs");
    type.addField(KtBlobField("lat", 3));
    type.addField(KtBlobField("lng", 3));
    return type;
}

KtBlobType altitudesType()
{
    KtBlobType type("encodedAltitudes");
    type.addField(KtBlobField("h", 1));
    return type;
}

KtBlobType timestampsType()
{
    KtBlobType type("encodedTimestamps");
    type.addField(KtBlobField("t", 2));
    return type;
}

QString escapeJSON(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // The backslash goes in ahead of the character it protects, so a"b becomes a\"b.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString bytesToString(const std::vector<char>& bytes)
{
    // The length is passed explicitly, so a zero byte among the coded bytes does not end the text.
    return QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size()));
}

// Reverses bytesToString for characters up to U+00FF, which are the ones that have a Latin-1 byte.
std::vector<char> stringToBytes(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::vector<char>(bytes.begin(), bytes.end());
}

QString tourListRequest()
{
    return QStringLiteral("{\"cmd\":\"TourListRequest\",\"version\":1}\n");
}

QString goodbyeMessage()
{
    return QStringLiteral("{\"cmd\":\"GoodbyeMessage\",\"version\":1}\n");
}

QString saveTourMessage(const Path& path)
{
    QString text = QStringLiteral("{\"cmd\":\"SaveTourMessage\",\"version\":1,");
    // Reading the UTF-8 bytes as Latin-1 gives one character per byte: "ü" goes out as the two
    // characters U+00C3 and U+00BC.
    text += QLatin1String("\"name\":\"") + escapeJSON(QString::fromLatin1(path.name().toUtf8())) + QLatin1String("\",");
    // The low part of the id is written as a signed number, so 4294967295 appears as -1.
    text += QStringLiteral("\"tourId\":\"%1\",").arg(static_cast<qint32>(path.id.low));

    KtBlobRecord positionBytes, heightBytes, timeBytes;
    KtBlob positions(latLngsType(), &positionBytes);
    KtBlob heights(altitudesType(), &heightBytes);
    KtBlob times(timestampsType(), &timeBytes);
    const QDateTime epoch = phoneEpoch();
    // Every point adds one record to each of the three texts, with 0 for a missing height or time.
    // Leaving a record out would shift all later heights or times to the wrong points.
    for (int i = 0; i < path.pointCount(); ++i) {
        const PathPoint* point = path.pointAt(i);
        KtModelData position;
        position.setDouble("lat", point->geoPosition().y);
        position.setDouble("lng", point->geoPosition().x);
        positions.append(position);
        KtModelData height;
        // Rounds to the nearest whole number with halves going up: 12.5 gives 13 and -2.5 gives
        // -2.
        height.setInt("h", point->hasHeight() ? static_cast<std::int32_t>(std::floor(point->height() + 0.5)) : 0);
        heights.append(height);
        KtModelData time;
        time.setInt64("t", point->hasDateTime() ? epoch.secsTo(point->dateTime()) : 0);
        times.append(time);
    }
    text += codedMember("\"encodedLatLngs\":\"", positionBytes.bytes({}), "\",");
    text += codedMember("\"encodedAltitudes\":\"", heightBytes.bytes({}), "\",");
    text += codedMember("\"encodedTimestamps\":\"", timeBytes.bytes({}), "\"");
    text += QLatin1String("}\n");
    return text;
}

PhoneMessage parseMessage(const QString& text)
{
    PhoneMessage message;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return message;
    message.object = document.object();
    // Upper case makes the comparison of commands independent of the phone's spelling:
    // "TourListResponse" arrives as "TOURLISTRESPONSE".
    message.command = memberText(message.object, "cmd").toUpper();
    return message;
}

int passwordOf(const PhoneMessage& message)
{
    const QJsonValue value = message.object.value(QLatin1String("password"));
    // Leading zeros vanish here ("0042" gives 42), and a text that is no number gives 0.
    if (value.isString())
        return value.toString().trimmed().toInt();
    const double number = value.toDouble();
    // Outside 32 bits no code shown on a phone.
    if (!std::isfinite(number) || number < -2147483648.0 || number > 2147483647.0)
        return 0;
    // The range check above has to come first, since converting a double that does not fit into an
    // int is undefined. A fraction is cut off.
    return static_cast<int>(number);
}

int importTourList(const PhoneMessage& message, QStringList* tooLarge)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    if (QtUndoStack* stack = QtUndoStack::instance()) {
        auto* command = new CmdGomChanged(QCoreApplication::translate("Import", "Linien importiert"));
        // The snapshot has to be taken before the first path is added, as it is the state that
        // undo returns to. Without an undo stack the import still runs.
        command->setObjectList(manager->snapshot());
        stack->push(command);
    }
    int count = 0;
    const QJsonValue list = message.object.value(QLatin1String("tourList"));
    if (list.isArray()) {
        for (const QJsonValue& entry : list.toArray()) {
            bool refused = false;
            // An entry that is no object counts as an empty one, has no position and so yields no
            // path.
            std::unique_ptr<Path> path = tourFromPhone(entry.toObject(), refused);
            if (refused && tooLarge)
                *tooLarge << memberText(entry.toObject(), "name");
            if (path && manager->addObject(path.get())) {
                // Once the manager has accepted the path, the local pointer must let go of it; a
                // path it refuses is deleted here.
                path.release();
                ++count;
            }
        }
    }
    // Sent once after the last tour instead of once per path.
    manager->sendSigObjectListChanged();
    return count;
}

} // namespace phonelink
