/*
 * Checks how geo objects carry identifiers, modified flags, copied fields, priority and
 * visibility, and how a display offset fades in and out. The identifier tests give the generator
 * fixed seconds, milliseconds and salt, so the expected bits can be computed in the test. The
 * object tests work on local TestObject instances, but flags and counters also land in the one
 * GeoObjectManager instance. The fixture therefore puts that shared state back before each test,
 * and several tests reset a manager flag midway to see whether the next call sets it again.
 */
#include "TestObjects.h"

#include "geoobjects/KtGUIDGenerator.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

class GeoObjectTest : public testing::Test {
protected:
    // The fading count, the offset switch and the redraw flag would otherwise carry over from an
    // earlier test, as TearDown clears only the object list.
    void SetUp() override
    {
        manager->clear();
        manager->setFadingCount(0);
        manager->setDisplayOffsetsActive(false);
        manager->setRedraw2D(false);
    }
    void TearDown() override { manager->clear(); }

    GeoObjectManager* manager = GeoObjectManager::instance();
};

TEST(KtGUIDTest, BitLayoutOfGeneratedIdentifiers)
{
    KtGUIDGenerator* generator = KtGUIDGenerator::instance();
    struct Case {
        qint64 seconds;
        int ms;
        qint32 salt;
    };
    const Case cases[] = { { 0x12345678LL, 999, 0 }, { 1700000000LL, 0, 1 }, { 0x1FFFFFFFFLL, 512, 2 }, { 5, 7, -1 } };
    for (const Case& c : cases) {
        const KtGUID id = generator->generateAt(c.seconds, c.ms, c.salt);
        // The cast drops the seconds above 32 bits before the shift. For 5 s and 7 ms the result
        // is 5 * 1024 + 7 = 5127.
        EXPECT_EQ(id.low, (static_cast<quint32>(c.seconds) << 10) | static_cast<quint32>(c.ms)) << c.seconds;
        // Remove the salt: what is left is the seconds' upper bits and 15 random bits above bit 12.
        const quint32 rest = id.high ^ static_cast<quint32>(c.salt);
        // Bits 0 to 11 and 27 to 31 are compared and the random bits 12 to 26 left out. For
        // 0x12345678 seconds the shift by 22 gives 0x48, which must stand in the low 12 bits.
        EXPECT_EQ(rest & 0xfffu, static_cast<quint32>(c.seconds >> 22) & 0xfffu) << c.seconds;
        EXPECT_EQ(rest >> 27, static_cast<quint32>(c.seconds >> 22) >> 27) << c.seconds;
    }
    // The milliseconds fit the 10 low bits and never reach into the seconds.
    EXPECT_EQ(generator->generateAt(1, 999, 0).low & 0x3ffu, 999u);
    EXPECT_EQ(generator->generateAt(1, 999, 0).low >> 10, 1u);
}

TEST(KtGUIDTest, RandomPartUsesAllFifteenBitsAndIdentifiersRoundTripThrough64Bits)
{
    KtGUIDGenerator* generator = KtGUIDGenerator::instance();
    QSet<quint32> randomParts;
    quint32 seen = 0;
    for (int i = 0; i < 2000; ++i) {
        // With 1000 seconds and salt 0 nothing but the random part is left in the upper word,
        // since 1000 >> 22 is 0. The shift by 12 then yields the random value itself.
        const KtGUID id = generator->generateAt(1000, 1, 0);
        randomParts.insert(id.high >> 12);
        seen |= id.high >> 12;
    }
    // Equality proves two things: each of the 15 bits was set at least once, and no bit above them
    // ever was.
    EXPECT_EQ(seen, 0x7fffu);
    // 2000 draws from 32768 values give about 1940 different ones, so the bound leaves room for
    // ordinary repeats.
    EXPECT_GT(randomParts.size(), 1900);

    const KtGUID id(0x89abcdefu, 0xfedcba98u);
    EXPECT_EQ(KtGUID::fromUInt64(id.toUInt64()), id);
    // The constructor takes the low word first, while the 64-bit form has the high word on top.
    EXPECT_EQ(id.toUInt64(), 0xfedcba9889abcdefull);
    EXPECT_NE(KtGUID(1, 2), KtGUID(2, 1));
}

TEST_F(GeoObjectTest, AnIdentifierDrawnBesideAnotherIsNeverThatOne)
{
    // Seeded alike, the generator draws the same random part again: two identifiers drawn in one
    // millisecond are then one, as a clone and its original are once in 32768 times.
    TestObject object;
    KtGUIDGenerator* generator = KtGUIDGenerator::instance();
    generator->seed(1);
    const KtGUID first = object.generateId();
    generator->seed(1);
    EXPECT_NE(object.generateIdOtherThan(first), first);
}

TEST_F(GeoObjectTest, FreshObjectHasTheDefaults)
{
    TestObject object;
    EXPECT_EQ(object.name(), "Object");
    EXPECT_EQ(object.type(), 0);
    EXPECT_TRUE(object.remark().isEmpty());
    EXPECT_TRUE(object.link().isEmpty());
    EXPECT_EQ(object.priority(), 0);
    EXPECT_EQ(object.editKind(), 13);
    EXPECT_EQ(object.displayOffset(), nullptr);
    EXPECT_FALSE(object.isLocked());
    EXPECT_FALSE(object.isModified());
    EXPECT_EQ(object.parent(), nullptr);
    EXPECT_FALSE(object.id.isNull());
}

TEST_F(GeoObjectTest, ModifiedFlagTellsTheManagerOnlyOnTheFirstChange)
{
    TestObject object;
    manager->clearModified();
    object.setModified(true);
    EXPECT_TRUE(manager->isModified());
    EXPECT_EQ(object.modifiedHookCalls, 1);

    manager->setModified(false); // the object is not in the tree, so its flag stays
    // The flag is already set, so the manager is not told again and stays unmodified. The hook
    // still runs: it counts calls with true, not changes of the flag.
    object.setModified(true);
    EXPECT_FALSE(manager->isModified());
    EXPECT_EQ(object.modifiedHookCalls, 2);

    object.setModified(false);
    EXPECT_FALSE(manager->isModified());
    EXPECT_FALSE(object.isModified());
    EXPECT_EQ(object.modifiedHookCalls, 2);
}

TEST_F(GeoObjectTest, AssignmentCopiesBaseFieldsButNotTheEditKind)
{
    TestObject a(QStringLiteral("A"));
    a.setRemark("remark");
    a.setLink("http://example.org");
    a.setLocked(true);
    a.setDisplayOffset(V2D(3, 4));
    a.setEditKind(6);

    TestObject b(QStringLiteral("B"));
    b = a;
    EXPECT_EQ(b.name(), "A");
    EXPECT_EQ(b.remark(), "remark");
    EXPECT_EQ(b.link(), "http://example.org");
    EXPECT_TRUE(b.isLocked());
    // Assignment takes over the identifier too, unlike clone(), which gives the copy one of its
    // own.
    EXPECT_EQ(b.id, a.id);
    ASSERT_NE(b.displayOffset(), nullptr);
    // Each object must have its own offset: equal values at different addresses.
    EXPECT_NE(b.displayOffset(), a.displayOffset());
    EXPECT_EQ(*b.displayOffset(), V2D(3, 4));
    EXPECT_EQ(b.editKind(), 13);

    // Self-assignment must not lose the offset, as it would if the old one were dropped before the
    // source is read.
    TestObject& same = b;
    b = same;
    EXPECT_EQ(b.name(), "A");
    ASSERT_NE(b.displayOffset(), nullptr);

    TestObject plain;
    // A source without an offset removes the one the target had.
    b = plain;
    EXPECT_EQ(b.displayOffset(), nullptr);

    std::unique_ptr<KtGeoObject> copy(a.clone());
    EXPECT_EQ(copy->name(), "A");
    EXPECT_NE(copy->id, a.id);
}

TEST_F(GeoObjectTest, PriorityAndVisibilityReachBothDrawables)
{
    TestObject object;
    object.setPriority(42);
    EXPECT_EQ(object.priority(), 42);
    EXPECT_EQ(object.drawable2D()->priority(), 42);
    EXPECT_EQ(object.drawable3D()->priority(), 42);
    object.setVisible(false);
    EXPECT_FALSE(object.isVisible());
    EXPECT_FALSE(object.drawable3D()->isVisible());

    // Built with false as its second argument, the object still keeps a priority, but reports
    // itself invisible even after setVisible(true).
    TestObject bare(QStringLiteral("bare"), false);
    bare.setPriority(5);
    bare.setVisible(true);
    EXPECT_EQ(bare.priority(), 5);
    EXPECT_FALSE(bare.isVisible());
}

// Follows the fade through both directions. The return value tells whether an offset was applied
// by that call, so it lags behind the fade: the first call on the way in returns false although
// the fade starts moving, and the last on the way out returns true although the fade ends at 0.
TEST_F(GeoObjectTest, DisplayOffsetFadesInInFiveStepsAndOutInSix)
{
    TestObject object;
    object.setDisplayOffset(V2D(10, -20));
    object.setDisplayOffsetShown(true);
    V2D out;
    EXPECT_FALSE(object.advanceDisplayOffset(out)); // fade 0: nothing applied yet
    EXPECT_EQ(out, V2D(0, 0));
    EXPECT_TRUE(manager->needsRedraw2D());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(object.advanceDisplayOffset(out));
    EXPECT_EQ(object.displayOffsetFade(), 1.0f);
    // The fade-in has set the redraw flag, so it must be cleared here to see that a fully shown
    // offset leaves it alone.
    manager->setRedraw2D(false);
    EXPECT_TRUE(object.advanceDisplayOffset(out));
    EXPECT_EQ(out, V2D(10, -20));
    EXPECT_FALSE(manager->needsRedraw2D()) << "moved apart and still: no further frame asked for";

    // The test enters the object as the one that is fading. When its fade reaches 0 the count must
    // drop to 0 and the manager's offset switch must go off with it.
    manager->setFadingCount(1);
    manager->setDisplayOffsetsActive(true);
    object.setDisplayOffsetShown(false);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(object.advanceDisplayOffset(out)) << i;
    // Repeated float subtraction leaves a tiny rest after five calls instead of an exact zero, so
    // a sixth call is needed to finish and to lower the count.
    EXPECT_GT(object.displayOffsetFade(), 0.0f);
    EXPECT_LT(object.displayOffsetFade(), 1e-6f);
    EXPECT_EQ(manager->fadingCount(), 1);
    EXPECT_TRUE(object.advanceDisplayOffset(out));
    EXPECT_EQ(object.displayOffsetFade(), 0.0f);
    EXPECT_EQ(manager->fadingCount(), 0);
    EXPECT_FALSE(manager->displayOffsetsActive());
    EXPECT_FALSE(object.advanceDisplayOffset(out));
}

} // namespace
