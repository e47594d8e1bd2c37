#pragma once

#include <QEvent>

#include <cstdint>

// Posted by the search engine's worker to a request's receiver when its answer is ready (type 1105).
class SearchEngineEventV5 : public QEvent {
public:
    static constexpr QEvent::Type eventType = static_cast<QEvent::Type>(QEvent::User + 105);
    // Event priority of the posting.
    static constexpr int priority = 10000;

    SearchEngineEventV5(std::int32_t kind, std::int32_t requestId)
        : QEvent(eventType)
        , requestKind(kind)
        , requestId(requestId)
    {
    }

    std::int32_t requestKind;
    std::int32_t requestId;
};
