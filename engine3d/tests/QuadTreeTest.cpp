/*
 * Checks the quad tree of the terrain from the single node up to the mediator that answers for the
 * whole area. The first two tests split nodes by hand and follow the identifiers and the keys
 * spelt from them. The lookup test then reaches the same keys from a point and a depth without a
 * tree, and compares one with a tree split by hand. The texture test feeds nodes to
 * requestTexture() with a shared source and reads the rectangles left in the node, and the last
 * test covers a mediator on which only the two areas are set.
 */
#include "engine3d/terrain/Quad.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "engine3d/tests/GLTestWindow.h"
#include "resources/textures/TextureDesc.h"

#include <gtest/gtest.h>

#include <string>

namespace quad_tree_test {

namespace {

// Takes the minimum corner first, then the maximum corner, with y growing to the north.
BBox2D box(double x0, double y0, double x1, double y1)
{
    return BBox2D(P2D(x0, y0), P2D(x1, y1));
}

// A failure is reported at these lines and not at the caller, so callers that loop set a
// SCOPED_TRACE first. The checks do not stop the test.
void expectBox(const BBox2D& b, double x0, double y0, double x1, double y1)
{
    EXPECT_DOUBLE_EQ(b.min.x, x0);
    EXPECT_DOUBLE_EQ(b.min.y, y0);
    EXPECT_DOUBLE_EQ(b.max.x, x1);
    EXPECT_DOUBLE_EQ(b.max.y, y1);
}

TEST(QuadTree, SplittingMakesTheFourQuartersWithTheirNumbers)
{
    Quad rootQuad;
    rootQuad.box = box(0, 0, 100, 100);
    QuadTree root(rootQuad);
    // The root starts at 3 and not at 0, so its own base 4 digit stays in the identifier of each
    // descendant, and nodes of different depths cannot share a number.
    EXPECT_EQ(root.data.id, 3u);
    EXPECT_EQ(root.data.childIndex, -1);
    EXPECT_EQ(root.level(), 0);
    EXPECT_FALSE(root.hasChildren());
    // Asking a leaf for a child gives null.
    EXPECT_EQ(root.child(0), nullptr);

    root.split();
    EXPECT_EQ(root.data.centre, P2D(50, 50));
    // Child order is north-west, north-east, south-west, south-east. The identifiers and the keys
    // depend on it.
    const double boxes[4][4] = { { 0, 50, 50, 100 }, { 50, 50, 100, 100 }, { 0, 0, 50, 50 }, { 50, 0, 100, 50 } };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QuadTree* child = root.child(i);
        ASSERT_NE(child, nullptr);
        expectBox(child->data.box, boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3]);
        EXPECT_EQ(child->data.childIndex, i);
        // A child appends its index as a base 4 digit: 3 * 4 + i gives 12 to 15.
        EXPECT_EQ(child->data.id, 3u * 4 + i);
        EXPECT_EQ(child->level(), 1);
        EXPECT_EQ(child->parent(), &root);
        EXPECT_EQ(child->data.textureHandle, 0u);
        EXPECT_TRUE(child->data.inView) << "a fresh record";
    }
    EXPECT_EQ(root.child(4), nullptr);
    EXPECT_EQ(root.child(-1), nullptr);

    // One level further down, child 3 has the identifier 15, so its children get 60 to 63.
    root.child(3)->split();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(root.child(3)->child(i)->data.id, (3u * 4 + 3) * 4 + i);
        EXPECT_EQ(root.child(3)->child(i)->level(), 2);
    }
    root.child(3)->deleteChildren();
    EXPECT_FALSE(root.child(3)->hasChildren());
}

TEST(QuadTree, QuadKeysAreTheBase4DigitsOfTheIdentifierLeastSignificantFirst)
{
    Quad rootQuad;
    rootQuad.box = box(0, 0, 64, 64);
    QuadTree root(rootQuad);
    root.split();
    root.child(1)->split();
    // Identifiers along this path: 3, then 3 * 4 + 1 = 13, then 13 * 4 + 2 = 54. In base 4, 54 is
    // 312, which read from its last digit gives the key 213.
    root.child(1)->child(2)->split();
    struct Case {
        const QuadTree* node;
        const char* key;
    };
    const Case cases[] = {
        { &root, "3" },
        { root.child(0), "03" },
        { root.child(1), "13" },
        { root.child(1)->child(2), "213" },
        { root.child(1)->child(2)->child(3), "3213" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.node->data.quadKey(), c.key);

    // Deep nodes keep distinct keys: the identifier does not run out at level 15.
    QuadTree* node = &root;
    for (int level = 0; level < 20; ++level) {
        // The root was split above and its children are in use by the cases. The other nodes on
        // this path are still leaves, because the path leaves the root through child 0.
        if (!node->hasChildren())
            node->split();
        node = node->child(level % 4);
    }
    // One digit for the root and one for each of the 20 levels. At two bits a digit that takes 42
    // bits, more than a 32-bit identifier holds.
    EXPECT_EQ(node->data.quadKey().size(), 21u);
    EXPECT_EQ(node->data.quadKey(), "32103210321032103210" + std::string("3"));
}

TEST(QuadTree, QuadKeyAtFindsTheNodeUnderAPointAtADepth)
{
    QuadTreeMediator mediator;
    mediator.treeArea = box(0, 0, 100, 100);
    std::string key;
    BBox2D found;
    ASSERT_TRUE(mediator.quadKeyAt(P2D(10, 10), 0, key, found));
    EXPECT_EQ(key, "3");
    expectBox(found, 0, 0, 100, 100);

    struct Case {
        double x, y;
        int depth;
        const char* key;
        double box[4];
    };
    // The deepest quarter comes first in the key. For (60, 40) at depth 2, the first step goes
    // south-east (3) into 50..100 by 0..50, whose centre is (75, 25). The point lies west and
    // north of it, so the second step is 0 and the key is 0, 3, then the 3 of the root.
    const Case cases[] = {
        { 75, 75, 1, "13", { 50, 50, 100, 100 } },
        { 75, 25, 1, "33", { 50, 0, 100, 50 } },
        { 25, 25, 1, "23", { 0, 0, 50, 50 } },
        { 25, 75, 1, "03", { 0, 50, 50, 100 } },
        { 50, 50, 1, "13", { 50, 50, 100, 100 } }, // the centre belongs to the north-east
        { 60, 40, 2, "033", { 50, 25, 75, 50 } },
        { 99, 99, 3, "1113", { 87.5, 87.5, 100, 100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(mediator.quadKeyAt(P2D(c.x, c.y), c.depth, key, found));
        EXPECT_EQ(key, c.key);
        expectBox(found, c.box[0], c.box[1], c.box[2], c.box[3]);
    }
    EXPECT_FALSE(mediator.quadKeyAt(P2D(101, 50), 1, key, found));
    // findTile names the texture tile the same way, and nothing outside.
    std::string name = "x";
    ASSERT_TRUE(mediator.findTile(P2D(60, 40), 2, found, name));
    EXPECT_EQ(name, "033");
    // The name still holds 033 from the call before, so finding it empty shows that a miss clears
    // it.
    EXPECT_FALSE(mediator.findTile(P2D(101, 50), 1, found, name));
    EXPECT_TRUE(name.empty());

    // The same key as the node of the tree reached that way.
    Quad rootQuad;
    rootQuad.box = mediator.treeArea;
    QuadTree root(rootQuad);
    root.split();
    root.child(3)->split();
    ASSERT_TRUE(mediator.quadKeyAt(P2D(60, 40), 2, key, found));
    EXPECT_EQ(root.child(3)->child(0)->data.quadKey(), key);
}

// The texture rectangles of a node against the data area. The texture manager may refuse the file
// (there is none): the rectangles and coordinates are worked out first.
TEST(QuadTree, TextureRequestsCoverThePartOfTheNodeInsideTheDataArea)
{
    GLTestWindow window(8, 8);
    ASSERT_TRUE(window.ok());
    TextureDesc templateDesc;
    TextureDesc::init(templateDesc, "/nonexistent/terrain.tif", 1, 255, 0, false, true, false, 1);
    QuadTextureSource source;
    // The source keeps only a pointer, so the description has to outlive the requests.
    source.templateDesc = &templateDesc;
    source.tileWidth = source.tileHeight = 256;
    source.imageWidth = 1025;
    source.imageHeight = 513;
    source.dataArea = box(100000, 200000, 102048, 201024); // projected: beyond 360
    // The outermost pixels lie on the edges of the area, so 1025 pixels span 1024 steps: 1024 /
    // 2048 = 0.5 texels a unit, and likewise 512 / 1024 upwards.
    source.texelsPerUnitX = (source.imageWidth - 1) / source.dataArea.getWidth();
    source.texelsPerUnitY = (source.imageHeight - 1) / source.dataArea.getHeight();

    // Wholly inside: the whole tile, the node's pixels of the image (rows from the top).
    Quad inside;
    inside.box = box(100000, 200512, 100512, 201024);
    EXPECT_TRUE(inside.requestTexture(source));
    EXPECT_EQ(inside.textureState, 2);
    EXPECT_EQ(inside.s0, 0);
    EXPECT_EQ(inside.t1, 1);
    EXPECT_EQ(inside.destinationRect[2], 256);
    EXPECT_EQ(inside.sourceRect[0], 0);
    EXPECT_EQ(inside.sourceRect[1], 0); // 513 - 1024 * 0.5 - 1 = 0
    // The last two entries are the right and bottom ends, not a size. Here right is 512 * 0.5 =
    // 256 and bottom is 513 - 512 * 0.5 - 1 = 256.
    EXPECT_EQ(inside.sourceRect[2], 256);
    EXPECT_EQ(inside.sourceRect[3], 256);

    // Half outside in the east: only the western half of the tile is filled.
    Quad half;
    half.box = box(101536, 200000, 102560, 201024);
    EXPECT_TRUE(half.requestTexture(source));
    // State 1 marks a tile filled in part, 2 one filled wholly and 0 a node without texture.
    EXPECT_EQ(half.textureState, 1);
    EXPECT_DOUBLE_EQ(half.s0, 0);
    // The node is 1024 units wide and the data ends after 512 of them, so s stops at 0.5 and the
    // destination at 0.5 * 256 = 128 pixels.
    EXPECT_DOUBLE_EQ(half.s1, 0.5);
    EXPECT_DOUBLE_EQ(half.t0, 0);
    EXPECT_DOUBLE_EQ(half.t1, 1);
    expectBox(half.textureBox, 101536, 200000, 102048, 201024);
    const std::int32_t destination[4] = { 0, 0, 128, 256 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(half.destinationRect[i], destination[i]) << i;
    // Unclipped, the node would end at 2560 * 0.5 = 1280.
    EXPECT_EQ(half.sourceRect[2], 1024) << "held to the image";
    EXPECT_EQ(half.sourceRect[3], 512);

    // Wholly outside: no texture.
    Quad outside;
    outside.box = box(103000, 200000, 104000, 201000);
    EXPECT_FALSE(outside.requestTexture(source));
    EXPECT_EQ(outside.textureState, 0);
    EXPECT_EQ(outside.textureHandle, 0u);

    // Geographic areas (within 360 degrees) are measured from (0, 0).
    source.dataArea = box(0, 0, 360, 180);
    source.imageWidth = 1441;
    source.imageHeight = 721;
    source.texelsPerUnitX = source.texelsPerUnitY = 4;
    Quad geographic;
    geographic.box = box(90, 90, 180, 180);
    geographic.requestTexture(source);
    EXPECT_EQ(geographic.sourceRect[0], 360);
    EXPECT_EQ(geographic.sourceRect[1], 0); // 721 - 720 - 1
    // 180 * 4 = 720 is the right end; the width would be 360.
    EXPECT_EQ(geographic.sourceRect[2], 720);
    EXPECT_EQ(geographic.sourceRect[3], 360);
}

TEST(QuadTree, AMediatorWithoutManagerAnswersFromItsAreas)
{
    QuadTreeMediator mediator;
    // The two areas differ in each bound, so the answers below tell which one was used: the tree
    // area for the model bounds, the data area for the textures.
    mediator.treeArea = box(-10, -20, 30, 40);
    mediator.dataArea = box(0, 0, 20, 20);
    const BBox3D model = mediator.modelBoundingBox();
    EXPECT_EQ(model.min, P3D(-10, -20, 0));
    EXPECT_EQ(model.max, P3D(30, 40, 0));
    EXPECT_GT(mediator.modelBox().min.x, mediator.modelBox().max.x) << "empty";
    double height = 7;
    EXPECT_FALSE(mediator.heightAt(P2D(5, 5), height));
    // A failed height query leaves the caller's value as it was.
    EXPECT_EQ(height, 7);
    EXPECT_EQ(mediator.heightScale(), 1.0);
    EXPECT_EQ(mediator.textureArea().max.x, 20);
    EXPECT_TRUE(mediator.isPickable());
}

} // namespace

} // namespace quad_tree_test
