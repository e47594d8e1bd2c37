#pragma once

#include "Projects/WkCommon/UtilProcs/Stopwatch.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// Nested stage timers of the compiler. Each stage logs its start; when it stops it logs its duration
// and the share of each of its sub-stages.
class TimeKeeper {
public:
    TimeKeeper();
    ~TimeKeeper();
    TimeKeeper(const TimeKeeper&) = delete;
    TimeKeeper& operator=(const TimeKeeper&) = delete;

    // Starts a stage inside the running one.
    void Start(const ZtString& name);
    // Stops the innermost stage; without a running stage nothing happens.
    void Stop();
    int32_t GetDepth() const { return m_depth; }

    // " 0d  1h  2m  3s" for 3 723 000 ms.
    static ZtString FormatDuration(uint32_t milliseconds);

private:
    struct SubStage {
        virtual ~SubStage() { }
        ZtString m_name;
        uint32_t m_duration = 0;
    };

    // One running stage; the entry logs the stage's stop lines when it is destroyed.
    struct StageEntry {
        virtual ~StageEntry();
        ZtString m_fullName;
        WkArrayExtL<SubStage> m_subStages;
        Stopwatch m_total;
        Stopwatch m_subStage;
        bool m_started = false;
    };

    int32_t m_depth = -1;
    WkArrayExtL<StageEntry> m_stages;
};

// The process's stage timers.
TimeKeeper& GetTimeKeeper();
