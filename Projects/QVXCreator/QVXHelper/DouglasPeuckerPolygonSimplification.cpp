// SimplifyPolygon: the rings of a polygon simplified one by one, then the crossings between rings
// repaired by refining one ring of a crossing pair at a time.
#include "Projects/QVXCreator/QVXHelper/DouglasPeuckerPolyLineSimplification.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace {

typedef MapMercatorPolyLine::IndexArray SegmentList;

// The pairs of rings still to be tested, named (higher ring, lower ring); all set at the start.
class PendingPairs {
public:
    // Row r holds one bit for each lower ring, so three rings give rows of 0, 1 and 2 bits. A ring
    // has no bit for itself, and callers must rule out equal numbers before Get or Set.
    explicit PendingPairs(int32_t rings)
        : m_bits(static_cast<size_t>(rings))
    {
        for (int32_t r = 0; r < rings; r++)
            m_bits[static_cast<size_t>(r)].assign(static_cast<size_t>(r), true);
    }
    bool Get(int32_t a, int32_t b) const { return m_bits[Hi(a, b)][Lo(a, b)]; }
    void Set(int32_t a, int32_t b, bool value) { m_bits[Hi(a, b)][Lo(a, b)] = value; }
    bool Any() const
    {
        for (const std::vector<bool>& row : m_bits)
            if (std::find(row.begin(), row.end(), true) != row.end())
                return true;
        return false;
    }

private:
    static size_t Hi(int32_t a, int32_t b) { return static_cast<size_t>(std::max(a, b)); }
    static size_t Lo(int32_t a, int32_t b) { return static_cast<size_t>(std::min(a, b)); }
    std::vector<std::vector<bool>> m_bits;
};

typedef std::pair<int32_t, int32_t> RingPair;

// Gives a pair one spelling, so (2,5) and (5,2) are found as the same entry in the list of
// abandoned pairs.
RingPair PairOf(int32_t a, int32_t b)
{
    return RingPair(std::max(a, b), std::min(a, b));
}

// Whether a segment of the list is missing from the previous list (both sorted).
bool HasNewSegment(const SegmentList& list, const SegmentList& previous)
{
    // With an empty previous list any segment counts as new; an empty current list never does.
    for (int32_t i = 0; i < list.GetSize(); i++)
        if (!std::binary_search(previous.GetData(), previous.GetData() + previous.GetSize(), list[i]))
            return true;
    return false;
}

} // namespace

// Works in two phases. Each ring is first simplified on its own, leaving its source start, source
// indices and tolerance under the same ring number as its output line. The second phase tests
// pairs of rings and lowers the tolerance of one ring at a time, so rings without crossings keep
// their coarse form.
bool DouglasPeuckerPolyLineSimplification::SimplifyPolygon(
    const WkArrayExtL<WkPolygonPoint>& polygon, WkArrayExtL<MapMercatorPolyLine>& outLines, uint32_t accuracy)
{
    outLines.RemoveAll();
    std::vector<const WkPolygonPoint*> ringStarts;
    std::vector<IndexArray> ringIndices;

    int32_t first = 0;
    for (int32_t i = 0; i < polygon.GetSize(); i++) {
        if ((polygon[i].m_y & WkPolygonPoint::kFlagBit) == 0)
            continue;
        try {
            const int32_t line = outLines.Add(MapMercatorPolyLine());
            ringIndices.emplace_back();
            // Points into the polygon's own storage, which must stay in place until the repair is
            // over.
            ringStarts.push_back(polygon.GetData() + first);
            Simplify(polygon.GetData() + first, static_cast<uint32_t>(i - first + 1), outLines[line],
                ringIndices.back(), accuracy, false, true);
        } catch (const std::bad_alloc&) {
            WK_ASSERTION_FAILED();
        }
        first = i + 1;
    }
    const int32_t rings = static_cast<int32_t>(ringIndices.size());
    // A failed allocation can leave the arrays with different lengths. A ring number would then no
    // longer mean the same ring in each, so the repair between rings is not started.
    if (outLines.GetSize() != rings || static_cast<int32_t>(ringStarts.size()) != rings) {
        WK_ASSERTION_FAILED();
        return true;
    }

    const float squaredAccuracy = static_cast<float>(accuracy) * static_cast<float>(accuracy);
    // Starts from the very value that is compared with == later, so equality is exact and tells
    // that a ring has not been lowered yet.
    std::vector<float> tolerances(static_cast<size_t>(rings), squaredAccuracy);
    PendingPairs pending(rings);
    std::vector<RingPair> givenUp;
    const auto isGivenUp = [&givenUp](int32_t a, int32_t b) {
        return std::find(givenUp.begin(), givenUp.end(), PairOf(a, b)) != givenUp.end();
    };
    bool result = true;
    SegmentList segments[2];
    SegmentList previous[2];

    const auto workPair = [&](int32_t a, int32_t b) {
        const int32_t ring[2] = { a, b };
        for (int32_t k = 0; k < 2; k++) {
            segments[k].RemoveAll();
            previous[k].RemoveAll();
        }
        // Set: this ring's next refinement needs a lower tolerance first.
        bool flag[2] = { tolerances[static_cast<size_t>(a)] == squaredAccuracy,
            tolerances[static_cast<size_t>(b)] == squaredAccuracy };
        while (pending.Get(a, b)) {
            if (outLines[a].FindIntersections(outLines[b], segments[0], segments[1]) == 0)
                break;
            for (int32_t k = 0; k < 2; k++) {
                if (tolerances[static_cast<size_t>(ring[k])] != squaredAccuracy && flag[k]
                    && HasNewSegment(segments[k], previous[k]))
                    flag[k] = false; // new crossing segments can be refined at the present tolerance
            }
            const float tolA = tolerances[static_cast<size_t>(a)];
            const float tolB = tolerances[static_cast<size_t>(b)];
            // Lowered tolerances are either at least 1 or exactly 0, so this means that both rings
            // have reached 0 and neither has anything left to insert.
            if (tolA <= 0.5f && tolB <= 0.5f && flag[0] && flag[1]) {
                ReportCrossIntersections(polygon, outLines, a, b, accuracy);
                pending.Set(a, b, false);
                givenUp.push_back(PairOf(a, b));
                result = false;
            } else {
                int32_t p; // 0: ring a, 1: ring b
                // At equal tolerance the ring that can go on without lowering is taken, otherwise
                // the one with the higher number, whatever the argument order. At unequal
                // tolerance the coarser ring is taken: with 4 and 16 it is the one at 16.
                if (tolA == tolB) {
                    if (flag[0] != flag[1])
                        p = flag[0] ? 1 : 0;
                    else
                        p = b > a ? 1 : 0;
                } else {
                    p = tolA <= tolB ? 1 : 0;
                }
                const int32_t r = ring[p];
                float& tolerance = tolerances[static_cast<size_t>(r)];
                if (flag[p]) {
                    tolerance *= 0.25f;
                    if (tolerance < 1)
                        tolerance = 0;
                }
                // Source indices count from the start of their ring, so the source must be
                // switched before either repair method runs.
                m_points = ringStarts[static_cast<size_t>(r)];
                int32_t inserted = 0;
                // If segment 2 gains three points, a listed segment 5 is by then segment 8.
                for (int32_t k = 0; k < segments[p].GetSize(); k++)
                    inserted += RefineSegment(
                        segments[p][k] + inserted, outLines[r], ringIndices[static_cast<size_t>(r)], tolerance);
                if (inserted > 0) {
                    // The inserted points can make the ring cross itself, which the test between
                    // rings would not notice.
                    RemoveSelfIntersections(outLines[r], ringIndices[static_cast<size_t>(r)], tolerance, true);
                    // The same tolerance gets another try, as the crossing may have moved to
                    // segments not refined yet.
                    flag[p] = false;
                    // Every neighbour of the refined ring is tested again, this pair included.
                    for (int32_t q = 0; q < rings; q++)
                        if (q != r && !isGivenUp(q, r))
                            pending.Set(q, r, true);
                } else {
                    flag[p] = true;
                }
            }
            // Kept for the next round, where segments that newly cross show that the present
            // tolerance is still worth a try.
            previous[0] = segments[0];
            previous[1] = segments[1];
        }
        pending.Set(a, b, false);
    };

    // Refining a ring can reopen pairs that were already settled, hence the repeated sweeps. They
    // come to an end because a pair is reopened only after source points were inserted, and
    // abandoned pairs are not set again.
    while (pending.Any()) {
        for (int32_t a = 0; a < rings; a++)
            for (int32_t b = 0; b < rings; b++)
                if (a != b && pending.Get(a, b) && !isGivenUp(a, b))
                    workPair(a, b);
    }
    return result;
}
