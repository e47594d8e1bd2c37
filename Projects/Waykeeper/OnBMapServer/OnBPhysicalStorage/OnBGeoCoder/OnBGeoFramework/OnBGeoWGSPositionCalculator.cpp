/*
 * Measures a polyline in whole units, chooses a target length along it and turns that length back
 * into a point. The target is either half the total or the place nearest to a given point. Both
 * passes share the rounded-down segment lengths, so the target and the running sum in the final
 * search agree.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/OnBGeoWGSPositionCalculator.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <limits>

// Tries bits from 15 down, as the root of a 32-bit value is below 65536, and keeps each whose
// square still fits: 10 gives 2, then 3.
uint32_t OnBGeoWGSPositionCalculator::IntegerSquareRoot(uint32_t value)
{
    uint32_t root = 0;
    for (int bit = 15; bit >= 0; bit--) {
        const uint32_t candidate = root | (1u << bit);
        if (static_cast<uint64_t>(candidate) * candidate <= value)
            root = candidate;
    }
    return root;
}

bool OnBGeoWGSPositionCalculator::Calculate(const std::vector<const IntPoint*>& polyline, const IntPoint& point,
    bool project, float* outFraction, uint32_t* outDistance, GeoPositionResult* outPosition)
{
    // Points beyond the cap are ignored, and the last one kept counts as the polyline's end.
    const size_t count = std::min<size_t>(polyline.size(), 65535);
    if (count < 2)
        return false;
    std::vector<uint32_t> lengths(count - 1);
    uint32_t total = 0;
    for (size_t i = 0; i + 1 < count; i++) {
        const int64_t dx = static_cast<int64_t>(polyline[i + 1]->x) - polyline[i]->x;
        const int64_t dy = static_cast<int64_t>(polyline[i + 1]->y) - polyline[i]->y;
        const uint64_t square = static_cast<uint64_t>(dx * dx + dy * dy);
        if (square > std::numeric_limits<uint32_t>::max())
            AssertionFailed("OnBGeoWGSPositionCalculator", 60);
        lengths[i] = IntegerSquareRoot(static_cast<uint32_t>(square));
        total += lengths[i];
    }

    uint32_t target = total / 2;
    if (project) {
        uint64_t best = std::numeric_limits<uint64_t>::max();
        uint32_t before = 0;
        target = 0;
        for (size_t i = 0; i + 1 < count; i++) {
            const IntPoint& s = *polyline[i];
            const IntPoint& e = *polyline[i + 1];
            const int64_t ex = static_cast<int64_t>(e.x) - s.x;
            const int64_t ey = static_cast<int64_t>(e.y) - s.y;
            const int64_t squared = ex * ex + ey * ey;
            float t = 0.0f;
            // A segment of length 0 keeps t at 0, which avoids dividing by zero and lets its start
            // point stand for it.
            if (squared != 0) {
                const int64_t dot
                    = (static_cast<int64_t>(point.x) - s.x) * ex + (static_cast<int64_t>(point.y) - s.y) * ey;
                t = static_cast<float>(dot) / static_cast<float>(squared);
            }
            // Staying below 1 keeps the target short of the segment's end, so the final search
            // stops in this segment: with length 10 the furthest target is 9.
            t = std::min(std::max(t, 0.0f), 0.9999f);
            const int64_t qx = s.x + static_cast<int64_t>(t * static_cast<float>(ex));
            const int64_t qy = s.y + static_cast<int64_t>(t * static_cast<float>(ey));
            const int32_t d = static_cast<int32_t>((qx - point.x) * (qx - point.x) + (qy - point.y) * (qy - point.y));
            const uint64_t widened = static_cast<uint64_t>(static_cast<int64_t>(d));
            // The strict comparison lets the earliest of equally near segments win.
            if (widened < best) {
                best = widened;
                target = before + static_cast<uint32_t>(t * static_cast<float>(lengths[i]));
            }
            before += lengths[i];
        }
        if (outFraction != nullptr)
            *outFraction = total == 0 ? 0.0f : static_cast<float>(target) / static_cast<float>(total);
        if (outDistance != nullptr)
            *outDistance = IntegerSquareRoot(static_cast<uint32_t>(best));
    }

    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < count; i++) {
        sum += lengths[i];
        // The first segment whose end lies beyond the target holds it. One of length 0 cannot
        // raise the sum past the target, so the division below never meets a zero length.
        if (sum <= target)
            continue;
        const IntPoint& s = *polyline[i];
        const IntPoint& e = *polyline[i + 1];
        // The share is measured back from the segment's end. For (0,0), (10,0), (10,10) the middle
        // is 10, the second segment gives f = 1 and the position is (10,0).
        const float f = static_cast<float>(sum - target) / static_cast<float>(lengths[i]);
        GeoPositionResult position;
        position.x = e.x + static_cast<int32_t>(f * static_cast<float>(static_cast<int64_t>(s.x) - e.x));
        position.y = e.y + static_cast<int32_t>(f * static_cast<float>(static_cast<int64_t>(s.y) - e.y));
        // Vertical segments have no slope in x and are not moved. Otherwise an end position shifts
        // one unit in x towards the segment's other end and follows the truncated slope in y: on
        // (0,0) to (10,20) the start becomes (1,2).
        if (e.x != s.x) {
            const int32_t slope
                = static_cast<int32_t>((static_cast<int64_t>(e.y) - s.y) / (static_cast<int64_t>(e.x) - s.x));
            if (i == 0 && position.x == s.x && position.y == s.y) {
                const int32_t sense = e.x > s.x ? 1 : -1;
                position.x += sense;
                position.y += sense * slope;
            } else if (i + 2 == count && position.x == e.x && position.y == e.y) {
                const int32_t sense = s.x > e.x ? 1 : -1;
                position.x += sense;
                position.y += sense * slope;
            }
        }
        if (outPosition != nullptr)
            *outPosition = position;
        return true;
    }
    return false;
}
