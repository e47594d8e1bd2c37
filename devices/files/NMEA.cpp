/*
 * Reads NMEA sentences from a serial port on a thread of its own and keeps the latest values they
 * carry. run() loops over readSentence(), which gathers bytes into a sentence, and
 * parseSentence(), which checks it and hands GGA, RMC and GLL to their parsers. Those decode into
 * locals and then store under the mutex that the getters also take, so other threads can ask at
 * any time. openPort() has to succeed before startReading(), and closePort() ends the thread
 * before it closes the port.
 */
#include "devices/files/NMEA.h"

#include <QMutexLocker>

#include <cmath>

namespace {

// Fields read strictly from the left: the text after the first comma, then field by field.
class FieldReader {
public:
    explicit FieldReader(const QString& sentence)
    {
        const int comma = sentence.indexOf(QLatin1Char(','));
        rest = comma < 0 ? QString() : sentence.mid(comma + 1);
    }
    // Past the last field this keeps returning empty text, so a parser may ask for more fields
    // than there are. The last field of a sentence still has its "*hh" attached.
    QString next()
    {
        const int comma = rest.indexOf(QLatin1Char(','));
        QString field = (comma < 0 ? rest : rest.left(comma)).trimmed();
        rest = comma < 0 ? QString() : rest.mid(comma + 1);
        return field;
    }
    void skip(int n)
    {
        while (n-- > 0)
            next();
    }

private:
    QString rest;
};

bool number(const QString& text, double& value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    // Infinities and NaN are no positions.
    return ok && std::isfinite(value);
}

bool parseTime(const QString& text, int& h, int& m, int& s)
{
    double x;
    // hhmmss before 24:00:00; a value outside does not even convert to the integer parts.
    if (!number(text, x) || x < 0 || x >= 240000)
        return false;
    // 123456.78 gives hour 12 and leaves 3456.78, then minute 34 and second 56; the fraction is
    // dropped. Second 60 is let through for leap seconds. The outputs may be set even when the
    // result is false.
    h = static_cast<int>(x / 10000);
    x -= h * 10000.0;
    m = static_cast<int>(x / 100);
    s = static_cast<int>(x - m * 100.0);
    return h >= 0 && h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 60;
}

bool parseDate(const QString& text, int& d, int& mo, int& y)
{
    bool ok1, ok2, ok3;
    d = text.mid(0, 2).toInt(&ok1);
    mo = text.mid(2, 2).toInt(&ok2);
    y = text.mid(4, 2).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return false;
    // Two-digit years below 51 belong to 2000 and the rest to 1900: 50 becomes 2050 and 94 becomes
    // 1994.
    y += y < 51 ? 2000 : 1900;
    return true;
}

// Marks for "no value". Each lies far outside what its kind of field can hold, so callers compare
// with it exactly.
constexpr double kBadCoordinate = 1e10;
constexpr double kBadValue = -1e10;

// (d)ddmm.mmmm as degrees; a value beyond `range` degrees is none: no latitude lies beyond 90,
// no longitude beyond 180.
double coordinate(const QString& text, double range)
{
    double x;
    if (!number(text, x) || std::fabs(x) >= kBadCoordinate)
        return kBadCoordinate;
    // The last two digits before the point are minutes: 4807.038 gives 48 degrees and 7.038 / 60,
    // about 48.1173.
    const double degrees = std::trunc(x / 100);
    const double value = degrees + (x - degrees * 100) / 60;
    return std::fabs(value) <= range ? value : kBadCoordinate;
}

double hemisphere(const QString& text)
{
    if (text == QLatin1String("S") || text == QLatin1String("W"))
        return -1;
    return 1;
}

double real(const QString& text)
{
    double x;
    return number(text, x) && x != kBadValue ? x : kBadValue;
}

} // namespace

// The thread uses the members of this object, so it has to be finished before they are destroyed.
NMEA::~NMEA()
{
    closePort();
}

QString NMEA::sentenceType() const
{
    // Skips "$" and the two letters of the talker, so "$GPGGA" and "$GNGGA" both give "GGA".
    return sentence.mid(3, 3);
}

bool NMEA::checksumValid() const
{
    int sum = 0;
    int i = 1;
    // The sum covers the characters between "$" and "*", both excluded. A sentence without "*"
    // states no checksum and is accepted.
    for (; i < sentence.size() && sentence.at(i) != QLatin1Char('*'); ++i)
        sum ^= sentence.at(i).unicode() & 0xff;
    if (i >= sentence.size())
        return true;
    if (i + 2 >= sentence.size())
        return false; // fewer than two digits after "*"
    auto digit = [](QChar c) {
        const int v = c.unicode();
        // Subtracting 55 maps "A" to 10 and "F" to 15.
        return v <= '9' ? v - '0' : v - 55;
    };
    const int stated = digit(sentence.at(i + 1)) * 16 + digit(sentence.at(i + 2));
    return stated == sum;
}

// Returns 0 only for a failed checksum. A type that is not decoded and a sentence its parser
// refuses both give 1; the refusal shows in rejected.
int NMEA::parseSentence()
{
    rejected = false;
    positionFields = SentencePosition::None;
    latitudeField.clear();
    longitudeField.clear();
    if (!checksumValid())
        return 0;
    const QString type = sentenceType();
    if (type == QLatin1String("GGA"))
        rejected = !parseGGA();
    else if (type == QLatin1String("RMC"))
        rejected = !parseRMC();
    else if (type == QLatin1String("GLL"))
        rejected = !parseGLL();
    return 1;
}

void NMEA::storeTime(int h, int m, int s)
{
    hour = h, minute = m, second = s;
    hasTime = true;
}

void NMEA::notePositionFields(const QString& latText, const QString& lonText, bool latOk, bool lonOk)
{
    latitudeField = latText;
    longitudeField = lonText;
    // A position counts as read only when both halves are good. If one is not but some text was
    // there, it is damaged; with both texts empty the state stays None, as before a first fix.
    if (latOk && lonOk)
        positionFields = SentencePosition::Read;
    else if (!latText.isEmpty() || !lonText.isEmpty())
        positionFields = SentencePosition::Damaged;
}

void NMEA::storePosition(double lat, double lon, bool latOk, bool lonOk)
{
    // Each half is stored on its own, so an unreadable one leaves the earlier value in place.
    if (latOk) {
        latitude = lat;
        hasLatitude = true;
    }
    if (lonOk) {
        longitude = lon;
        hasLongitude = true;
    }
}

bool NMEA::parseGGA()
{
    // Fields are found by position alone, so a sentence with a different number of commas is
    // refused before anything is stored.
    if (sentence.count(QLatin1Char(',')) != 14)
        return false;
    FieldReader fields(sentence);
    int h = 0, m = 0, s = 0;
    const bool timeOk = parseTime(fields.next(), h, m, s);
    const QString latText = fields.next();
    const double lat = coordinate(latText, 90);
    const double latSign = hemisphere(fields.next());
    const QString lonText = fields.next();
    const double lon = coordinate(lonText, 180);
    const double lonSign = hemisphere(fields.next());
    const QString quality = fields.next();
    // Passes over the satellite count and the dilution of precision to reach the altitude.
    fields.skip(2);
    const double alt = real(fields.next());
    QMutexLocker lock(&mutex);
    fixValid = quality != QLatin1String("0");
    if (timeOk)
        storeTime(h, m, s);
    // The sign may turn the "no value" mark into its negative, so validity is judged on the
    // unsigned lat and lon.
    storePosition(lat * latSign, lon * lonSign, lat != kBadCoordinate, lon != kBadCoordinate);
    notePositionFields(latText, lonText, lat != kBadCoordinate, lon != kBadCoordinate);
    if (alt != kBadValue) {
        altitude = alt;
        hasAltitude = true;
    }
    return true;
}

bool NMEA::parseGLL()
{
    if (sentence.count(QLatin1Char(',')) != 6)
        return false;
    FieldReader fields(sentence);
    const QString latText = fields.next();
    const double lat = coordinate(latText, 90);
    const double latSign = hemisphere(fields.next());
    const QString lonText = fields.next();
    const double lon = coordinate(lonText, 180);
    const double lonSign = hemisphere(fields.next());
    int h = 0, m = 0, s = 0;
    const bool timeOk = parseTime(fields.next(), h, m, s);
    // With six commas the status is the last field, so "A*hh" has to be cut at the "*" before
    // comparing.
    const QString status = fields.next().section(QLatin1Char('*'), 0, 0).trimmed();
    QMutexLocker lock(&mutex);
    fixValid = status != QLatin1String("V");
    storePosition(lat * latSign, lon * lonSign, lat != kBadCoordinate, lon != kBadCoordinate);
    notePositionFields(latText, lonText, lat != kBadCoordinate, lon != kBadCoordinate);
    if (timeOk)
        storeTime(h, m, s);
    return true;
}

bool NMEA::parseRMC()
{
    const int commas = sentence.count(QLatin1Char(','));
    // Eleven commas, or twelve when the sentence ends with the later added mode field.
    if (commas != 11 && commas != 12)
        return false;
    FieldReader fields(sentence);
    int h = 0, m = 0, s = 0;
    const bool timeOk = parseTime(fields.next(), h, m, s);
    const QString status = fields.next(); // void fixes keep their position; the status tells
    const QString latText = fields.next();
    const double lat = coordinate(latText, 90);
    const double latSign = hemisphere(fields.next());
    const QString lonText = fields.next();
    const double lon = coordinate(lonText, 180);
    const double lonSign = hemisphere(fields.next());
    const double knots = real(fields.next());
    fields.skip(1);
    int d = 0, mo = 0, y = 0;
    const bool dateOk = parseDate(fields.next(), d, mo, y);
    QMutexLocker lock(&mutex);
    fixValid = status != QLatin1String("V");
    if (timeOk)
        storeTime(h, m, s);
    if (dateOk) {
        day = d, month = mo, year = y;
        hasDate = true;
    }
    storePosition(lat * latSign, lon * lonSign, lat != kBadCoordinate, lon != kBadCoordinate);
    notePositionFields(latText, lonText, lat != kBadCoordinate, lon != kBadCoordinate);
    if (knots != kBadValue) {
        // Knots to kilometres per hour: 10 knots are stored as 18.52.
        speed = knots * 1.852;
        hasSpeed = true;
    }
    return true;
}

bool NMEA::isFixValid() const
{
    QMutexLocker lock(&mutex);
    return fixValid;
}

// Like the other getters, writes its outputs only when a value has been stored and otherwise
// leaves the caller's variables alone. The parsers never clear the has flags, so an old value
// remains available after the fix is lost; isFixValid() tells the difference.
bool NMEA::getTime(int& h, int& m, int& s) const
{
    QMutexLocker lock(&mutex);
    if (hasTime)
        h = hour, m = minute, s = second;
    return hasTime;
}

bool NMEA::getDate(int& d, int& m, int& y) const
{
    QMutexLocker lock(&mutex);
    if (hasDate)
        d = day, m = month, y = year;
    return hasDate;
}

bool NMEA::getLongitude(double& value) const
{
    QMutexLocker lock(&mutex);
    if (hasLongitude)
        value = longitude;
    return hasLongitude;
}

bool NMEA::getLatitude(double& value) const
{
    QMutexLocker lock(&mutex);
    if (hasLatitude)
        value = latitude;
    return hasLatitude;
}

bool NMEA::getAltitude(double& value) const
{
    QMutexLocker lock(&mutex);
    if (hasAltitude)
        value = altitude;
    return hasAltitude;
}

bool NMEA::getSpeed(double& value) const
{
    QMutexLocker lock(&mutex);
    if (hasSpeed)
        value = speed;
    return hasSpeed;
}

bool NMEA::openPort(int portNumber, int baud, int dataBits, int stopBits, int parity)
{
    if (port.isOpen())
        closePort();
    if (!port.open(portNumber, baud, dataBits, stopBits, parity, false))
        return false;
    port.setReadTimeout(1000);
    // Half a sentence left from an earlier connection must not be joined to the first bytes of
    // this one.
    collecting.clear();
    inside = false;
    return true;
}

bool NMEA::closePort()
{
    requestStop();
    // The reading thread uses the port, so it must have ended before the port is closed. For the
    // same reason this must not be called from that thread, which cannot wait for itself.
    wait();
    const bool wasOpen = port.isOpen();
    port.close();
    return wasOpen;
}

void NMEA::startReading()
{
    if (isRunning())
        return;
    // Set before the start, since run() would otherwise find it false and return at once.
    running = true;
    start(QThread::InheritPriority);
}

bool NMEA::readSentence()
{
    constexpr int kLimit = 4096;
    for (;;) {
        char byte = 0;
        // A read without a byte ends the call, but collecting and inside are members, so a
        // sentence interrupted by a pause goes on at the next call.
        if (port.readByte(byte) != 1)
            return false;
        // A "$" always begins anew, dropping an unfinished sentence whose end was lost. At kLimit
        // the text is closed without a CR, which keeps the buffer bounded on endless input.
        if (byte == '$') {
            collecting = "$";
            inside = true;
        } else if (byte == '\r' || collecting.size() >= kLimit) {
            if (inside) {
                sentence = QString::fromLatin1(collecting);
                collecting.clear();
                inside = false;
            }
        } else if (inside) {
            collecting.append(byte);
        }
        if (!running)
            return false;
        if (!inside)
            return true;
    }
}

void NMEA::run()
{
    while (running) {
        if (readSentence())
            parseSentence();
        else if (running)
            QThread::msleep(static_cast<unsigned long>(sleepTime));
    }
}
