#include "EngineTestSupport.h"

#include "engine3d/core/RenderQueueGroupMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace display_manager_test {

namespace {

// Centred on (x, y), reaching half to each side. The default heights from -1 to 1 include 0, which
// a box must do to be hit at all.
BBox3D boxAround(double x, double y, double half = 1.0, double zMin = -1.0, double zMax = 1.0)
{
    return BBox3D(P3D(x - half, y - half, zMin), P3D(x + half, y + half, zMax));
}

TEST(Drawable, FreshDrawableDefaults)
{
    DrawLog log;
    LoggingDrawable d("d", &log);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.isPickable());
    EXPECT_FALSE(d.isDepthSorted());
    EXPECT_FALSE(d.needsCompile());
    EXPECT_EQ(d.material(), 0u);
    EXPECT_EQ(d.priority(), 0);
    // -1 stands for being in no group; a place in a group counts from 0.
    EXPECT_EQ(d.queueIndex(), -1);
    EXPECT_EQ(d.displayManager(), nullptr);
    EXPECT_FALSE(d.hasReferencePoint());
    // A drawable carries the state in use and a saved one to return to; both start out the same.
    for (const RenderState* s : { &d.renderState(), &d.savedRenderState() }) {
        EXPECT_EQ(s->preset, -1);
        EXPECT_FALSE(s->active);
        EXPECT_EQ(s->polygonMode, 2);
        EXPECT_EQ(s->lightingMode, 0);
        EXPECT_FLOAT_EQ(s->primaryColor.g, 0.8f);
        EXPECT_FLOAT_EQ(s->secondaryColor.r, 1.0f);
        EXPECT_FLOAT_EQ(s->secondaryColor.b, 0.0f);
    }
    // Never registered: depth 0, and it goes without touching any display manager.
    EXPECT_EQ(d.viewDepth(), 0.0);
}

// The height of the point is ignored and 0 is tested instead, with a margin of about a millionth
// around the box. The table brackets that margin: 5e-7 outside still hits, 2e-6 outside does not.
TEST(Drawable, HitTestUsesTheBoxAtZeroHeight)
{
    DrawLog log;
    LoggingDrawable unit("unit", &log, BBox3D(P3D(0, 0, -1), P3D(1, 1, 1)));
    // Has no box, so it is missed even at the origin.
    LoggingDrawable empty("empty", &log);
    // Its box spans heights 2 to 3. A point at 2.5 lies inside it but is tested at height 0, so it
    // misses.
    LoggingDrawable raised("raised", &log, BBox3D(P3D(0, 0, 2), P3D(1, 1, 3)));
    struct Case {
        const LoggingDrawable* drawable;
        P3D point;
        bool hit;
    };
    const Case cases[] = {
        { &unit, P3D(0.5, 0.5, 99), true },
        { &unit, P3D(1 + 5e-7, 0.5, 0), true },
        { &unit, P3D(1 + 2e-6, 0.5, 0), false },
        { &unit, P3D(0.5, -5e-7, 0), true },
        { &empty, P3D(0, 0, 0), false },
        { &raised, P3D(0.5, 0.5, 2.5), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.drawable->intersects(c.point), c.hit) << c.drawable->name << " " << c.point.x << " " << c.point.y;
}

TEST(Drawable, RenderStateOverrideAndRestore)
{
    DrawLog log;
    TestDispManager manager;
    LoggingDrawable a("a", &log);
    a.setRenderState(RenderState(21));
    // The saved state is set separately from the current one. An override replaces the current
    // state alone, and restoring copies the saved one back: 21, then 3, then 21 again.
    a.setSavedRenderState(RenderState(21));
    manager.addDrawable(&a);
    // Drawables added without a priority go to group 100, the manager's default.
    manager.groups.groupFor(100)->setRenderStates(RenderState(3));
    EXPECT_EQ(a.renderState().preset, 3);
    EXPECT_EQ(a.savedRenderState().preset, 21);
    manager.groups.groupFor(100)->restoreRenderStates();
    EXPECT_EQ(a.renderState().preset, 21);
    manager.groups.groupFor(100)->setDrawModes(true);
    EXPECT_TRUE(a.drawMode());
}

// Follows a drawable through its places in a manager: a group with its queue index, the compile
// list, and the reference back to the manager. Each has its own rule on repeated additions and on
// removal.
TEST(DisplayManager, RegistrationCompileListAndRemoval)
{
    DrawLog log;
    TestDispManager manager;
    LoggingDrawable a("a", &log);
    LoggingDrawable b("b", &log);
    a.setNeedsCompile(true);
    EXPECT_TRUE(manager.addDrawable(&a));
    // Refused as a duplicate in the group, but it still adds a second entry to the compile list.
    // Those two entries are the size checked below; b needs no compiling and adds none.
    EXPECT_FALSE(manager.addDrawable(&a));
    EXPECT_TRUE(manager.addDrawableWithPriority(&b, 5));
    EXPECT_EQ(a.displayManager(), &manager);
    EXPECT_EQ(manager.compileList.size(), 2u);
    EXPECT_EQ(a.queueIndex(), 0);
    // Each group counts for itself, so the first drawable of either group has index 0.
    EXPECT_EQ(b.queueIndex(), 0);
    // Ascending priority: group 5 comes before group 100, though b was added later.
    EXPECT_EQ(manager.groups.collectAll(), (std::vector<DrawableObject*> { &b, &a }));

    // One removal takes both compile entries. The drawable forgets its place in the group but
    // keeps its reference to the manager, which matters when the manager goes first.
    manager.removeDrawable(&a);
    EXPECT_TRUE(manager.compileList.empty());
    EXPECT_EQ(a.queueIndex(), -1);
    EXPECT_EQ(a.displayManager(), &manager);
    EXPECT_EQ(manager.groups.collectAll(), (std::vector<DrawableObject*> { &b }));
    // Removing what no group holds changes nothing.
    manager.removeDrawable(&a);
    EXPECT_EQ(manager.groups.collectAll().size(), 1u);

    // Queue indexes are the list length at appending and are not renumbered.
    LoggingDrawable c("c", &log);
    LoggingDrawable d("d", &log);
    manager.addDrawableWithPriority(&c, 5);
    manager.addDrawableWithPriority(&d, 5);
    // b holds index 0 in this group, so c and d get 1 and 2. After c is gone d still says 2,
    // though it is now the second of two: an index is no position to look up blindly.
    EXPECT_EQ(c.queueIndex(), 1);
    EXPECT_EQ(d.queueIndex(), 2);
    manager.removeDrawable(&c);
    EXPECT_EQ(d.queueIndex(), 2);

    // A drawable leaves its display manager when it goes.
    {
        // Its destructor takes it out of the group, so the count falls from 3 back to 2 without a
        // call to removeDrawable.
        LoggingDrawable temporary("t", &log);
        manager.addDrawable(&temporary);
        EXPECT_EQ(manager.groups.collectAll().size(), 3u);
    }
    EXPECT_EQ(manager.groups.collectAll().size(), 2u);
}

TEST(DisplayManager, RemovingFromTheCompileListKeepsEveryOtherEntry)
{
    // Removed from the middle, the end and twice added: the others stay, each as often as added.
    DrawLog log;
    TestDispManager manager;
    std::vector<std::unique_ptr<LoggingDrawable>> drawables;
    for (const char* name : { "a", "b", "c", "d", "e" }) {
        drawables.push_back(std::make_unique<LoggingDrawable>(name, &log));
        drawables.back()->setNeedsCompile(true);
        manager.addDrawable(drawables.back().get());
    }
    LoggingDrawable* a = drawables[0].get();
    LoggingDrawable* b = drawables[1].get();
    // The compile list now reads a, b, c, d, e, b, a, with entries to remove in the middle, near
    // the end and in two places.
    manager.addDrawable(b);
    manager.addDrawable(a);
    for (int removed : { 2, 4, 1 })
        manager.removeDrawable(drawables[static_cast<std::size_t>(removed)].get());
    // Compared as a multiset because a removal may change the order of the compile list; how often
    // each drawable appears is what must hold.
    std::multiset<const DrawableObject*> left(manager.compileList.begin(), manager.compileList.end());
    EXPECT_EQ(left, (std::multiset<const DrawableObject*> { a, a, drawables[3].get() }));
    manager.removeDrawable(a);
    EXPECT_EQ(manager.compileList, (std::vector<DrawableObject*> { drawables[3].get() }));

    // Added three times, between others, then removed once added again: each addition counts.
    LoggingDrawable* d = drawables[3].get();
    LoggingDrawable* e = drawables[4].get();
    // Added to the single d that is left, these give d, e, d, d, a. Taking out e must then leave
    // three d and one a.
    manager.addDrawable(e);
    manager.addDrawable(d);
    manager.addDrawable(d);
    manager.addDrawable(a);
    manager.removeDrawable(e);
    left = std::multiset<const DrawableObject*>(manager.compileList.begin(), manager.compileList.end());
    EXPECT_EQ(left, (std::multiset<const DrawableObject*> { a, d, d, d }));
    manager.removeDrawable(d);
    EXPECT_EQ(manager.compileList, (std::vector<DrawableObject*> { a }));
    // The list is a, d at this point, so removing a takes the first entry and must leave the last
    // intact.
    manager.addDrawable(d);
    manager.removeDrawable(a);
    EXPECT_EQ(manager.compileList, (std::vector<DrawableObject*> { d }));
    manager.removeDrawable(d);
    EXPECT_TRUE(manager.compileList.empty());
}

// A display manager as plain containers: the compile list as a multiset, each group as a list erased
// in place; a removal takes every compile entry and the drawable out of the lowest group holding it.
struct ReferenceManager {
    // Ordered by pointer and free of any promise on sequence, which is all the compile list is
    // held to.
    std::multiset<const DrawableObject*> compiled;
    std::map<std::int32_t, std::vector<DrawableObject*>> groups;
    // The compile entry is made before the group is searched, so adding a drawable twice counts
    // twice here but gives it one place in the group.
    void add(DrawableObject* d, std::int32_t priority)
    {
        if (d->needsCompile())
            compiled.insert(d);
        std::vector<DrawableObject*>& list = groups[priority];
        if (std::find(list.begin(), list.end(), d) == list.end())
            list.push_back(d);
    }
    void remove(DrawableObject* d)
    {
        // Erasing by value from a multiset takes out all equal entries at once.
        compiled.erase(d);
        // The map runs through its keys in ascending order, so the return after the first find
        // leaves a drawable in its higher groups. One held in groups 1 and 100 leaves group 1
        // first and needs a second removal.
        for (auto& entry : groups) {
            const auto found = std::find(entry.second.begin(), entry.second.end(), d);
            if (found != entry.second.end()) {
                entry.second.erase(found);
                return;
            }
        }
    }
    // Groups in ascending priority, each in the order of addition; groups that have become empty
    // add nothing.
    std::vector<DrawableObject*> all() const
    {
        std::vector<DrawableObject*> result;
        for (const auto& entry : groups)
            result.insert(result.end(), entry.second.begin(), entry.second.end());
        return result;
    }
};

TEST(DisplayManager, RemovalsInAnyOrderKeepEveryOtherEntryAndTheDrawingOrder)
{
    // Each step: "+0a" adds drawable a to display manager 0 (default priority), "^1a" adds it to
    // manager 1 with priority 1, "-0a" removes it from manager 0, "!0" replaces manager 0 by a new
    // one at the same address (the old goes with its drawables still in it: what they recorded of
    // their places in it must not count in the new one), "=fa" makes f a copy of a. Drawable e needs
    // no compiling. After every step each manager must hold what the reference holds: the compile
    // list each drawable as often as it was added since it was last removed, the groups every other
    // drawable in the order it came, which is also the order they are drawn in.
    struct Case {
        const char* name;
        const char* steps;
    };
    const Case cases[] = {
        { "in order", "+0a +0b +0c +0d +0e -0a -0b -0c -0d -0e" },
        { "backwards", "+0a +0b +0c +0d +0e -0e -0d -0c -0b -0a" },
        { "shuffled", "+0a +0b +0c +0d +0e -0c -0a -0e -0b -0d +0c +0a -0a -0c" },
        { "twice added, removed twice", "+0a +0b +0a +0c +0b +0a -0a -0a +0a -0b -0c -0a -0b" },
        { "in two groups of one manager", "+0a ^0a +0b ^0b +0c -0a -0b ^0c -0c -0c -0a +0a -0a" },
        { "in two managers", "+0a +0b +0c +1b +1c +1a -0b +0b -1b -1a +1a -0a -0c -1c -1a -0b +1b +0b -1b -0b" },
        { "twice in two managers", "+0a +1a +0a +1a -0a +0a -1a +1a +1a -0a -1a" },
        { "after a manager went", "+0a +0b +1a +1c !0 +0c +0a -1a -0a -0c -1c +0b !1 +1b -0b -1b" },
        { "a copy", "+0a +0b =fa +0f -0a -0f +0a +1f +0f -0a -1f -0f" },
    };
    // Each case gets its own log, drawables and managers, so nothing recorded in one script
    // carries over to the next.
    for (const Case& c : cases) {
        DrawLog log;
        // Kept by letter, so that a step can name a drawable by one character. f is not added
        // directly until it has become a copy of a.
        std::map<char, std::unique_ptr<LoggingDrawable>> drawables;
        for (const char name : std::string("abcdef")) {
            drawables[name] = std::make_unique<LoggingDrawable>(std::string(1, name), &log);
            drawables[name]->setNeedsCompile(name != 'e');
        }
        // An optional keeps its value inside itself, so a manager made after a reset has the same
        // address as the old one. A drawable that recognised its manager by address alone would
        // then be misled.
        std::optional<TestDispManager> managers[2];
        managers[0].emplace();
        managers[1].emplace();
        ReferenceManager references[2];
        std::istringstream steps(c.steps);
        std::string step;
        while (steps >> step) {
            // For a copy step this character is a letter and the number is meaningless, but that
            // branch does not use it.
            const int m = step[1] - '0';
            // A step such as "!0" names no drawable and gives null, which its branch does not
            // touch either.
            LoggingDrawable* d = step.size() > 2 ? drawables.at(step[2]).get() : nullptr;
            switch (step[0]) {
            case '+':
                managers[m]->addDrawable(d);
                // Takes the default priority from the manager, so the model follows if that value
                // changes.
                references[m].add(d, managers[m]->groups.defaultPriority);
                break;
            case '^':
                managers[m]->addDrawableWithPriority(d, 1);
                references[m].add(d, 1);
                break;
            case '-':
                managers[m]->removeDrawable(d);
                references[m].remove(d);
                break;
            case '!':
                // The old manager is destroyed before the new one is built, with drawables still
                // registered in it.
                managers[m].reset();
                managers[m].emplace();
                references[m] = ReferenceManager();
                break;
            case '=':
                // Copies the base part alone, with whatever it recorded of its places in a
                // manager. The name and log of f remain its own, so the drawing check can still
                // tell it from a.
                drawables.at(step[1])->DrawableObject::operator=(*d);
                break;
            }
            // Both managers are checked after each step, so a step on one that disturbs the other
            // is noticed at once.
            for (int i = 0; i < 2; ++i) {
                const std::vector<DrawableObject*>& list = managers[i]->compileList;
                EXPECT_EQ(std::multiset<const DrawableObject*>(list.begin(), list.end()), references[i].compiled)
                    << c.name << ", manager " << i << " after " << step;
                const std::vector<DrawableObject*> all = references[i].all();
                EXPECT_EQ(managers[i]->groups.collectAll(), all) << c.name << ", manager " << i << " after " << step;
                // Emptied so that it holds the names of this one drawing.
                log.clear();
                managers[i]->groups.drawAll();
                DrawLog expected;
                // No drawable here is depth-sorted, so the list order is also the drawing order.
                // The cast holds because the scripts add logging drawables alone.
                for (const DrawableObject* drawn : all)
                    expected.push_back(static_cast<const LoggingDrawable*>(drawn)->name);
                EXPECT_EQ(drawnNames(log), expected) << c.name << ", manager " << i << " after " << step;
            }
        }
        // A removed drawable keeps its reference to the manager, which may have gone: the drawables
        // must not call back into it when they go.
        for (auto& entry : drawables)
            entry.second->setDisplayManager(nullptr);
    }
}

// The other order of destruction: a manager that goes clears the reference in a drawable still
// registered with it, so the drawable's own destructor has nothing to call.
TEST(DisplayManager, DrawablesOutliveTheirDisplayManagerSafely)
{
    DrawLog log;
    LoggingDrawable a("a", &log);
    {
        TestDispManager manager;
        a.setNeedsCompile(true);
        manager.addDrawable(&a);
    }
    EXPECT_EQ(a.displayManager(), nullptr);
}

// Within a plain group the opaque drawables come first in list order and the depth-sorted ones
// follow from far to near, so that blended surfaces are laid over what is behind them.
TEST(DisplayManager, DrawOrderOpaqueThenBackToFront)
{
    DrawLog log;
    // The eye is at the origin and looks along -z, so the depth of a box can be read from its z
    // values.
    TestDispManager manager(Camera(P3D(0, 0, 0), P3D(0, 0, -1), V3D(0, 1, 0), 45, 45, 100, 100));
    // With a state object, each drawable is wrapped in a push and a pop.
    manager.groups.setStateObject(std::make_unique<LoggingState>(&log));
    LoggingDrawable near("near", &log, BBox3D(P3D(0, 0, -5), P3D(1, 1, -4)));
    LoggingDrawable far1("far1", &log, BBox3D(P3D(0, 0, -10), P3D(1, 1, -9)));
    LoggingDrawable far2("far2", &log, BBox3D(P3D(5, 5, -10), P3D(6, 6, -9)));
    LoggingDrawable opaqueA("opaqueA", &log);
    LoggingDrawable opaqueB("opaqueB", &log);
    LoggingDrawable first("first", &log);
    for (LoggingDrawable* d : { &near, &far1, &far2 })
        d->setDepthSorted(true);
    manager.addDrawable(&near);
    manager.addDrawable(&opaqueA);
    manager.addDrawable(&far1);
    manager.addDrawable(&far2);
    manager.addDrawable(&opaqueB);
    manager.addDrawableWithPriority(&first, 50);
    // Depth is measured along the view direction to the box's side at z = -5. For far2 it is 10 as
    // well as for far1, although its corner (5, 5, -10) is about 12.2 away in a straight line.
    EXPECT_DOUBLE_EQ(near.viewDepth(), 5.0);
    EXPECT_DOUBLE_EQ(far2.viewDepth(), 10.0);

    manager.groups.drawAll();
    // Lower priorities first; opaque in list order; then farthest first, of equal depths the later.
    EXPECT_EQ(drawnNames(log), (DrawLog { "first", "opaqueA", "opaqueB", "far2", "far1", "near" }));
    EXPECT_EQ(
        (DrawLog(log.begin(), log.begin() + 5)), (DrawLog { "push", "first.begin", "first", "first.end", "pop" }));
    // Six drawables with five entries each: push, begin, the name, end, pop.
    EXPECT_EQ(log.size(), 6u * 5u);
}

TEST(DisplayManager, PrioritisedGroupsDrawByPriorityAndHitFromTheTop)
{
    DrawLog log;
    TestDispManager manager;
    // Set before the group has a drawable; those added to priority 10 later join a prioritised
    // group.
    manager.groups.setPrioritized(10, true);
    LoggingDrawable low("low", &log, boxAround(0, 0));
    LoggingDrawable highA("highA", &log, boxAround(0, 0));
    LoggingDrawable highB("highB", &log, boxAround(0, 0));
    LoggingDrawable hidden("hidden", &log, boxAround(0, 0));
    low.setPriority(1);
    highA.setPriority(5);
    highB.setPriority(5);
    hidden.setPriority(9);
    // Drawing and hitting treat this one differently: the group still calls it in turn when
    // drawing, but leaves it out of the hits.
    hidden.setVisible(false);
    for (LoggingDrawable* d : { &highA, &low, &hidden, &highB })
        manager.addDrawableWithPriority(d, 10);
    EXPECT_TRUE(manager.groups.groupFor(10)->isPrioritized());

    manager.groups.drawAll();
    // Ascending priority, of equal priorities the later added first; no state object, no push.
    EXPECT_EQ(log,
        (DrawLog { "low.begin", "low", "low.end", "highB.begin", "highB", "highB.end", "highA.begin", "highA",
            "highA.end", "hidden.begin", "hidden", "hidden.end" }));
    // Hits from the highest priority down, visible drawables only.
    EXPECT_EQ(manager.drawablesAt(0, 0, 0), (std::vector<DrawableObject*> { &highA, &highB, &low }));
}

TEST(DisplayManager, HitsComeFromTheHigherGroupFirst)
{
    DrawLog log;
    TestDispManager manager;
    // A manager without groups answers with an empty list.
    EXPECT_TRUE(manager.drawablesAt(0, 0, 0).empty());
    LoggingDrawable below("below", &log, boxAround(0, 0));
    // Spans -0.5 to 1.5 in x and y and overlaps the box of below, so the point (0.2, 0.2) lies in
    // both.
    LoggingDrawable above("above", &log, boxAround(0.5, 0.5));
    LoggingDrawable elsewhere("elsewhere", &log, boxAround(10, 10));
    LoggingDrawable hidden("hidden", &log, boxAround(0, 0));
    hidden.setVisible(false);
    manager.addDrawableWithPriority(&below, 1);
    manager.addDrawableWithPriority(&hidden, 1);
    manager.addDrawableWithPriority(&above, 2);
    manager.addDrawableWithPriority(&elsewhere, 2);
    // Plain groups do not look at visibility.
    EXPECT_EQ(manager.drawablesAt(0.2, 0.2, 0), (std::vector<DrawableObject*> { &above, &below, &hidden }));
    EXPECT_EQ(manager.drawablesAt(10, 10, 0), (std::vector<DrawableObject*> { &elsewhere }));
}

TEST(DisplayManager, SwitchingAGroupKeepsItsDrawablesInOrder)
{
    DrawLog log;
    RenderQueueGroupMap map;
    LoggingDrawable a("a", &log);
    LoggingDrawable b("b", &log);
    // Asking for the plain kind, which a group has anyway, does not create one; groupFor does.
    map.setPrioritized(3, false);
    EXPECT_TRUE(map.groups().empty());
    map.groupFor(3)->add(&a);
    map.groupFor(3)->add(&b);
    RenderQueueGroup* plain = map.groupFor(3);
    map.setPrioritized(3, false);
    // A setting the group already has keeps the same object, so a pointer obtained before stays
    // usable.
    EXPECT_EQ(map.groupFor(3), plain);
    // The drawables have to be carried over to the other kind in their order. The switch back
    // further down tests the opposite direction.
    map.setPrioritized(3, true);
    EXPECT_TRUE(map.groupFor(3)->isPrioritized());
    EXPECT_EQ(map.groupFor(3)->drawables(), (std::vector<DrawableObject*> { &a, &b }));
    map.setPrioritized(3, false);
    EXPECT_FALSE(map.groupFor(3)->isPrioritized());
    EXPECT_EQ(map.collectAll(), (std::vector<DrawableObject*> { &a, &b }));
    map.groupFor(3)->clear();
    EXPECT_TRUE(map.collectAll().empty());
}

// The size can come from the window or from a camera. Both update the manager's viewport, but they
// treat zero and fractions in their own ways.
TEST(DisplayManager, ViewportAndRegion)
{
    TestDispManager manager;
    manager.setViewportSize(640, 480);
    EXPECT_TRUE(manager.viewportChanged);
    manager.viewportChanged = false;
    // The same size again does not raise the flag, which would otherwise report a change where
    // there was none.
    manager.setViewportSize(640, 480);
    EXPECT_FALSE(manager.viewportChanged);
    EXPECT_EQ(manager.camera().width, 640);
    // The viewport takes the 0 as it is, while the camera keeps its old width of 640 and takes
    // just the valid height.
    manager.setViewportSize(0, 200);
    EXPECT_EQ(manager.viewportWidth, 0);
    EXPECT_EQ(manager.camera().width, 640);
    EXPECT_EQ(manager.camera().height, 200);

    // Fractions are cut off, not rounded: 800.7 becomes 800.
    Camera camera(P3D(0, 0, 0), P3D(0, 0, -100), V3D(0, 1, 0), 45, 45, 800.7, 600.2);
    // The four numbers are the left, top, right and bottom edges, not a position and a size.
    camera.setSubWindow(10.9, 20.2, 50.5, 60.9);
    manager.setCamera(camera);
    EXPECT_EQ(manager.viewportWidth, 800);
    EXPECT_EQ(manager.viewportHeight, 600);
    EXPECT_EQ(manager.regionX, 10);
    EXPECT_EQ(manager.regionY, 20);
    // The edges are subtracted first and the result is cut: 50.5 - 10.9 = 39.6 gives 39. Cutting
    // the edges first would give 50 - 10 = 40.
    EXPECT_EQ(manager.regionWidth, 39);
    EXPECT_EQ(manager.regionHeight, 40);
    EXPECT_EQ(manager.sceneRenderState.preset, -1);
    EXPECT_EQ(manager.groups.defaultPriority, 100);
    EXPECT_EQ(manager.pickedNames[31], -1);
}

} // namespace

namespace {

// Values only: the display manager never applies these lights here.
class ValueLight : public OmniLight {
public:
    void apply(unsigned int) override { }
    void drawMarker() override { }
};
// The same for a spot light, used where the kind of a light has to make a difference.
class ValueSpotLight : public SpotLight {
public:
    void apply(unsigned int) override { }
    void drawMarker() override { }
};

} // namespace

// A light of another kind is turned away without an error and without touching what is set: first
// nothing, later the sun, which stays in place and switched on.
TEST(DisplayManager, SunLightTakesOnlyAnOmniLight)
{
    TestDispManager manager;
    ValueSpotLight spot;
    manager.setSunLight(&spot);
    EXPECT_EQ(manager.headlight, nullptr);
    EXPECT_FALSE(manager.headlightOn);
    ValueLight sun;
    manager.setSunLight(&sun);
    EXPECT_EQ(manager.headlight, &sun);
    EXPECT_TRUE(manager.headlightOn);
    manager.setSunLight(&spot);
    EXPECT_EQ(manager.headlight, &sun);
}

// The numbers stand for contexts that are not run here. Adding 7 again neither repeats it nor
// moves it behind 9, and one removal is enough; the second one reports that nothing was found.
TEST(DisplayManager, ExtraContextsAreListedOnce)
{
    TestDispManager manager;
    manager.addContext(7);
    manager.addContext(9);
    manager.addContext(7);
    EXPECT_EQ(manager.extraContexts(), (std::vector<std::intptr_t> { 7, 9 }));
    EXPECT_TRUE(manager.removeContext(7));
    EXPECT_FALSE(manager.removeContext(7));
    EXPECT_EQ(manager.extraContexts(), (std::vector<std::intptr_t> { 9 }));
}

// An omni light is marked red and a spot light blue. The fourth position component of 1 makes the
// omni light positional, and the spot light starts out pointing along -z with a cut-off of 180
// degrees, which is no cone at all.
TEST(Light, KindDefaults)
{
    const ValueLight omni;
    const ValueSpotLight spot;
    EXPECT_EQ(omni.kind, Light::omni);
    EXPECT_EQ(omni.markerSize, 1000);
    EXPECT_EQ(omni.markerColour.r, 1.0f);
    EXPECT_EQ(omni.position[3], 1.0f);
    EXPECT_EQ(omni.constantAttenuation, 1.0f);
    EXPECT_FALSE(omni.headlight);
    EXPECT_EQ(spot.kind, Light::spot);
    EXPECT_EQ(spot.markerColour.b, 1.0f);
    EXPECT_EQ(spot.cutOff, 180.0f);
    EXPECT_EQ(spot.spotDirection[2], -1.0f);
}

} // namespace display_manager_test
