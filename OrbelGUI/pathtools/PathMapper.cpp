/*
 * Gives pictures a position by comparing their time with the times of the path points. Adding a
 * file reads its EXIF data, time and existing coordinates into an entry; the entries then have to
 * be sorted by time before they are mapped, because the mapping searches the path in one forward
 * run. Mapping changes the entries in memory, and the picture files are written when the caller
 * saves. Times are compared as unsigned seconds throughout.
 */
#include "OrbelGUI/pathtools/PathMapper.h"

#include "OrbelGUI/pathtools/YesAllDialog.h"
#include "app/Prompt.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "photos/ExifReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

QString trBox(const char* text)
{
    return QCoreApplication::translate("QMessageBox", text);
}
QString trObject(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Any answer other than No counts as consent.
bool askYesNo(const QString& text)
{
    return promptMessage(PromptIcon::Question, nullptr, trObject("QMessageBox::question()"), text,
               QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::No;
}

uint32_t pointSeconds(const Path* path, int index)
{
    return PathMapper::seconds(path->pointAt(index)->dateTime());
}

} // namespace

// "/a/b.jpg" gives folder "/a" and name "b.jpg". Without a slash both are the whole path; with the
// slash in first or last place the name is the whole path, so it is empty only for an empty path.
void PathMapper::splitFilePath(const QString& path, QString& folder, QString& name)
{
    const int p = path.lastIndexOf('/');
    name = p < 1 || p == path.size() - 1 ? path : path.mid(p + 1);
    folder = p < 0 ? path : path.left(p);
}

uint32_t PathMapper::seconds(const QDateTime& time)
{
    // The largest value sorts entries without a valid time to the end.
    return time.isValid() ? static_cast<uint32_t>(time.toSecsSinceEpoch()) : 0xFFFFFFFFu;
}

QDateTime PathMapper::readPicTime(const QString& path, const ExifData& exif)
{
    const std::pair<int, int> sources[]
        = { { ExifData::Exif, 0x9003 }, { ExifData::Exif, 0x9004 }, { ExifData::Ifd0, 0x132 } };
    for (const auto& source : sources) {
        ExifDateTime t;
        // The camera's clock reading is taken unchanged as UTC: 14:00 on the camera becomes 14:00
        // UTC, whatever the time zone of the place.
        if (exif.dateTime(source.first, source.second, t))
            return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), Qt::UTC);
    }
    const QFileInfo info(path);
    if (info.exists()) {
        const QDateTime modified = info.lastModified().toUTC();
        if (modified.isValid())
            return modified;
    }
    return QDateTime(QDate(1990, 1, 1), QTime(1, 1, 1), Qt::UTC);
}

bool PathMapper::addFile(const QString& path)
{
    for (const PicFileEntry& e : entries)
        if (e.path == path)
            return false;
    PicFileEntry entry;
    entry.path = path;
    QString folder;
    splitFilePath(path, folder, entry.name);
    entry.exif = std::make_unique<ExifData>();
    ExifReader reader;
    // The result of reading is not looked at; a file without usable EXIF data still gets an entry,
    // with the time that readPicTime falls back to.
    reader.read(QFile::encodeName(path).toStdString(), *entry.exif);
    entry.time = readPicTime(path, *entry.exif);
    GpsCoordinate c;
    // A coordinate that is not found leaves the entry's value as constructed.
    if (entry.exif->gpsCoordinate(ExifData::Gps, 2, c))
        entry.latitude = { c.degrees, c.ref };
    if (entry.exif->gpsCoordinate(ExifData::Gps, 4, c))
        entry.longitude = { c.degrees, c.ref };
    entries.push_back(std::move(entry));
    return true;
}

bool PathMapper::removeFile(const QString& path)
{
    // addFile keeps the paths unique, so the first match is the only one.
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->path == path) {
            entries.erase(it);
            return true;
        }
    return false;
}

void PathMapper::sortByTime()
{
    // Pictures with equal times end up in no particular order.
    std::sort(entries.begin(), entries.end(),
        [](const PicFileEntry& a, const PicFileEntry& b) { return seconds(a.time) < seconds(b.time); });
}

// Works in three steps: count the pictures before, within and after the path's time span, ask once
// what to do with those outside, then place the pictures one by one. Needs entries sorted by time
// and path points in ascending time.
int PathMapper::mapToPath(Path* path, uint32_t offset, bool subtract)
{
    const int n = path ? path->pointCount() : 0;
    if (n == 0)
        return 0;
    const uint32_t t0 = pointSeconds(path, 0);
    const uint32_t t1 = pointSeconds(path, n - 1);
    // A path whose times do not advance from first to last point cannot place anything; the
    // entries keep their earlier positions.
    if (t1 <= t0)
        return 0;
    auto pictureTime = [&](const PicFileEntry& e) {
        const uint32_t k = seconds(e.time);
        // Subtracting stops at 0 instead of wrapping: 100 seconds less an offset of 150 gives 0.
        return subtract ? k - std::min(k, offset) : k + offset;
    };
    int before = 0, after = 0, within = 0;
    for (const PicFileEntry& e : entries) {
        const uint32_t k = pictureTime(e);
        if (k < t0)
            ++before;
        else if (k > t1)
            ++after;
        else
            ++within;
    }
    bool askEach = true;
    bool skipOutside = false;
    if (before + after > 0) {
        if (within == 0) {
            promptMessage(PromptIcon::Warning, nullptr, trBox("Keine Zuordnung möglich!"),
                trBox("Kein Punkt konnte zugeordnet werden!"), QMessageBox::Ok);
            return 0;
        }
        QString text;
        QString first;
        if (after == 0) {
            // asprintf reads its format as UTF-8; the temporary byte array lives until the call
            // has returned.
            text = QString::asprintf(
                trBox("%d Bilder liegen vor der Linie.\nWie sollen diese behandelt werden?").toUtf8().constData(),
                before);
            first = trBox("Auf ersten Linienpunkt setzen");
        } else if (before == 0) {
            text = QString::asprintf(
                trBox("%d Bilder liegen hinter der Linie.\nWie sollen diese behandelt werden?").toUtf8().constData(),
                after);
            first = trBox("Auf letzten Linienpunkt setzen");
        } else {
            text = QString::asprintf(
                trBox("%d Bilder liegen vor und %d Bilder hinter der Linie.\nWie sollen diese behandelt werden?")
                    .toUtf8()
                    .constData(),
                before, after);
            first = trBox("Auf ersten bzw. letzten Linienpunkt setzen");
        }
        // Answer 0 moves the outside pictures to the end points, 1 skips them, and 2 leaves
        // askEach set, so that the loop below asks for each one.
        const int answer = promptChoice(PromptIcon::Question, nullptr, trBox("Zuordnung nur teilweise möglich!"), text,
            { first, trBox("Nicht zuweisen"), trBox("Einzeln abfragen") }, 0, 2);
        if (answer == 0)
            askEach = false;
        else if (answer == 1) {
            askEach = false;
            skipOutside = true;
        }
    }
    // Not reset per picture: with ascending times the search goes on from the point where the last
    // one ended.
    int s = 0;
    for (PicFileEntry& e : entries) {
        // Cleared before the checks below, so a skipped picture counts as unmapped while its
        // coordinates stay as they were.
        e.segment = -1;
        e.segmentOffset = 0.0f;
        const uint32_t k = pictureTime(e);
        if (k < t0 || k > t1) {
            const char* sentence = k < t0
                ? " besitzt ein Datum vor dem Pfad. Möchten Sie der Datei die Geo-Koordinaten "
                  "des ersten Punktes auf dem Pfad zuweisen?"
                : " besitzt ein Datum nach dem Pfad. Möchten Sie der Datei die Geo-Koordinaten "
                  "des letzten Punktes auf dem Pfad zuweisen?";
            if (askEach) {
                if (!askYesNo(trObject("Die Datei ") + e.name + trObject(sentence)))
                    continue;
            } else if (skipOutside) {
                continue;
            }
        }
        // A picture outside the span that was not skipped is moved to the time of the nearer end
        // point.
        const uint32_t time = std::max(t0, std::min(t1, k));
        while (s < n && pointSeconds(path, s) < time)
            ++s;
        s = std::min(s, n - 1);
        const int pk = s;
        const int pp = std::max(pk - 1, 0);
        const uint32_t j = pointSeconds(path, pp);
        const uint32_t r = pointSeconds(path, pk);
        P2D geo = path->pointAt(pk)->geoPosition();
        // Each end is weighted by the time distance to the other one: with j = 100, r = 110 and
        // time = 103 the earlier point counts 7/10 and the later 3/10. At the first point pp
        // equals pk, and the point's own position is used.
        if (r > j) {
            const P2D a = path->pointAt(pp)->geoPosition();
            const double wa = static_cast<double>(r - time);
            const double wb = static_cast<double>(time - j);
            const double span = static_cast<double>(r - j);
            geo = P2D((a.x * wa + geo.x * wb) / span, (a.y * wa + geo.y * wb) / span);
        }
        // The sign moves into the letter and the value stays positive; exactly 0 gets W or S.
        e.longitude = { std::fabs(geo.x), geo.x > 0 ? 'E' : 'W' };
        e.latitude = { std::fabs(geo.y), geo.y > 0 ? 'N' : 'S' };
        e.segment = pp;
        e.segmentOffset = static_cast<float>(time - j);
    }
    return 0;
}

void PathMapper::mapRelativeToPoint(Path* path, int pointIndex, int pictureIndex)
{
    if (!path || pointIndex < 0 || pointIndex >= path->pointCount() || pictureIndex < 0 || pictureIndex >= count())
        return;
    const uint32_t f = seconds(entries[pictureIndex].time);
    const uint32_t g = pointSeconds(path, pointIndex);
    // The offset is unsigned, so its direction goes into the flag. A picture at 940 and a point at
    // 1000 give 60 to add; the same shift applies to every picture, and the stored times are not
    // changed.
    if (f < g)
        mapToPath(path, g - f, false);
    else
        mapToPath(path, f - g, true);
}

void PathMapper::saveAll()
{
    std::vector<int> all(entries.size());
    for (int i = 0; i < count(); ++i)
        all[i] = i;
    save(all);
}

void PathMapper::saveSelected(const std::vector<int>& rows)
{
    std::vector<int> indexes;
    // Drops rows out of range and duplicates: with five entries the rows 4, 1, 1, 9 become 1, 4.
    for (int row : rows)
        if (row >= 0 && row < count() && std::find(indexes.begin(), indexes.end(), row) == indexes.end())
            indexes.push_back(row);
    std::sort(indexes.begin(), indexes.end());
    save(indexes);
}

void PathMapper::save(const std::vector<int>& indexes)
{
    int remembered = -1; // 1 yes to all, 3 no to all
    for (int index : indexes) {
        const PicFileEntry& e = entries[index];
        // A file without GPS tags is written without a question. Answers 1 and 3 hold for the
        // remaining files of this call, 2 skips this file, and any other answer writes it and lets
        // the next one ask again.
        if (e.exif->count(ExifData::Gps) > 0) {
            if (remembered == 3)
                continue;
            if (remembered != 1) {
                YesAllDialog question(QStringLiteral("Die Datei ") + e.name
                    + QStringLiteral(" besitzt GPS Koordinaten. Möchten Sie diese überschreiben?"));
                const int answer = promptExecDialog(&question);
                if (answer == 1 || answer == 3)
                    remembered = answer;
                if (answer == 2 || answer == 3)
                    continue;
            }
        }
        writePicPosition(e.path, e.longitude, e.latitude);
    }
}

QString PathMapper::formatDms(const GpsCoordValue& value)
{
    if (value.ref == 'I')
        return QStringLiteral("-");
    const double d = std::floor(value.value);
    // The fraction is carried down twice: 8.5125 gives 8 degrees, 30.75 minutes, hence 30 minutes
    // and 45 seconds.
    const double m = (value.value - d) * 60.0;
    const double mm = std::floor(m);
    const double s = (m - mm) * 60.0;
    return QStringLiteral("%1° %2' %3\"  %4")
        .arg(d, 0, 'f', 0)
        .arg(mm, 0, 'f', 0)
        .arg(s, 0, 'f', 0)
        .arg(QChar::fromLatin1(value.ref));
}

QString PathMapper::longitudeText(int index) const
{
    return formatDms(entries[index].longitude);
}
QString PathMapper::latitudeText(int index) const
{
    return formatDms(entries[index].latitude);
}
