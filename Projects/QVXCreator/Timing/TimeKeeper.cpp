/*
 * Keeps the running stages as a stack in m_stages, with m_depth as the index of the innermost one
 * and -1 when none runs. Start adds an entry and Stop shrinks the array again; the shrinking
 * destroys the entry, and its destructor writes the stop lines. A Stop therefore belongs to the
 * latest Start still open, and a sub-stage's time is handed to the enclosing entry before that
 * entry logs its shares.
 */
#include "Projects/QVXCreator/Timing/TimeKeeper.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cmath>
#include <cstdio>

namespace {

const uint32_t kTimerCode = 0x10000002;

} // namespace

TimeKeeper& GetTimeKeeper()
{
    static TimeKeeper timeKeeper;
    return timeKeeper;
}

TimeKeeper::TimeKeeper()
{
}

TimeKeeper::~TimeKeeper()
{
    // Stages still running are stopped now and log their stop lines.
    while (m_depth >= 0)
        Stop();
}

TimeKeeper::StageEntry::~StageEntry()
{
    if (!m_started)
        return;
    const uint32_t total = m_total.GetElapsed();
    const ZtByteArray name = m_fullName.ToLatin1();
    const ZtByteArray took = TimeKeeper::FormatDuration(total).ToLatin1();
    GetLogger()->Print(kTimerCode, "TimeKeeper stopping %s, took %s", name.GetConstData(), took.GetConstData());
    for (int32_t i = 0; i < m_subStages.GetSize(); i++) {
        const SubStage& sub = m_subStages[i];
        // Adding 0.5 before the floor rounds to whole percent: 333 of 1000 ms gives 33, 335 gives
        // 34. A stage of 0 ms reports 0 rather than dividing by zero.
        const uint32_t share = total == 0 ? 0 : static_cast<uint32_t>(std::floor(100.0 * sub.m_duration / total + 0.5));
        const ZtByteArray duration = TimeKeeper::FormatDuration(sub.m_duration).ToLatin1();
        const ZtByteArray subName = sub.m_name.ToLatin1();
        GetLogger()->Print(
            kTimerCode, "TimeKeeper (%2u%%: %s  %s)", share, duration.GetConstData(), subName.GetConstData());
    }
}

void TimeKeeper::Start(const ZtString& name)
{
    if (m_depth >= 0) {
        StageEntry& running = m_stages.ElementAt(m_depth);
        SubStage sub;
        sub.m_name = name;
        running.m_subStages.Add(sub);
        // Restarted for each sub-stage, so that at the matching Stop it holds the time of that
        // sub-stage alone.
        running.m_subStage.Start();
    }
    m_depth++;
    m_stages.SetSize(m_depth + 1);
    StageEntry& entry = m_stages.ElementAt(m_depth);
    entry.m_total.Start();
    entry.m_started = true;
    entry.m_fullName = (m_depth > 0 ? m_stages[m_depth - 1].m_fullName : ZtString("")) + "::" + name;
    const ZtByteArray fullName = entry.m_fullName.ToLatin1();
    GetLogger()->Print(kTimerCode, "TimeKeeper starting %s", fullName.GetConstData());
}

void TimeKeeper::Stop()
{
    if (m_depth < 0)
        return;
    m_depth--;
    if (m_depth >= 0) {
        StageEntry& enclosing = m_stages.ElementAt(m_depth);
        const int32_t count = enclosing.m_subStages.GetSize();
        if (count == 0)
            AssertionFailed("TimeKeeper", 111);
        else
            enclosing.m_subStages.ElementAt(count - 1).m_duration = enclosing.m_subStage.GetElapsed();
    }
    // m_depth is already lowered, so the new size leaves out the stopped entry; after the
    // outermost stage it is 0.
    m_stages.SetSize(m_depth + 1);
}

ZtString TimeKeeper::FormatDuration(uint32_t milliseconds)
{
    const uint32_t days = milliseconds / 86400000;
    uint32_t rest = milliseconds % 86400000;
    const uint32_t hours = rest / 3600000;
    rest %= 3600000;
    const uint32_t minutes = rest / 60000;
    rest %= 60000;
    char text[64];
    std::snprintf(text, sizeof text, "%2ud %2uh %2um %2us", days, hours, minutes, rest / 1000);
    return ZtString(text);
}
