#include "Projects/WkCommon/UtilProcs/OSTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace os_timer_test {

namespace {

class CountingClient : public OSTimerClient {
public:
    CountingClient(int32_t interval, bool repeat)
        : OSTimerClient(interval, repeat)
    {
    }
    void OnTimer() override { calls++; }
    std::atomic<int> calls { 0 };
};

// Adds another client from inside its callback, as callbacks may.
class AddingClient : public OSTimerClient {
public:
    AddingClient(OSTimer& timer, OSTimerClient& other)
        : OSTimerClient(250, false)
        , m_timer(timer)
        , m_other(other)
    {
    }
    void OnTimer() override { added = m_timer.Add(&m_other); }
    bool added = false;

private:
    OSTimer& m_timer;
    OSTimerClient& m_other;
};

// Adds a client from its callback and removes it again.
class AddingRemovingClient : public OSTimerClient {
public:
    explicit AddingRemovingClient(OSTimer& timer)
        : OSTimerClient(50, true)
        , m_timer(timer)
    {
    }
    void OnTimer() override
    {
        if (m_timer.Add(&m_extra) && m_timer.Remove(&m_extra))
            calls++;
    }
    std::atomic<int> calls { 0 };

private:
    OSTimer& m_timer;
    CountingClient m_extra { 250, false };
};

bool WaitFor(const std::atomic<int>& counter, int atLeast)
{
    for (int i = 0; i < 500 && counter.load() < atLeast; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return counter.load() >= atLeast;
}

} // namespace

TEST(OSTimer, CommonTickServesLongIntervals)
{
    OSTimer timer;
    CountingClient oneShot(500, false);
    CountingClient repeating(250, true);
    EXPECT_FALSE(timer.Add(&oneShot)) << "an inactive timer takes no clients";
    timer.Start(false);
    EXPECT_FALSE(timer.Add(nullptr));
    EXPECT_TRUE(timer.Add(&oneShot));
    EXPECT_TRUE(timer.Add(&oneShot)) << "a second registration is no new one";
    EXPECT_TRUE(timer.Add(&repeating));
    EXPECT_EQ(oneShot.m_timerId, 0u);

    timer.OnTimer(OSTimer::kCommonTickId);
    EXPECT_EQ(oneShot.calls, 0);
    EXPECT_EQ(repeating.calls, 1);
    timer.OnTimer(OSTimer::kCommonTickId);
    EXPECT_EQ(oneShot.calls, 1) << "called on the second tick";
    timer.OnTimer(OSTimer::kCommonTickId);
    EXPECT_EQ(oneShot.calls, 1) << "and only once";
    EXPECT_EQ(repeating.calls, 3);

    // The one-shot client's slot 1 is free again: a short-interval client takes it.
    CountingClient fast(50, true);
    EXPECT_TRUE(timer.Add(&fast));
    EXPECT_EQ(fast.m_timerId, OSTimer::kCommonTickId + 1);
    timer.OnTimer(OSTimer::kCommonTickId + 1);
    timer.OnTimer(OSTimer::kCommonTickId + 2); // the repeating client has no own timer
    EXPECT_EQ(fast.calls, 1);
    EXPECT_EQ(repeating.calls, 3);

    EXPECT_TRUE(timer.Remove(&repeating));
    timer.OnTimer(OSTimer::kCommonTickId);
    EXPECT_EQ(repeating.calls, 3);
}

TEST(OSTimer, CallbacksMayAddClients)
{
    OSTimer timer;
    timer.Start(false);
    CountingClient later(250, false);
    AddingClient adder(timer, later);
    timer.Add(&adder);
    timer.OnTimer(OSTimer::kCommonTickId);
    EXPECT_TRUE(adder.added);
    EXPECT_EQ(later.calls, 0) << "it took the adder's slot, which this tick has passed";
    timer.OnTimer(OSTimer::kCommonTickId);
    EXPECT_EQ(later.calls, 1);
}

TEST(OSTimer, TickerThreadRunsOwnAndCommonTimers)
{
    OSTimer timer;
    EXPECT_EQ(OSTimer::GetProcessTimer(), &timer);
    timer.Start();
    CountingClient fast(20, true);
    CountingClient tick(250, true);
    CountingClient once(30, false);
    timer.Add(&fast);
    timer.Add(&tick);
    timer.Add(&once);
    EXPECT_TRUE(WaitFor(fast.calls, 5));
    EXPECT_TRUE(WaitFor(tick.calls, 2));
    EXPECT_EQ(once.calls, 1);
    timer.Remove(&fast);
    int after = fast.calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(fast.calls, after) << "a removed client is not called again";
    timer.Stop();
    EXPECT_FALSE(timer.IsActive());
}

// Two own timers of one OSTimer served on two threads at once (the ticker and an owner that serves
// timers itself, say), their callbacks adding clients: one thread's callback must not wait for the
// main section while the other thread holds it and waits for the callback section. The work runs
// in a child process, so that a deadlock ends in a failure instead of a hanging test.
TEST(OSTimer, TimersOnTwoThreadsAddClientsFromTheirCallbacks)
{
    const int kRounds = 20000;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        OSTimer timer;
        timer.Start(false);
        AddingRemovingClient first(timer);
        AddingRemovingClient second(timer);
        timer.Add(&first);
        timer.Add(&second);
        auto serve = [&timer](uint32_t id) {
            for (int i = 0; i < kRounds; i++)
                timer.OnTimer(id);
        };
        std::thread one(serve, first.m_timerId);
        std::thread two(serve, second.m_timerId);
        one.join();
        two.join();
        _exit(first.calls == kRounds && second.calls == kRounds ? 0 : 2);
    }
    int status = 0;
    pid_t done = 0;
    for (int waited = 0; waited < 6000 && (done = waitpid(child, &status, WNOHANG)) == 0; waited++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the timers deadlocked";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "every callback ran and its client came and went";
}

} // namespace os_timer_test
