// The clusterer's sort of edge centres: the order of std::stable_sort by the coordinate, for the
// short parts it hands to the merge sort and the long ones it sorts by digits.
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeCentreSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string name;
    size_t count;
    // The coordinates drawn from [low, high]; a narrow range makes many ties.
    int32_t low;
    int32_t high;
};

std::vector<EdgeCentre> Centres(const Case& c, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> coordinate(c.low, c.high);
    std::vector<EdgeCentre> centres(c.count);
    for (size_t i = 0; i < c.count; i++) {
        centres[i].m_x = coordinate(random);
        centres[i].m_y = coordinate(random);
        centres[i].m_edge = static_cast<uint32_t>(i); // tells apart the ties' order
        centres[i].m_facts = static_cast<uint32_t>(c.count - i);
    }
    return centres;
}

bool Same(const std::vector<EdgeCentre>& a, const std::vector<EdgeCentre>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const EdgeCentre& x, const EdgeCentre& y) {
        return x.m_x == y.m_x && x.m_y == y.m_y && x.m_edge == y.m_edge && x.m_facts == y.m_facts;
    });
}

TEST(EdgeCentreSort, OrdersAsTheStableSortByEitherCoordinate)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        { "empty", 0, 0, 0 },
        { "one", 1, 5, 5 },
        { "short, many ties", 1000, 0, 9 },
        { "long, every coordinate alike", 5000, 42, 42 },
        { "long, many ties", 20000, -3, 3 },
        { "long, across the sign", 20000, -100000, 100000 },
        { "long, the whole range", 50000, kMin, kMax },
        { "long, differing in the low digit only", 8000, 1 << 20, (1 << 20) + 2000 },
    };
    std::vector<EdgeCentre> scratch;
    for (const Case& c : cases) {
        for (const bool byX : { true, false }) {
            std::vector<EdgeCentre> sorted = Centres(c, 7);
            std::vector<EdgeCentre> expected = sorted;
            std::stable_sort(expected.begin(), expected.end(),
                [byX](const EdgeCentre& a, const EdgeCentre& b) { return byX ? a.m_x < b.m_x : a.m_y < b.m_y; });
            SortEdgeCentres(sorted.data(), sorted.size(), byX, scratch);
            EXPECT_TRUE(Same(sorted, expected)) << c.name << (byX ? ", by x" : ", by y");
        }
    }
}

TEST(EdgeCentreSort, ASortedPartSortedAgainKeepsItsOrder)
{
    // The clusterer sorts the halves of a part again, by the other coordinate or by the same one.
    std::vector<EdgeCentre> centres = Centres({ "", 30000, -50, 50 }, 11);
    std::vector<EdgeCentre> scratch;
    SortEdgeCentres(centres.data(), centres.size(), true, scratch);
    const std::vector<EdgeCentre> once = centres;
    SortEdgeCentres(centres.data(), centres.size(), true, scratch);
    EXPECT_TRUE(Same(centres, once));
    SortEdgeCentres(centres.data() + 10000, 20000, false, scratch);
    std::vector<EdgeCentre> expected = once;
    std::stable_sort(expected.begin() + 10000, expected.end(),
        [](const EdgeCentre& a, const EdgeCentre& b) { return a.m_y < b.m_y; });
    EXPECT_TRUE(Same(centres, expected));
}

} // namespace
