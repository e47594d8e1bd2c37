#include "devices/NMEAGPS.h"

#include <cstdio>

namespace {

void reportOpenFailure()
{
    std::fputs("GPS: Error opening Comport\n", stdout);
    std::fflush(stdout);
}

} // namespace

NMEAGPS::NMEAGPS(QObject* parent)
    : QObject(parent)
{
    timer.setSingleShot(false);
    connect(&timer, &QTimer::timeout, this, &NMEAGPS::slotPoll);
}

NMEAGPS::~NMEAGPS()
{
    nmea.closePort();
}

bool NMEAGPS::configurePort(int port, int baudRate, int data, int stop, int parityCode)
{
    portNumber = port;
    baud = baudRate;
    dataBits = data;
    stopBits = stop;
    parity = parityCode;
    if (!nmea.isReading())
        return true;
    nmea.closePort();
    if (portNumber <= 0)
        return true;
    if (!nmea.openPort(portNumber, baud, dataBits, stopBits, parity)) {
        reportOpenFailure();
        return false;
    }
    nmea.startReading();
    return true;
}

bool NMEAGPS::setActive(bool on)
{
    if (on) {
        if (nmea.isReading() || portNumber <= 0)
            return false;
        if (!nmea.openPort(portNumber, baud, dataBits, stopBits, parity)) {
            reportOpenFailure();
            return false;
        }
        nmea.startReading();
        active = true;
        if (!timer.isActive())
            timer.start(interval);
        return true;
    }
    if (!nmea.isReading())
        return true;
    nmea.closePort();
    active = false;
    timer.stop();
    return true;
}

void NMEAGPS::setInterval(int ms)
{
    interval = ms;
    if (timer.isActive()) {
        timer.stop();
        timer.start(interval);
    }
}

bool NMEAGPS::currentPosition(P2D& position) const
{
    double lon = 0, lat = 0;
    if (!nmea.getLongitude(lon) || !nmea.getLatitude(lat))
        return false;
    const P2D p(lon, lat);
    if (!area.contains(p))
        return false;
    position = p;
    return true;
}

void NMEAGPS::slotPoll()
{
    P2D p;
    if (currentPosition(p))
        emit sigFlyToCoordinates(p.x, p.y);
}
