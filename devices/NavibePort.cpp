#include "devices/NavibePort.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <cmath>

int NavibePort::readTimeoutMs = 1000;

namespace {

constexpr int kSentenceLimit = 65535;
constexpr double kSamePosition = 0.0001;

QString coordinate(double degrees)
{
    return QString::asprintf("%g", degrees);
}

double number(const QByteArray& field)
{
    bool ok = false;
    const double v = field.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

bool same(const P2D& a, const P2D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y) < kSamePosition;
}

} // namespace

bool NavibePort::open(int portNumber, int baud, int dataBits, int stopBits, int parity)
{
    if (!port.open(portNumber, baud, dataBits, stopBits, parity, true))
        return false;
    port.setReadTimeout(readTimeoutMs);
    last.clear();
    collecting.clear();
    inside = false;
    return true;
}

bool NavibePort::close()
{
    const bool wasOpen = port.isOpen();
    port.close();
    return wasOpen;
}

QString NavibePort::checksum(const QString& command)
{
    int sum = 0;
    const int start = command.startsWith(QLatin1Char('$')) ? 1 : 0;
    for (int i = start; i < command.size() && command.at(i) != QLatin1Char('*'); ++i)
        sum ^= command.at(i).unicode() & 0xff;
    return QString::asprintf("%02x", sum);
}

QList<QByteArray> NavibePort::split(const QByteArray& reply)
{
    const int star = reply.indexOf('*');
    return (star < 0 ? reply : reply.left(star)).split(',');
}

void NavibePort::send(const QString& command)
{
    // The reply is the first sentence received after the command: whatever came before (a reply
    // that arrived too late, the second line of a logger that answers twice) is dropped with any
    // sentence begun, so that no reply is taken for the next command's.
    port.discardInput();
    last.clear();
    collecting.clear();
    inside = false;
    const QString text = command + checksum(command) + "\r\n";
    const QByteArray bytes = text.toLatin1();
    // Not echoed to the console: a transfer sends hundreds of commands.
    port.write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool NavibePort::readSentence()
{
    char byte = 0;
    if (port.readByte(byte) != 1)
        return false;
    if (byte == '$') {
        collecting = "$";
        inside = true;
        return true;
    }
    if (!inside)
        return true;
    if (byte == '\r' || collecting.size() >= kSentenceLimit) {
        last = collecting;
        collecting.clear();
        inside = false;
        return true;
    }
    collecting.append(byte);
    return true;
}

QByteArray NavibePort::takeSentence()
{
    QByteArray taken = last;
    last.clear();
    return taken;
}

QByteArray NavibePort::waitForSentence(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        readSentence();
        const QByteArray sentence = takeSentence();
        if (!sentence.isEmpty())
            return sentence;
    } while (clock.elapsed() < timeoutMs);
    return {};
}

void NavibePort::setTransferMode(bool on)
{
    send(QString("$BG728,1,20,%1*").arg(on ? 0 : 1));
    waitForSentence(100);
}

bool NavibePort::readPositions(P2D positions[4])
{
    for (int i = 0; i < 4; ++i)
        positions[i] = P2D(0, 0);
    send("$BG728,0,14*");
    const QList<QByteArray> fields = split(waitForSentence(100));
    if (fields.size() < 11)
        return false;
    for (int i = 0; i < 4; ++i)
        positions[i] = P2D(number(fields.at(4 + 2 * i)), number(fields.at(3 + 2 * i)));
    return true;
}

bool NavibePort::writePositions(const P2D positions[4])
{
    QString command = "$BG728,1,14";
    for (int i = 0; i < 4; ++i)
        command += ',' + coordinate(positions[i].y) + ',' + coordinate(positions[i].x);
    command += '*';
    for (int attempt = 0; attempt < 3; ++attempt) {
        send(command);
        const QList<QByteArray> fields = split(waitForSentence(100));
        if (fields.size() < 11)
            continue;
        bool all = true;
        for (int i = 0; i < 4 && all; ++i)
            all = same(P2D(number(fields.at(4 + 2 * i)), number(fields.at(3 + 2 * i))), positions[i]);
        if (all)
            return true;
    }
    return false;
}

bool NavibePort::readRoutePoint(int slot, P2D& position)
{
    position = P2D(0, 0);
    send(QString("$BG728,0,15,%1*").arg(slot));
    const QList<QByteArray> fields = split(waitForSentence(100));
    // Latitude in field 4, longitude in field 5.
    if (fields.size() < 6)
        return false;
    position = P2D(number(fields.at(5)), number(fields.at(4)));
    return true;
}

bool NavibePort::writeRoutePoint(int slot, const P2D& position)
{
    const QString command
        = QString("$BG728,1,15,%1,%2,%3*").arg(slot).arg(coordinate(position.y), coordinate(position.x));
    for (int attempt = 0; attempt < 10; ++attempt) {
        send(command);
        const QList<QByteArray> fields = split(waitForSentence(100));
        if (fields.size() < 6)
            continue;
        if (same(P2D(number(fields.at(5)), number(fields.at(4))), position))
            return true;
    }
    return false;
}

int NavibePort::trackPointCount()
{
    send("$BG728,0,16,*");
    const QList<QByteArray> fields = split(waitForSentence(100));
    if (fields.size() < 4)
        return -1;
    bool ok = false;
    const int n = fields.at(3).trimmed().toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

bool NavibePort::readTrackPoint(int number, GpsTrackPoint& point, bool& newTrack)
{
    send(QString("$BG728,0,17,%1*").arg(number));
    const QList<QByteArray> fields = split(waitForSentence(300));
    if (fields.size() < 14)
        return false;
    static const QRegularExpression clock("^(\\d+)\\D(\\d+)\\D(\\d+)");
    const QRegularExpressionMatch t = clock.match(QString::fromLatin1(fields.at(4)));
    const QByteArray date = fields.at(5);
    const QTime time
        = t.hasMatch() ? QTime(t.captured(1).toInt(), t.captured(2).toInt(), t.captured(3).toInt()) : QTime();
    const QDate day(2000 + date.mid(4, 2).toInt(), date.mid(0, 2).toInt(), date.mid(2, 2).toInt());
    point = GpsTrackPoint(::number(fields.at(7)), ::number(fields.at(6)), fields.at(8).trimmed().toInt());
    point.setTime(QDateTime(day, time, Qt::UTC));
    point.setSpeed(::number(fields.at(10)) * 1.852 / 3.6);
    point.setCadence(::number(fields.at(11)));
    newTrack = fields.at(13).startsWith('1');
    return true;
}
