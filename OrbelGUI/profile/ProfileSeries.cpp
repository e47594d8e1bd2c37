/*
 * Turns the points of a path into evenly dense samples and derives from them what the charts show.
 * A call of update copies and subdivides the path, fills in missing heights, gradients, speeds and
 * times from one another, smooths the result if asked to and works out the statistics. The flags
 * in present tell which kinds of values exist, and each step both reads and extends them, so the
 * order of the steps matters. The read-outs then walk the finished samples, adding up distances
 * from the start; they show the state of the last update.
 */
#include "OrbelGUI/profile/ProfileSeries.h"

#include "engine3d/core/ElevationModel.h"
#include "geoobjects/path/Path.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// In metres. Segments are cut into pieces shorter than this.
constexpr double stepLength = 20.0;
// Thresholds and factors the charts have always used in single precision.
const double oneCentimetre = static_cast<double>(0.01f);
const double kmhFactor = static_cast<double>(3.6f);

double dist(const PathPoint& a, const PathPoint& b)
{
    return distance(a.position(), b.position());
}

double modelHeight(const P2D& p)
{
    return ElevationModel::instance()->heightAt(p);
}

// An empty model contains no point; its area isn't asked for then.
bool modelContains(const P2D& p)
{
    const ElevationModel* model = ElevationModel::instance();
    return !model->isEmpty() && model->area().contains(p);
}

} // namespace

ProfileSeries::ProfileSeries(Path* path)
    : pathValue(path)
{
    // In metres per second, in the order of setSpeeds: flat, 5 % up, 10 % up, 5 % down, 10 % down.
    speeds = { 10.0 / kmhFactor, 8.0 / kmhFactor, 4.0 / kmhFactor, 12.0 / kmhFactor, 16.0 / kmhFactor };
    // A bell curve tabulated from 0 to 4 standard deviations in steps of 1/25: entry 0 is 1, entry
    // 25 about 0.607, entry 100 about 0.0003. kernelWeight reads between the entries.
    for (int i = 0; i <= 100; ++i) {
        const double x = i / 25.0;
        kernel[static_cast<std::size_t>(i)] = std::exp(-x * x / 2);
    }
}

ProfileSeries::~ProfileSeries() = default;

// Only marks the series as outdated; the samples change at the next update. The width is in
// metres, and below 10 nothing is smoothed.
void ProfileSeries::setSmoothingWidth(double width)
{
    if (width != smoothing)
        dirty = true;
    smoothing = width;
}

// Metres per second, as in the constructor. Setting the same five values again causes no rebuild.
void ProfileSeries::setSpeeds(double flat, double up5, double up10, double down5, double down10)
{
    const std::array<double, 5> given = { flat, up5, up10, down5, down10 };
    if (given != speeds)
        dirty = true;
    speeds = given;
}

QString ProfileSeries::pathName() const
{
    return pathValue->name();
}

int ProfileSeries::pathPointCount() const
{
    return pathValue->pointCount();
}

// The pointer leads into the sample vector, so it must not be kept across an update, which clears
// and refills that vector.
const PathPoint* ProfileSeries::sampleAt(int index) const
{
    if (index < 0 || index >= sampleCount())
        return nullptr;
    return &samples[static_cast<std::size_t>(index)];
}

// Entries 0 and 1 of present stand for positions and times, so the flag of chart k lies at k + 2:
// the pulse, chart 3, at entry 5.
ProfileChartSet ProfileSeries::availableKinds() const
{
    ProfileChartSet kinds = 0;
    for (int k = 0; k < profileChartCount; ++k)
        if (present[static_cast<std::size_t>(k + 2)])
            kinds |= chartBit(k);
    return kinds;
}

// Sums the samples into eight words and compares these and the count with the ones remembered. A
// difference is stored at once, so asking again without a change in between gives false.
bool ProfileSeries::changed()
{
    std::uint64_t now[8] = {};
    for (int c = 0; c < sampleCount(); ++c)
        samples[static_cast<std::size_t>(c)].addToChecksum(now, c);
    const bool differs = sampleCount() != fingerprintCount || !std::equal(now, now + 8, fingerprint);
    if (differs) {
        fingerprintCount = sampleCount();
        std::copy(now, now + 8, fingerprint);
    }
    return differs;
}

bool ProfileSeries::update()
{
    // The call of changed stands first so that its fingerprint is brought up to date whatever the
    // other two conditions say.
    if (!changed() && !dirty && !pathValue->pointsChanged())
        return false;
    // A lookup of the earlier build must not answer for the new one.
    cacheDistance = -1.0;
    // Each step feeds on the ones before: heights come from gradients or gradients from heights,
    // speeds from times or gradients, and times from speeds. Smoothing waits until the derived
    // values exist, and the statistics describe the smoothed samples.
    scanPath();
    resample();
    heightsFromGradients();
    gradientsFromHeights();
    deriveSpeeds();
    synthesizeTimes();
    if (smoothing >= 10.0)
        smooth();
    computeStatistics();
    dirty = false;
    pathValue->setPointsChanged(false);
    return true;
}

// One point with a value is enough to set a flag, so a flag doesn't promise the value at every
// sample; later steps still ask the single sample.
void ProfileSeries::scanPath()
{
    present.fill(false);
    for (int i = 0; i < pathValue->pointCount(); ++i) {
        const PathPoint* p = pathValue->pointAt(i);
        present[0] = present[0] || p->geoPosition().y > 10.0;
        present[1] = present[1] || p->hasDateTime();
        present[2] = present[2] || p->hasHeight();
        present[3] = present[3] || p->hasInclination();
        present[4] = present[4] || p->hasSpeed();
        present[5] = present[5] || p->hasPulse();
        present[6] = present[6] || p->hasWatt();
        present[7] = present[7] || p->hasRpm();
    }
}

// The first point gives one sample. Each segment then adds its inner samples and one at its end
// point, so every path point appears once and carries pathPointMark.
void ProfileSeries::resample()
{
    samples.clear();
    const int n = pathValue->pointCount();
    if (n == 0)
        return;
    // All samples in one block, its room taken at once: a path of 10^6 points made 10^6 allocations
    // (and as many page faults) per rebuild.
    double count = 1;
    // The same number of pieces as m in the loop below. Counting in double can't overflow, and
    // from 1e8 on the vector is left to grow by itself.
    for (int i = 1; i < n; ++i)
        count += std::floor(dist(*pathValue->pointAt(i - 1), *pathValue->pointAt(i)) / stepLength + 1);
    if (count < 1e8)
        samples.reserve(static_cast<std::size_t>(count));
    int counted = 0;
    samples.push_back(*pathValue->pointAt(0));
    // This reference holds only until the next push_back, which may move the samples.
    PathPoint& first = samples.back();
    first.setLinkID(0);
    if (!first.hasHeight()) {
        first.setHeight(modelHeight(first.position()));
        ++counted;
    }
    first.setFlag(pathPointMark);
    if (n == 1)
        return;

    // Bridge and tunnel sections get a straight ramp between the heights of their end points.
    bool bridging = false;
    // State of the current ramp, kept from segment to segment: its whole length, the part already
    // passed and the heights at both ends.
    double length = 0, covered = 0, h1 = 0, h2 = 0;
    auto endHeight = [](const PathPoint* p) { return p->hasHeight() ? p->height() : modelHeight(p->position()); };
    for (int i = 1; i < n; ++i) {
        const PathPoint* a = pathValue->pointAt(i - 1);
        const PathPoint* b = pathValue->pointAt(i);
        const double d = dist(*a, *b);
        // 50 m give 3 pieces of 16.7 m, 20 m give 2 of 10 m. Two points at one place give 1, so m
        // is never 0 as a divisor.
        const int m = static_cast<int>(d / stepLength + 1);

        double hs = 0, he = 0;
        // A ramp begins at a joint or a start. A joint also ends the ramp before it, so a section
        // with joints becomes a chain of ramps.
        if (a->bridgeMode() == PathPoint::BridgeJoint || a->bridgeMode() == PathPoint::BridgeStart) {
            h1 = endHeight(a);
            if (b->bridgeMode() != PathPoint::NoBridge) {
                length = 0;
                covered = 0;
                bridging = false;
                // Looks ahead for the next joint or end and adds up the length on the way. If none
                // follows, bridging stays false and the segment is treated like open ground.
                for (int k = i; k < n; ++k) {
                    const PathPoint* pk = pathValue->pointAt(k);
                    length += dist(*pathValue->pointAt(k - 1), *pk);
                    if (pk->bridgeMode() == PathPoint::BridgeJoint || pk->bridgeMode() == PathPoint::BridgeEnd) {
                        h2 = endHeight(pk);
                        bridging = true;
                        break;
                    }
                }
            }
        }
        // Switches the ramp off between the end of one section and the start of another, and where
        // the next point is on no bridge.
        if (b->bridgeMode() == PathPoint::NoBridge || a->bridgeMode() == PathPoint::BridgeEnd)
            bridging = false;
        if (bridging) {
            // A section of no length has no slope: it stays at the height of its start.
            hs = length > 0 ? h1 + (h2 - h1) * covered / length : h1;
            // With h1 = 100, h2 = 110 and a length of 200 m, a segment of 50 m that begins after
            // 100 m runs from 105 to 107.5.
            covered += d;
            he = length > 0 ? h1 + (h2 - h1) * covered / length : h1;
        }

        for (int j = 1; j <= m; ++j) {
            // Starts as a copy of a, so what interpolate leaves alone keeps the value of the
            // segment's start.
            samples.push_back(*a);
            PathPoint& s = samples.back();
            s.interpolate(*a, *b, static_cast<double>(j) / m);
            if (bridging) {
                s.setHeight(hs + (he - hs) * j / m);
                ++counted;
            } else if (!s.hasHeight() && modelContains(s.position())) {
                // The model only fills a gap: a height the sample already has is kept, except on a
                // ramp.
                s.setHeight(modelHeight(s.position()));
                ++counted;
            }
            // The mark is also cleared explicitly, because the copy of a may have brought it
            // along.
            if (j == m)
                s.setFlag(pathPointMark);
            else
                s.clearFlag(pathPointMark);
        }
    }
    // A single filled height makes no profile; from two on the height chart is available.
    if (counted > 1)
        present[2] = true;
}

// Applies only where the path has gradients but neither its points nor the model gave heights.
// Gradients are ratios, rise over distance.
void ProfileSeries::heightsFromGradients()
{
    if (hasHeights() || !hasGradients() || !hasGeoPositions())
        return;
    double h = 0, lowest = 0;
    const int n = sampleCount();
    for (int i = 0; i < n; ++i) {
        PathPoint& p = samples[static_cast<std::size_t>(i)];
        PathPoint& q = i + 1 < n ? samples[static_cast<std::size_t>(i + 1)] : p;
        // The mean of two neighbouring gradients times their distance: 0.04 and 0.06 over 20 m add
        // 1 m. The last sample is its own neighbour and adds nothing.
        h += (p.inclination() + q.inclination()) * dist(p, q) / 2;
        lowest = std::min(lowest, h);
        q.setHeight(h);
    }
    // The sum starts at 0, so a path that falls below its start would have negative heights; the
    // shift brings the lowest sum to 0.
    if (lowest < 0)
        for (PathPoint& s : samples)
            s.setHeight(s.height() - lowest);
    present[2] = true;
}

namespace {

// The gradient at sample i from the heights of its neighbours: the forward slope at the first
// sample, the backward slope at the last, the mean of both between. False where no neighbour lies
// a usable distance away.
bool slopeAt(const std::vector<PathPoint>& samples, std::size_t i, double& g)
{
    // At either end the missing neighbour is the sample itself, so that side has distance 0 and
    // drops out below.
    const PathPoint& s = samples[i];
    const PathPoint& p = i > 0 ? samples[i - 1] : s;
    const PathPoint& n = i + 1 < samples.size() ? samples[i + 1] : s;
    const double dp = dist(p, s), dn = dist(s, n);
    // The added centimetre keeps the divisor above 0; 1 m over 20 m gives 0.04998 in place of
    // 0.05.
    const double a = (s.height() - p.height()) / (dp + 0.01);
    const double b = (n.height() - s.height()) / (dn + 0.01);
    // On false g stays as the caller left it, which gradientsFromHeights relies on.
    if (!((dp > 0 || dn > 0) && (dp >= oneCentimetre || dn >= oneCentimetre)))
        return false;
    g = (a + b) / 2;
    if (dp < oneCentimetre)
        g = b;
    if (dn < oneCentimetre)
        g = a;
    return true;
}

} // namespace

// Declared outside the loop, g carries the last known gradient over samples without a usable
// neighbour; before the first one it is 0.
void ProfileSeries::gradientsFromHeights()
{
    if (hasGradients() || !hasGeoPositions() || !hasHeights())
        return;
    double g = 0;
    int counted = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (slopeAt(samples, i, g))
            ++counted;
        samples[i].setInclination(g);
    }
    if (counted > 0)
        present[3] = true;
}

// Joins the five speeds by straight lines over gradients from -0.1 to 0.1, in metres per second.
// With the speeds set in the constructor, 0.025 falls in interval 2 at f = 0.5 and gives 9 km/h,
// midway between 10 and 8.
double ProfileSeries::speedForGradient(double g) const
{
    static const double nodes[5] = { static_cast<double>(-0.1f), static_cast<double>(-0.05f), 0.0,
        static_cast<double>(0.05f), static_cast<double>(0.1f) };
    const double v[5] = { speeds[4], speeds[3], speeds[0], speeds[1], speeds[2] };
    // The clamp extends the outer intervals beyond 10 %: a gradient of -0.15 has f = -1 in
    // interval 0 and gives 20 km/h with the constructor's speeds.
    const int k = std::clamp(static_cast<int>(std::floor(20 * g + 2)), 0, 3);
    const double f = (g - nodes[k]) / static_cast<double>(0.05f);
    // At 0.15 the straight line of the constructor's speeds reaches 0 km/h; the correction below
    // turns this into 4 * 4 / (8 - 0) = 2. At v[4] itself both formulas agree, so the curve has no
    // jump.
    double speed = (1 - f) * v[k] + f * v[k + 1];
    // Steeper than 10 % uphill the speed falls towards 0 but stays positive.
    if (speed < v[4])
        speed = v[4] * v[4] / (2 * v[4] - speed);
    return speed;
}

// Measured times take precedence; without them the speed is estimated from the gradient. Neither
// happens if the path has speeds of its own.
void ProfileSeries::deriveSpeeds()
{
    if (hasSpeeds() || !hasGeoPositions())
        return;
    int counted = 0;
    const std::size_t n = samples.size();
    if (hasTimes()) {
        for (std::size_t i = 0; i < n; ++i) {
            PathPoint& s = samples[i];
            const PathPoint& p = i > 0 ? samples[i - 1] : s;
            const PathPoint& nx = i + 1 < n ? samples[i + 1] : s;
            if (!p.hasDateTime() || !s.hasDateTime() || !nx.hasDateTime())
                continue;
            // Whole date-times, so that a track over midnight or over several days keeps its speeds.
            const double dt = p.dateTime().msecsTo(nx.dateTime()) / 1000.0;
            // The mean over both neighbouring pieces: 20 m and 20 m in 10 s give 4 m/s. At the
            // ends the sample stands in for the missing neighbour and one piece remains.
            const double dp = dist(p, s), dn = dist(s, nx);
            if (dt > 0 && (dp > 0 || dn > 0)) {
                s.setSpeed((dp + dn) / dt);
                ++counted;
            }
        }
    } else if (hasGradients() || hasHeights()) {
        const bool fromGradients = hasGradients();
        // Samples without a known gradient repeat the last estimate, beginning with the speed on
        // the flat.
        double previous = speeds[0];
        for (std::size_t i = 0; i < n; ++i) {
            PathPoint& s = samples[i];
            double g = 0;
            const bool known = fromGradients ? s.hasInclination() : slopeAt(samples, i, g);
            if (known) {
                previous = speedForGradient(fromGradients ? s.inclination() : g);
                ++counted;
            }
            s.setSpeed(previous);
        }
    }
    if (counted > 0)
        present[4] = true;
}

// Needs speeds, so it must follow deriveSpeeds. The times are only good for differences, as the
// start date is arbitrary.
void ProfileSeries::synthesizeTimes()
{
    if (hasTimes() || !hasGeoPositions() || !hasSpeeds())
        return;
    // The start in local time, its offset from UTC fixed: each sample's time is then plain arithmetic
    // (a local time is looked up in the zone data, which the C library reads from disk again at every
    // conversion when TZ is unset: 20 s for a track of 10^6 points without time stamps).
    const QDateTime local(QDate(2000, 1, 1), QTime(0, 0, 0), Qt::LocalTime);
    const QDateTime start = local.toOffsetFromUtc(local.offsetFromUtc());
    // Used until a sample brings a speed of its own; a flat speed near 0 is replaced by 5 m/s.
    double used = speeds[0] > static_cast<double>(0.001f) ? speeds[0] : 5.0;
    double t = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        PathPoint& s = samples[i];
        if (i > 0) {
            double v = s.hasSpeed() ? s.speed() : used;
            // A standstill counts as 1 cm/s, so that the division below stays finite: 20 m then
            // take 2000 s.
            if (v < oneCentimetre)
                v = oneCentimetre;
            used = v;
            t += dist(samples[i - 1], s) / v;
        }
        // The running total is rounded, not the single step, so the rounding errors don't add up
        // along the path.
        s.setDateTime(start.addSecs(static_cast<qint64>(std::floor(t + 0.5))));
    }
    present[1] = true;
}

// Takes the distance as a fraction of the smoothing width, which thus spans 4 standard deviations:
// 0.25 reads entry 25, about 0.607. From 1 on the weight is 0, which also keeps i + 1 within the
// table.
double ProfileSeries::kernelWeight(double x) const
{
    const double a = std::fabs(x);
    if (a >= 1)
        return 0;
    const double b = 100 * a;
    const int i = static_cast<int>(std::floor(b));
    const double f = b - i;
    return (1 - f) * kernel[static_cast<std::size_t>(i)] + f * kernel[static_cast<std::size_t>(i + 1)];
}

namespace {

// The kinds count as in ProfileChartKind, with cadence as the default case. Values come in stored
// units, a ratio for the gradient and metres per second for the speed; setKindValue must follow
// the same order.
double kindValue(const PathPoint& p, int kind)
{
    switch (kind) {
    case 0:
        return p.height();
    case 1:
        return p.inclination();
    case 2:
        return p.speed();
    case 3:
        return p.pulse();
    case 4:
        return p.watt();
    default:
        return p.rpm();
    }
}

void setKindValue(PathPoint& p, int kind, double v)
{
    switch (kind) {
    case 0:
        p.setHeight(v);
        break;
    case 1:
        p.setInclination(v);
        break;
    case 2:
        p.setSpeed(v);
        break;
    case 3:
        p.setPulse(v);
        break;
    case 4:
        p.setWatt(v);
        break;
    default:
        p.setRpm(v);
        break;
    }
}

} // namespace

// Replaces each value by a weighted mean of the samples within the smoothing width on either side,
// measured along the path. It covers the derived kinds as well, since their flags are set by now.
void ProfileSeries::smooth()
{
    std::vector<int> kinds;
    for (int k = 0; k < profileChartCount; ++k)
        if (present[static_cast<std::size_t>(k + 2)])
            kinds.push_back(k);
    if (kinds.empty())
        return;
    const std::size_t n = samples.size();
    // Distance of each sample from the start. It never falls, which the moving window below
    // depends on.
    std::vector<double> s(n, 0.0);
    for (std::size_t i = 1; i < n; ++i)
        s[i] = s[i - 1] + dist(samples[i - 1], samples[i]);
    const double w = smoothing;
    // The recorded values are set aside because the samples are overwritten in the loop; otherwise
    // smoothed values would flow into their successors.
    std::vector<std::vector<double>> recorded(kinds.size(), std::vector<double>(n));
    for (std::size_t k = 0; k < kinds.size(); ++k)
        for (std::size_t i = 0; i < n; ++i)
            recorded[k][i] = kindValue(samples[i], kinds[k]);
    // The weights depend only on the distances: worked out once per sample for all kinds.
    // bench/profile_series, 12001 samples at 4965 m: rebuild 249 ms -> 199 ms (per kind: 247 ms).
    std::vector<double> weights;
    std::size_t lo = 0, hi = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Both ends of the window only move forward from sample to sample, so finding it takes one
        // sweep in all. lo stops at i at the latest, where the distance is 0.
        while (s[i] - s[lo] > w)
            ++lo;
        if (hi < i)
            hi = i;
        while (hi + 1 < n && s[hi + 1] - s[i] <= w)
            ++hi;
        weights.assign(hi - lo + 1, 0.0);
        // The sample itself counts with weight 1, here and as the starting value of sum. Its entry
        // in weights stays 0, so the loop over j doesn't add it twice.
        double total = 1;
        for (std::size_t j = lo; j <= hi; ++j) {
            if (j == i)
                continue;
            weights[j - lo] = kernelWeight((s[i] - s[j]) / w);
            total += weights[j - lo];
        }
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const std::vector<double>& values = recorded[k];
            double sum = values[i];
            for (std::size_t j = lo; j <= hi; ++j)
                sum += weights[j - lo] * values[j];
            setKindValue(samples[i], kinds[k], sum / total);
        }
    }
}

// The slots of stats: 0 duration in seconds, 1 length along the slope, 2 length in the plane, 3 to
// 5 height (high, low, mean), 6 and 7 steepest climb and descent, 8 to 10 speed (low, high, mean),
// 11 and 12 total ascent and descent, then high, low and mean of pulse, power and cadence from 13,
// 16 and 19. Without samples all are 0.
void ProfileSeries::computeStatistics()
{
    stats.fill(0.0);
    if (samples.empty())
        return;
    double& duration = stats[0];
    if (samples.front().hasDateTime() && samples.back().hasDateTime())
        duration = static_cast<double>(samples.front().dateTime().secsTo(samples.back().dateTime()));

    // Heights, speed, pulse, power, cadence: first-value flag, weighted sum, weight sum, count, gap.
    struct Running {
        bool first = true;
        double sum = 0, weights = 0, gap = 0;
        int count = 0;
        double low = 0, high = 0;
        void add(double v, double d)
        {
            // Weighs a value by the distance since the last sample that had one: after 40 m
            // without a pulse, the next pulse at a step of 20 m counts for 60 m.
            sum += (d + gap) * v;
            weights += d + gap;
            ++count;
            gap = 0;
            if (first) {
                low = high = v;
                first = false;
            } else {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
        // A single value at the start has no distance behind it, so the mean is 0 then, while low
        // and high hold the value.
        double mean() const { return count > 0 && weights > 0 ? sum / weights : 0; }
    };
    Running height, speed, pulse, power, cadence;
    bool firstClimb = true, firstDescent = true;
    double lastHeight = 0;
    const double climbLimit = static_cast<double>(0.001f);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const PathPoint& p = samples[i];
        const double d = i > 0 ? dist(samples[i - 1], p) : 0.0;
        double dh = 0;
        if (p.hasHeight()) {
            const double h = p.height();
            // Read before add, which clears the flag; the first height has no predecessor to
            // differ from.
            const bool firstHeight = height.first;
            height.add(h, d);
            if (!firstHeight) {
                dh = h - lastHeight;
                // Steps of up to a centimetre count as level ground.
                if (dh > oneCentimetre)
                    stats[11] += dh;
                if (dh < -oneCentimetre)
                    stats[12] -= dh;
            }
            lastHeight = h;
        } else {
            height.gap += d;
        }
        if (p.hasInclination()) {
            const double g = p.inclination();
            if (g > climbLimit && (firstClimb || g > stats[6])) {
                stats[6] = g;
                firstClimb = false;
            }
            // The descent is kept as a positive number, so 7 holds 0.08 for a fall of 8 %.
            if (g < -climbLimit && (firstDescent || -g > stats[7])) {
                stats[7] = -g;
                firstDescent = false;
            }
        }
        const std::pair<Running*, bool> others[]
            = { { &speed, p.hasSpeed() }, { &pulse, p.hasPulse() }, { &power, p.hasWatt() }, { &cadence, p.hasRpm() } };
        const double values[] = { p.speed(), p.pulse(), p.watt(), p.rpm() };
        for (int k = 0; k < 4; ++k) {
            if (others[k].second)
                others[k].first->add(values[k], d);
            else
                others[k].first->gap += d;
        }
        // A step of 20 m with a rise of 15 m adds 25 m here and 20 m to the plane length.
        stats[1] += std::sqrt(d * d + dh * dh + 0.000001);
        stats[2] += d;
    }
    stats[3] = height.high;
    stats[4] = height.low;
    stats[5] = height.mean();
    stats[8] = speed.low;
    stats[9] = speed.high;
    stats[10] = speed.mean();
    stats[13] = pulse.high;
    stats[14] = pulse.low;
    stats[15] = pulse.mean();
    stats[16] = power.high;
    stats[17] = power.low;
    stats[18] = power.mean();
    stats[19] = cadence.high;
    stats[20] = cadence.low;
    stats[21] = cadence.mean();
    // With a known duration the mean speed is slope length over time and replaces the
    // distance-weighted mean stored above.
    if (duration > 0)
        stats[10] = stats[1] / duration;
}

// Minutes or kilometres from the start. There is no axis for fewer than two samples, nor over time
// without times.
std::optional<std::vector<double>> ProfileSeries::xValues(bool overTime, bool pathPointsOnly) const
{
    if (sampleCount() < 2 || (overTime && !hasTimes()))
        return std::nullopt;
    std::vector<double> x;
    x.reserve(pathPointsOnly ? static_cast<std::size_t>(pathPointCount()) : samples.size());
    const QDateTime t0 = samples.front().dateTime();
    double s = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const PathPoint& p = samples[i];
        // Added before the sample may be skipped, so that a path point's distance includes the
        // samples left out before it.
        if (i > 0)
            s += dist(samples[i - 1], p);
        if (pathPointsOnly && i > 0 && !p.testFlag(pathPointMark))
            continue;
        if (i == 0)
            x.push_back(0.0);
        else if (overTime)
            x.push_back(static_cast<double>(t0.secsTo(p.dateTime())) / 60);
        else
            x.push_back(s / 1000);
    }
    return x;
}

// Takes one chart bit, not an index: 4 leads to the speed, while 0 or a sum of bits gives no
// result. It leaves out the same samples as xValues, so the two lists match item by item.
std::optional<std::vector<double>> ProfileSeries::values(int kind, bool pace, bool pathPointsOnly) const
{
    int k = 0;
    while (k < profileChartCount && chartBit(k) != kind)
        ++k;
    if (k == profileChartCount)
        return std::nullopt;
    std::vector<double> out;
    out.reserve(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const PathPoint& p = samples[i];
        if (pathPointsOnly && i > 0 && !p.testFlag(pathPointMark))
            continue;
        double v = kindValue(p, k);
        // Chart units: 0.05 becomes 5 percent, and 2.5 m/s become 9 km/h or, as pace, about 6.66
        // minutes per kilometre. The small addend keeps the pace finite at a standstill, near
        // 10000.
        if (k == ChartGradient)
            v *= 100;
        else if (k == ChartSpeed)
            v = pace ? 1 / (v * kmhFactor / 60 + static_cast<double>(0.0001f)) : v * kmhFactor;
        out.push_back(v);
    }
    return out;
}

// Takes metres in the plane; places before the start or past the end give the first or last
// sample.
PathPoint ProfileSeries::sampleAtDistance(double s)
{
    if (samples.empty())
        return PathPoint();
    if (s >= length2D())
        return samples.back();
    if (s < 0)
        return samples.front();
    // Repeated queries within a centimetre reuse the last interpolated sample, which spares the
    // walk from the start. update resets this.
    if (std::fabs(s - cacheDistance) < 0.01)
        return cacheSample;
    double c0 = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double c1 = c0 + dist(samples[i - 1], samples[i]);
        if (s < c1) {
            cacheDistance = s;
            // In a segment of almost no length the fraction would divide by about zero, so its
            // first sample is taken.
            if (c1 - c0 < 0.00001)
                cacheSample = samples[i - 1];
            else
                cacheSample.interpolate(samples[i - 1], samples[i], (s - c0) / (c1 - c0));
            return cacheSample;
        }
        c0 = c1;
    }
    return samples.back();
}

// Minutes in, metres out, with whole seconds inside. Between two samples the distance grows evenly
// with time.
double ProfileSeries::distanceAtTime(double t) const
{
    if (samples.empty() || t <= 0)
        return 0;
    if (t >= duration() / 60)
        return length2D();
    const QDateTime t0 = samples.front().dateTime();
    double c0 = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const PathPoint& a = samples[i - 1];
        const PathPoint& b = samples[i];
        const double c1 = c0 + dist(a, b);
        const double tb = static_cast<double>(t0.secsTo(b.dateTime()));
        if (60 * t < tb) {
            const double ab = static_cast<double>(a.dateTime().secsTo(b.dateTime()));
            // Too few whole seconds to divide: the place stays at the start of the piece.
            if (ab < 2)
                return c0;
            return c0 + (c1 - c0) * (60 * t - static_cast<double>(t0.secsTo(a.dateTime()))) / ab;
        }
        c0 = c1;
    }
    return 0;
}

// The reverse of distanceAtTime, but kilometres in and minutes out. Halfway between samples at 600
// s and 610 s it gives 605 / 60, about 10.08.
double ProfileSeries::timeAtDistance(double kilometres) const
{
    const double s = 1000 * kilometres;
    if (samples.empty() || s <= 0)
        return 0;
    if (s >= length2D())
        return duration() / 60;
    const QDateTime t0 = samples.front().dateTime();
    double c0 = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const PathPoint& a = samples[i - 1];
        const PathPoint& b = samples[i];
        const double c1 = c0 + dist(a, b);
        if (c1 > s) {
            const double ta = static_cast<double>(t0.secsTo(a.dateTime()));
            if (c1 - c0 < oneCentimetre)
                return ta / 60;
            return (ta + static_cast<double>(a.dateTime().secsTo(b.dateTime())) * (s - c0) / (c1 - c0)) / 60;
        }
        c0 = c1;
    }
    return 0;
}

// Here x is in metres or seconds, unlike the minutes of distanceAtTime, hence the division by 60.
// Outside the path the result is 0.
double ProfileSeries::valueAt(double x, bool overTime, int kind, bool pace)
{
    if (x < 0)
        return 0;
    double s;
    if (!overTime) {
        if (x > length3D())
            return 0;
        s = x;
    } else {
        if (x > duration())
            return 0;
        s = distanceAtTime(x / 60);
    }
    // The cases are the chart bits 1 << k, so 4 is the speed; a combination of bits gives 0.
    switch (kind) {
    case 1:
        return heightAt(s);
    case 2:
        return gradientAt(s);
    case 4: {
        const double v = speedAt(s);
        if (!pace)
            return v;
        // A standstill has no pace; the caller leaves the value out.
        return v > 0 ? 1000 / v / 60 : std::numeric_limits<double>::quiet_NaN();
    }
    case 8:
        return pulseAt(s);
    case 16:
        return powerAt(s);
    case 32:
        return cadenceAt(s);
    default:
        return 0;
    }
}
