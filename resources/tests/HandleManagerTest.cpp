/*
 * Tests the handle-based resource manager, the base resource and the power-of-two helpers.
 * FakeResource stands in for a real resource: a FakeRequest tells it how set-up ends and how many
 * bytes to report, and its counters record what the manager did to it. Most manager tests share
 * the HandleSlots fixture, which has a new manager for each test while the generation counter of
 * its tag runs on between them.
 */
#include "resources/base/CBaseResource.h"
#include "resources/base/CHandleManager.h"
#include "resources/base/SizeHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace handle_manager_test {

namespace {

// The script for one FakeResource: set-up succeeds with this size and group, or fails with this
// message.
struct FakeRequest {
    bool setupSucceeds = true;
    std::uint32_t size = 100;
    std::int32_t group = 0;
    const char* setupError = "fake set-up failed";
};

// A resource that holds `size` bytes while loaded and counts its loads and unloads.
class FakeResource : public CBaseResource {
public:
    using Request = FakeRequest;

    // A failure leaves the resource unloaded with size 0 and only the error text set, which the
    // manager is expected to pass on.
    virtual bool setupFrom(const FakeRequest* request)
    {
        if (!request->setupSucceeds) {
            setError("%s", request->setupError);
            return false;
        }
        size = request->size;
        group = request->group;
        loaded = true;
        return true;
    }
    // Only counts. The object stays alive, so a test can read the counter through a pointer it
    // took before the release.
    void release() override { ++releases; }
    bool load() override
    {
        // The size is kept across unload and load, so a reloaded resource reports the same bytes
        // as before.
        ++loads;
        loaded = true;
        return true;
    }
    void unloadData() override
    {
        ++unloads;
        loaded = false;
    }
    // Reports 0 once unloaded; the manager's memory totals in the tests below rest on this.
    std::uint32_t memorySize() override { return loaded ? size : 0; }
    bool isEmpty() override { return !loaded; }

    std::uint32_t size = 0;
    bool loaded = false;
    int loads = 0;
    int unloads = 0;
    int releases = 0;
};

// Ignores the request, whose values reach the resource through setupFrom.
FakeResource* makeFake(const FakeRequest&)
{
    return new FakeResource();
}

// A factory that yields nothing, for the out-of-memory path.
FakeResource* makeNothing(const FakeRequest&)
{
    return nullptr;
}

// Each test family has a generation counter of its own, so the numbers below do not depend on the
// other tests.
struct tagFirst { };
struct tagWrap { };
struct tagSlots { };

// Each tag gives a handle type of its own, so a handle of one family does not compile with the
// manager of another.
template<class Tag> using Manager = CHandleManager<FakeResource, CHandle<Tag>>;

TEST(HandleManager, HandlesCarrySlotGenerationAndKind)
{
    Manager<tagFirst> kind2(&makeFake, 2);
    Manager<tagFirst> kind0(&makeFake, 0);
    CHandle<tagFirst> first;
    ASSERT_NE(kind2.createResource(first, FakeRequest()), nullptr);
    // Read from the top: kind 2 in the highest byte, generation 1 in the next, slot 0 in the low
    // half.
    EXPECT_EQ(first.value, 0x02010000u);
    // The counter is shared by every manager of the family.
    CHandle<tagFirst> second;
    ASSERT_NE(kind0.createResource(second, FakeRequest()), nullptr);
    EXPECT_EQ(second.index(), 0u);
    EXPECT_EQ(second.generation(), 2u);
    EXPECT_EQ(second.kind(), 0u);
    // A handle of another kind reaches nothing in this manager, even with a matching slot.
    EXPECT_EQ(kind0.getResource(CHandle<tagFirst>::make(0, 2, 2)), nullptr);
}

TEST(HandleManager, GenerationsRunFrom1To255)
{
    Manager<tagWrap> manager(&makeFake, 0);
    CHandle<tagWrap> handle;
    for (int i = 1; i <= 255; ++i) {
        ASSERT_NE(manager.createResource(handle, FakeRequest()), nullptr);
        EXPECT_EQ(handle.generation(), static_cast<std::uint32_t>(i));
        // Releasing in each round keeps the loop on a single slot, so nothing but the generation
        // changes.
        manager.releaseResource(handle);
    }
    // The 256th creation goes back to 1, not 0. In slot 0 of a kind 0 manager, generation 0 would
    // make the whole handle value 0.
    ASSERT_NE(manager.createResource(handle, FakeRequest()), nullptr);
    EXPECT_EQ(handle.generation(), 1u);
    EXPECT_NE(handle.value, 0u);
}

// Since the family's generation counter is not reset between tests, these tests compare slots and
// handles but no fixed generation numbers.
class HandleSlots : public testing::Test {
protected:
    // A failed creation is not reported here; the caller sees it as a null handle.
    CHandle<tagSlots> create(const FakeRequest& request = FakeRequest())
    {
        CHandle<tagSlots> h;
        manager.createResource(h, request);
        return h;
    }
    FakeResource* at(CHandle<tagSlots> h) { return manager.getResource(h); }

    Manager<tagSlots> manager { &makeFake, 0 };
};

TEST_F(HandleSlots, FreedSlotsAreReusedLastFreedFirst)
{
    CHandle<tagSlots> h[6];
    for (auto& handle : h)
        handle = create();
    // Slots 0 to 5 are taken. Freeing 3 and then 5 hands out 5 first, then 3, and only then does
    // the table grow by slot 6.
    manager.releaseResource(h[3]);
    manager.releaseResource(h[5]);
    EXPECT_EQ(create().index(), 5u);
    EXPECT_EQ(create().index(), 3u);
    EXPECT_EQ(create().index(), 6u);
    EXPECT_EQ(manager.slotCount(), 7u);
}

TEST_F(HandleSlots, StaleHandlesReachNothing)
{
    const CHandle<tagSlots> old = create();
    manager.releaseResource(old);
    const CHandle<tagSlots> current = create();
    // The rest of the test needs both handles on the same slot, differing in generation alone.
    ASSERT_EQ(current.index(), old.index());
    FakeResource* resource = at(current);
    ASSERT_NE(resource, nullptr);
    // A use count of 1 lets a wrong lock or unlock through the old handle show as 2 or 0.
    manager.lockResource(current);

    // Every operation by handle ignores the released handle and leaves the slot's new resource as
    // it is.
    EXPECT_EQ(manager.getResource(old), nullptr);
    EXPECT_EQ(manager.getLoadedResource(old), nullptr);
    EXPECT_EQ(manager.lockResource(old), nullptr);
    EXPECT_EQ(resource->useCount, 1u);
    EXPECT_EQ(manager.unlockResource(old), 0u);
    EXPECT_EQ(resource->useCount, 1u);
    EXPECT_FALSE(manager.isResourceLocked(old));
    manager.unloadResource(old);
    EXPECT_EQ(resource->unloads, 0);
    manager.updateMemorySize(old, 5000);
    EXPECT_EQ(manager.getMemoryInUse(), 100u);
    // Unlocked first because a locked resource is never released: the next line would otherwise
    // pass even if the old handle reached it.
    manager.unlockResource(current);
    manager.releaseResource(old);
    EXPECT_EQ(resource->releases, 0);
    EXPECT_EQ(at(current), resource);

    // The null handle and a slot beyond the table reach nothing either.
    EXPECT_EQ(manager.getResource(CHandle<tagSlots>()), nullptr);
    // Generation and kind are valid here, so only the slot number can be the reason for the null.
    EXPECT_EQ(manager.lockResource(CHandle<tagSlots>::make(40, current.generation(), 0)), nullptr);
}

TEST_F(HandleSlots, LockedResourcesAreNotReleased)
{
    const CHandle<tagSlots> h = create();
    manager.lockResource(h);
    manager.lockResource(h);
    // Without effect while two locks are held, and it is not remembered: after the last unlock the
    // resource is still there until released again.
    manager.releaseResource(h);
    EXPECT_NE(at(h), nullptr);
    EXPECT_TRUE(manager.isResourceLocked(h));
    EXPECT_EQ(manager.unlockResource(h), 1u);
    EXPECT_EQ(manager.unlockResource(h), 0u);
    // One unlock too many stays at 0 instead of wrapping round.
    EXPECT_EQ(manager.unlockResource(h), 0u);
    // Taken before the release, because the handle no longer leads to the object afterwards.
    FakeResource* resource = at(h);
    manager.releaseResource(h);
    EXPECT_EQ(at(h), nullptr);
    EXPECT_EQ(resource->releases, 1);
    EXPECT_EQ(manager.getMemoryInUse(), 0u);
}

TEST_F(HandleSlots, SwapOutPassesGoByAgeLocksAndGroup)
{
    const CHandle<tagSlots> idle = create();
    const CHandle<tagSlots> locked = create();
    FakeRequest otherGroup;
    otherGroup.group = 1;
    const CHandle<tagSlots> grouped = create(otherGroup);
    manager.lockResource(locked);
    EXPECT_EQ(manager.getMemoryInUse(), 300u);

    // The first argument is the age limit, the second the group. This pass brings the ages to 1,
    // which is not above the limit; the next brings them to 2 and unloads the idle resource.
    manager.swapOutUnused(1, 0);
    EXPECT_FALSE(at(idle)->isEmpty());
    manager.swapOutUnused(1, 0);
    EXPECT_TRUE(at(idle)->isEmpty());
    EXPECT_FALSE(at(locked)->isEmpty());
    EXPECT_FALSE(at(grouped)->isEmpty());
    // Locked resources and those of another group age as well, though the pass does not unload
    // them.
    EXPECT_EQ(at(locked)->age, 2u);
    EXPECT_EQ(at(grouped)->age, 2u);
    EXPECT_EQ(manager.getSwapOutCount(), 1u);
    EXPECT_EQ(manager.getSwappedOutBytes(), 100u);
    EXPECT_EQ(manager.getMemoryInUse(), 200u);

    // Locking brings the resource back, counted as a reload.
    manager.lockResource(idle);
    EXPECT_FALSE(at(idle)->isEmpty());
    EXPECT_EQ(at(idle)->loads, 1);
    // Only the reload counts: the three creations add nothing to the load count or the loaded
    // bytes.
    EXPECT_EQ(manager.getLoadCount(), 1u);
    EXPECT_EQ(manager.getLoadedBytes(), 100u);
    EXPECT_EQ(manager.getMemoryInUse(), 300u);

    // Swapping all out ignores locks; getLoadedResource reloads without a lock.
    manager.swapOutAll();
    EXPECT_TRUE(at(locked)->isEmpty());
    EXPECT_EQ(manager.getMemoryInUse(), 0u);
    FakeResource* back = manager.getLoadedResource(grouped);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isEmpty());
    EXPECT_EQ(back->useCount, 0u);
}

TEST_F(HandleSlots, FailedCreationsLeaveAReason)
{
    FakeRequest failing;
    failing.setupSucceeds = false;
    // Starts with a value that is not null, to show that a failed creation clears the caller's
    // handle.
    CHandle<tagSlots> out = CHandle<tagSlots>(0x1234u);
    EXPECT_EQ(manager.createResource(out, failing), nullptr);
    EXPECT_TRUE(out.isNull());
    EXPECT_STREQ(manager.getError(), "fake set-up failed");
    // Reading the error also resets it.
    EXPECT_STREQ(manager.getError(), "no error");
    // The slot of the failed set-up was released and is taken by the next creation.
    const CHandle<tagSlots> next = create();
    EXPECT_EQ(next.index(), 0u);

    Manager<tagSlots> empty(&makeNothing, 0);
    EXPECT_EQ(empty.createResource(out, FakeRequest()), nullptr);
    EXPECT_STREQ(empty.getError(), "Out Of Memory");
    // When the factory yields nothing no slot is used up, whereas the failed set-up above had
    // taken one and given it back.
    EXPECT_EQ(empty.slotCount(), 0u);
}

TEST_F(HandleSlots, UpdatingTheSizeKeepsTheTotals)
{
    const CHandle<tagSlots> h = create();
    // The size changes without the manager knowing. updateMemorySize gets the old size, 100, and
    // takes the new one from the resource: 100 - 100 + 250 = 250 bytes in use.
    at(h)->size = 250;
    manager.updateMemorySize(h, 100);
    EXPECT_EQ(manager.getMemoryInUse(), 250u);
    // The loaded total was 0 after the creation and gains the whole new size, not the difference
    // of 150.
    EXPECT_EQ(manager.getLoadedBytes(), 250u);
    manager.unloadResource(h);
    EXPECT_EQ(manager.getMemoryInUse(), 0u);
    manager.releaseAll();
    EXPECT_EQ(manager.slotCount(), 0u);
    EXPECT_EQ(manager.getLoadedBytes(), 0u);
}

TEST(BaseResource, OrderErrorsAndDescription)
{
    FakeResource a;
    FakeResource b;
    struct Case {
        std::int32_t priorityA, priorityB;
        std::int64_t timeA, timeB;
        std::uint32_t sizeA, sizeB;
        bool aFirst, bFirst;
    };
    // Each row lets one key decide: the lower priority number, then the earlier access time, then
    // the smaller size. In the first row a wins on priority despite a later time and a larger
    // size. Full equality puts neither first, as a strict ordering for sorting requires.
    const Case cases[] = {
        { 1, 2, 9, 0, 9, 0, true, false },
        { 2, 2, 3, 4, 9, 0, true, false },
        { 2, 2, 4, 4, 10, 20, true, false },
        { 2, 2, 4, 4, 20, 20, false, false },
    };
    for (const Case& c : cases) {
        a.priority = c.priorityA;
        b.priority = c.priorityB;
        a.accessTime = c.timeA;
        b.accessTime = c.timeB;
        a.size = c.sizeA;
        b.size = c.sizeB;
        // An unloaded FakeResource reports 0 bytes, which would hide the sizes from the
        // comparison.
        a.loaded = b.loaded = true;
        EXPECT_EQ(a.lessThan(b), c.aFirst);
        EXPECT_EQ(b.lessThan(a), c.bFirst);
    }

    EXPECT_STREQ(a.getError(), "no error");
    a.setError("%s %d", "broken", 7);
    EXPECT_STREQ(a.getError(), "broken 7");
    EXPECT_STREQ(a.getError(), "no error");
    // Longer messages are cut to 255 characters.
    a.setError("%s", std::string(400, 'x').c_str());
    EXPECT_EQ(std::string(a.getError()), std::string(255, 'x'));
    a.setError("again");
    a.clearError();
    EXPECT_STREQ(a.getError(), "no error");

    char expected[64];
    // The base description holds the object's address in hexadecimal, so the expected text has to
    // be built at run time.
    std::snprintf(expected, sizeof expected, "CBaseResource %lx type 0",
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(&a)));
    EXPECT_STREQ(a.describe(), expected);

    a.priority = 5;
    a.useCount = 3;
    a.age = 4;
    a.reset();
    // The priority goes back to 1, not to 0 like the use count and the age.
    EXPECT_EQ(a.priority, 1);
    EXPECT_EQ(a.useCount, 0u);
    EXPECT_EQ(a.age, 0u);
}

TEST(SizeHelpers, PowersOfTwo)
{
    struct Case {
        std::uint32_t v;
        std::uint32_t floorLog;
        bool power;
        std::uint32_t next;
    };
    // Edge cases pinned here: 0 counts as a power of two and is its own next power, an exact power
    // is returned unchanged, and above 0x80000000 the next power no longer fits 32 bits and the
    // answer is 1.
    const Case cases[] = {
        { 0, 0, true, 0 },
        { 1, 0, true, 1 },
        { 2, 1, true, 2 },
        { 3, 1, false, 4 },
        { 700, 9, false, 1024 },
        { 1024, 10, true, 1024 },
        { 1025, 10, false, 2048 },
        { 0x80000000u, 31, true, 0x80000000u },
        { 0x80000001u, 31, false, 1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floorLog2(c.v), c.floorLog) << c.v;
        EXPECT_EQ(isPowerOfTwo(c.v), c.power) << c.v;
        EXPECT_EQ(nextPowerOfTwo(c.v), c.next) << c.v;
    }
    // 700 lies between 2^9 and 2^10, so this gives 10 where floorLog2 gives 9.
    EXPECT_EQ(log2OfNextPowerOfTwo(700), 10u);
}

} // namespace

} // namespace handle_manager_test
