#include "mapdata/tiles/TreeId.h"

#include <gtest/gtest.h>

TEST(TreeId, Placeholder)
{
    EXPECT_EQ(TreeId::root().level(), 0);
}
