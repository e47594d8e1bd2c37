#pragma once

#include "OrbelGUI/profile/ProfileChartKind.h"
#include "geometry/base/P2D.h"
#include "geoobjects/path/PathPoint.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Path;

// What the profile window charts of one path: the path's points copied into samples no more than
// 20 m apart, completed where the path lacks data (heights from bridge ramps or the elevation model,
// heights from gradients and back, speeds from time stamps or from the five profile speeds, time
// stamps from speeds), smoothed over distance, and measured (the statistics). Distances are
// horizontal map distances in metres, speeds metres per second, gradients fractions.
//
// The series never changes the path's points; of the path it only clears the points-changed flag
// after a rebuild. GUI thread only. No operation reports an error: missing data leaves a kind absent.
class ProfileSeries {
public:
    // Bit of a sample's flag word that marks a sample standing for a point of the path.
    static constexpr unsigned pathPointMark = 1;

    explicit ProfileSeries(Path* path);
    ProfileSeries(const ProfileSeries&) = delete;
    ProfileSeries& operator=(const ProfileSeries&) = delete;
    ~ProfileSeries();

    // Half-width of the smoothing window; below 10 m nothing is smoothed. Marks the series dirty
    // when the width changed.
    void setSmoothingWidth(double width);
    double smoothingWidth() const { return smoothing; }
    // The speeds on the flat, 5 % and 10 % uphill, 5 % and 10 % downhill; dirty when any changed.
    void setSpeeds(double flat, double up5, double up10, double down5, double down10);

    // Rebuilds everything when the samples of the last build, the width, the speeds or the path's
    // points changed; true when it rebuilt.
    bool update();

    Path* path() const { return pathValue; }
    QString pathName() const;
    int pathPointCount() const;
    int sampleCount() const { return static_cast<int>(samples.size()); }
    // Null outside 0 .. count - 1.
    const PathPoint* sampleAt(int index) const;

    bool hasGeoPositions() const { return present[0]; }
    bool hasTimes() const { return present[1]; }
    bool hasHeights() const { return present[2]; }
    bool hasGradients() const { return present[3]; }
    bool hasSpeeds() const { return present[4]; }
    bool hasPulse() const { return present[5]; }
    bool hasPower() const { return present[6]; }
    bool hasCadence() const { return present[7]; }
    // The kinds present as a ProfileChartSet (1 heights ... 32 cadence).
    ProfileChartSet availableKinds() const;

    // x of every sample (or only of the samples standing for path points): kilometres from the
    // start, or minutes from the first time stamp. None with fewer than two samples, or over time
    // without time stamps.
    std::optional<std::vector<double>> xValues(bool overTime, bool pathPointsOnly) const;
    // Values of one kind (one bit): height m, gradient %, speed km/h or pace min/km (a speed of 0
    // gives 10000), pulse, power, cadence. None for any other kind; empty without samples.
    std::optional<std::vector<double>> values(int kind, bool pace, bool pathPointsOnly) const;

    // The sample interpolated at a horizontal distance from the start (the first or last sample
    // outside the path; a default point without samples).
    PathPoint sampleAtDistance(double distance);
    P2D positionAt(double distance) { return sampleAtDistance(distance).position(); }
    double heightAt(double distance) { return sampleAtDistance(distance).height(); }
    double gradientAt(double distance) { return sampleAtDistance(distance).inclination(); }
    double speedAt(double distance) { return sampleAtDistance(distance).speed(); }
    double pulseAt(double distance) { return sampleAtDistance(distance).pulse(); }
    double powerAt(double distance) { return sampleAtDistance(distance).watt(); }
    double cadenceAt(double distance) { return sampleAtDistance(distance).rpm(); }
    // Horizontal metres reached after t minutes.
    double distanceAtTime(double minutes) const;
    // Minutes elapsed at a horizontal distance given in kilometres.
    double timeAtDistance(double kilometres) const;
    // The value of one kind at x metres (over distance) or x seconds (over time): height m,
    // gradient fraction, speed m/s or pace min/km, pulse, power, cadence; 0 outside the path and for
    // any other kind. Pace at a speed of 0 has no value: NaN.
    double valueAt(double x, bool overTime, int kind, bool pace);

    // The speed that the five profile speeds give for a gradient (a fraction).
    double speedForGradient(double gradient) const;

    // Statistics of the last rebuild.
    double duration() const { return stats[0]; }
    double length3D() const { return stats[1]; }
    double length2D() const { return stats[2]; }
    double maxHeight() const { return stats[3]; }
    double minHeight() const { return stats[4]; }
    double meanHeight() const { return stats[5]; }
    double maxClimb() const { return stats[6]; }
    double maxDescent() const { return stats[7]; }
    double minSpeed() const { return stats[8]; }
    double maxSpeed() const { return stats[9]; }
    double meanSpeed() const { return stats[10]; }
    double totalAscent() const { return stats[11]; }
    double totalDescent() const { return stats[12]; }
    double maxPulse() const { return stats[13]; }
    double minPulse() const { return stats[14]; }
    double meanPulse() const { return stats[15]; }
    double maxPower() const { return stats[16]; }
    double minPower() const { return stats[17]; }
    double meanPower() const { return stats[18]; }
    double maxCadence() const { return stats[19]; }
    double minCadence() const { return stats[20]; }
    double meanCadence() const { return stats[21]; }

private:
    bool changed();
    void scanPath();
    void resample();
    void heightsFromGradients();
    void gradientsFromHeights();
    void deriveSpeeds();
    void synthesizeTimes();
    void smooth();
    void computeStatistics();
    double kernelWeight(double x) const;

    PathPoint cacheSample;
    double cacheDistance = -1.0;
    Path* pathValue; // not owned, never null
    double smoothing = 0;
    std::array<double, 22> stats {};
    std::array<double, 5> speeds; // flat, 5 % up, 10 % up, 5 % down, 10 % down
    std::array<bool, 8> present {};
    std::vector<PathPoint> samples; // in path order, in one block
    int fingerprintCount = -1;
    std::uint64_t fingerprint[8] = {};
    bool dirty = true;
    std::array<double, 101> kernel;
};
