#pragma once

#include "geometry/base/P2D.h"
#include "geoobjects/gps/GpsRecords.h"
#include "platform/serial/SerialPort.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The serial link to a Navibe logger and its "$BG728" command set. A command is "$BG728," with its
// fields and "*", then the XOR of the characters between "$" and "*" as two lower-case hex digits
// and CR LF; the reply is the first complete sentence received after it (its checksum is not
// tested): what was received before is dropped as the command is sent. Every read waits at most
// the read time-out (1000 ms), so a silent logger costs about a second per command. One object
// lives for one transfer; the destructor closes the port.
class NavibePort {
public:
    NavibePort() = default;
    ~NavibePort() { close(); }

    // Stop bits and parity as codes (0 one / none). False when the port cannot be opened or set.
    bool open(int portNumber, int baud, int dataBits, int stopBits, int parity);
    bool close();

    void send(const QString& command);
    QByteArray waitForSentence(int timeoutMs);
    bool readSentence();
    QByteArray takeSentence();
    static QString checksum(const QString& command);
    // The reply cut at its first "*" and split at every comma, empty fields kept.
    static QList<QByteArray> split(const QByteArray& reply);

    void setTransferMode(bool on);
    // The four stored positions (x longitude, y latitude), cleared to 0 first; false without a reply
    // that holds them.
    bool readPositions(P2D positions[4]);
    // Writes and reads back, up to 3 attempts; false when the logger never confirms them.
    bool writePositions(const P2D positions[4]);
    // One route slot (1 to 99), cleared to 0 first; false without a reply that holds it.
    bool readRoutePoint(int slot, P2D& position);
    // Writes and reads back, up to 10 attempts; false when the logger never confirms it.
    bool writeRoutePoint(int slot, const P2D& position);
    // The number of logged points; -1 without a reply whose field 3 is a whole number of 0 or more,
    // so that a logger that does not answer (or answers garbage) is not taken for an empty one.
    int trackPointCount();
    bool readTrackPoint(int number, GpsTrackPoint& point, bool& newTrack);

    // A route slot or stored position holds a point (the logger marks empty ones 99, 199).
    static bool isPresent(const P2D& position) { return position.y < 98 && position.x < 198; }

    // The read time-out, 1000 ms; the tests shorten it.
    static void setReadTimeout(int ms) { readTimeoutMs = ms; }

private:
    platform::SerialPort port;
    QByteArray last;
    QByteArray collecting;
    bool inside = false;
    static int readTimeoutMs;
};
