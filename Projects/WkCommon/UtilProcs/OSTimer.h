#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

// A client of the OS timer: called through OnTimer after its interval, once or repeatedly.
class OSTimerClient {
public:
    OSTimerClient(int32_t interval = 0, bool repeat = false)
        : m_interval(interval)
        , m_repeat(repeat)
    {
    }
    virtual ~OSTimerClient() { }
    virtual void OnTimer() = 0;

    int32_t m_interval; // milliseconds
    bool m_repeat;
    uint32_t m_timerId = 0; // own timer id, 0 when served by the common tick
    int32_t m_countdown = 0; // milliseconds left on the common tick
};

// The process-wide multiplexer of timed callbacks. Clients with an interval of 200 ms or more are
// served by the common tick (timer id 10000, every 250 ms); shorter intervals get their own timer
// (id 10000 + the client's slot). All timers belong to one ticker thread, which runs the callbacks
// one at a time under a crash guard: a failure in a client is written as a crash report and ends
// the process with exit code -1.
//
// The owner creates the timer and starts it; the first timer created is the process's timer.
class OSTimer {
public:
    static constexpr uint32_t kCommonTickId = 10000;
    static constexpr int32_t kCommonTickMs = 250;

    OSTimer();
    ~OSTimer();
    OSTimer(const OSTimer&) = delete;
    OSTimer& operator=(const OSTimer&) = delete;

    // The process's timer, or null when there is none.
    static OSTimer* GetProcessTimer();

    // Activates the timer; with runTicker the ticker thread starts serving the timers (without it,
    // the owner calls OnTimer itself).
    void Start(bool runTicker = true);
    // Deactivates the timer and stops the ticker thread.
    void Stop();
    bool IsActive() const;

    // Registers a client in the first free slot from 1 on. False for a null client or an inactive
    // timer; true when it is registered already.
    bool Add(OSTimerClient* client);
    // Unregisters a client (its slot becomes free) and waits for a callback of it that is running
    // on another thread. True when it was registered.
    bool Remove(OSTimerClient* client);

    // Serves the timer id: the common tick or a client's own timer.
    void OnTimer(uint32_t id);

private:
    typedef std::chrono::steady_clock Clock;

    void CallClient(OSTimerClient* client, std::unique_lock<std::recursive_mutex>& mainLock);
    void KillOwnTimer(uint32_t id);
    void TickerLoop();
    // The timer procedure: serves one timer id under the crash guard.
    static void TimerProc(OSTimer* timer, uint32_t id);

    WkArrayExtL<OSTimerClient*, OSTimerClient*> m_clients; // slot 0 is never used
    bool m_active = false;
    // Lock order: m_callback, then m_main, then m_scheduleMutex; never the other way round.
    // m_main guards m_clients and m_active. m_callback is held while OnTimer serves a timer, so
    // that callbacks never overlap and Remove can wait for a running one.
    mutable std::recursive_mutex m_main;
    std::recursive_mutex m_callback;

    // The ticker thread and its schedule of own timers (timer id -> due time and interval), under
    // m_scheduleMutex.
    struct OwnTimer {
        Clock::time_point due;
        std::chrono::milliseconds interval;
    };
    std::mutex m_scheduleMutex;
    std::condition_variable m_scheduleChanged;
    std::map<uint32_t, OwnTimer> m_ownTimers;
    bool m_stopTicker = false;
    std::thread m_ticker;
};
