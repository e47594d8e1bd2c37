#pragma once

#include <atomic>
#include <thread>

// The worker thread of a search engine. So far it only waits to be stopped; the engines' searches
// come with the search issue. stop asks the worker to end and waits in 1 ms steps until it has
// acknowledged, then joins it.
class SearchWorker {
public:
    SearchWorker() = default;
    ~SearchWorker() { stop(); }
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    void start();
    void stop();
    bool isRunning() const { return thread.joinable(); }

private:
    void run();

    std::atomic<bool> stopRequested{false};
    std::atomic<bool> stopped{false};
    std::thread thread;
};
