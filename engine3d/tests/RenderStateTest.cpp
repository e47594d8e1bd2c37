#include "engine3d/core/RenderState.h"

#include <gtest/gtest.h>

namespace render_state_test {

namespace {

TEST(RenderState, PresetsSetTheShadingFields)
{
    struct Case {
        int preset;
        bool smooth, textured;
        int aux, polygon, lighting;
    };
    const Case cases[] = {
        { 0, false, false, 1, 1, 0 },
        { 1, false, false, 1, 1, 4 },
        { 2, false, false, 1, 1, 3 },
        { 3, false, false, 0, 1, 2 },
        { 10, false, false, 1, 2, 1 },
        { 11, true, false, 1, 2, 1 },
        { 12, true, true, 1, 2, 1 },
        { 13, true, false, 1, 2, 3 },
        { 20, true, false, 1, 2, 4 },
        { 21, true, true, 1, 2, 4 },
        { 22, true, false, 1, 2, 5 },
        { 23, true, true, 1, 2, 5 },
        { 100, false, false, 1, 2, 0 },
        // Unknown identifiers only set the preset and activate: the defaults stay.
        { 7, false, false, 1, 2, 0 },
    };
    for (const Case& c : cases) {
        RenderState state(c.preset);
        EXPECT_EQ(state.preset, c.preset);
        EXPECT_TRUE(state.active) << c.preset;
        EXPECT_EQ(state.smoothShading, c.smooth) << c.preset;
        EXPECT_EQ(state.textured, c.textured) << c.preset;
        EXPECT_EQ(state.auxMode, c.aux) << c.preset;
        EXPECT_EQ(state.polygonMode, c.polygon) << c.preset;
        EXPECT_EQ(state.lightingMode, c.lighting) << c.preset;
        EXPECT_FLOAT_EQ(state.primaryColor.r, 0.8f);
        EXPECT_FLOAT_EQ(state.secondaryColor.b, 0.0f);
    }
}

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
