#pragma once

#include "geometry/base/P3D.h"

#include <QObject>
#include <QTime>

#include <functional>

class Path;

// Flies the 3D camera along a line: the camera follows a point that moves along the line at the set
// speed, trails it at a look-ahead distance, keeps a height above the terrain and turns smoothly.
// The flight panel sets the switches and settings (plain members) and the line; the frame driver
// advances the flight by one step per tick (doCameraFlight). Elapsed time, not the tick count,
// drives the distance, and one step never advances more than one second's worth.
//
// Derived values: flight height F = 50 H + 1500, speed V = (S / 100 x 59 + 1) x 20 map units a
// second, height above the terrain A = 10 H + 200, look-ahead W = 1200 (1900 with constant height).
//
// The line is not owned: when the object manager deletes it, the flight drops it, goes back to the
// start (distance 0) and ends (sigDeactivateFlight). The camera is the 3D view's (its display manager's); without a 3D
// view a step does nothing. GUI thread only.
class FlightManager : public QObject {
    Q_OBJECT
public:
    // Made on first use.
    static FlightManager* instance();

    bool isActive() const { return active; }
    double flightHeight() const { return 50.0 * heightSetting + 1500.0; }
    double speed() const { return (speedSetting / 100.0 * 59.0 + 1.0) * 20.0; }
    double heightAboveTerrain() const { return 10.0 * heightSetting + 200.0; }
    double lookAhead() const { return constantHeight ? 1900.0 : 1200.0; }

    // With a line set: the flown distance becomes that share of the line's length (whole units).
    void setPositionPercent(int percent);
    // The line's length in map units; 0 without a line.
    double pathLength() const;

    bool active = false;
    Path* path = nullptr; // the line flown along; not owned
    int heightSetting = 23; // H
    int speedSetting = 7; // S
    int minimalSetting = 0; // M: the first step starts at least M x 100 high
    bool constantHeight = false;
    bool continueFlight = false; // start again at the beginning after the end
    bool started = false;
    QTime startTime { 0, 0 }; // midnight: no time taken yet
    int distance = 0; // flown, map units
    P3D eye; // the eye of the last step
    P3D target; // the point followed: scene x and y, terrain height
    // The time of day; tests set their own.
    std::function<QTime()> clock = [] { return QTime::currentTime(); };

public slots:
    // One step of the flight along the line (the frame driver passes the manager's own line).
    void doCameraFlight(Path* line);

signals:
    // The flown share of the line, percent.
    void sigSetPosition(int percent);
    // The flight reached the end of the line (or lost its line).
    void sigDeactivateFlight();

private slots:
    void slotDeletingPath(Path* deleted);

private:
    FlightManager();
};
