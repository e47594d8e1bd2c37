#include "engine3d/core/RenderState.h"

#include <gtest/gtest.h>

namespace render_state_test {

namespace {

// What each preset makes of a drawable is tested where it is drawn (MeshDrawTest.cpp).

// A stored preset of -1 (Settings3DFile) switches the state off and keeps what it held.
TEST(RenderState, NoneDeactivatesAndKeepsTheRest)
{
    const RenderState none;
    EXPECT_FALSE(none.active);
    EXPECT_EQ(none.preset, -1);
    EXPECT_EQ(none.polygonMode, 2);
    EXPECT_EQ(none.lightingMode, 0);
    EXPECT_FLOAT_EQ(none.secondaryColor.g, 1.0f);

    RenderState state(21);
    state.primaryColor = RGBAColor(0.1f, 0.2f, 0.3f, 0.4f);
    state.setPreset(-1);
    EXPECT_FALSE(state.active);
    EXPECT_TRUE(state.textured);
    EXPECT_EQ(state.lightingMode, 4);
    EXPECT_FLOAT_EQ(state.primaryColor.a, 0.4f);
}

} // namespace

} // namespace render_state_test
