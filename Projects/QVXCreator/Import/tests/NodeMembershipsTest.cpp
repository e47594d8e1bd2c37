// The nodes' clusters kept for a later step: found in any order of the asks, the stored cluster for
// a node kept without one.
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/NodeMemberships.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"

#include <gtest/gtest.h>

#include <vector>

namespace node_memberships_test {

TEST(NodeMemberships, EachNodeFindsItsClusterWhateverTheOrderOfTheAsks)
{
    const NodeMemberships memberships({ { 3, 30 }, { 5, 50 }, { 6, 60 }, { 9, 90 } });
    struct Ask {
        oid_t node;
        oid_t cluster; // 0: none kept
    } const asks[] = {
        { 3, 30 }, { 5, 50 }, { 6, 60 }, { 9, 90 }, // in order, as the walks ask
        { 10, 0 }, { 9, 90 }, { 2, 0 }, { 3, 30 }, // past the last, then back
        { 4, 0 }, { 5, 50 }, { 7, 0 }, { 8, 0 }, { 9, 90 }, // between entries
        { 6, 60 }, { 3, 30 }, { 6, 60 }, { 6, 60 }, // backwards and the same again
    };
    for (const Ask& ask : asks) {
        oid_t cluster = 0;
        EXPECT_EQ(memberships.Find(ask.node, cluster), ask.cluster != 0) << ask.node;
        EXPECT_EQ(cluster, ask.cluster) << ask.node;
        const dbReference<DbRoutingCluster> stored(77);
        EXPECT_EQ(memberships.ClusterOf(ask.node, stored).getOid(), ask.cluster != 0 ? ask.cluster : 77) << ask.node;
    }
    EXPECT_EQ(memberships.Count(), 4u);
}

} // namespace node_memberships_test
