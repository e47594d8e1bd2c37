#include "Projects/WkCommon/UtilProcs/OSTimer.h"

#include "Projects/WkCommon/UtilProcs/CrashGuard.h"
#include "Projects/WkCommon/UtilProcs/CrashReport.h"

#include <atomic>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<OSTimer*> g_processTimer { nullptr };

const char kTimerThreadText[] = "OSTimer::TimerProc";

} // namespace

OSTimer::OSTimer()
{
    m_clients.SetSize(1); // slot 0 stays empty
    OSTimer* none = nullptr;
    g_processTimer.compare_exchange_strong(none, this);
}

OSTimer::~OSTimer()
{
    Stop();
    OSTimer* self = this;
    g_processTimer.compare_exchange_strong(self, nullptr);
}

OSTimer* OSTimer::GetProcessTimer()
{
    return g_processTimer.load();
}

void OSTimer::Start(bool runTicker)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_main);
        m_active = true;
    }
    if (runTicker && !m_ticker.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_scheduleMutex);
            m_stopTicker = false;
        }
        m_ticker = std::thread(&OSTimer::TickerLoop, this);
    }
}

void OSTimer::Stop()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_main);
        m_active = false;
    }
    {
        std::lock_guard<std::mutex> lock(m_scheduleMutex);
        m_stopTicker = true;
    }
    m_scheduleChanged.notify_all();
    if (!m_ticker.joinable())
        return;
    if (m_ticker.get_id() == std::this_thread::get_id())
        m_ticker.detach(); // stopped from a callback: the loop ends after it
    else
        m_ticker.join();
}

bool OSTimer::IsActive() const
{
    std::lock_guard<std::recursive_mutex> lock(m_main);
    return m_active;
}

bool OSTimer::Add(OSTimerClient* client)
{
    std::lock_guard<std::recursive_mutex> lock(m_main);
    if (client == nullptr || !m_active)
        return false;
    int32_t slot = -1;
    for (int32_t i = 1; i < m_clients.GetSize(); i++) {
        if (m_clients[i] == client)
            return true;
        if (slot < 0 && m_clients[i] == nullptr)
            slot = i;
    }
    if (slot < 0)
        slot = m_clients.Add(client);
    else
        m_clients[slot] = client;

    if (client->m_interval >= 200) {
        client->m_timerId = 0;
        client->m_countdown = client->m_interval;
        return true;
    }
    client->m_timerId = kCommonTickId + static_cast<uint32_t>(slot);
    {
        std::lock_guard<std::mutex> schedule(m_scheduleMutex);
        std::chrono::milliseconds interval(client->m_interval > 0 ? client->m_interval : 1);
        m_ownTimers[client->m_timerId] = OwnTimer { Clock::now() + interval, interval };
    }
    m_scheduleChanged.notify_all();
    return true;
}

bool OSTimer::Remove(OSTimerClient* client)
{
    bool found = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_main);
        for (int32_t i = 1; i < m_clients.GetSize(); i++) {
            if (m_clients[i] == client) {
                m_clients[i] = nullptr;
                if (client->m_timerId != 0)
                    KillOwnTimer(client->m_timerId);
                found = true;
            }
        }
    }
    // A callback in progress holds the callback section; wait until it has returned.
    std::lock_guard<std::recursive_mutex> waitForCallback(m_callback);
    return found;
}

void OSTimer::KillOwnTimer(uint32_t id)
{
    std::lock_guard<std::mutex> schedule(m_scheduleMutex);
    m_ownTimers.erase(id);
}

void OSTimer::OnTimer(uint32_t id)
{
    // The callback section first: a client's callback that adds or removes clients takes the main
    // section while the callback section is held, so nothing may take them the other way round.
    std::lock_guard<std::recursive_mutex> callbacks(m_callback);
    std::unique_lock<std::recursive_mutex> lock(m_main);
    if (!m_active)
        return;
    if (id == kCommonTickId) {
        for (int32_t i = 1; i < m_clients.GetSize() && m_active; i++) {
            OSTimerClient* client = m_clients[i];
            if (client == nullptr || client->m_timerId != 0)
                continue;
            client->m_countdown -= kCommonTickMs;
            if (client->m_countdown > 0)
                continue;
            if (client->m_repeat)
                client->m_countdown = client->m_interval;
            else
                m_clients[i] = nullptr;
            CallClient(client, lock);
        }
        return;
    }
    if (id <= kCommonTickId)
        return;
    int64_t slot = static_cast<int64_t>(id) - kCommonTickId;
    if (slot >= m_clients.GetSize())
        return;
    OSTimerClient* client = m_clients[static_cast<int32_t>(slot)];
    if (client == nullptr || client->m_timerId != id)
        return;
    if (!client->m_repeat) {
        KillOwnTimer(id);
        m_clients[static_cast<int32_t>(slot)] = nullptr;
    }
    CallClient(client, lock);
}

void OSTimer::CallClient(OSTimerClient* client, std::unique_lock<std::recursive_mutex>& mainLock)
{
    // Callbacks never overlap (OnTimer holds the callback section); the client runs without the
    // main section, so it may add clients.
    mainLock.unlock();
    client->OnTimer();
    mainLock.lock();
}

void OSTimer::TimerProc(OSTimer* timer, uint32_t id)
{
    CrashGuard guard(kTimerThreadText);
    try {
        timer->OnTimer(id);
    } catch (...) {
        CrashInfo info;
        CrashReport(WK_EXCEPTION_CPP, &info, kTimerThreadText);
        _exit(255); // exit code -1
    }
}

void OSTimer::TickerLoop()
{
    Clock::time_point nextTick = Clock::now() + std::chrono::milliseconds(kCommonTickMs);
    std::unique_lock<std::mutex> schedule(m_scheduleMutex);
    while (!m_stopTicker) {
        Clock::time_point due = nextTick;
        for (const auto& entry : m_ownTimers)
            due = std::min(due, entry.second.due);
        if (m_scheduleChanged.wait_until(schedule, due, [&] {
                if (m_stopTicker)
                    return true;
                for (const auto& entry : m_ownTimers) {
                    if (entry.second.due < due)
                        return true; // an earlier timer was added
                }
                return false;
            }))
            continue;

        Clock::time_point now = Clock::now();
        std::vector<uint32_t> fired;
        for (auto& entry : m_ownTimers) {
            if (entry.second.due <= now) {
                fired.push_back(entry.first);
                entry.second.due += entry.second.interval;
                if (entry.second.due <= now)
                    entry.second.due = now + entry.second.interval;
            }
        }
        bool tick = nextTick <= now;
        if (tick) {
            nextTick += std::chrono::milliseconds(kCommonTickMs);
            if (nextTick <= now)
                nextTick = now + std::chrono::milliseconds(kCommonTickMs);
        }

        schedule.unlock();
        if (tick)
            TimerProc(this, kCommonTickId);
        for (uint32_t id : fired)
            TimerProc(this, id);
        schedule.lock();
    }
}
