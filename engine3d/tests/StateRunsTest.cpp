/*
 * Draws sets of drawables through a display manager and checks which of them share one save and
 * restore of the GL state. All but the last test work on a log: LoggingDrawable and LoggingState
 * write into one DrawLog, and brackets() folds it into a line such as "[a] [b c]" that is compared
 * with the expected grouping. The last test draws in a real window, where one drawable changes GL
 * state and others record what they find. The managers get raw pointers while the tests own the
 * drawables, and hookLog has to point at a live log whenever a run of hookedKind is drawn.
 */
#include "EngineTestSupport.h"

#include "engine3d/core/GLStateManagement.h"
#include "engine3d/core/RenderQueueGroupMap.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/tests/GLSceneSupport.h"
#include "engine3d/tests/GLTestWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace state_runs_test {

namespace {

// Two distinct kinds without hooks. Drawables hand out pointers to them, so they live at namespace
// scope and outlast every manager and drawable of the tests.
const GLStateKind kindA { "A" };
const GLStateKind kindB { "B" };

// A logging drawable of a state kind (null: none).
class KindDrawable : public LoggingDrawable {
public:
    KindDrawable(std::string name, DrawLog* log, const GLStateKind* kind)
        : LoggingDrawable(std::move(name), log)
        , kind(kind)
    {
    }
    // Answers whatever the public field holds at the time of the call, so a test can change the
    // kind between two frames by assigning to it.
    const GLStateKind* glStateKind() const override { return kind; }
    const GLStateKind* kind;
};

// The log as one line: "[" a push, "]" a pop, the names of the drawables drawn.
std::string brackets(const DrawLog& log)
{
    std::string line;
    for (const std::string& entry : log) {
        // A drawable leaves three entries per draw, and only the one without a dot is its plain
        // name. Names used in these tests must therefore contain no dot, or the drawable would
        // vanish from the line.
        if (entry.find('.') != std::string::npos)
            continue;
        const bool pop = entry == "pop";
        // A space separates entries except after "[" and before "]". The log push, a, pop, push,
        // b, c, pop grows through "[a", "[a]" and "[a] [" to "[a] [b c]". Hook marks count as
        // ordinary entries, hence "[< a b >]" with spaces inside the marks.
        if (!line.empty() && line.back() != '[' && !pop)
            line += ' ';
        line += entry == "push" ? "[" : pop ? "]" : entry;
    }
    return line;
}

// One row of a case, from which a KindDrawable is made. A null kind means that the drawable joins
// no run.
struct Member {
    const char* name;
    const GLStateKind* kind;
    std::int32_t group; // the display manager's priority
    std::int32_t priority; // the drawable's, for the prioritised group 10
    bool depthSorted;
};

TEST(StateRuns, DrawablesOfOneKindInARowShareOnePushAndPop)
{
    struct Case {
        const char* what;
        std::vector<Member> members; // in the order they are added
        bool stateObject;
        const char* expected;
    };
    // Neighbours without a kind do not pair up: g and h stand next to each other and still get a
    // bracket each. In the depth-sorted case "far" is added first but drawn last, directly after
    // c, and so joins c's run. In the prioritised case a and b both have priority 1 and b, added
    // later, is drawn first.
    const Case cases[] = {
        { "a drawable without a kind is pushed and popped alone, a run of one kind once",
            { { "a", nullptr, 20, 0, false }, { "b", &kindA, 20, 0, false }, { "c", &kindA, 20, 0, false },
                { "d", &kindB, 20, 0, false }, { "e", nullptr, 20, 0, false }, { "f", &kindA, 20, 0, false },
                { "g", nullptr, 20, 0, false }, { "h", nullptr, 20, 0, false } },
            true, "[a] [b c] [d] [e] [f] [g] [h]" },
        { "one kind throughout",
            { { "a", &kindA, 20, 0, false }, { "b", &kindA, 20, 0, false }, { "c", &kindA, 20, 0, false } }, true,
            "[a b c]" },
        { "a run goes on from the opaque drawables into the depth-sorted ones, in drawing order",
            { { "far", &kindA, 20, 0, true }, { "a", &kindA, 20, 0, false }, { "b", nullptr, 20, 0, false },
                { "c", &kindA, 20, 0, false } },
            true, "[a] [b] [c far]" },
        { "a group's draw ends its run: groups never share one",
            { { "a", &kindA, 20, 0, false }, { "b", &kindA, 30, 0, false }, { "c", &kindA, 30, 0, false } }, true,
            "[a] [b c]" },
        { "the prioritised group makes its runs in the order of the priorities",
            { { "c", &kindA, 10, 3, false }, { "a", &kindA, 10, 1, false }, { "x", nullptr, 10, 2, false },
                { "d", &kindA, 10, 4, false }, { "b", &kindA, 10, 1, false } },
            true, "[b a] [x] [c d]" },
        { "without a state object nothing is pushed",
            { { "a", nullptr, 20, 0, false }, { "b", &kindA, 20, 0, false }, { "c", &kindA, 20, 0, false } }, false,
            "a b c" },
    };
    for (const Case& c : cases) {
        DrawLog log;
        // The eye is at the origin and looks along -z, so the box given to depth-sorted drawables
        // below, from z -9 to -8, lies in front of it.
        TestDispManager manager(Camera(P3D(0, 0, 0), P3D(0, 0, -1), V3D(0, 1, 0), 45, 45, 100, 100));
        if (c.stateObject)
            manager.groups.setStateObject(std::make_unique<LoggingState>(&log));
        // Only group 10 is drawn by the drawables' priorities; the members of groups 20 and 30
        // leave theirs at 0.
        manager.groups.setPrioritized(10, true);
        // Owns the drawables. Holding them by pointer keeps their addresses fixed while the vector
        // grows, which matters because the manager is given those addresses inside the loop.
        std::vector<std::unique_ptr<KindDrawable>> drawables;
        for (const Member& m : c.members) {
            drawables.push_back(std::make_unique<KindDrawable>(m.name, &log, m.kind));
            drawables.back()->setPriority(m.priority);
            drawables.back()->setDepthSorted(m.depthSorted);
            if (m.depthSorted)
                drawables.back()->setBox(BBox3D(P3D(0, 0, -9), P3D(1, 1, -8)));
            manager.addDrawableWithPriority(drawables.back().get(), m.group);
        }
        manager.groups.drawAll();
        // Compares the whole grouping at once: a missing, additional or misplaced push or pop
        // changes the line, and so does a wrong drawing order.
        EXPECT_EQ(brackets(log), c.expected) << c.what;
        // Every drawable is still drawn once, begun and ended.
        EXPECT_EQ(log.size() - std::count(log.begin(), log.end(), "push") - std::count(log.begin(), log.end(), "pop"),
            3 * c.members.size())
            << c.what;
        // A second frame the same.
        log.clear();
        // Run tracking must start afresh with each frame. If the last run of the first frame were
        // still regarded as open, the first drawable here would be drawn without a push of its
        // own.
        manager.groups.drawAll();
        EXPECT_EQ(brackets(log), c.expected) << c.what << " (second frame)";
    }
}

// The log a kind with run hooks writes "<" and ">" into.
DrawLog* hookLog = nullptr;
// The first hook runs when a run begins, the second when it ends. The lambdas capture nothing, so
// they reach the current log through the global pointer.
const GLStateKind hookedKind { "hooked", [] { hookLog->push_back("<"); }, [] { hookLog->push_back(">"); } };

TEST(StateRuns, AKindWithHooksHearsEachOfItsRunsBeginWithinTheSavedStateAndEnd)
{
    struct Case {
        const char* what;
        std::vector<const GLStateKind*> kinds; // of the drawables a, b, c, d in drawing order
        bool stateObject;
        const char* expected;
    };
    // The marks sit inside the brackets: the begin hook comes after the push and the end hook
    // before the pop, so what the hooks change is covered by the saved state. Without a state
    // object there is no saved state to work in, and the hooks stay silent even for a and b, which
    // are neighbours of the same kind.
    const Case cases[] = {
        { "runs of the kind broken by a drawable alone and by another kind",
            { &hookedKind, &hookedKind, nullptr, &hookedKind }, true, "[< a b >] [c] [< d >]" },
        { "another kind hears nothing", { &kindA, &hookedKind, &kindA, &kindA }, true, "[a] [< b >] [c d]" },
        { "the group's last run ends with its draw", { nullptr, &hookedKind, &hookedKind, &hookedKind }, true,
            "[a] [< b c d >]" },
        // No run: each draws alone and at once.
        { "without a state object", { &hookedKind, &hookedKind, nullptr, &hookedKind }, false, "a b c d" },
    };
    for (const Case& c : cases) {
        DrawLog log;
        // Each case has its own log, so the pointer is set anew before anything is drawn.
        hookLog = &log;
        TestDispManager manager;
        if (c.stateObject)
            manager.groups.setStateObject(std::make_unique<LoggingState>(&log));
        std::vector<std::unique_ptr<KindDrawable>> drawables;
        const char* names[] = { "a", "b", "c", "d" };
        for (std::size_t k = 0; k < c.kinds.size(); ++k) {
            drawables.push_back(std::make_unique<KindDrawable>(names[k], &log, c.kinds[k]));
            manager.addDrawable(drawables.back().get());
        }
        // Two frames, so that a run left open by the first would show in the second.
        for (int frame = 0; frame < 2; ++frame) {
            log.clear();
            manager.groups.drawAll();
            EXPECT_EQ(brackets(log), c.expected) << c.what << ", frame " << frame;
        }
    }
    // The last case's log has been destroyed with its loop pass; the global must not keep its
    // address.
    hookLog = nullptr;
}

// The grouping may not be remembered from the time the drawables were added or from an earlier
// frame. Changing b's kind alone, without telling the manager, has to split the run on the next
// draw.
TEST(StateRuns, TheKindIsAskedAtEachFrame)
{
    DrawLog log;
    TestDispManager manager;
    manager.groups.setStateObject(std::make_unique<LoggingState>(&log));
    KindDrawable a("a", &log, &kindA);
    KindDrawable b("b", &log, &kindA);
    manager.addDrawable(&a);
    manager.addDrawable(&b);
    manager.groups.drawAll();
    EXPECT_EQ(brackets(log), "[a b]");
    log.clear();
    b.kind = &kindB;
    manager.groups.drawAll();
    EXPECT_EQ(brackets(log), "[a] [b]");
}

// GL state that a drawable may change, as it finds it.
struct SeenState {
    bool blend = false;
    bool stipple = false;
    float lineWidth = 0;
    bool operator==(const SeenState& o) const
    {
        // Exact comparison of the width is enough here: the values are read back from GL
        // unchanged, and 5 has an exact float representation.
        return blend == o.blend && stipple == o.stipple && lineWidth == o.lineWidth;
    }
};

// Reads the state straight from GL, so a context has to be current.
SeenState currentState()
{
    SeenState s;
    s.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
    s.stipple = glIsEnabled(GL_LINE_STIPPLE) == GL_TRUE;
    glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
    return s;
}

// Switches blending and the line stipple on and widens the lines, without putting anything back.
class StateChanger : public DrawableObject {
public:
    explicit StateChanger(const GLStateKind* kind)
        : kind(kind)
    {
    }
    // Leaves the state changed on purpose; restoring it is the task of the run's push and pop,
    // which is what the test measures.
    void draw() override
    {
        glEnable(GL_BLEND);
        glEnable(GL_LINE_STIPPLE);
        glLineWidth(5);
    }
    const GLStateKind* glStateKind() const override { return kind; }
    const GLStateKind* kind;
};

// Notes the state it finds.
class StateProbe : public DrawableObject {
public:
    explicit StateProbe(const GLStateKind* kind)
        : kind(kind)
    {
    }
    // Overwritten at each draw, so after several frames it holds what the latest one showed.
    void draw() override { seen = currentState(); }
    const GLStateKind* glStateKind() const override { return kind; }
    const GLStateKind* kind;
    SeenState seen;
};

// For each pair of kinds a changer is drawn before a probe, and the probe must see either the
// changed state or the same state as a drawable that came before the changer.
TEST(StateRuns, WhatADrawableChangesReachesOnlyTheNextOfItsRun)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the GL tests under xvfb-run";
    GLTestWindow window(16, 16);
    ASSERT_TRUE(window.ok());
    struct Case {
        const char* what;
        const GLStateKind* changer;
        const GLStateKind* probe;
        std::int32_t probeGroup; // the changer is in group 50
        bool probeSeesTheChange;
    };
    const Case cases[] = {
        { "a drawable without a kind, then one without", nullptr, nullptr, 50, false },
        { "a drawable without a kind, then one of a kind", nullptr, &kindA, 50, false },
        { "one of a kind, then one without", &kindA, nullptr, 50, false },
        { "one of a kind, then one of another", &kindA, &kindB, 50, false },
        { "one of a kind, then one of that kind in the next group", &kindA, &kindA, 60, false },
        // The kind's promise is that its drawables set what they rely on; the run saves nothing between them.
        { "one of a kind, then one of that kind", &kindA, &kindA, 50, true },
    };
    for (const Case& c : cases) {
        DispOpenGL manager;
        manager.setCamera(sceneCamera(16, 16));
        StateChanger changer(c.changer);
        StateProbe probe(c.probe);
        manager.addDrawableWithPriority(&changer, 50);
        manager.addDrawableWithPriority(&probe, c.probeGroup);
        // The reference for the unchanged state. It is added last but its group 40 is drawn ahead
        // of the changer's group 50, and having no kind it shares no run.
        StateProbe before(nullptr);
        manager.addDrawableWithPriority(&before, 40);
        manager.redraw();
        const SeenState changed { true, true, 5 };
        // Guards the comparisons below: if the frame's own state already equalled the changed one,
        // they could not tell a leak from a restored state.
        EXPECT_FALSE(before.seen == changed) << c.what;
        if (c.probeSeesTheChange)
            EXPECT_TRUE(probe.seen == changed) << c.what;
        else
            EXPECT_TRUE(probe.seen == before.seen) << c.what;
        // After the frame the state is as the frame set it up.
        manager.redraw();
        // Read outside any drawable, so this covers the pop after the last run of the frame as
        // well.
        EXPECT_TRUE(currentState() == before.seen) << c.what;
        // The drawables are locals of this loop pass and end before the manager does, so they are
        // taken out while they still exist.
        manager.removeDrawable(&changer);
        manager.removeDrawable(&probe);
        manager.removeDrawable(&before);
    }
}

} // namespace

} // namespace state_runs_test
