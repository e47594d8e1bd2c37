#pragma once

#include "devices/files/NMEA.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <QObject>
#include <QTimer>

// The live position of an NMEA receiver, polled on a timer. Inactive when created; nothing in the
// program switches it on, and its area starts empty, so it reports no position until someone sets
// one (setArea).
class NMEAGPS : public QObject {
    Q_OBJECT
public:
    explicit NMEAGPS(QObject* parent = nullptr);
    ~NMEAGPS() override;

    // Stores the port settings; an active receiver is reopened with them (closed for a port of 0 or
    // less). False, with "GPS: Error opening Comport" on standard output, when the port fails.
    bool configurePort(int portNumber, int baud, int dataBits, int stopBits, int parity);
    bool setActive(bool on);
    bool isActive() const { return active; }
    void setInterval(int ms);
    void setArea(const BBox2D& degrees) { area = degrees; }
    // True when the receiver has a position inside the area.
    bool currentPosition(P2D& position) const;
    NMEA& receiver() { return nmea; }

signals:
    void sigFlyToCoordinates(double longitude, double latitude);

public slots:
    void slotPoll();

private:
    NMEA nmea;
    bool active = false;
    int portNumber = 0;
    int baud = 0;
    int dataBits = 0;
    int stopBits = 0;
    int parity = 0;
    QTimer timer;
    BBox2D area;
    int interval = 1000;
};
