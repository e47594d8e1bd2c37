#pragma once

#include <QEvent>

#include <cstdint>

// Posted to the receiver of a place and POI search (type 3) or a street search (type 4) of the
// older search engine when its result waits in the engine's cache (type 1101).
class SearchEngineEvent : public QEvent {
public:
    static constexpr QEvent::Type eventType = static_cast<QEvent::Type>(1101);
    static constexpr int priority = 10000;

    SearchEngineEvent(std::int32_t type, std::int32_t id)
        : QEvent(eventType)
        , requestType(type)
        , requestId(id)
    {
    }

    std::int32_t requestType;
    std::int32_t requestId;
};
