/*
 * Writes and reads "$PMGN" text files for waypoints, geocaches, tracks and routes. The writers
 * turn each object into checksummed sentences, collect them in a LineWriter and touch the disk
 * only in its finish(). The readers pull lines from a LineReader and pass them to a
 * PmgnRecordParser, which first needs a layout, either from a format line in the file or from a
 * built-in string. The parsed fields are gathered in a Record that becomes a waypoint or track
 * point; such records without a readable position are skipped. Nothing is kept between calls.
 */
#include "devices/files/MagellanFileCodec.h"

#include "devices/files/PmgnRecordParser.h"
#include "geoobjects/xml/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <cmath>

namespace {

// The column names have to agree with the order of values in waypointLine, because this string is
// written as the first line of a waypoint file and tells a reader what each value is.
const char* const kWaypointFormat = "$PMGNFMT,%WPL,LAT,HEMI,LON,HEMI,ALT,UNIT,NAME,MSG,ICON,CHKSUM,%META,ASCII";
// Used only for reading: writeGeocacheFile puts out no format line, so the reader has to bring the
// layout itself.
const char* const kGeocacheFormat = "$PMGNFMT,%GEO,LAT,HEMI,LON,HEMI,ALT,UNIT,NAME,MSG,X1,X2,X3,X4,X5,X6";
const char* const kTrackFormat = "$PMGNFMT,%TRK,LAT,HEMI,LON,HEMI,ALT,UNIT,TIME,VALID,NAME,%META,ASCII";
// Describes two sentence types at once, since a route file mixes RTE lines with the WPL lines they
// refer to. It serves only as the fallback when reading.
const char* const kRouteFormat = "$PMGNFMT,%RTE,NUM_MSG,ID,FLAG,NUM,NAME,WPT_NAME1,ICON1,WPT_NAME2,ICON2,CHKSUM,"
                                 "%WPL,LAT,HEMI,LON,HEMI,ALT,UNIT,NAME,MSG,ICON,CHKSUM,%META,ASCII";
// Feet in one metre; altitudes marked "F" are divided by it.
constexpr double kFeet = 3.280839895013123;

QTextCodec* codec()
{
    static QTextCodec* windows1252 = QTextCodec::codecForName("Windows-1252");
    return windows1252;
}

// Packed degrees and minutes of the absolute value, and its hemisphere letter.
QString packed(double value, char positive, char negative)
{
    // Degrees go in front of two digits of minutes: 48.5 gives 48 * 100 + 0.5 * 60 =
    // "4830.0000,N", and -11.25 as a longitude gives "1115.0000,W". The sign survives only in the
    // letter, and zero counts as positive.
    const double a = std::fabs(value);
    const double d = std::floor(a);
    return QString::asprintf("%.4f,%c", d * 100 + (a - d) * 60, value < 0 ? negative : positive);
}

// Makes free text fit into one field. A comma left in would shift every later column, and a line
// break would cut the sentence in two.
QString field(const QString& text)
{
    QString cleaned = text;
    cleaned.replace(QLatin1Char(','), QLatin1Char(' '));
    cleaned.remove(QLatin1Char('\r'));
    cleaned.remove(QLatin1Char('\n'));
    return cleaned;
}

// The lines of one file, written as one step when finished: a full disk or a crash on the way
// leaves the file that was there before.
class LineWriter {
public:
    explicit LineWriter(const QString& fileName)
        : fileName(fileName)
    {
    }
    void line(const QString& text)
    {
        bytes += codec()->fromUnicode(text);
        bytes.append("\r\n");
    }
    // Adds the closing sentence and then replaces the file in one go. A writer dropped without
    // this call leaves nothing on disk, and a second call would add a second end sentence.
    bool finish()
    {
        line(MagellanFileCodec::appendChecksum("$PMGNCMD,END"));
        return replaceFileContents(fileName, bytes) == FileReplaceResult::Done;
    }

private:
    QString fileName;
    QByteArray bytes;
};

// Heights are cut towards zero, so 123.9 is written as 123. The names are filled in by the last
// arg call, both in one pass, so a "%1" inside a name stays text and is not taken for a
// placeholder.
QString waypointLine(const GpsWaypoint& w)
{
    return MagellanFileCodec::appendChecksum(
        QString("$PMGNWPL,%1,%2,%3,M,%4,%5,a")
            .arg(packed(w.position.latitude, 'N', 'S'), packed(w.position.longitude, 'E', 'W'))
            .arg(static_cast<long long>(std::trunc(w.position.height)))
            .arg(field(w.name), field(w.description())));
}

// Lines one after another, without their line ends.
class LineReader {
public:
    explicit LineReader(const QString& fileName)
        : file(fileName)
    {
        ok = file.open(QIODevice::ReadOnly);
    }
    bool isOpen() const { return ok; }
    bool next(QString& line)
    {
        if (file.atEnd())
            return false;
        // Lines are bounded so that a file without line ends does not make one huge line.
        QByteArray bytes = file.readLine(1 << 16);
        // Strips CR LF, a lone LF and repeated CRs alike. A blank line therefore comes back as an
        // empty string with true, which is not the end of the file.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        line = codec()->toUnicode(bytes);
        return true;
    }
    bool atEnd() const { return file.atEnd(); }

private:
    QFile file;
    bool ok = false;
};

// The values of one record as the readers gather them.
struct Record {
    double latitude = 0, longitude = 0, altitude = 0;
    QString name, message;
    QDate date;
    QTime time;
    // The flags tell a field that was read from one left at its default: a position needs both
    // hasLat and hasLon, while hasAlt and timed decide whether height and time are passed on.
    bool hasLat = false, hasLon = false, hasAlt = false, named = false, timed = false;

    // Reads the fields of the current line; names and messages count only when not empty if
    // emptyNamesCount is false.
    void read(const PmgnRecordParser& parser, bool emptyNamesCount)
    {
        // Fields are handled in layout order, and some change what an earlier one stored: HEMI
        // flips a coordinate and UNIT rescales the altitude. A layout therefore has to name LAT
        // and LON before their HEMI, and ALT before UNIT.
        for (int i = 0; i < parser.fieldCount(); ++i) {
            const QString fieldName = parser.fieldName(i);
            // A coordinate that does not read leaves the record without a position, so that it is
            // left out rather than put at 0.
            if (fieldName == QLatin1String("LAT")) {
                hasLat = parser.readCoordinate(i, 90, latitude);
            } else if (fieldName == QLatin1String("LON")) {
                hasLon = parser.readCoordinate(i, 180, longitude);
            } else if (fieldName == QLatin1String("HEMI")) {
                const QString h = parser.fieldText(i).toUpper();
                // Both hemisphere columns are called HEMI, so the letter alone picks the
                // coordinate. After a latitude of 33.5, "S" makes it -33.5; "N", "E" or an empty
                // field change nothing.
                if (h == QLatin1String("S"))
                    latitude = -latitude;
                else if (h == QLatin1String("W"))
                    longitude = -longitude;
            } else if (fieldName == QLatin1String("ALT")) {
                altitude = parser.fieldNumber(i);
                hasAlt = true;
            } else if (fieldName == QLatin1String("UNIT")) {
                // Feet become metres here, 328.084 giving about 100; with another unit the number
                // is kept as it is.
                if (parser.fieldText(i).toUpper() == QLatin1String("F"))
                    altitude /= kFeet;
            } else if (fieldName == QLatin1String("NAME")) {
                name = parser.fieldText(i);
                // Once set, the flag stays set, so either a name or a message is enough. With
                // emptyNamesCount the mere presence of the column counts, even when its text is
                // empty.
                named = named || emptyNamesCount || !name.isEmpty();
            } else if (fieldName == QLatin1String("MSG")) {
                message = parser.fieldText(i);
                named = named || emptyNamesCount || !message.isEmpty();
            } else if (fieldName == QLatin1String("TIME")) {
                time = parser.fieldTime(i);
                timed = true;
            } else if (fieldName == QLatin1String("DATE")) {
                date = parser.fieldDate(i);
                timed = true;
            }
        }
    }
    // Appends a waypoint only if both coordinates were read and the record counts as named. The
    // name falls back to the message and then to "WP", so no waypoint made here has an empty name;
    // readRouteFile relies on that.
    bool toWaypoint(QVector<GpsWaypoint>& list) const
    {
        if (!hasLat || !hasLon || !named)
            return false;
        QString n = name.isEmpty() ? message : name;
        if (n.isEmpty())
            n = "WP";
        GpsWaypoint w(n, longitude, latitude);
        if (hasAlt) {
            w.position.height = altitude;
            w.position.hasHeight = true;
        }
        if (!message.isEmpty())
            w.setDescription(message);
        list.append(w);
        return true;
    }
};

// The lines of a waypoint-like file after its layout; the geocache reader's layout is built in.
// The next line that parses as a record with fields (the pending line first); false at the end.
bool nextRecord(LineReader& reader, PmgnRecordParser& parser, QString& pending)
{
    QString line;
    // Each pass uses up the pending line or one line of the file, so the loop ends with the file.
    // An empty pending string means there is none.
    while (!pending.isEmpty() || reader.next(line)) {
        if (!pending.isEmpty()) {
            line = pending;
            pending.clear();
        }
        if (parser.parseDataLine(line) && parser.fieldCount() > 0)
            return true;
    }
    return false;
}

void readWaypoints(LineReader& reader, PmgnRecordParser& parser, bool emptyNamesCount, QVector<GpsWaypoint>& out)
{
    // There is no line to be read first here, so nextRecord gets an empty pending string.
    QString none;
    while (nextRecord(reader, parser, none)) {
        // A fresh record for each line keeps a missing field from inheriting the value of the line
        // before.
        Record record;
        record.read(parser, emptyNamesCount);
        record.toWaypoint(out);
    }
}

// Learns the layout from the first "$PMGN" line, else the built-in one; returns the line to be read
// as data first (empty when there is none).
bool learnLayout(LineReader& reader, PmgnRecordParser& parser, const char* builtIn, QString& firstData)
{
    QString line;
    while (reader.next(line)) {
        // Lines ahead of the first "$PMGN" line, such as blank ones, are dropped and never reach
        // the data readers.
        if (!line.toUpper().startsWith(QLatin1String("$PMGN")))
            continue;
        if (parser.parseFormatLine(line))
            return true;
        // A file may start with data straight away. The line just tried as a layout is then itself
        // a record, so it is handed back through firstData instead of being lost.
        parser.parseFormatLine(QString::fromLatin1(builtIn));
        // The line read last is not processed as data.
        if (!reader.atEnd())
            firstData = line;
        return true;
    }
    // With no "$PMGN" line at all there is no layout, and the callers then skip their reading
    // loop.
    return false;
}

} // namespace

MagellanFileCodec* MagellanFileCodec::instance()
{
    // Built on the first call and shared from then on; the language makes this initialisation
    // happen once even when several threads call.
    static MagellanFileCodec codec;
    return &codec;
}

QString MagellanFileCodec::appendChecksum(const QString& line)
{
    int c = 0;
    // The XOR starts behind the leading "$", which does not count. For "$AB" it is 0x41 ^ 0x42 =
    // 0x03, giving "$AB*03". Characters from 256 up add nothing to the sum.
    for (int i = 1; i < line.size(); ++i) {
        const ushort u = line.at(i).unicode();
        c ^= u < 256 ? u : 0;
    }
    return line + QString::asprintf("*%02X", c);
}

QString MagellanFileCodec::trackFileName(const QString& trackName)
{
    QString name = trackName;
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('*')
            || c == QLatin1Char('?') || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>')
            || c == QLatin1Char('|') || c.unicode() < 32)
            c = QLatin1Char('_');
    }
    // Runs after the separators are gone: "a/b..c" first becomes "a_b..c" and then "a_b_c". A
    // single leading dot is replaced next, so ".x" gives "_x.log" and not a hidden file.
    name.replace(QLatin1String(".."), QLatin1String("_"));
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name + ".log";
}

bool MagellanFileCodec::writeWaypointFile(const QString& fileName, const QVector<GpsWaypoint>* waypoints) const
{
    if (!waypoints || waypoints->isEmpty())
        return false;
    LineWriter out(fileName);
    out.line(kWaypointFormat);
    for (const GpsWaypoint& w : *waypoints)
        out.line(waypointLine(w));
    return out.finish();
}

bool MagellanFileCodec::writeGeocacheFile(const QString& fileName, const QVector<GpsWaypoint>* waypoints) const
{
    if (!waypoints || waypoints->isEmpty())
        return false;
    LineWriter out(fileName);
    for (const GpsWaypoint& w : *waypoints) {
        // The fields after the description are fixed text. As in waypointLine, the user's texts go
        // in with the last arg call, so percent signs in them are left alone.
        out.line(appendChecksum(QString("$PMGNGEO,%1,%2,%3,M,%4,%5,,,Unknown,,,,")
                                    .arg(packed(w.position.latitude, 'N', 'S'), packed(w.position.longitude, 'E', 'W'))
                                    .arg(static_cast<long long>(std::trunc(w.position.height)))
                                    .arg(field(w.name), field(w.description()))));
    }
    return out.finish();
}

bool MagellanFileCodec::writeTrackFiles(const QString& fileName, const QVector<GpsTrack>* tracks) const
{
    if (!tracks || tracks->isEmpty())
        return false;
    const QString folder = QFileInfo(fileName).absolutePath();
    for (int i = 0; i < tracks->size(); ++i) {
        const GpsTrack& track = tracks->at(i);
        const QString name = track.name().isEmpty() ? QString("Name_%1").arg(i) : track.name();
        // The name is made safe only for this generated path; a single track goes to the caller's
        // file name unchanged. An unnamed track is called after its index, for example "Name_2".
        const QString output = tracks->size() == 1 ? fileName : folder + QLatin1Char('/') + trackFileName(name);
        LineWriter out(output);
        out.line(kTrackFormat);
        for (const GpsTrackPoint& p : track.points) {
            // Every point needs both columns filled, so a point without a time gets these fixed
            // values.
            QString time = "000000.00";
            QString date = "010100";
            if (p.hasTime) {
                // The first nine characters keep hundredths of a second: 12:34:56.789 is cut, not
                // rounded, to "123456.78".
                time = p.time().toString("hhmmss.zzz").left(9);
                date = p.time().toString("ddMMyy");
            }
            out.line(
                appendChecksum(QString("$PMGNTRK,%1,%2,%3,M,%4,A,%5,%6")
                                   .arg(packed(p.position.latitude, 'N', 'S'), packed(p.position.longitude, 'E', 'W'))
                                   .arg(QString::asprintf("%.0f", p.position.height))
                                   .arg(time, field(name), date)));
        }
        // The first failure ends the export; files already finished for earlier tracks stay on
        // disk.
        if (!out.finish())
            return false;
    }
    return true;
}

bool MagellanFileCodec::writeRouteFile(const QString& fileName, const QVector<GpsRoute>* routes) const
{
    if (!routes || routes->isEmpty())
        return false;
    LineWriter out(fileName);
    // All waypoints go out before the first route line, because readRouteFile resolves a name only
    // among the waypoints it has already met. A waypoint used by two routes is written twice.
    for (const GpsRoute& route : *routes)
        for (const GpsWaypoint& w : route.waypoints)
            out.line(waypointLine(w));
    for (int r = 0; r < routes->size(); ++r) {
        const GpsRoute& route = routes->at(r);
        const int n = route.waypoints.size();
        // A line carries two waypoints, rounded up: three waypoints need (3 + 1) / 2 = 2 lines. A
        // route without waypoints gets no line and so leaves no trace in the file.
        const int lines = (n + 1) / 2;
        for (int k = 1; k <= lines; ++k) {
            QString line = QString("$PMGNRTE,%1,%2,c,%3,%4,%5,a")
                               .arg(lines)
                               .arg(k)
                               .arg(r + 1)
                               .arg(field(route.name()), field(route.waypoints.at(2 * k - 2).name));
            line += 2 * k - 1 < n ? "," + field(route.waypoints.at(2 * k - 1).name) + ",a" : QString(",,a");
            out.line(appendChecksum(line));
        }
    }
    return out.finish();
}

bool MagellanFileCodec::readWaypointFile(const QString& fileName, QVector<GpsWaypoint>* waypoints) const
{
    LineReader reader(fileName);
    if (!reader.isOpen() || !waypoints)
        return false;
    PmgnRecordParser parser;
    QString line;
    bool learnt = false;
    // Tries line after line until one is accepted as a layout; the lines passed over are not read
    // as waypoints.
    while (!learnt && reader.next(line)) {
        if (reader.atEnd())
            break; // the last line is not tried as a format line
        learnt = parser.parseFormatLine(line);
    }
    // The reader now stands behind the format line, so only what follows is read as data. A file
    // without a layout adds nothing and still returns true.
    if (learnt)
        readWaypoints(reader, parser, true, *waypoints);
    return true;
}

bool MagellanFileCodec::readGeocacheFile(const QString& fileName, QVector<GpsWaypoint>* waypoints) const
{
    LineReader reader(fileName);
    if (!reader.isOpen() || !waypoints)
        return false;
    PmgnRecordParser parser;
    parser.parseFormatLine(QString::fromLatin1(kGeocacheFormat));
    // Records whose name and message are both empty are left out here, unlike in readWaypointFile.
    readWaypoints(reader, parser, false, *waypoints);
    return true;
}

bool MagellanFileCodec::readTrackFile(const QString& fileName, QVector<GpsTrack>* tracks) const
{
    LineReader reader(fileName);
    if (!reader.isOpen() || !tracks)
        return false;
    PmgnRecordParser parser;
    QString pending;
    const bool learnt = learnLayout(reader, parser, kTrackFormat, pending);
    GpsTrack current;
    current.setName("Track");
    QString currentName = "Track";
    while (learnt && nextRecord(reader, parser, pending)) {
        Record record;
        // The name is looked at before the rest of the record, so that the point on this line
        // already lands in the track that the name begins. An empty name keeps the current track.
        for (int i = 0; i < parser.fieldCount(); ++i) {
            if (parser.fieldName(i) != QLatin1String("NAME"))
                continue;
            const QString text = parser.fieldText(i);
            if (text.isEmpty() || text == currentName)
                continue;
            // A track that has received no points is dropped at a change of name, which also
            // removes the initial "Track" when the first record brings its own name.
            if (!currentName.isEmpty() && !current.points.isEmpty())
                tracks->append(current);
            currentName = text;
            current = GpsTrack();
            current.setName(text);
        }
        record.read(parser, true);
        if (!record.hasLat || !record.hasLon)
            continue;
        GpsTrackPoint point(record.longitude, record.latitude);
        if (record.hasAlt)
            point.setHeight(record.altitude);
        if (record.timed)
            point.setTime(QDateTime(record.date, record.time));
        current.points.append(point);
    }
    // The last track has no following name to close it, so it is added here. This happens even
    // without points: a file with no records yields one empty track called "Track".
    tracks->append(current);
    return true;
}

bool MagellanFileCodec::readRouteFile(const QString& fileName, QVector<GpsRoute>* routes) const
{
    LineReader reader(fileName);
    if (!reader.isOpen() || !routes)
        return false;
    PmgnRecordParser parser;
    QString pending;
    const bool learnt = learnLayout(reader, parser, kRouteFormat, pending);
    QVector<GpsWaypoint> collected;
    // An index and not a pointer, because appending to the vector may move its routes.
    int current = -1;
    while (learnt && nextRecord(reader, parser, pending)) {
        const QString type = parser.recordType();
        if (type == QLatin1String("WPL")) {
            Record record;
            record.read(parser, false);
            record.toWaypoint(collected);
            continue;
        }
        if (type != QLatin1String("RTE"))
            continue;
        for (int i = 0; i < parser.fieldCount(); ++i) {
            const QString fieldName = parser.fieldName(i);
            const QString text = parser.fieldText(i);
            if (fieldName == QLatin1String("NAME")) {
                if (current >= 0 && routes->at(current).name() == text)
                    continue;
                current = -1;
                // A name seen before continues that route instead of starting another. The search
                // covers the whole vector, including routes the caller had in it before the call.
                for (int r = 0; r < routes->size() && current < 0; ++r)
                    if (routes->at(r).name() == text)
                        current = r;
                if (current < 0) {
                    GpsRoute route;
                    route.setName(text);
                    routes->append(route);
                    current = routes->size() - 1;
                }
            } else if (fieldName.startsWith(QLatin1String("WPT_NAME")) && current >= 0) {
                // The first collected waypoint of that name wins, and an unknown name is passed
                // over. The empty name that pads an odd line matches nothing, since toWaypoint
                // stores no empty names.
                for (const GpsWaypoint& w : collected) {
                    if (w.name == text) {
                        (*routes)[current].addWaypoint(w);
                        break;
                    }
                }
            }
        }
    }
    return true;
}
