#pragma once

#include <QEvent>

#include <cstdint>

// What the route planner posts to its receiver while it calculates (type 1103): kind 0 progress of
// a segment, 1 calculation finished, 2 calculation started, 3 a segment is searched afresh. For
// kind 0, remaining and total are the running search's measure of work now and at its start (both 0
// in the event that opens a segment and in that of a segment taken over unchanged); tileLoads and
// nodes count the graph tiles the search loaded and the nodes it reached.
class RoutingEngineEvent : public QEvent {
public:
    static constexpr QEvent::Type eventType = static_cast<QEvent::Type>(QEvent::User + 103);
    enum Kind { Progress = 0, Finished = 1, Started = 2, SegmentAfresh = 3 };

    RoutingEngineEvent(std::int32_t kind, double remaining = 0, double total = 0, std::int32_t segment = 0,
        std::int32_t segmentCount = 0)
        : QEvent(eventType)
        , kind(kind)
        , remaining(remaining)
        , total(total)
        , segment(segment)
        , segmentCount(segmentCount)
    {
    }

    std::int32_t kind;
    double remaining;
    double total;
    std::int32_t segment;
    std::int32_t segmentCount;
    std::int32_t tileLoads = 0;
    std::int32_t nodes = 0;
    void* data1 = nullptr; // the planner's own; receivers do not use them
    void* data2 = nullptr;
};
