/*
 * Exercises the material table purely through its handles. A handle pairs a slot index with a
 * generation, so a slot can be reused while handles to its former material stop resolving. The
 * last test checks the generation counter by itself; that counter is shared by the whole process
 * and keeps its value between tests.
 */
#include "engine3d/core/MaterialManager.h"
#include "engine3d/core/TableHandles.h"

#include <gtest/gtest.h>

namespace material_manager_test {

namespace {

TEST(MaterialManager, NamesIgnoreCaseAndMaterialsStartReset)
{
    MaterialManager materials;
    const std::uint32_t water = materials.findOrCreate("Water");
    EXPECT_NE(water, 0u);
    EXPECT_EQ(materials.findOrCreate("WATER"), water);
    const Material* m = materials.material(water);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "Water");
    EXPECT_EQ(m->textureDesc, nullptr);
    EXPECT_FLOAT_EQ(materials.shininess(water), 0.0f);
    materials.material(water)->shininess = 12.5f;
    EXPECT_FLOAT_EQ(materials.shininess(water), 12.5f);
    EXPECT_FLOAT_EQ(materials.shininess(0), -1.0f) << "no material";

    // Starts at 0.5, which no case expects, so a getter that returned true without writing would
    // be noticed.
    RGBAColor colour(0.5f, 0.5f, 0.5f, 0.5f);
    struct Case {
        bool (MaterialManager::*get)(std::uint32_t, RGBAColor&);
        float red, alpha;
    };
    const Case cases[] = { { &MaterialManager::ambientColor, 0, 1 }, { &MaterialManager::diffuseColor, 1, 1 },
        { &MaterialManager::specularColor, 0, 1 }, { &MaterialManager::emissiveColor, 0, 1 } };
    for (const Case& c : cases) {
        ASSERT_TRUE((materials.*c.get)(water, colour));
        EXPECT_FLOAT_EQ(colour.r, c.red);
        EXPECT_FLOAT_EQ(colour.a, c.alpha);
        RGBAColor untouched(0.25f, 0.25f, 0.25f, 0.25f);
        EXPECT_FALSE((materials.*c.get)(0, untouched));
        EXPECT_FLOAT_EQ(untouched.r, 0.25f);
    }
}

TEST(MaterialManager, RemovedHandlesStayDeadWhenTheSlotIsReused)
{
    MaterialManager materials;
    const std::uint32_t rock = materials.findOrCreate("rock");
    materials.findOrCreate("grass");
    materials.remove(rock);
    EXPECT_EQ(materials.material(rock), nullptr);
    // A second removal through the dead handle must change nothing: sand still takes the freed
    // slot and the count stays at 2.
    materials.remove(rock);

    const std::uint32_t sand = materials.findOrCreate("sand");
    EXPECT_EQ(tableHandleIndex(sand), tableHandleIndex(rock));
    EXPECT_NE(sand, rock);
    EXPECT_EQ(materials.material(rock), nullptr);
    ASSERT_NE(materials.material(sand), nullptr);
    EXPECT_EQ(materials.material(sand)->name, "sand");
    EXPECT_FLOAT_EQ(materials.shininess(rock), -1.0f) << "a stale handle names no material";
    EXPECT_EQ(materials.slotCount(), 2u);
    // The removed name is free again.
    EXPECT_NE(materials.findOrCreate("rock"), rock);

    EXPECT_EQ(materials.material(0), nullptr);
    // Index 40 is past the slots in use but the generation is a live one, so the index alone must
    // rule the handle out.
    EXPECT_EQ(materials.material(makeTableHandle(40, tableHandleGeneration(sand))), nullptr);
    EXPECT_EQ(MaterialManager::instance(), MaterialManager::instance());
}

TEST(TableHandles, GenerationsRunFrom1To65535)
{
    std::uint16_t previous = nextTableGeneration();
    // More steps than the 65535 values, so the wrap is met wherever the counter stood at the
    // start.
    for (int i = 0; i < 70000; ++i) {
        const std::uint16_t next = nextTableGeneration();
        EXPECT_NE(next, 0);
        // The sum previous + 1 is an int, 65536 at the top, which no 16-bit value equals; the wrap
        // needs its own branch.
        if (previous != 65535) {
            ASSERT_EQ(next, previous + 1);
        } else {
            ASSERT_EQ(next, 1);
        }
        previous = next;
    }
}

} // namespace

} // namespace material_manager_test
