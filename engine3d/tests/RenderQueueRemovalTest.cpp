// A render queue group leaves holes where drawables were removed and closes them before it walks its
// list: what it answers and draws must stay what a list erased in place gives.
#include "EngineTestSupport.h"

#include "engine3d/core/RenderQueueGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <variant>

namespace render_queue_removal_test {

// The group as a plain list: appended once, erased in place, queue index the length at appending.
struct ReferenceQueue {
    std::vector<DrawableObject*> list;
    bool add(DrawableObject* d)
    {
        if (std::find(list.begin(), list.end(), d) != list.end())
            return false;
        d->setQueueIndex(static_cast<std::int32_t>(list.size()));
        list.push_back(d);
        return true;
    }
    bool remove(DrawableObject* d)
    {
        const auto found = std::find(list.begin(), list.end(), d);
        if (found == list.end())
            return false;
        list.erase(found);
        return true;
    }
};

DrawLog expectedDrawing(const std::vector<DrawableObject*>& list, bool prioritized)
{
    std::vector<DrawableObject*> order(list);
    if (prioritized) {
        std::reverse(order.begin(), order.end());
        std::stable_sort(order.begin(), order.end(),
            [](const DrawableObject* a, const DrawableObject* b) { return a->priority() < b->priority(); });
    }
    DrawLog log;
    for (DrawableObject* d : order)
        log.push_back(static_cast<LoggingDrawable*>(d)->name);
    return log;
}

// Drawables d0, d1, ... of the priorities 0, 1, ..., priorities - 1 in turn.
std::vector<std::unique_ptr<LoggingDrawable>> numberedDrawables(int count, int priorities, DrawLog* log)
{
    std::vector<std::unique_ptr<LoggingDrawable>> drawables;
    for (int i = 0; i < count; ++i) {
        drawables.push_back(std::make_unique<LoggingDrawable>("d" + std::to_string(i), log));
        drawables.back()->setPriority(i % priorities);
    }
    return drawables;
}

// Removes the drawable from the group and the reference, or adds it to both: the group must answer
// as the reference and set the queue index the reference gives.
void addOrRemove(RenderQueueGroup& group, ReferenceQueue& reference, DrawableObject* d, bool removing, int step)
{
    if (removing) {
        const bool held = reference.remove(d);
        EXPECT_EQ(group.remove(d), held ? d : nullptr) << step;
        if (held) {
            EXPECT_EQ(d->queueIndex(), -1) << step;
        }
    } else {
        const std::int32_t before = d->queueIndex();
        const bool added = reference.add(d);
        const std::int32_t expected = d->queueIndex();
        d->setQueueIndex(before);
        EXPECT_EQ(group.add(d), added) << step;
        EXPECT_EQ(d->queueIndex(), expected) << step;
    }
}

TEST(RenderQueueRemoval, RandomAddsAndRemovalsAnswerAndDrawAsAListErasedInPlace)
{
    for (const bool prioritized : { false, true }) {
        DrawLog log;
        const std::vector<std::unique_ptr<LoggingDrawable>> drawables = numberedDrawables(60, 4, &log);
        std::unique_ptr<RenderQueueGroup> group
            = prioritized ? std::make_unique<RenderQueueGroupPrio>() : std::make_unique<RenderQueueGroup>();
        ReferenceQueue reference;
        std::mt19937 random(86);
        for (int step = 0; step < 4000; ++step) {
            LoggingDrawable* d = drawables[random() % drawables.size()].get();
            // Removals in bursts, so that holes outnumber the drawables now and then.
            const bool removing = (step / 200) % 2 ? random() % 4 != 0 : random() % 4 == 0;
            addOrRemove(*group, reference, d, removing, step);
            if (step % 7 == 0) {
                ASSERT_EQ(group->drawables(), reference.list) << step;
            }
            if (step % 13 == 0) {
                log.clear();
                group->draw();
                ASSERT_EQ(drawnNames(log), expectedDrawing(reference.list, prioritized)) << step;
            }
        }
        group->clear();
        EXPECT_TRUE(group->drawables().empty());
        EXPECT_TRUE(group->add(drawables[0].get())) << "a cleared group holds nothing";
    }
}

// A drawable may stand in two groups at once; each group must still answer and draw as its own list
// erased in place, also after the other group went without emptying its list and a new one took its
// place at the same address (what the drawables recorded of their places in the old one must not
// count in the new one).
TEST(RenderQueueRemoval, DrawablesInTwoGroupsAtOnceAnswerAndDrawInEachAsAListErasedInPlace)
{
    for (const bool prioritized : { false, true }) {
        DrawLog log;
        const std::vector<std::unique_ptr<LoggingDrawable>> drawables = numberedDrawables(40, 3, &log);
        std::variant<std::monostate, RenderQueueGroup, RenderQueueGroupPrio> storage[2];
        RenderQueueGroup* groups[2] = {};
        const auto newGroup = [prioritized, &storage, &groups](std::size_t g) {
            storage[g] = std::monostate();
            if (prioritized)
                groups[g] = &storage[g].emplace<RenderQueueGroupPrio>();
            else
                groups[g] = &storage[g].emplace<RenderQueueGroup>();
        };
        newGroup(0);
        newGroup(1);
        ReferenceQueue references[2];
        std::mt19937 random(92);
        for (int step = 0; step < 6000; ++step) {
            const std::size_t g = random() % 2;
            if (step % 750 == 749) {
                const RenderQueueGroup* old = groups[g];
                newGroup(g);
                ASSERT_EQ(groups[g], old);
                references[g] = ReferenceQueue();
                continue;
            }
            LoggingDrawable* d = drawables[random() % drawables.size()].get();
            const bool removing = (step / 300) % 2 ? random() % 4 != 0 : random() % 3 == 0;
            addOrRemove(*groups[g], references[g], d, removing, step);
            for (std::size_t i = 0; i < 2; ++i) {
                if (step % 7 == 0) {
                    ASSERT_EQ(groups[i]->drawables(), references[i].list) << "group " << i << ", step " << step;
                }
                if (step % 13 == 0) {
                    log.clear();
                    groups[i]->draw();
                    ASSERT_EQ(drawnNames(log), expectedDrawing(references[i].list, prioritized))
                        << "group " << i << ", step " << step;
                }
            }
        }
    }
}

// A prioritised group keeps its drawing order from frame to frame while its list stays; each frame
// must still draw as a fresh sort of the list would, after priorities changed between the frames
// (into ties too, where the later added comes first) or did not change at all.
TEST(RenderQueueRemoval, APrioritisedGroupDrawsEachFrameInTheOrderOfTheCurrentPriorities)
{
    DrawLog log;
    std::vector<std::unique_ptr<LoggingDrawable>> drawables;
    RenderQueueGroupPrio group;
    ReferenceQueue reference;
    for (int i = 0; i < 30; ++i) {
        drawables.push_back(std::make_unique<LoggingDrawable>("d" + std::to_string(i), &log));
        drawables.back()->setPriority(i);
        reference.add(drawables.back().get());
        group.add(drawables.back().get());
    }
    std::mt19937 random(17);
    for (int frame = 0; frame < 400; ++frame) {
        switch (random() % 5) {
        case 0: // one priority anew, often onto another's
            drawables[random() % drawables.size()]->setPriority(static_cast<std::int32_t>(random() % 8));
            break;
        case 1: { // two swap theirs
            DrawableObject* a = drawables[random() % drawables.size()].get();
            DrawableObject* b = drawables[random() % drawables.size()].get();
            const std::int32_t p = a->priority();
            a->setPriority(b->priority());
            b->setPriority(p);
            break;
        }
        case 2: // all equal: the later added first
            if (random() % 8 == 0)
                for (auto& d : drawables)
                    d->setPriority(3);
            break;
        default: // nothing changes
            break;
        }
        log.clear();
        group.draw();
        ASSERT_EQ(drawnNames(log), expectedDrawing(reference.list, true)) << frame;
    }
}

} // namespace render_queue_removal_test
